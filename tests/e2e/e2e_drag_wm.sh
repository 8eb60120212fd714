# The main window dragged by its title under a window manager that moves windows itself
# (openbox): a press, moves and a release move it with the pointer, and a released button
# always ends the move. A quick click, with no time held, must not leave the window
# following the pointer until the next click.
source "$(dirname "$0")/lib.sh"

e2e_start_xvfb
e2e_start_openbox
e2e_start_kalvon

# Screen position of the main window; under a reparenting window manager only the absolute
# position counts.
position()
{
    timeout 5 xwininfo -id "$E2E_MAIN" |
        awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 } END { print x, y }'
}
at() { [ "$(position)" = "$1" ]; }
# expect_stays WHAT: the window stays where it is while the pointer wanders off.
expect_stays()
{
    local where step
    where=$(position)
    for step in 1 2 3 4; do
        e2e_move_to $((grab_x + 40 * step)) $((grab_y + 30 * step))
        sleep 0.1
    done
    e2e_expect_eq "$1" "$(position)" "$where"
}

read -r left top <<<"$(position)"
grab_x=$((left + 200)) grab_y=$((top + 13))  # the title label 标题栏 at (11,0) 504x26

for attempt in 1 2 3 4 5; do
    e2e_move_to "$grab_x" "$grab_y"
    e2e_xdo click 1
    expect_stays "window after quick click $attempt on the title"
done

read -r left top <<<"$(position)"
grab_x=$((left + 200)) grab_y=$((top + 13))
e2e_move_to "$grab_x" "$grab_y"
e2e_xdo mousedown 1
for step in 1 2 3 4 5 6; do
    e2e_move_to $((grab_x - 20 * step)) $((grab_y - 15 * step))
    sleep 0.05
done
e2e_wait_until 5 at "$((left - 120)) $((top - 90))" || true
e2e_expect_eq "window after a drag by the title" "$(position)" "$((left - 120)) $((top - 90))"
e2e_xdo mouseup 1
read -r left top <<<"$(position)"
grab_x=$((left + 200)) grab_y=$((top + 13))
expect_stays "window after the button went up"
