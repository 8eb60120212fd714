// Every behaviour of both windows, headless: the program's shell started over the
// recording layer, and what each behaviour reads and writes, in order.
#include "calc/compute_results.h"
#include "data/load_profile.h"
#include "quotes/quote_table.h"
#include "runtime/control_names.h"
#include "runtime/gbk.h"
#include "tests/support/recording_layer.h"
#include "tests/support/run_folder.h"
#include "ui/main_window_layout.h"
#include "ui/program.h"
#include "ui/window_behaviours.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

using rt::Event;
using rt::WindowId;
using test::Journal;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
namespace prop = rt::prop;

constexpr WindowId kMain = WindowId::Main;
constexpr WindowId kLog = WindowId::Log;

// Whether `wanted` appears in `journal` in this order, other entries allowed between.
::testing::AssertionResult inOrder(const Journal& journal, const Journal& wanted)
{
    // Counts how many entries of `wanted` have been matched so far. A journal line moves it on
    // only when it equals the next wanted entry, so extra lines in between are skipped. For
    // example, a journal {a, x, b} against {a, b} goes 0, 1, 1, 2 and passes. Against {b, a} it
    // stops at 1, because no `a` comes after the `b`.
    std::size_t at = 0;
    for (const std::string& line : journal)
        if (at < wanted.size() && line == wanted[at])
            ++at;
    // On failure `at` is below wanted.size(), so wanted[at] is the first entry that did not turn
    // up after the ones already matched.
    if (at == wanted.size())
        return ::testing::AssertionSuccess();
    // The whole journal goes into the failure message, one indented line per entry, so the actual
    // order can be compared by eye.
    std::string shown;
    for (const std::string& line : journal)
        shown += "\n  " + line;
    return ::testing::AssertionFailure()
           << "missing in order: \"" << wanted[at] << "\"; the journal:" << shown;
}

// The entries from the first one equal to `from`, up to the end.
Journal after(const Journal& journal, const std::string& from)
{
    // The result starts with the `from` entry itself at index 0. When `from` is absent, find
    // returns end() and the result is empty.
    const auto start = std::find(journal.begin(), journal.end(), from);
    return Journal(start, journal.end());
}

// The layer holds every text as GBK, so values are turned into UTF-8 before they are compared with
// the UTF-8 literals in this file.
std::string utf8(std::string_view gbk) { return rt::gbkToUtf8(gbk); }

// The program over the recording layer, on a run folder with two kinds.
class Running : public ::testing::Test {
protected:
    // Two kinds are listed and both have a standard, but only 槽钢 gets a table file, with three
    // rows. Its column 2 values (5.44, 6.63, 8.04) are the unit weights. 角钢 is left without a
    // table for the missing-file test.
    void SetUp() override
    {
        m_folder.writeKinds("1//槽钢\r\n2//角钢\r\n");
        m_folder.writeStandards("[槽钢]\r\n标准=GB/T 706-2016\r\n[角钢]\r\n标准=GB/T 9787\r\n");
        m_folder.writeTable("槽钢",
                            "1//5//5.44//50x37x4.5\r\n2//6.3//6.63//63x40x4.8\r\n"
                            "3//8//8.04//80x43x5\r\n");
    }
    // Clears the journal after start-up, so a test's journal holds only what its own actions
    // caused.
    void start()
    {
        m_program.start();
        m_layer.clearJournal();
    }
    // Item 0 of the combo box is the prompt 请下拉选择种类, so 1 picks 槽钢 and 2 picks 角钢.
    void pickKind(int item) { m_layer.pickItem(kMain, ctl::选择种类, item); }
    // The default index 8 is shared by kContent, kTitle and kCaption, so one default serves edit
    // boxes, labels and windows.
    std::string text(WindowId window, std::string_view control, int index = prop::kContent)
    {
        return utf8(m_layer.readText(window, control, index));
    }
    int number(WindowId window, std::string_view control, int index)
    {
        return m_layer.readNumber(window, control, index);
    }

