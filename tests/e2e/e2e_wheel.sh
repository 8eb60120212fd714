# The wheel over the closed kind selector on a real X server changes nothing: no kind is
# loaded, the table and the standard stay as they were. Choosing a kind takes a click on an
# item or the keys.
source "$(dirname "$0")/lib.sh"

e2e_start_xvfb
e2e_start_kalvon

read -r left top width height <<<"$(e2e_geometry "$E2E_MAIN")"
# The table frame 外形框3 at (9,9) 337x277 in the outer frame at (7,32): the selector, the
# table and the standard label.
frame="337x277+$((left + 7 + 9))+$((top + 32 + 9))"
# Kind selector 选择种类 at (8,6) 320x20 in the table frame.
e2e_move_to $((left + 7 + 9 + 8 + 160)) $((top + 32 + 9 + 6 + 10))
sleep 0.3
e2e_screenshot before "$frame"
before=$E2E_SHOT

e2e_xdo click --repeat 3 --delay 50 5
e2e_xdo click 4
e2e_xdo click --repeat 2 --delay 50 5
# X events are handled in order: once a later click has had its effect, the wheel turns
# before it have had theirs. Copy button 按钮1 at (192,7) in the result frame at (345,73).
e2e_click_main $((7 + 345 + 192 + 11)) $((32 + 73 + 7 + 11))
e2e_expect_clipboard "unit weight copied after the wheel" "77.77"
e2e_move_to $((left + 7 + 9 + 8 + 160)) $((top + 32 + 9 + 6 + 10))
sleep 0.3
e2e_screenshot after "$frame"

e2e_expect_eq "windows other than the main window" "$(e2e_other_windows "$E2E_MAIN")" ""
differing=$(compare -metric AE "$before" "$E2E_SHOT" null: 2>&1)
e2e_expect_eq "pixels of the table frame changed by the wheel" "$differing" 0
