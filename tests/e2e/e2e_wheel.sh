# The wheel over the closed kind selector on a real X server changes nothing: no kind is
# loaded, the table and the standard stay as they were. Choosing a kind takes a click on an
# item or the keys.
source "$(dirname "$0")/lib.sh"

e2e_start_xvfb
e2e_start_kalvon

read -r left top width height <<<"$(e2e_geometry "$E2E_MAIN")"
# The table frame 外形框3: the selector, the table and the standard label.
read -r frame_left frame_top frame_width frame_height <<<"$(e2e_place 外形框3)"
frame="${frame_width}x$frame_height+$((left + frame_left))+$((top + frame_top))"
# Over the kind selector 选择种类.
read -r kind_left kind_top kind_width kind_height <<<"$(e2e_place 选择种类)"
over_selector() { e2e_move_to $((left + kind_left + kind_width / 2)) $((top + kind_top + kind_height / 2)); }
over_selector
sleep 0.3
e2e_screenshot before "$frame"
before=$E2E_SHOT

e2e_xdo click --repeat 3 --delay 50 5
e2e_xdo click 4
e2e_xdo click --repeat 2 --delay 50 5
# X events are handled in order: once a later click has had its effect, the wheel turns
# before it have had theirs. Copy button 按钮1 of the unit weight.
e2e_click_control 按钮1
e2e_expect_clipboard "unit weight copied after the wheel" "77.77"
over_selector
sleep 0.3
e2e_screenshot after "$frame"

e2e_expect_eq "windows other than the main window" "$(e2e_other_windows "$E2E_MAIN")" ""
differing=$(compare -metric AE "$before" "$E2E_SHOT" null: 2>&1)
e2e_expect_eq "pixels of the table frame changed by the wheel" "$differing" 0
