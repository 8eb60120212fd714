#include "ui/qt/qt_window_layer.h"

#include "ui/qt/layout_builder.h"

#include <QApplication>

namespace ui {

QtWindowLayer::QtWindowLayer()
{
    QApplication::setQuitOnLastWindowClosed(false);  // the runtime ends the loop itself
    rt::installFontSubstitutions();
    // Every control gets its font from its layout row, but an edit box lays its text out
    // once as it is made, in the default font: with the Song face as the default too, no
    // other face is loaded only to be dropped.
    QApplication::setFont(rt::songFont(12, false));
}

void QtWindowLayer::registerWindow(const WindowLayout& layout)
{
    m_runtime.registerWindow(
        layout.id,
        [&layout](rt::QtRuntime& runtime) {
            // Through the runtime's current sink, so a test can listen in.
            return buildWindow(
                layout, [&runtime](rt::WindowId window, std::string_view control, rt::Event event) {
                    if (runtime.eventSink())
                        runtime.eventSink()(window, control, event);
                });
        },
        QRect(layout.left, layout.top, layout.width, layout.height), layout.alwaysOnTop);
}

void QtWindowLayer::runMessageLoop() { QApplication::exec(); }

}  // namespace ui
