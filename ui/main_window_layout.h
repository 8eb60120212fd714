// The layouts of the main window and the log window, and their event bindings.
#pragma once

#include "ui/layout.h"

namespace ui {

extern const WindowLayout kMainWindowLayout;
extern const WindowLayout kLogWindowLayout;
const WindowLayout& layoutOf(rt::WindowId window);

}  // namespace ui
