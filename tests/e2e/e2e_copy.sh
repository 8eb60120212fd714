# A kind picked with the mouse, a row clicked, the results copied to the clipboard: the
# copied texts are the row's unit weight at 3 decimals, times the count typed in.
source "$(dirname "$0")/lib.sh"

kind=槽钢
row=5  # "10.0" kg/m: shown as 10, so the copy carries the shown text, not the table's

# The selector lists its prompt first, then the kinds in file order.
kind_item=$(e2e_kind_item "$kind")
item_count=$(awk -F'//' 'NF >= 2 { ++n } END { print n + 1 }' "$E2E_CONFIG_DIR/kinds.txt")
unit_weight=$(e2e_unit_weight "$kind" "$row")
[ -n "$kind_item" ] && [ -n "$unit_weight" ] || e2e_fail "no $kind row $row in config/"

# The result as the program shows it: rounded half up at 3 decimals, at most 13
# significant digits, no trailing zeros.
shown_weight()
{
    LC_ALL=C awk -v x="$1" 'BEGIN {
        y = x * 1000 + 1e-12; i = int(y); if (y - i >= 0.5) ++i
        printf "%.13g\n", i / 1000 }'
}

e2e_start_xvfb
e2e_start_kalvon

e2e_click_control 选择种类
popup=
find_popup() { popup=$(e2e_other_windows "$E2E_MAIN" | head -n 1) && [ -n "$popup" ]; }
e2e_wait_until 5 find_popup || e2e_fail "the kind selector's list did not drop"
read -r pleft ptop pwidth pheight <<<"$(e2e_geometry "$popup")"
e2e_log "list of $item_count items dropped at ${pwidth}x$pheight+$pleft+$ptop"
read -r left top _ <<<"$(e2e_geometry "$E2E_MAIN")"
read -r _ selector_place _ <<<"$(e2e_place 选择种类)"
selector_top=$((top + selector_place))
e2e_expect_eq "dropped list's top below the selector's top" $((ptop - selector_top)) 20
e2e_expect_eq "dropped list's reach below the selector's top" $((ptop + pheight - selector_top)) 160
# The list ignores a release within the double-click interval (400 ms) of opening.
sleep 0.45
# Rows of 15 pixels (宋体 13 px and 2 pixels of spacing) inside a 1-pixel border.
e2e_click_screen $((pleft + pwidth / 2)) $((ptop + 1 + 15 * kind_item + 7))
popup_closed() { [ -z "$(e2e_other_windows "$E2E_MAIN")" ]; }
e2e_wait_until 5 popup_closed || e2e_fail "the kind selector's list stayed open"

# Profile table 显示数据: a 1-pixel border, a 16-pixel column header, then 18-pixel rows.
e2e_click_control 显示数据 100 $((1 + 16 + 18 * (row - 1) + 9))
# Copy buttons: 按钮2 of the total weight, 按钮1 of the unit weight.
copy_total() { e2e_click_control 按钮2; }
copy_unit_weight() { e2e_click_control 按钮1; }
unit=$(shown_weight "$unit_weight")
copy_total
e2e_expect_clipboard "total weight of $kind row $row, 1 piece of 1 m" "$unit"

# Count field 参数1. The total is computed from the unit weight as shown.
e2e_click_control 参数1
e2e_xdo key ctrl+a
e2e_xdo type 3
copy_total
three=$(LC_ALL=C awk -v x="$unit" 'BEGIN { printf "%.17g", 3 * x }')
e2e_expect_clipboard "total weight of 3 pieces" "$(shown_weight "$three")"
copy_unit_weight
e2e_expect_clipboard "unit weight of $kind row $row" "$unit"

read -r left top width height <<<"$(e2e_geometry "$E2E_MAIN")"
e2e_screenshot main "${width}x$height+$left+$top"
