#!/usr/bin/env bash
# Runs a Windows program of the cross build under Wine: the emulator through which ctest
# runs the Windows tests (cmake/mingw-w64-x86_64.toolchain.cmake).
#
#   run-under-wine.sh PROGRAM.exe [ARGUMENTS...]   runs it; its exit code is the program's
#   run-under-wine.sh --start [--display]          makes the prefix and starts the server;
#                                                  --display: and an X server (Xvfb) for the
#                                                  windows of the programs run afterwards
#   run-under-wine.sh --stop                       stops the servers of the prefix
#
# The prefix is $WINEPREFIX when set (tools/test-windows sets a fresh one and removes it
# afterwards), else one of this user's own in the temporary folder, never ~/.wine. Wine's
# debug output is off, and its .NET and HTML engines are not installed into the prefix.
# ctest runs --start once before the first test and --stop after the last one
# (tests/wine/CMakeLists.txt): the first start of a prefix takes seconds, and tests run at
# the same time must not both create it.
set -euo pipefail

export WINEPREFIX=${WINEPREFIX:-${TMPDIR:-/tmp}/kalvon-wine-$(id -u)}
export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
# Wine takes the Unix locale for the command line and file names: UTF-8, whatever the
# caller's. The Windows side then runs in the code page 1252, where a program that passed
# Chinese text through an ANSI interface by mistake fails the tests. A test that compares
# with the system's own ANSI functions asks for the Chinese code page 936 instead
# (KALVON_WINE_LOCALE=zh_CN.UTF-8), compiled once into the prefix when the system lacks it.
export LC_ALL=${KALVON_WINE_LOCALE:-C.UTF-8}
if [ "$LC_ALL" != C.UTF-8 ] && ! locale -a 2>/dev/null | grep -qix "${LC_ALL/UTF-8/utf8}"; then
  export LOCPATH=$WINEPREFIX/kalvon-locales
  if [ ! -d "$LOCPATH/$LC_ALL" ]; then
    mkdir -p "$LOCPATH"
    localedef -i "${LC_ALL%%.*}" -f UTF-8 "$LOCPATH/$LC_ALL" >/dev/null 2>&1 || true
  fi
fi

find_program() {
  local name
  for name in "$@"; do
    if command -v "$name" >/dev/null; then
      command -v "$name"
      return
    fi
    if [ -x "/usr/lib/wine/$name" ]; then
      echo "/usr/lib/wine/$name"
      return
    fi
  done
  echo "run-under-wine.sh: no $1 (tools/install-deps windows installs Wine)" >&2
  exit 127
}
wine=$(find_program wine64 wine)
wineserver=$(find_program wineserver64 wineserver)

# Seconds a start may take; the first start of a prefix makes it.
start_timeout=180

# Wine draws windows through X. Programs that make windows get the X server --start
# --display started, never the caller's desktop; its display and process id are kept in
# the prefix.
display_file=$WINEPREFIX/kalvon-display
xvfb_pid_file=$WINEPREFIX/kalvon-xvfb.pid
if [ -s "$display_file" ]; then
  DISPLAY=$(<"$display_file")
  export DISPLAY
fi

# Stops the Xvfb that --start started (when its process id is still an Xvfb).
stop_xvfb() {
  if [ -s "$xvfb_pid_file" ]; then
    local pid
    pid=$(<"$xvfb_pid_file")
    if [ "$(ps -o comm= -p "$pid" 2>/dev/null)" = Xvfb ]; then
      kill "$pid" 2>/dev/null || true
    fi
  fi
  rm -f "$xvfb_pid_file" "$display_file" "$display_file.number"
  unset DISPLAY
}

start_xvfb() {
  command -v Xvfb >/dev/null || {
    echo "no Xvfb (tools/install-deps windows installs it)"
    return 1
  }
  # Xvfb picks a free display and writes its number once it takes connections.
  rm -f "$display_file.number"
  setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp \
    3>"$display_file.number" </dev/null >/dev/null 2>&1 &
  echo $! >"$xvfb_pid_file"
  local waited=0
  until [ -s "$display_file.number" ]; do
    [ $waited -lt 300 ] || return 1
    sleep 0.1
    waited=$((waited + 1))
  done
  DISPLAY=:$(<"$display_file.number")
  export DISPLAY
  echo "$DISPLAY" >"$display_file"
}

start() {
  if [ "$with_display" = yes ]; then
    start_xvfb || return 1
  fi
  # The server stays a minute after its last program, so that the tests do not each pay
  # for its start, and still goes away by itself should --stop never come.
  timeout "$start_timeout" "$wineserver" -p60 || true  # fails when one runs already
  timeout "$start_timeout" "$wine" cmd.exe /c exit 0 || return 1
}

case "${1:-}" in
  --start)
    with_display=no
    [ "${2:-}" = --display ] && with_display=yes
    mkdir -p "$WINEPREFIX"
    stop_xvfb  # one left by a run that never stopped
    log="$WINEPREFIX/kalvon-start.log"
    if ! start >"$log" 2>&1; then
      echo "run-under-wine.sh: Wine did not start; once more" >&2
      timeout 30 "$wineserver" -k >/dev/null 2>&1 || true
      stop_xvfb
      if ! start >>"$log" 2>&1; then
        echo "run-under-wine.sh: Wine did not start in $WINEPREFIX:" >&2
        cat "$log" >&2
        exit 1
      fi
    fi
    echo "Wine $("$wine" --version 2>/dev/null) ready in $WINEPREFIX" \
      "${DISPLAY:+(windows on $DISPLAY)}"
    ;;
  --stop)
    timeout 60 "$wineserver" -k 2>/dev/null || true
    timeout 60 "$wineserver" -w 2>/dev/null || true
    stop_xvfb
    ;;
  "")
    echo "usage: run-under-wine.sh PROGRAM.exe [ARGUMENTS...] | --start [--display] | --stop" >&2
    exit 2
    ;;
  *)
    exec "$wine" "$@"
    ;;
esac
