// The window layer over the Win32 API: the runtime's window operations, with each window
// built from its layout rows by the builder.
#pragma once

#include "runtime/win32/win32_runtime.h"
#include "ui/window_layer.h"

namespace ui {

class Win32WindowLayer final : public WindowLayer {
public:
    // Registers the window classes of the program's controls.
    Win32WindowLayer();

    rt::WindowOps& ops() override { return m_runtime; }
    rt::win32::Win32Runtime& runtime() { return m_runtime; }

    void registerWindow(const WindowLayout& layout) override;
    void setEventSink(rt::EventSink sink) override { m_runtime.setEventSink(std::move(sink)); }
    void setExitRoutine(std::function<void()> routine) override
    {
        m_runtime.setExitRoutine(std::move(routine));
    }
    void runMessageLoop() override { m_runtime.runMessageLoop(); }

private:
    rt::win32::Win32Runtime m_runtime;
};

}  // namespace ui
