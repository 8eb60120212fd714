// The few things Qt does not do for us on an X11 desktop: a window whose title is empty
// really has no name (Qt would show the application's name instead), a move the window
// manager was asked for ends when the button is released, and a copied text outlives the
// program. Every function does nothing on other platforms (offscreen, Wayland).
#pragma once

#include <QString>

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

// Call as the program ends, after its message loop. Under X11 the clipboard's text lives in
// the process that owns it. While the program still owns the clipboard: with a clipboard
// manager running, Qt hands the text over when it closes its connection; with none, this
// starts `helper` (kalvon-clip, beside the program), gives it the text and returns once the
// helper owns the clipboard, or after a bounded wait when it never does.
void keepClipboardAfterExit(const QString& helper);

}  // namespace rt
