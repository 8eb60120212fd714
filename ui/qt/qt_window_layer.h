// The window layer over Qt Widgets: the runtime's window operations, with each window
// built from its layout rows by the builder.
#pragma once

#include "runtime/qt/qt_runtime.h"
#include "ui/window_layer.h"

namespace ui {

class QtWindowLayer final : public WindowLayer {
public:
    // Needs the QApplication. Sets what every window shares: the Song face and its
    // substitutes, the default font, and a loop that the runtime ends itself.
    QtWindowLayer();

    rt::WindowOps& ops() override { return m_runtime; }
    rt::QtRuntime& runtime() { return m_runtime; }

    void registerWindow(const WindowLayout& layout) override;
    void setEventSink(rt::EventSink sink) override { m_runtime.setEventSink(std::move(sink)); }
    void setExitRoutine(std::function<void()> routine) override
    {
        m_runtime.setExitRoutine(std::move(routine));
    }
    void runMessageLoop() override;

private:
    rt::QtRuntime m_runtime;
};

}  // namespace ui
