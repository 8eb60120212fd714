// The few things Qt does not let us say to an X11 window manager: a window whose title is
// empty really has no name (Qt would show the application's name instead), and a move the
// window manager was asked for ends when the button is released. Every function does
// nothing on other platforms (offscreen, Wayland).
#pragma once

class QWidget;

namespace rt {

// Gives the top-level window empty WM_NAME and _NET_WM_NAME properties. Call again whenever
// Qt has (re)created the native window or set its title.
void clearWindowNames(QWidget* window);

// Whether the server still sees the left mouse button held down; true where it cannot tell.
bool leftButtonHeld();

// Asks the window manager to end a move it was asked to start for the window
// (_NET_WM_MOVERESIZE_CANCEL).
void cancelSystemMove(QWidget* window);

}  // namespace rt