    // Members are built in declaration order, so the folder and the layer exist before m_program
    // takes the layer and the folder's path.
    test::RunFolder m_folder;
    test::RecordingLayer m_layer;
    ui::Program m_program{m_layer, m_folder.gbkPath()};
};

using ProgramStartBehaviour = Running;

TEST_F(ProgramStartBehaviour, MainWindowCreatedRunsItsSevenStepsBeforeTheFirstDock)
{
    // start() is bypassed here so that the set-up entries stay in the journal.
    m_program.start();
    const Journal& journal = m_layer.journal();
    // The quote label's top of 330 is the height read back (363) less 33.
    EXPECT_TRUE(
        inOrder(journal, {
                             "loadWindow Main",
                             "event Main Created",
                             "write Main 3 363",  // 1. the working height
                             "read Main 3",       // 2. read back, the quote label 33 above it
                             "write Main 随机显示标签 1 330",
                             "read Main 标题栏 8",  // 3. the title label's caption as the title
                             "write Main 8 Kalvon-五金 2.0a",
                         }));
    // 4, 5: a quotation of the table; 6: the kinds; 7: the prompt, which loads.
    const Journal set = after(journal, "write Main 8 Kalvon-五金 2.0a");
    // set[0] is the title write itself, so the quotation is set[1] and the two kinds are set[2]
    // and set[3].
    ASSERT_GE(set.size(), 5u);
    EXPECT_TRUE(set[1].starts_with("write Main 随机显示标签 8 ")) << set[1];
    EXPECT_THAT(Journal(set.begin() + 2, set.begin() + 4),
                ElementsAre("addItem Main 选择种类 槽钢", "addItem Main 选择种类 角钢"));
    // The log window's left is written right after main's left is read, which is how docking
    // follows the main window.
    EXPECT_TRUE(inOrder(
        set, {"write Main Verrant 8 请下拉选择种类", "event Main Verrant ContentChanged",
              "deleteAllItems Main 显示数据", "event Main Moved", "read Main 0",
              "write Log 0 " + std::to_string((test::RecordingLayer::kScreenWidth - 587) / 2),
              "event Main Resized"}));
    // No calculation during set-up: the results keep their layout texts.
    EXPECT_TRUE(test::only(journal, {"write Main 单位重量", "write Main 结果"}).empty());
    // 77.77 is still the layout's text, which shows that no result was written during start-up.
    EXPECT_EQ(text(kMain, ctl::结果2), "77.77");
    EXPECT_EQ(number(kMain, ctl::kWindow, prop::kHeight), 363);
    // The log window, not open, only had its stored place changed.
    EXPECT_FALSE(m_layer.isOpen(kLog));
    // The log window's stored top is the main window's top plus its working height of 363, even
    // though the log window is not open.
    EXPECT_EQ(number(kLog, ctl::kWindow, prop::kTop),
              (test::RecordingLayer::kScreenHeight - 429) / 2 + 363);
}

TEST_F(ProgramStartBehaviour, TheStartUpLoadOfThePromptShowsTheSixDialogueRows)
{
    start();
    // With no kind chosen yet, the prompt's load ends in the dialogue rows, the no-data notice and
    // no selected row.
    EXPECT_EQ(m_layer.rows(kMain, ctl::显示数据), data::missingDataRows());
    EXPECT_EQ(m_layer.readText(kMain, ctl::钢材标准, prop::kCaption), data::noDataNotice());
    EXPECT_EQ(number(kMain, ctl::显示数据, prop::kCurrentRow), -1);
}

using RecalculateBehaviour = Running;

