// Builds a window and all its controls from its layout rows over the Win32 API. Knows every
// control kind and style, and nothing about what any control is for.
#pragma once

#include "runtime/events.h"
#include "runtime/win32/top_window.h"
#include "ui/layout.h"

namespace ui {

rt::win32::TopWindow* buildWin32Window(const WindowLayout& layout, const rt::EventSink& sink);

}  // namespace ui
