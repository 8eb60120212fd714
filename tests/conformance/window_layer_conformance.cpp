/*
 * Runs the shared window-layer rules against whatever layer the test instance's factory builds.
 * SetUp registers both window layouts and sends each raised event into m_raised, then on to the
 * optional handler a test installs with onEvent. count and windowEvents answer questions from that
 * record. The tests drive the layer through its operations and through the LayerUnderTest's
 * clickRow, pickItem and doubleClick, calling settle wherever a layer may deliver events later.
 * TearDown drops the handler before it destroys the layer.
 */
#include "tests/conformance/window_layer_conformance.h"

#include "runtime/control_names.h"
#include "ui/main_window_layout.h"

#include <algorithm>

namespace conformance {

using rt::Event;
using rt::WindowId;
namespace prop = rt::prop;

// GetParam() is the factory passed to INSTANTIATE_TEST_SUITE_P, so each test gets a new layer.
void WindowLayerConformance::SetUp()
{
    m_under = GetParam()();
    ui::WindowLayer& layer = m_under->layer();
    layer.registerWindow(ui::kMainWindowLayout);
    layer.registerWindow(ui::kLogWindowLayout);
    // The event is recorded before the handler runs, so the handler sees its own event at
    // m_raised.back().
    layer.setEventSink([this](WindowId window, std::string_view control, Event event) {
        m_raised.push_back({window, std::string(control), event});
        if (m_handler)
            m_handler(m_raised.back());
    });
}

void WindowLayerConformance::TearDown()
{
    // The handler goes first. Anything raised while the layer is being destroyed is then only
    // recorded and never reaches a lambda that captures the finished test.
    m_handler = nullptr;
    m_under.reset();
}

// An event matches only if its window, its control name and its event kind are all equal. A
// window-level event has the empty control name.
int WindowLayerConformance::count(WindowId window, std::string_view control, Event event) const
{
    return static_cast<int>(
        std::count(m_raised.begin(), m_raised.end(), Raised{window, std::string(control), event}));
}

// Keeps only window-level events (empty control name), in the order they were raised.
std::vector<WindowLayerConformance::Raised> WindowLayerConformance::windowEvents(
    WindowId window) const
{
    std::vector<Raised> events;
    for (const Raised& raised : m_raised)
        if (raised.window == window && raised.control.empty())
            events.push_back(raised);
    return events;
}

namespace {
// Four rows whose second column is a distinct model letter and whose third column is the weight.
const std::vector<rt::TableRow> kRows{
    {"1", "A", "1.5", ""}, {"2", "B", "2.5", ""}, {"3", "C", "3.5", ""}, {"4", "D", "4.5", ""}};
}  // namespace

TEST_P(WindowLayerConformance, LoadRaisesCreatedMovedResizedOnceInThatOrder)
{
    ops().loadWindow(WindowId::Main);
    EXPECT_EQ(windowEvents(WindowId::Main),
              (std::vector<Raised>{{WindowId::Main, "", Event::Created},
                                   {WindowId::Main, "", Event::Moved},
                                   {WindowId::Main, "", Event::Resized}}));
    // Loading again must not raise a second Created. Settle lets a layer that delivers late show
    // any stray event before the count is checked.
    ops().loadWindow(WindowId::Main);  // an open window is only activated
    m_under->settle();
    EXPECT_EQ(count(WindowId::Main, "", Event::Created), 1);
}

TEST_P(WindowLayerConformance, LoadStopsRaisingOnceAHandlerHasDestroyedTheWindow)
{
    // Each round replaces the handler and clears the record, so Created and then Moved are each
    // checked as the last event the load raised.
    for (const Event destroyOn : {Event::Created, Event::Moved}) {
        m_raised.clear();
        onEvent([this, destroyOn](const Raised& raised) {
            if (raised.window == WindowId::Log && raised.control.empty()
                && raised.event == destroyOn)
                ops().destroyWindow(WindowId::Log);
        });
        ops().loadWindow(WindowId::Log);
        m_under->settle();
        const std::vector<Raised> events = windowEvents(WindowId::Log);
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back().event, destroyOn) << "raised after the window was destroyed";
        EXPECT_EQ(ops().readNumber(WindowId::Log, ctl::kWindow, prop::kVisible), 0);
    }
}

TEST_P(WindowLayerConformance, DestroyWindowWaitsForTheRunningHandler)
{
    ops().loadWindow(WindowId::Main);
    ops().loadWindow(WindowId::Log);
    bool ranToItsEnd = false;
    onEvent([&](const Raised& raised) {
        // Only the double-click on the Log window's label destroys the window; all other events
        // pass through.
        if (raised.control != ctl::假装说明 || raised.event != Event::DoubleClicked)
            return;
        ops().destroyWindow(WindowId::Log);
        // The handler goes on after destroying its own window: still safe to use the
        // operations, and the window is closed as far as they are concerned.
        ops().writeText(WindowId::Main, ctl::日志按钮, prop::kTag, "a");
        EXPECT_EQ(ops().readNumber(WindowId::Log, ctl::kWindow, prop::kVisible), 0);
        EXPECT_EQ(ops().readText(WindowId::Log, ctl::开发日志, prop::kContent), "");
        ranToItsEnd = true;
    });
    m_under->doubleClick(WindowId::Log, ctl::假装说明);
    m_under->settle();
    EXPECT_TRUE(ranToItsEnd);
    EXPECT_EQ(ops().readText(WindowId::Main, ctl::日志按钮, prop::kTag), "a");
    EXPECT_EQ(ops().readNumber(WindowId::Log, ctl::kWindow, prop::kVisible), 0);
    // It opens again from its layout.
    ops().loadWindow(WindowId::Log);
    EXPECT_EQ(ops().readNumber(WindowId::Log, ctl::kWindow, prop::kVisible), 1);
}

