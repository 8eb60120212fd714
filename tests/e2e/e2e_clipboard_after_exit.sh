# A result copied before the program ended still pastes after it, on a display with no
# clipboard manager: the program leaves the text with its helper, kalvon-clip, which serves
# it until another program takes the clipboard and then ends.
source "$(dirname "$0")/lib.sh"

e2e_start_xvfb
e2e_start_kalvon

# Copy button 按钮1 of the unit weight.
e2e_click_control 按钮1
e2e_expect_clipboard "unit weight copied" "77.77"

e2e_click_control 关闭按钮
e2e_wait_until 10 _e2e_gone "$E2E_PID" || e2e_fail "the close button did not end the program"
wait "$E2E_PID"
e2e_expect_eq "exit code after the close button" "$?" 0
E2E_PID=

# Read once, with no retry: the text must be there the moment the program has gone.
e2e_expect_eq "clipboard after the program ended" "$(e2e_clipboard)" "77.77"

# The helper on this display, by its name and its DISPLAY; one that has ended and waits to
# be reaped by init does not count.
helpers()
{
    local pid
    for pid in $(pgrep -x kalvon-clip); do
        [[ $(ps -o stat= -p "$pid") == Z* ]] && continue
        tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" | grep -qx "DISPLAY=$DISPLAY" && echo "$pid"
    done
    return 0
}
helper=$(helpers)
[ -n "$helper" ] || e2e_fail "no kalvon-clip serves the clipboard on $DISPLAY"
e2e_expect_eq "descriptors the helper holds beyond its standard streams and the X server" \
    "$(ls "/proc/$helper/fd" | sort -n | tr '\n' ' ')" "0 1 2 3 "
e2e_expect_eq "helper's session is its own" "$(ps -o sid= -p "$helper" | tr -d ' ')" "$helper"

# Another program takes the clipboard: the helper ends, and the new text is what pastes.
printf other | timeout 20 xclip -selection clipboard -i -loops 1 >/dev/null 2>&1 &
helper_gone() { [ -z "$(helpers)" ]; }
e2e_wait_until 10 helper_gone || e2e_fail "kalvon-clip still runs after another program took the clipboard"
e2e_log "ok: kalvon-clip ended when another program took the clipboard"
e2e_expect_clipboard "clipboard after another program took it" "other"
