# The Windows program, kalvon.exe, under Wine in a real X server, used as the Linux
# end-to-end tests use the Linux one: it opens centred and cut to 363 pixels; a kind picked
# with the mouse loads its table; a row click and typing into every input give the results
# the calculation gives (computed by the Linux build), and every copy button puts its result
# on the clipboard; a drag by the title moves the window with the log window docked under
# it; a double-click rolls it up and down; the log button opens and closes the log window;
# the close button ends the program with exit code 0.
source "$(dirname "$0")/wine_lib.sh"

kind=槽钢
row=5

kind_item=$(e2e_kind_item "$kind")
unit_weight=$(e2e_unit_weight "$kind" "$row")
[ -n "$kind_item" ] && [ -n "$unit_weight" ] || e2e_fail "no $kind row $row in config/"

e2e_start_xvfb
wine_prepare
wine_start_kalvon

read -r left top width height <<<"$(e2e_geometry "$E2E_MAIN")"
e2e_expect_eq "main window opened centred for 587x429, cut to 363" "${width}x$height+$left+$top" \
    "587x363+$(((E2E_SCREEN_W - 587) / 2))+$(((E2E_SCREEN_H - 429) / 2))"

# The kind picked with the mouse from the dropped list, rows of 15 pixels under a 1-pixel
# border.
e2e_click_control 选择种类
popup=
find_popup() { popup=$(wine_other_windows | head -n 1) && [ -n "$popup" ]; }
e2e_wait_until 5 find_popup || e2e_fail "the kind selector's list did not drop"
read -r pleft ptop pwidth pheight <<<"$(e2e_geometry "$popup")"
e2e_log "list dropped at ${pwidth}x$pheight+$pleft+$ptop"
read -r _ selector_place _ <<<"$(e2e_place 选择种类)"
e2e_log "dropped list's top $((ptop - top - selector_place)) pixels below the selector's top"
e2e_expect_eq "dropped list's reach below the selector's top" \
    $((ptop + pheight - top - selector_place)) 160
e2e_click_screen $((pleft + pwidth / 2)) $((ptop + 1 + 15 * kind_item + 7))
popup_closed() { [ -z "$(wine_other_windows)" ]; }
e2e_wait_until 5 popup_closed || e2e_fail "the kind selector's list stayed open"

# A row, then each result copied and compared with what the calculation gives.
e2e_click_control 显示数据 100 $((1 + 18 + 18 * (row - 1) + 9))
inputs=("$unit_weight" 7850 3 1 1 777 12)
expect_results()
{
    local results button field i=0
    mapfile -t results < <("$E2E_RESULTS_FOR" "${inputs[@]}")
    for button in 按钮1 按钮2 按钮3 按钮4; do
        e2e_click_control "$button"
        e2e_expect_clipboard "$1: result of $button" "${results[i]}"
        i=$((i + 1))
    done
}
expect_results "row $row of $kind"

# Typing into every input: the count (a letter is dropped), the length, the known weight and
# the stock length, then density and decimal places in the parameter strip.
type_into()
{
    e2e_click_control "$1"
    e2e_xdo key ctrl+a
    e2e_xdo type --delay 30 "$2"
    e2e_xdo key Tab
}
type_into 参数1 3x
inputs[3]=3
expect_results "3 pieces"
type_into 参数2 2.5
inputs[4]=2.5
type_into 参数3 100
inputs[5]=100
type_into 参数4 6
inputs[6]=6
expect_results "2.5 m, 100 kg known, 6 m bars"
e2e_click_control 其它按钮
type_into 密度 7930
inputs[1]=7930
type_into 小数位数 2
inputs[2]=2
expect_results "stainless steel at 2 decimals"
e2e_click_control 其它按钮

# The log window, docked under the main window and following a drag by the title.
e2e_click_control 日志按钮
E2E_LOG=
find_log() { E2E_LOG=$(wine_other_windows | head -n 1) && [ -n "$E2E_LOG" ]; }
e2e_wait_until 5 find_log || e2e_fail "the log button opened no window"
e2e_expect_docked 363
e2e_screenshot with-log "587x$((363 + 200))+$left+$top"

start_left=$left start_top=$top
read -r title_left title_top _ <<<"$(e2e_place 标题栏)"
grab_x=$((left + title_left + 200)) grab_y=$((top + title_top + 13))
e2e_move_to "$grab_x" "$grab_y"
e2e_xdo mousedown 1
for step in 1 2 3 4 5; do
    e2e_move_to $((grab_x + 10 * step)) $((grab_y + 8 * step))
    sleep 0.05
done
e2e_xdo mouseup 1
moved() { read -r left top _ <<<"$(e2e_geometry "$E2E_MAIN")" && [ "$left,$top" = "$((start_left + 50)),$((start_top + 40))" ]; }
e2e_wait_until 5 moved || true
e2e_expect_eq "main window after the drag" "$left,$top" "$((start_left + 50)),$((start_top + 40))"
e2e_expect_docked 363

# Roll up and down by a double-click on the title.
roll()
{
    e2e_move_to $((left + title_left + 200)) $((top + title_top + 13))
    e2e_xdo click --repeat 2 --delay 80 1
}
roll
e2e_expect_docked 30
roll
e2e_expect_docked 363

e2e_click_control 日志按钮
log_gone() { [ -z "$(wine_other_windows)" ]; }
e2e_wait_until 5 log_gone || e2e_fail "the log button did not close the log window"
e2e_log "ok: log window closed"

e2e_click_control 关闭按钮
e2e_wait_until 15 _e2e_gone "$E2E_PID" || e2e_fail "the close button did not end the program"
status=0
wait "$E2E_PID" || status=$?
E2E_PID=
e2e_expect_eq "exit code" "$status" 0
