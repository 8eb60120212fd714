// What the program's shell needs from a window layer besides the window operations: the
// windows made known by their layouts, one sink for every event, the exit routine that
// end-program runs, and the message loop. Each window layer (Qt Widgets on Linux, the
// Win32 API on Windows, a recording double in the tests) provides one.
#pragma once

#include "runtime/events.h"
#include "runtime/window_ops.h"
#include "ui/layout.h"

#include <functional>

namespace ui {

class WindowLayer {
public:
    virtual ~WindowLayer() = default;

    // The window operations over this layer's windows.
    virtual rt::WindowOps& ops() = 0;

    // Makes a window known; load-window then builds it from the layout's rows.
    virtual void registerWindow(const WindowLayout& layout) = 0;

    // Every event of every window and control, as it is raised.
    virtual void setEventSink(rt::EventSink sink) = 0;

    // Called by end-program before the process ends.
    virtual void setExitRoutine(std::function<void()> routine) = 0;

    // Handles messages until end-program or until the last window has gone.
    virtual void runMessageLoop() = 0;
};

}  // namespace ui
