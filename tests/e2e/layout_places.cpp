// Prints where the main window's layout puts each control, one line each:
//   name left top width height
// in pixels of the window's client area, through every container. The end-to-end scripts
// aim their clicks with it, so they follow the layout table instead of copying it.
#include "ui/main_window_layout.h"

#include <cstdio>

int main()
{
    for (const ui::ControlRow& row : ui::kMainWindowLayout.controls) {
        const ui::Place place = ui::placeInWindow(ui::kMainWindowLayout, row);
        std::printf("%s %d %d %d %d\n", row.name, place.left, place.top, place.width, place.height);
    }
    return 0;
}
