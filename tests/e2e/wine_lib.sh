# The end-to-end helpers for the Windows program: lib.sh's X server, waits and checks, and
# kalvon.exe started under Wine in a throw-away prefix. Source it with the script's arguments:
#   source wine_lib.sh <kalvon.exe> <artefact folder> <layout_places> <results_for>
# What was measured to matter: the X server up before the first wine command (a Wine session
# started without a display opens no window), a prefix of our own, Wine's own debug output
# off, no Mono or Gecko installer, 宋体 replaced by a Chinese face Debian ships (Wine would
# take a Japanese one), one warm-up before the first start, one retry of a start that shows
# no window, and wineserver -k with the same prefix at the end.

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$1" "$2"
E2E_KALVON=$(realpath "$E2E_KALVON")  # started from another folder than the caller's
E2E_LAYOUT_PLACES=${3:?usage: script <kalvon.exe> <artefact folder> <layout_places> <results_for>}
E2E_RESULTS_FOR=${4:?usage: script <kalvon.exe> <artefact folder> <layout_places> <results_for>}

for tool in wine wineserver; do
    command -v "$tool" >/dev/null || e2e_fail "$tool is missing (tools/install-deps windows installs it)"
done

export WINEPREFIX=$E2E_TMP/wineprefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64

_wine_cleanup()
{
    local status=$?
    timeout 20 wineserver -k >/dev/null 2>&1
    (exit "$status")
    _e2e_cleanup
}
trap _wine_cleanup EXIT

# Places come from the layout table, through the Linux build's layout_places.
e2e_place()
{
    "$E2E_LAYOUT_PLACES" | awk -v name="$1" '$1 == name { print $2, $3, $4, $5; found = 1 }
        END { exit !found }' || e2e_fail "no control $1 in the layout"
}

# Makes the prefix, replaces 宋体, and warms Wine up with a trivial program.
wine_prepare()
{
    timeout 180 wineboot -i >"$E2E_TMP/wineboot.log" 2>&1 || e2e_fail "wineboot failed"
    timeout 60 wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 宋体 /t REG_SZ \
        /d 'AR PL UMing CN' /f >/dev/null 2>&1 || e2e_fail "could not replace 宋体"
    timeout 60 wineserver -w
    timeout 60 wineserver -p >/dev/null 2>&1
    timeout 60 wine cmd /c exit >/dev/null 2>&1 || true
}

_wine_find_main()
{
    E2E_MAIN=$(e2e_xdo search --onlyvisible --name '^Kalvon-五金 2.0a$' 2>/dev/null | head -n 1)
    [ -n "$E2E_MAIN" ]
}
_wine_main_shown_or_gone() { _e2e_gone "$E2E_PID" || _wine_find_main; }

# Starts kalvon.exe from another folder than its own, and waits for its main window.
wine_start_kalvon()
{
    local attempt
    for attempt in 1 2; do
        (cd "$E2E_TMP" && exec wine "$E2E_KALVON") >"$E2E_TMP/kalvon.log" 2>&1 &
        E2E_PID=$!
        if e2e_wait_until 30 _wine_main_shown_or_gone && ! _e2e_gone "$E2E_PID"; then
            return 0
        fi
        e2e_log "start $attempt showed no window: $(tr '\n' ' ' <"$E2E_TMP/kalvon.log")"
        _e2e_stop "$E2E_PID"
        E2E_PID=
        timeout 20 wineserver -k >/dev/null 2>&1
    done
    e2e_fail "the main window never showed"
}

# The program's windows other than the main one that are on the screen: Wine's own desktop
# window and hidden helper windows of 1x1 pixel are not the program's.
wine_other_windows()
{
    local window width height
    for window in $(e2e_xdo search --onlyvisible --class 'kalvon\.exe' 2>/dev/null); do
        [ "$window" = "$E2E_MAIN" ] && continue
        read -r _ _ width height <<<"$(e2e_geometry "$window" 2>/dev/null)" || continue
        ((width > 1 && height > 1)) && echo "$window"
    done
    return 0
}