TEST_F(RecalculateBehaviour, ReadsTheRowAndTheInputsThenWritesTheFourResultsInOrder)
{
    start();
    pickKind(1);
    m_layer.clearJournal();
    // Focusing row 1 starts the recalculation on its own; the journal was cleared just before so
    // only that work is seen.
    m_layer.focusRow(kMain, ctl::显示数据, 1);

    // Only reads, item-text reads and writes are kept, dropping events and other operations.
    const Journal glue = test::only(m_layer.journal(), {"read", "getItemText", "write"});
    // 6.63 is column 2 of the table's second row. The other inputs mirror what the fields hold
    // after start-up, so computing them here gives the exact texts the behaviour must write.
    calc::Inputs in{.tableUnitWeight = "6.63",
                    .density = "7850",
                    .decimals = "3",
                    .count = "1",
                    .length = "1",
                    .knownWeight = "777",
                    .stockLength = "12"};
    const calc::Results out = calc::computeResults(in);
    // Expected order: the current row (35), its unit-weight cell (row 1, column 2), the six inputs
    // at index 8, then the four results.
    EXPECT_THAT(glue, ElementsAre("read Main 显示数据 35", "getItemText Main 显示数据 1 2",
                                  "read Main 密度 8", "read Main 小数位数 8", "read Main 参数1 8",
                                  "read Main 参数2 8", "read Main 参数3 8", "read Main 参数4 8",
                                  "write Main 单位重量 8 " + out.unitWeight,
                                  "write Main 结果2 8 " + out.totalWeight,
                                  "write Main 结果3 8 " + out.lengthFromWeight,
                                  "write Main 结果4 8 " + out.barCount));
    EXPECT_EQ(text(kMain, ctl::单位重量), "6.63");
}

TEST_F(RecalculateBehaviour, EveryInputFieldRecalculatesAndNoRowMeansNoUnitWeight)
{
    start();
    // Each of the seven fields is written in turn, with the journal cleared before each one.
    for (const char* field :
         {ctl::参数1, ctl::参数2, ctl::参数3, ctl::参数4, ctl::密度, ctl::圆周率, ctl::小数位数}) {
        m_layer.clearJournal();
        m_layer.writeText(kMain, field, prop::kContent, "2");
        // Exactly one write of 结果4, the last result written, shows that each edit recalculates
        // once.
        EXPECT_EQ(test::only(m_layer.journal(), {"write Main 结果4"}).size(), 1u) << field;
    }
    // With no row selected, the unit weight is 0.
    EXPECT_EQ(text(kMain, ctl::单位重量), "0");  // no row selected: a unit weight of 0
}

using LoadProfileDataBehaviour = Running;

TEST_F(LoadProfileDataBehaviour, ReadsTheFileBeforeEmptyingTheTable)
{
    start();
    // Were the file read only after the table is emptied, it would be gone by then.
    m_layer.onOperation([this](const std::string& line) {
        if (line == "deleteAllItems Main 显示数据")
            std::filesystem::remove(m_folder.file("槽钢.kvd"));
    });
    pickKind(1);
    const std::vector<rt::TableRow>& rows = m_layer.rows(kMain, ctl::显示数据);
    ASSERT_EQ(rows.size(), 3u);
    // rows[2][1] is the 型号 column of the third row.
    EXPECT_EQ(utf8(rows[2][1]), "8");
    EXPECT_EQ(text(kMain, ctl::钢材标准, prop::kCaption), "GB/T 706-2016");
}

TEST_F(LoadProfileDataBehaviour, LooksUpTheStandardWithTheKindFieldReadAgain)
{
    start();
    m_layer.onOperation([this](const std::string& line) {
        // Once the rows are appended, the kind field is changed quietly to 角钢. The standard shown
        // then proves the field is read a second time for the lookup.
        if (line == "appendRows Main 显示数据 3")
            m_layer.setQuietly(kMain, ctl::Verrant, prop::kContent, rt::utf8ToGbk("角钢"));
    });
    pickKind(1);
    EXPECT_EQ(text(kMain, ctl::钢材标准, prop::kCaption), "GB/T 9787");
}