TEST_P(WindowLayerConformance, EveryProgramWriteOfAnEditBoxRaisesContentChangedOnce)
{
    ops().loadWindow(WindowId::Main);
    // Each field gets "5", the same "5" again, then "". A count of 3 shows that a repeated value
    // and a clear each raise ContentChanged.
    for (const char* field : {ctl::参数1, ctl::Verrant, ctl::单位重量}) {
        for (const char* text : {"5", "5", ""})
            ops().writeText(WindowId::Main, field, prop::kContent, text);
        EXPECT_EQ(count(WindowId::Main, field, Event::ContentChanged), 3) << field;
        EXPECT_EQ(ops().readText(WindowId::Main, field, prop::kContent), "") << field;
    }
}

TEST_P(WindowLayerConformance, CurrentRowChangesOnlyWhenTheUserFocusesAnotherRow)
{
    ops().loadWindow(WindowId::Main);
    const auto changes = [this] {
        return count(WindowId::Main, ctl::显示数据, Event::CurrentRowChanged);
    };
    ops().deleteAllItems(WindowId::Main, ctl::显示数据);
    ops().appendRows(WindowId::Main, ctl::显示数据, kRows);
    // insertItem returns the index of the new row, and setItemText then writes column 2 of that
    // row.
    const int added = ops().insertItem(WindowId::Main, ctl::显示数据);
    ops().setItemText(WindowId::Main, ctl::显示数据, added, 2, "9");
    ops().writeNumber(WindowId::Main, ctl::显示数据, prop::kCurrentRow, 1);
    m_under->settle();
    EXPECT_EQ(changes(), 0) << "rows added or selected by the program";

    // The program already set row 1 as current. A user click on row 2 is the first change, and a
    // second click on row 2 adds nothing.
    m_under->clickRow(WindowId::Main, ctl::显示数据, 2);
    EXPECT_EQ(changes(), 1);
    m_under->clickRow(WindowId::Main, ctl::显示数据, 2);
    EXPECT_EQ(changes(), 1) << "the focused row again";
    m_under->clickRow(WindowId::Main, ctl::显示数据, 3);
    EXPECT_EQ(changes(), 2);
    EXPECT_EQ(ops().readNumber(WindowId::Main, ctl::显示数据, prop::kCurrentRow), 3);

    ops().deleteAllItems(WindowId::Main, ctl::显示数据);
    m_under->settle();
    EXPECT_EQ(changes(), 2) << "rows removed";
    // With no rows the current row reads -1, and reading an item at -1 gives the empty string.
    EXPECT_EQ(ops().readNumber(WindowId::Main, ctl::显示数据, prop::kCurrentRow), -1);
    EXPECT_EQ(ops().getItemText(WindowId::Main, ctl::显示数据, -1, 2), "");
}

TEST_P(WindowLayerConformance, ListItemSelectedComesAfterThePickIsComplete)
{
    ops().loadWindow(WindowId::Main);
    ops().addItem(WindowId::Main, ctl::选择种类, "A");
    ops().addItem(WindowId::Main, ctl::选择种类, "B");
    EXPECT_EQ(count(WindowId::Main, ctl::选择种类, Event::ItemSelected), 0);
    std::vector<std::string> seen;
    onEvent([&](const Raised& raised) {
        if (raised.event == Event::ItemSelected)
            seen.push_back(ops().readText(WindowId::Main, ctl::选择种类, prop::kComboText));
    });
    // The handler reads the combo text while handling ItemSelected. Seeing "B" then "A" shows each
    // event is raised after the new text is in place.
    m_under->pickItem(WindowId::Main, ctl::选择种类, 2);
    m_under->pickItem(WindowId::Main, ctl::选择种类, 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"B", "A"}));
}

TEST_P(WindowLayerConformance, PositionsAndSizesAreClamped)
{
    ops().loadWindow(WindowId::Main);
    struct Case {
        int index, written, read;
    };
    // Positions and sizes are clamped to ±32627. For example 40000 reads back 32627, a width of -5
    // reads back 0, and a top of -10 stays -10 because positions may be negative.
    const Case cases[] = {{prop::kLeft, 40000, 32627},   {prop::kLeft, -40000, -32627},
                          {prop::kTop, -10, -10},        {prop::kWidth, -5, 0},
                          {prop::kHeight, 40000, 32627}, {prop::kWidth, 88, 88}};
    for (const Case& c : cases) {
        ops().writeNumber(WindowId::Main, ctl::参数1, c.index, c.written);
        EXPECT_EQ(ops().readNumber(WindowId::Main, ctl::参数1, c.index), c.read)
            << "index " << c.index << " written " << c.written;
    }
    // A window that is not open keeps what is written as its stored layout.
    ops().writeNumber(WindowId::Log, ctl::kWindow, prop::kLeft, -40000);
    ops().writeNumber(WindowId::Log, ctl::kWindow, prop::kTop, 77);
    EXPECT_EQ(ops().readNumber(WindowId::Log, ctl::kWindow, prop::kLeft), -32627);
    EXPECT_EQ(ops().readNumber(WindowId::Log, ctl::kWindow, prop::kTop), 77);
    EXPECT_TRUE(windowEvents(WindowId::Log).empty());
}

}  // namespace conformance
