// The calculator end to end through its real controls: kinds listed from the kinds file, a
// pick loads the kind's sealed table and its standard, a row click and every field edit
// recompute, and every kind of bad data file ends in the missing-data rows.
#include "event_log.h"
#include "ui_harness.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QStyleHints>
#include <QWheelEvent>

using rt::WindowId;
namespace prop = rt::prop;

namespace {

// Five rows with fields for number, size, weight in kg/m and description, given as UTF-8.
// writeTable stores them as GBK and seals them. Rows 3 and 4 weigh 7.85 and 31.9.
const char* const kChannels =
    "1//5//5.44//50×37×4.5\r\n"
    "2//6.3//6.63//63×40×4.8\r\n"
    "3//8//8.04//80×43×5.0\r\n"
    "4//test//7.85//plain\r\n"
    "5//ribs//31.9//plain\r\n";

QStringList comboItems(QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

}  // namespace

// The run folder is held by pointer so each test can write files before starting the harness.
// cleanup destroys the harness before the folder it was built on.
class CalculatorTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::RunDir> m_runDir;
    std::unique_ptr<test::Harness> m_harness;
    test::Harness& h() { return *m_harness; }

    // The kinds file is written before the harness exists, so start-up lists those kinds.
    void startWith(const char* kinds)
    {
        m_runDir->writeKinds(kinds);
        m_harness = std::make_unique<test::Harness>(*m_runDir);
        h().start();
    }
    // Picks a kind the way a user does: drop the list down and click the item.
    void pickKindWithMouse(int item)
    {
        auto* combo = h().control<QComboBox>("选择种类");
        QTest::mouseClick(combo, Qt::LeftButton);
        QAbstractItemView* list = combo->view();
        QTRY_VERIFY(list->isVisible());
        // Waiting longer than the double-click interval keeps the item click from pairing with the
        // click that opened the list.
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
        const QRect rect = list->visualRect(list->model()->index(item, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        QTRY_VERIFY(!list->isVisible());
    }
    void pickKindWithKeys(int item)
    {
        auto* combo = h().control<QComboBox>("选择种类");
        combo->setFocus();
        // Each arrow key moves the current item by one, so every kind in between is passed
        // through.
        while (combo->currentIndex() < item)
            QTest::keyClick(combo, Qt::Key_Down);
        while (combo->currentIndex() > item)
            QTest::keyClick(combo, Qt::Key_Up);
    }
    void clickRow(int row) { h().clickRow(row); }
    // Replaces a field's text by typing, then moves the focus on, as a user does.
    void type(const char* field, const QString& text)
    {
        auto* edit = h().control<QLineEdit>(field);
        if (!edit->isVisible())
            QTest::mouseClick(h().control("其它按钮"), Qt::LeftButton);
        edit->setFocus();
        edit->selectAll();
        // An empty text clears the selected text with Delete. Moving the focus to 显示数据 afterwards
        // makes the field's leave rewrite and the recompute happen.
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClicks(edit, text);
        h().control<QWidget>("显示数据")->setFocus();
    }
    QStringList results()
    {
        // The order is unit weight, total weight, length from weight and bar count.
        return {h().text("单位重量"), h().text("结果2"), h().text("结果3"), h().text("结果4")};
    }
    int rowCount() { return h().control<rt::ReportListView>("显示数据")->model()->rowCount(); }
    QString cell(int row, int column)
    {
        return h().control<rt::ReportListView>("显示数据")->rows()->cell(row, column);
    }
    QString standard() { return h().control<rt::TransparentLabel>("钢材标准")->caption(); }
    // Six dialogue rows replace the table, and the standard label starts with the no-data text.
    void verifyMissingDataRows()
    {
        QCOMPARE(rowCount(), 6);
        QCOMPARE(cell(0, 0), QStringLiteral("小?:"));
        QCOMPARE(cell(3, 1), QStringLiteral("给我一块钱我就告诉你"));
        QCOMPARE(cell(5, 1), QStringLiteral("请修复数据!!!"));
        QVERIFY(standard().startsWith(QStringLiteral("没有找到数据文件,")));
    }

private slots:
    void init()
    {
        m_runDir = std::make_unique<test::RunDir>();
        m_runDir->writeStandards("[槽钢]\r\n标准=GB/T 706-2016\r\n");
        m_runDir->writeTable(QStringLiteral("槽钢"), kChannels);
    }
    void cleanup()
    {
        m_harness.reset();
        m_runDir.reset();
    }

    void pickLoadsTheTableAndStandardWithoutSelectingARow()
    {
        startWith("1//槽钢\r\n2//工字钢\r\n");
        QCOMPARE(comboItems(h().control<QComboBox>("选择种类")),
                 QStringList({"请下拉选择种类", "槽钢", "工字钢"}));
        pickKindWithMouse(1);
        // After the pick no row is selected (-1), so the results keep their 77.77 start texts.
        QCOMPARE(h().text("Verrant"), QStringLiteral("槽钢"));
        QCOMPARE(rowCount(), 5);
        QCOMPARE(cell(0, 1), QStringLiteral("5"));
        QCOMPARE(cell(2, 3), QStringLiteral("80×43×5.0"));
        QCOMPARE(standard(), QStringLiteral("GB/T 706-2016"));
        QCOMPARE(h().runtime().readNumber(WindowId::Main, "显示数据", prop::kCurrentRow), -1);
        QCOMPARE(results(), QStringList({"77.77", "77.77", "77.77", "77.77"}));
    }

    void rowClickAndFieldEditsRecompute()
    {
        startWith("1//槽钢\r\n");
        pickKindWithKeys(1);
        clickRow(3);  // 7.85 kg/m
        // With row 3 (7.85) and the start values, 777 / 7.85 = 98.981 and 98.981 / 12 = 8.248.
        // Density 7930 scales the weight by 7930/7850 to 7.93, and 777 / 7.93 = 97.982.
        QCOMPARE(results(), QStringList({"7.85", "7.85", "98.981", "8.248"}));
        type("密度", "7930");
        QCOMPARE(results(), QStringList({"7.93", "7.93", "97.982", "8.165"}));
        type("密度", "7850");
        clickRow(4);  // 31.9 kg/m
        type("参数1", "10");
        type("参数2", "6");
        type("参数3", "1000");
        type("参数4", "9");
        type("小数位数", "2");
        // Here 31.9 × 10 × 6 = 1914, 1000 / 31.9 = 31.35 and 31.35 / 9 = 3.48.
        QCOMPARE(results(), QStringList({"31.9", "1914", "31.35", "3.48"}));
        type("小数位数", "3");
        QCOMPARE(results(), QStringList({"31.9", "1914", "31.348", "3.483"}));
        type("小数位数", "");
        // With no decimals the unit weight shows as 32, and the total is 32 × 10 × 6 = 1920, taken
        // from the rounded weight.
        QCOMPARE(results(), QStringList({"32", "1920", "31", "3"}));
    }

    // Choosing a kind is an explicit act: wheel turns over the closed selector, while the
    // user types in another field, neither switch the kind nor take the focus.
    void wheelOverTheClosedKindSelectorChangesNothing()
    {
        startWith("1//槽钢\r\n2//工字钢\r\n");
        pickKindWithKeys(1);
        clickRow(3);
        auto* combo = h().control<QComboBox>("选择种类");
        auto* count = h().control<QLineEdit>("参数1");
        QTest::mouseClick(count, Qt::LeftButton);
        QTest::keyClick(count, Qt::Key_End);
        QTest::keyClicks(count, "2");
        const QStringList before = results();
        QWidget* window = h().window();
        const QPoint over = combo->mapTo(window, combo->rect().center());
        // Four wheel notches are sent to the window over the selector, so Qt delivers them as a
        // real wheel would.
        for (int notch : {-120, -120, 120, -120}) {
            QWheelEvent wheel(over, window->mapToGlobal(over), QPoint(), QPoint(0, notch),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(window->windowHandle(), &wheel);
        }
        QCOMPARE(combo->currentIndex(), 1);
        QCOMPARE(h().text("Verrant"), QStringLiteral("槽钢"));
        QCOMPARE(rowCount(), 5);
        QCOMPARE(h().runtime().readNumber(WindowId::Main, "显示数据", prop::kCurrentRow), 3);
        QCOMPARE(results(), before);
        QCOMPARE(QApplication::focusWidget(), count);
        QTest::keyClicks(count, "0");
        // The count field still holds its text and cursor: "1", then End and "2", then "0" gives
        // "120".
        QCOMPARE(count->text(), QStringLiteral("120"));
    }

    // The dropped list hangs right under the selector and reaches the layout's 160 pixels
    // below its top; a short list ends after its last item.
    void theDroppedListReaches160PixelsBelowTheSelectorsTop_data()
    {
        QTest::addColumn<int>("kinds");
        QTest::addColumn<bool>("full");
        // clang-format off
        QTest::newRow("sixteen kinds") << 16 << true;
        QTest::newRow("two kinds") << 2 << false;
        // clang-format on
    }
    void theDroppedListReaches160PixelsBelowTheSelectorsTop()
    {
        QFETCH(int, kinds);
        QFETCH(bool, full);
        std::string lines;
        for (int i = 1; i <= kinds; ++i)
            lines += std::to_string(i) + "//种类" + std::to_string(i) + "\r\n";
        startWith(lines.c_str());
        auto* combo = h().control<QComboBox>("选择种类");
        QTest::mouseClick(combo, Qt::LeftButton);
        QAbstractItemView* list = combo->view();
        QTRY_VERIFY(list->isVisible());
        const QRect dropped = list->window()->geometry();
        const int top = combo->mapToGlobal(QPoint(0, 0)).y();
        // The list starts 20 pixels below the selector's top.
        QCOMPARE(dropped.top(), top + 20);
        if (full)
            QCOMPARE(dropped.bottom() + 1, top + 160);
        else
            QVERIFY(dropped.bottom() + 1 < top + 160);
        // Index kinds is the last kind, because the prompt is item 0. A full list cannot show it
        // whole, and a short list does.
        const QRect last = list->visualRect(list->model()->index(kinds, 0));
        QCOMPARE(list->viewport()->rect().contains(last), !full);
        QTest::keyClick(list, Qt::Key_Escape);
        QTRY_VERIFY(!list->isVisible());
    }

    void editsWithNoRowSelectedComputeFromAnEmptyUnitWeight()
    {
        startWith("1//槽钢\r\n");
        type("参数1", "2");
        // With no row the unit weight is 0, so the length from weight divides by zero and shows
        // the runtime's text for infinity. With 参数3 also 0, it shows the text for an indeterminate
        // value.
        QCOMPARE(results(), QStringList({"0", "0", "1.#INF", "0.083"}));
        type("参数3", "0");
        QCOMPARE(results(), QStringList({"0", "0", "-1.#IND", "-0.083"}));
    }

    void piEditRecalculatesAndChangesNothing()
    {
        startWith("1//槽钢\r\n");
        pickKindWithKeys(1);
        clickRow(0);
        const QStringList before = results();
        test::EventLog log(h().runtime());
        type("圆周率", "3.14");
        QCOMPARE(results(), before);
        // The results stay the same, but the unit weight field is written again, which shows the
        // recompute ran.
        QVERIFY(log.count("单位重量", rt::Event::ContentChanged) >= 1);
    }

    void reclickingTheFocusedRowDoesNotRecalculate()
    {
        startWith("1//槽钢\r\n");
        pickKindWithKeys(1);
        clickRow(0);
        test::EventLog log(h().runtime());
        clickRow(0);
        // Clicking the row that already has the focus writes nothing, and clicking another row
        // writes once.
        QCOMPARE(log.count("单位重量", rt::Event::ContentChanged), 0);
        clickRow(1);
        QCOMPARE(log.count("单位重量", rt::Event::ContentChanged), 1);
    }

    void pickingTheSameKindAgainReloadsAndClearsTheSelection()
    {
        startWith("1//槽钢\r\n");
        pickKindWithKeys(1);
        clickRow(2);
        QCOMPARE(h().runtime().readNumber(WindowId::Main, "显示数据", prop::kCurrentRow), 2);
        pickKindWithMouse(1);
        QCOMPARE(rowCount(), 5);
        QCOMPARE(h().runtime().readNumber(WindowId::Main, "显示数据", prop::kCurrentRow), -1);
        // The selection is cleared, but the results keep the texts from row 2 (8.04).
        QCOMPARE(h().text("单位重量"), QStringLiteral("8.04"));  // results keep their texts
    }

    void badDataFilesShowTheMissingDataRows_data()
    {
        QTest::addColumn<QByteArray>("fileBytes");  // empty: no file at all
        QTest::addColumn<bool>("present");
        const std::string wrongPassword = data::sealDataFile(test::gbk(kChannels), "other");
        std::string damaged = data::sealDataFile(test::gbk(kChannels));
        // Flips bits in the fourth byte of a valid sealed file.
        damaged[3] ^= 0x5A;
        std::string noise(4000, '\0');
        for (std::size_t i = 0; i < noise.size(); ++i)
            noise[i] = static_cast<char>((i * 131 + 7) & 0xFF);
        // clang-format off
        QTest::newRow("missing") << QByteArray() << false;
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("wrong password") << QByteArray::fromStdString(wrongPassword) << true;
        QTest::newRow("damaged prefix") << QByteArray::fromStdString(damaged) << true;
        QTest::newRow("noise") << QByteArray::fromStdString(noise) << true;
        QTest::newRow("not whole blocks") << QByteArray("1234567890") << true;
        // One line has three fields and the other has no separator, so no row remains.
        QTest::newRow("no line with four fields")
            << QByteArray::fromStdString(data::sealDataFile("1//a//2\r\nnote\r\n")) << true;
        // clang-format on
    }
    void badDataFilesShowTheMissingDataRows()
    {
        QFETCH(QByteArray, fileBytes);
        QFETCH(bool, present);
        m_runDir->writeStandards("[坏钢]\r\n标准=GB/T 1-2000\r\n");
        if (present)
            m_runDir->writeBytes(QStringLiteral("坏钢.kvd"), fileBytes.toStdString());
        startWith("1//坏钢\r\n");
        pickKindWithKeys(1);
        verifyMissingDataRows();
        // Clicking a dialogue row sets the unit weight to 0.
        clickRow(4);  // a dialogue row has no unit weight
        QCOMPARE(h().text("单位重量"), QStringLiteral("0"));
    }

    void aFailedLoadAfterAGoodOneLeavesOnlyTheDialogue()
    {
        startWith("1//槽钢\r\n2//缺失\r\n");
        pickKindWithKeys(1);
        QCOMPARE(rowCount(), 5);
        pickKindWithKeys(2);
        // The six dialogue rows replace all five table rows.
        verifyMissingDataRows();
    }

    void aKindWithoutStandardShowsRowsAndAnEmptyLabel()
    {
        m_runDir->writeTable(QStringLiteral("扁钢"), "1//3×20//0.47//3×20\r\n");
        startWith("1//扁钢\r\n");
        pickKindWithKeys(1);
        QCOMPARE(rowCount(), 1);
        // The table loads, but the standards file has no [扁钢] section.
        QCOMPARE(standard(), QString());
    }

    void kindsFileQuirks_data()
    {
        static const char kWithNul[] = "1//槽钢\r\n2//工\0字钢\r\n";
        QTest::addColumn<QByteArray>("kinds");
        QTest::addColumn<QStringList>("items");
        // clang-format off
        QTest::newRow("LF-only lines are one line")
            << QByteArray("1//槽钢\n2//工字钢\n") << QStringList({"槽钢\n2"});
        QTest::newRow("a NUL ends the list")
            << QByteArray(kWithNul, sizeof kWithNul - 1) << QStringList({"槽钢", "工"});
        QTest::newRow("blanks and duplicates stay")
            << QByteArray("1// 槽钢 \r\n2//槽钢\r\n3//槽钢//x\r\nnote\r\n1//\r\n")
            << QStringList({" 槽钢 ", "槽钢", "槽钢"});
        QTest::newRow("empty file") << QByteArray() << QStringList();
        // clang-format on
    }
    void kindsFileQuirks()
    {
        QFETCH(QByteArray, kinds);
        QFETCH(QStringList, items);
        m_runDir->writeBytes(QStringLiteral("1种类.ini"), rt::utf8ToGbk(kinds.toStdString()));
        m_harness = std::make_unique<test::Harness>(*m_runDir);
        h().start();
        QCOMPARE(comboItems(h().control<QComboBox>("选择种类")),
                 QStringList({"请下拉选择种类"}) + items);
        // At start the prompt item is loaded, and it has no table, so the dialogue rows show.
        verifyMissingDataRows();  // the start-up load is for the prompt
    }

    void aMissingConfigurationFolderStillStarts()
    {
        // With the configuration folder removed, only the prompt is listed and the dialogue rows
        // show.
        QDir(m_runDir->configPath(QString())).removeRecursively();
        m_harness = std::make_unique<test::Harness>(*m_runDir);
        h().start();
        QCOMPARE(h().control<QComboBox>("选择种类")->count(), 1);
        verifyMissingDataRows();
    }
};

QTEST_MAIN(CalculatorTest)
#include "calculator_test.moc"
