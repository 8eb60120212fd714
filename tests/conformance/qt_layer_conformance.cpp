// The window-layer rules on the Qt layer, offscreen, driven by real mouse input.
#include "runtime/qt/controls.h"
#include "tests/conformance/window_layer_conformance.h"
#include "ui/qt/qt_window_layer.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QStyleHints>
#include <QTest>

namespace {

// Drives a real QtWindowLayer through Qt's test mouse events on its widgets.
class QtLayerUnderTest final : public conformance::LayerUnderTest {
public:
    ui::WindowLayer& layer() override { return m_layer; }

    void settle() override
    {
        // Deferred deletions are sent explicitly, because processEvents outside an event loop
        // leaves deleteLater requests pending.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    void clickRow(rt::WindowId window, std::string_view control, int row) override
    {
        auto* view = dynamic_cast<rt::ReportListView*>(m_layer.runtime().control(window, control));
        ASSERT_TRUE(view);
        // Clicks the centre of the row's second-column cell, the same cell the Win32 test clicks.
        const QRect cell = view->visualRect(view->model()->index(row, 1));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    }

    void pickItem(rt::WindowId window, std::string_view control, int item) override
    {
        auto* combo = dynamic_cast<QComboBox*>(m_layer.runtime().control(window, control));
        ASSERT_TRUE(combo);
        QTest::mouseClick(combo, Qt::LeftButton);
        QAbstractItemView* list = combo->view();
        // The popup opens asynchronously. Waiting up to 5 s for it keeps the item's rectangle
        // valid before clicking it.
        ASSERT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); }, 5000));
        // The list ignores a release within the double-click interval of its opening.
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
        const QRect rect = list->visualRect(list->model()->index(item, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        // The popup closing marks the pick as done. Settle then delivers whatever the pick queued
        // before the test checks events.
        ASSERT_TRUE(QTest::qWaitFor([list] { return !list->isVisible(); }, 5000));
        settle();
    }

    void doubleClick(rt::WindowId window, std::string_view control) override
    {
        QWidget* widget = m_layer.runtime().control(window, control);
        ASSERT_TRUE(widget);
        QTest::mouseDClick(widget, Qt::LeftButton);
    }

private:
    ui::QtWindowLayer m_layer;
};

std::unique_ptr<conformance::LayerUnderTest> makeQtLayer()
{
    return std::make_unique<QtLayerUnderTest>();
}

}  // namespace

using conformance::WindowLayerConformance;
INSTANTIATE_TEST_SUITE_P(Qt, WindowLayerConformance, ::testing::Values(makeQtLayer));

int main(int argc, char** argv)
{
    // Offscreen unless told otherwise, also when ctest lists the tests.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QT_QPA_PLATFORM is set before QApplication is built, because the platform plugin is chosen
    // at construction.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