TEST_F(LoadProfileDataBehaviour, OneReadOfTheTableAndNoRowSelected)
{
    start();
    pickKind(1);
    // Only one appendRows happens, and no unit weight is written and no list event is raised, so
    // loading a table does not recalculate.
    EXPECT_THAT(test::only(m_layer.journal(), {"read Main Verrant", "deleteAllItems", "appendRows",
                                               "write Main 钢材标准", "getItemCount",
                                               "write Main 单位重量", "event Main 显示数据"}),
                ElementsAre("read Main Verrant 8", "deleteAllItems Main 显示数据",
                            "appendRows Main 显示数据 3", "read Main Verrant 8",
                            "write Main 钢材标准 8 GB/T 706-2016", "getItemCount Main 显示数据"));
    EXPECT_EQ(number(kMain, ctl::显示数据, prop::kCurrentRow), -1);
}

TEST_F(LoadProfileDataBehaviour, AKindWithoutItsFileEndsInTheDialogueRows)
{
    start();
    pickKind(1);
    // A row is selected first, so the test can show the failed load clears it again.
    m_layer.focusRow(kMain, ctl::显示数据, 0);
    pickKind(2);  // 角钢 has a standard but no table
    // The missing file appends 0 rows and writes 角钢's standard. The row count then replaces the
    // standard with the notice and appends the six dialogue rows.
    EXPECT_TRUE(inOrder(
        m_layer.journal(),
        {"deleteAllItems Main 显示数据", "appendRows Main 显示数据 0",
         "write Main 钢材标准 8 GB/T 9787", "getItemCount Main 显示数据",
         "write Main 钢材标准 8 " + utf8(data::noDataNotice()), "appendRows Main 显示数据 6"}));
    EXPECT_EQ(m_layer.rows(kMain, ctl::显示数据), data::missingDataRows());
    EXPECT_EQ(number(kMain, ctl::显示数据, prop::kCurrentRow), -1);
}

using CopyChosenKindBehaviour = Running;

TEST_F(CopyChosenKindBehaviour, APickWritesTheItemIntoTheHiddenFieldWhichLoadsItEveryTime)
{
    start();
    EXPECT_THAT(
        m_layer.items(kMain, ctl::选择种类),
        ElementsAre(rt::utf8ToGbk("请下拉选择种类"), rt::utf8ToGbk("槽钢"), rt::utf8ToGbk("角钢")));
    pickKind(1);
    // Picking the same item again still loads the table; the hidden field's change is raised even
    // though its text is the same.
    pickKind(1);  // the same kind again loads it again
    const Journal journal = test::only(
        m_layer.journal(), {"event", "read Main 选择种类", "write Main Verrant", "deleteAllItems"});
    const Journal once{"event Main 选择种类 ItemSelected", "read Main 选择种类 9",
                       "write Main Verrant 8 槽钢", "event Main Verrant ContentChanged",
                       "deleteAllItems Main 显示数据"};
    // The expected journal is the single-pick sequence twice over.
    Journal twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(journal, twice);
}

using WindowBehaviour = Running;

TEST_F(WindowBehaviour, RollUpTogglesBetween363And30AndKeepsTheLogWindowDocked)
{
    start();
    // The log window is opened first so that each roll-up also moves it.
    m_layer.raise(kMain, ctl::日志按钮, Event::Clicked);
    ASSERT_TRUE(m_layer.isOpen(kLog));
    const int top = number(kMain, ctl::kWindow, prop::kTop);
    const int left = number(kMain, ctl::kWindow, prop::kLeft);
    // Each double-click swaps the height between 363 and 30. The log window's top follows as
    // main's top plus that height, and its left stays at main's left.
    for (int height : {30, 363, 30}) {
        m_layer.raise(kMain, ctl::标题栏, Event::DoubleClicked);
        EXPECT_EQ(number(kMain, ctl::kWindow, prop::kHeight), height);
        EXPECT_EQ(number(kLog, ctl::kWindow, prop::kTop), top + height);
        EXPECT_EQ(number(kLog, ctl::kWindow, prop::kLeft), left);
    }
    // Any height other than 30 rolls out to 363 on the next double-click.
    m_layer.writeNumber(kMain, ctl::kWindow, prop::kHeight, 200);  // any other height
    m_layer.raise(kMain, ctl::标题栏, Event::DoubleClicked);
    EXPECT_EQ(number(kMain, ctl::kWindow, prop::kHeight), 363);
}

