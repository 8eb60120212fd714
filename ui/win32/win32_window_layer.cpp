#include "ui/win32/win32_window_layer.h"

#include "ui/win32/layout_builder.h"

namespace ui {

Win32WindowLayer::Win32WindowLayer() { rt::win32::registerClasses(::GetModuleHandleW(nullptr)); }

void Win32WindowLayer::registerWindow(const WindowLayout& layout)
{
    m_runtime.registerWindow(
        layout.id,
        [&layout](rt::win32::Win32Runtime& runtime) {
            // Through the runtime's current sink, so a test can listen in.
            return buildWin32Window(
                layout, [&runtime](rt::WindowId window, std::string_view control, rt::Event event) {
                    if (runtime.eventSink())
                        runtime.eventSink()(window, control, event);
                });
        },
        RECT{layout.left, layout.top, layout.left + layout.width, layout.top + layout.height},
        layout.alwaysOnTop);
}

}  // namespace ui
