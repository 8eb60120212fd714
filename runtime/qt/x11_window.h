// The few things Qt does not let us say to an X11 window manager: a window whose title is
// empty really has no name (Qt would show the application's name instead). Every function
// does nothing on other platforms (offscreen, Wayland).
#pragma once

class QWidget;

namespace rt {

// Gives the top-level window empty WM_NAME and _NET_WM_NAME properties. Call again whenever
// Qt has (re)created the native window or set its title.
void clearWindowNames(QWidget* window);

}  // namespace rt