TEST_F(WindowBehaviour, MovesDockTheLogWindowWhichOnlyStoresItsPlaceWhileClosed)
{
    start();
    m_layer.writeNumber(kMain, ctl::kWindow, prop::kLeft, 40);
    // While the log window is closed, the roll-up only changes its stored place, so it raises no
    // Log event.
    m_layer.raise(kMain, ctl::标题栏, Event::DoubleClicked);
    EXPECT_FALSE(m_layer.isOpen(kLog));
    EXPECT_EQ(number(kLog, ctl::kWindow, prop::kLeft), 40);
    EXPECT_EQ(number(kLog, ctl::kWindow, prop::kTop), number(kMain, ctl::kWindow, prop::kTop) + 30);
    EXPECT_TRUE(test::only(m_layer.journal(), {"event Log"}).empty());

    m_layer.raise(kMain, ctl::日志按钮, Event::Clicked);  // opens centred, then docks
    // Once the log window is open, moving main to top 90 puts the log window at 90 + 30, since
    // main is still rolled up.
    m_layer.writeNumber(kMain, ctl::kWindow, prop::kTop, 90);
    EXPECT_EQ(number(kLog, ctl::kWindow, prop::kTop), 90 + 30);
    EXPECT_EQ(number(kLog, ctl::kWindow, prop::kLeft), 40);
}

TEST_F(WindowBehaviour, TheOtherButtonSwapsTheParameterFrameWithTheQuoteLabel)
{
    start();
    // Returns the visibility of the parameter frame and of the quote label, read as one pair.
    const auto strip = [this] {
        return std::pair(number(kMain, ctl::参数框, prop::kVisible),
                         number(kMain, ctl::随机显示标签, prop::kVisible));
    };
    EXPECT_EQ(strip(), std::pair(0, 1));
    // 密度 sits inside the frame, so it reads as hidden while the frame is hidden.
    EXPECT_EQ(number(kMain, ctl::密度, prop::kVisible), 0);  // hidden with its frame
    m_layer.raise(kMain, ctl::其它按钮, Event::Clicked);
    EXPECT_EQ(strip(), std::pair(1, 0));
    EXPECT_EQ(number(kMain, ctl::密度, prop::kVisible), 1);
    m_layer.raise(kMain, ctl::其它按钮, Event::Clicked);
    EXPECT_EQ(strip(), std::pair(0, 1));
}

TEST_F(WindowBehaviour, TitleStripButtonsAndTheLengthField)
{
    start();
    // Pressing the title strip sends 161 (kNonClientLeftButtonDown, 0xA1) with kCaptionHit 2, so
    // the frameless window can be dragged.
    m_layer.raise(kMain, ctl::标题栏, Event::LeftButtonPressed);
    // Focusing 参数2 writes -1 to index 25, the selection length.
    m_layer.raise(kMain, ctl::参数2, Event::GotFocus);
    m_layer.writeNumber(kMain, ctl::是否在最前, prop::kChecked, 0);  // the user's click
    // The check box's value is copied to index 29, always-on-top, so unticking writes 0.
    m_layer.raise(kMain, ctl::是否在最前, Event::Clicked);
    // Minimising writes 2 to index 18, the window state.
    m_layer.raise(kMain, ctl::最小化按钮, Event::Clicked);
    EXPECT_THAT(test::only(m_layer.journal(),
                           {"sendMessage", "write Main 参数2", "write Main 29", "write Main 18"}),
                ElementsAre("sendMessage Main 161 2 0", "write Main 参数2 25 -1", "write Main 29 0",
                            "write Main 18 2"));
    EXPECT_EQ(number(kMain, ctl::kWindow, prop::kAlwaysOnTop), 0);
    EXPECT_EQ(number(kMain, ctl::kWindow, prop::kWindowState), 2);

    m_layer.raise(kMain, ctl::关闭按钮, Event::Clicked);
    EXPECT_TRUE(m_layer.ended());
    // The exit routine has run exactly once by the time the program ends.
    EXPECT_EQ(ui::Program::exitRoutineRuns(), 1);
}

