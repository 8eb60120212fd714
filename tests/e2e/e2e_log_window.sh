# The log window on a real X server has no name: its layout title is empty, and the window
# manager, task switchers and screen readers must not see the program's name in its place
# (Qt would give it one). Checked at each of two openings, since each opening makes a new
# window.
source "$(dirname "$0")/lib.sh"

e2e_start_xvfb
e2e_start_kalvon

log=
find_log() { log=$(e2e_other_windows "$E2E_MAIN" | head -n 1) && [ -n "$log" ]; }
log_closed() { [ -z "$(e2e_other_windows "$E2E_MAIN")" ]; }

for opening in first second; do
    e2e_click_control 日志按钮
    e2e_wait_until 5 find_log || e2e_fail "the log button opened no window"
    for property in WM_NAME _NET_WM_NAME; do
        # An empty property prints as "NAME = " with nothing after the equals sign.
        e2e_expect_eq "$property of the log window at its $opening opening" \
            "$(timeout 5 xprop -id "$log" -notype "$property")" "$property = "
    done
    e2e_expect_eq "windows named Kalvon at the $opening opening" \
        "$(e2e_xdo search --all --onlyvisible --pid "$E2E_PID" --name '^Kalvon' | tr '\n' ' ')" "$E2E_MAIN "
    e2e_click_control 日志按钮
    e2e_wait_until 5 log_closed || e2e_fail "the log button did not close the log window"
done