TEST_F(WindowBehaviour, CopyButtonsPutTheShownTextOnTheClipboard)
{
    start();
    const std::pair<const char*, const char*> buttons[] = {{ctl::按钮1, ctl::单位重量},
                                                           {ctl::按钮2, ctl::结果2},
                                                           {ctl::按钮3, ctl::结果3},
                                                           {ctl::按钮4, ctl::结果4}};
    for (const auto& [button, field] : buttons) {
        // The control names are UTF-8, so 按钮 takes bytes 0 to 5 and button[6] is the digit. Each
        // field therefore gets its own text, from "1.1" to "1.4", and a button copying the wrong
        // field would fail.
        m_layer.writeText(kMain, field, prop::kContent, std::string("1.") + button[6]);
        m_layer.raise(kMain, button, Event::Clicked);
        // The clipboard holds the field's raw GBK text, not a UTF-8 copy.
        EXPECT_EQ(m_layer.clipboard(), m_layer.readText(kMain, field, prop::kContent)) << button;
    }
}

using LogWindowBehaviour = Running;

TEST_F(LogWindowBehaviour, TheLogButtonOpensItDockedWithTheNotesAndClosesIt)
{
    start();
    m_layer.raise(kMain, ctl::日志按钮, Event::Clicked);
    ASSERT_TRUE(m_layer.isOpen(kLog));
    // The button's tag records the log window's state: "b" while open, "a" once closed.
    EXPECT_EQ(text(kMain, ctl::日志按钮, prop::kTag), "b");
    const Journal notes = test::only(m_layer.journal(), {"write Log 开发日志", "appendText"});
    // 29 entries: the content emptied, the note blocks appended, then index 24, the selection
    // start, set to 0.
    ASSERT_EQ(notes.size(), 29u);
    EXPECT_EQ(notes.front(), "write Log 开发日志 8 ");
    EXPECT_EQ(notes.back(), "write Log 开发日志 24 0");
    EXPECT_EQ(notes[2], "appendText Log 开发日志 --程序名称:Kalvon-五金2.0b\r\n\r\n");
    EXPECT_TRUE(inOrder(m_layer.journal(),
                        {"event Log Created",
                         "write Log 0 " + std::to_string(number(kMain, ctl::kWindow, prop::kLeft)),
                         "write Log 开发日志 8 ", "event Log Moved", "write Main 日志按钮 4 b"}));
    // Every opening shows one copy of the notes.
    m_layer.raise(kMain, ctl::日志按钮, Event::Clicked);
    EXPECT_FALSE(m_layer.isOpen(kLog));
    EXPECT_EQ(text(kMain, ctl::日志按钮, prop::kTag), "a");
    // Opening again must show the notes exactly once, not added to the earlier copy.
    m_layer.raise(kMain, ctl::日志按钮, Event::Clicked);
    std::string all;
    for (const std::string& block : ui::versionNoteBlocks())
        all += block;
    EXPECT_EQ(m_layer.readText(kLog, ctl::开发日志, prop::kContent), all);
}

TEST_F(LogWindowBehaviour, ItsOwnLabelClosesItOnceTheHandlerHasReturned)
{
    start();
    m_layer.raise(kMain, ctl::日志按钮, Event::Clicked);
    m_layer.clearJournal();
    m_layer.raise(kLog, ctl::假装说明, Event::DoubleClicked);
    // The destroy request is made inside the handler and the tag is set to "a", but "destroyed
    // Log" comes only after, once the handler has returned.
    EXPECT_THAT(test::only(m_layer.journal(), {"event", "destroy", "write"}),
                ElementsAre("event Log 假装说明 DoubleClicked", "destroyWindow Log",
                            "write Main 日志按钮 4 a", "destroyed Log"));
    EXPECT_FALSE(m_layer.isOpen(kLog));

    m_layer.raise(kMain, ctl::日志按钮, Event::Clicked);
    m_layer.clearJournal();
    // Pressing the log window's label sends the same caption-drag message to Log.
    m_layer.raise(kLog, ctl::假装说明1, Event::LeftButtonPressed);
    EXPECT_THAT(test::only(m_layer.journal(), {"sendMessage"}),
                ElementsAre("sendMessage Log 161 2 0"));
}

TEST_F(LogWindowBehaviour, AfterTheSystemClosedItTheLogButtonOpensItAgain)
{
    start();
    m_layer.raise(kMain, ctl::日志按钮, Event::Clicked);
    // The system close leaves the tag at "b", yet the next click must still open the window.
    m_layer.closeBySystem(kLog);  // Alt+F4: the tag still says "b"
    m_layer.raise(kMain, ctl::日志按钮, Event::Clicked);
    EXPECT_TRUE(m_layer.isOpen(kLog));
    EXPECT_EQ(text(kMain, ctl::日志按钮, prop::kTag), "b");
}

using ShowRandomQuoteBehaviour = Running;

TEST_F(ShowRandomQuoteBehaviour, EveryTickShowsAQuotationOfTheFilledSlots)
{
    start();
    std::vector<std::string> filled;
    for (std::string_view quotation : quotes::quotations())
        filled.emplace_back(quotation);
    // 50 timer ticks each write one quotation into the label.
    for (int tick = 0; tick < 50; ++tick)
        m_layer.raise(kMain, ctl::时钟1, Event::Periodic);
    const Journal shown = test::only(m_layer.journal(), {"write Main 随机显示标签 8 "});
    ASSERT_EQ(shown.size(), 50u);
    for (const std::string& line : shown) {
        // Strips the write prefix, leaving just the quotation text.
        const std::string quotation = line.substr(std::string("write Main 随机显示标签 8 ").size());
        EXPECT_NE(std::find(filled.begin(), filled.end(), quotation), filled.end()) << line;
    }
}

// Every control a behaviour names is one its window's layout has: a misspelt name would
// otherwise read 0 or "" without a word.
TEST_F(ProgramStartBehaviour, EveryNameABehaviourUsesIsInItsWindowsLayout)
{
    m_program.start();
    // The log window is opened, a kind picked and a row selected, so every behaviour runs with its
    // windows and data in place.
    m_layer.raise(kMain, ctl::日志按钮, Event::Clicked);
    pickKind(1);
    m_layer.focusRow(kMain, ctl::显示数据, 0);
    for (const ui::BindingRow& binding : ui::bindings())
        if (binding.behaviour != ui::Behaviour::CloseLogWindow)
            m_program.run(binding.behaviour);
    // CloseLogWindow runs last, so the log-window behaviours before it still find their window
    // open.
    m_program.run(ui::Behaviour::CloseLogWindow);
    // A non-empty list keeps the check below from passing with nothing to check.
    ASSERT_FALSE(m_layer.namesUsed().empty());
    // An empty name addresses the window itself, so it needs no layout entry.
    for (const auto& [window, name] : m_layer.namesUsed())
        EXPECT_TRUE(name.empty() || ui::findControl(ui::layoutOf(window), name))
            << "\"" << name << "\" is not in its window's layout";
}

}  // namespace
