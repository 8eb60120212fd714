// The main window as built from its layout, and the rules by which its properties are read
// and written and its events raised.
#include "event_log.h"
#include "ui_harness.h"

#include "ui/main_window_layout.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPainter>
#include <QScreen>

using rt::Event;
using rt::WindowId;
namespace prop = rt::prop;

// Drives the main window through the runtime and the harness, checking its layout, property reads
// and writes, and the events they raise. Qt Test calls init before and cleanup after each test
// slot, so each test gets a freshly started program, while the run directory lives as long as the
// test object and is shared by all of them. A slot whose name ends in _data supplies the rows for
// the slot of the same name.
class MainWindowTest : public QObject {
    Q_OBJECT

private:
    // Created once with the test object; each harness in turn starts its program on this same
    // directory.
    test::RunDir m_runDir;
    // Rebuilt by init for each test and destroyed by cleanup; h() dereferences it, so it may only
    // be called between the two.
    std::unique_ptr<test::Harness> m_harness;
    test::Harness& h() { return *m_harness; }

    // Replaces the profile table's contents with count rows numbered from 1: loadRows(2) gives
    // {"1", "S1", "1.5", ""} and {"2", "S2", "1.5", ""}. Deleting first keeps the row count
    // exactly at count, whatever the table held before.
    void loadRows(int count)
    {
        std::vector<rt::TableRow> rows;
        for (int i = 0; i < count; ++i)
            rows.push_back({std::to_string(i + 1), "S" + std::to_string(i + 1), "1.5", ""});
        h().runtime().deleteAllItems(WindowId::Main, "显示数据");
        h().runtime().appendRows(WindowId::Main, "显示数据", rows);
    }
    void clickRow(int row) { h().clickRow(row); }
    // Expected geometry of a control as the layout table places it, or a null rect when the name
    // is not in the table, which then fails the comparison. A nonzero riseAboveBottom overrides
    // the table's top: the control is placed that far above the working height instead.
    static QRect layoutRect(const char* name)
    {
        const ui::ControlRow* row = ui::findControl(ui::kMainWindowLayout, name);
        if (!row)
            return {};
        const int top = row->options.riseAboveBottom
                            ? ui::kMainWindowLayout.workingHeight - row->options.riseAboveBottom
                            : row->top;
        return {row->left, top, row->width, row->height};
    }

private slots:
    void init()
    {
        // Built on the shared run directory; start also activates the window and waits for it, so
        // focus behaves as it does for a user.
        m_harness = std::make_unique<test::Harness>(m_runDir);
        h().start();
    }
    // Destroying the harness tears down the program and its windows, so no state carries into the
    // next test.
    void cleanup() { m_harness.reset(); }

    void windowOpensCentredForItsLayoutAndIsCutTo363()
    {
        QWidget* window = h().window();
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // Centred for the layout's full height of 429 although it is cut to 363: on a 1920 by 1080
        // screen the expected position is ((1920 - 587) / 2, (1080 - 429) / 2) = (666, 325), using
        // integer division.
        QCOMPARE(window->pos(), QPoint((screen.width() - 587) / 2, (screen.height() - 429) / 2));
        QCOMPARE(window->size(), QSize(587, 363));
        QVERIFY(window->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(window->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(window->windowTitle(), QStringLiteral("Kalvon-五金 2.0a"));
        // The log window is not created at start-up.
        QVERIFY(!h().runtime().window(WindowId::Log));
    }

    void controlsStandWhereTheLayoutPutsThem_data()
    {
        // Container is the parent's object name, empty for controls placed straight on the window;
        // visibility is judged against the window; text is checked only as the test slot allows.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("container");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QString>("text");
        // Where the layout table puts each control; the quote label's set-up moves it to
        // 330, its rise above the working height.
        // clang-format off
        QTest::newRow("quote label moved to 330") << "随机显示标签" << "" << layoutRect("随机显示标签") << true << "";
        QTest::newRow("parameter frame hidden") << "参数框" << "" << layoutRect("参数框") << false << "";
        QTest::newRow("outer frame") << "外形框2" << "" << layoutRect("外形框2") << true << "";
        QTest::newRow("close button") << "关闭按钮" << "" << layoutRect("关闭按钮") << true << "";
        QTest::newRow("kind selector") << "选择种类" << "外形框3" << layoutRect("选择种类") << true << "";
        QTest::newRow("profile table") << "显示数据" << "外形框3" << layoutRect("显示数据") << true << "";
        QTest::newRow("clipped field label") << "扩展名1" << "外形框1" << layoutRect("扩展名1") << true << "数量:";
        QTest::newRow("count field") << "参数1" << "外形框1" << layoutRect("参数1") << true << "1";
        QTest::newRow("unit weight") << "单位重量" << "外形框4" << layoutRect("单位重量") << true << "77.77";
        QTest::newRow("known weight") << "参数3" << "外形框5" << layoutRect("参数3") << true << "777";
        QTest::newRow("stock length") << "参数4" << "外形框5" << layoutRect("参数4") << true << "12";
        QTest::newRow("separator line") << "外形框7" << "外形框5" << layoutRect("外形框7") << true << "";
        QTest::newRow("bar count copy") << "按钮4" << "外形框5" << layoutRect("按钮4") << true << "";
        QTest::newRow("density inside hidden frame") << "密度" << "参数框" << layoutRect("密度") << false << "7850";
        QTest::newRow("decimal places") << "小数位数" << "参数框" << layoutRect("小数位数") << false << "3";
        QTest::newRow("hidden kind field") << "Verrant" << "" << layoutRect("Verrant") << false << "请下拉选择种类";
        // clang-format on
    }
    void controlsStandWhereTheLayoutPutsThem()
    {
        QFETCH(QString, name);
        QFETCH(QString, container);
        QFETCH(QRect, geometry);
        QFETCH(bool, visible);
        QFETCH(QString, text);
        QWidget* control = h().control(name.toStdString().c_str());
        QVERIFY(control);
        QCOMPARE(control->geometry(), geometry);
        QCOMPARE(control->parentWidget()->objectName(), container);
        // isVisibleTo looks through hidden parents, which is why the rows inside the hidden
        // parameter frame expect false.
        QCOMPARE(control->isVisibleTo(h().window()), visible);
        // Text is compared for every line edit, even when the expected text is empty, but for a
        // transparent label only when a caption is expected; other control types ignore the
        // column.
        if (auto* edit = dynamic_cast<QLineEdit*>(control))
            QCOMPARE(edit->text(), text);
        if (auto* label = dynamic_cast<rt::TransparentLabel*>(control); label && !text.isEmpty())
            QCOMPARE(label->caption(), text);
    }

    void startUpLoadShowsTheMissingDataRowsAndLeavesResultsAlone()
    {
        auto* view = h().control<rt::ReportListView>("显示数据");
        // No test here writes data files into the run directory; the start-up load still fills the
        // table with six rows, and the fifth carries the damaged-file message in its second
        // column.
        QCOMPARE(view->model()->rowCount(), 6);
        QCOMPARE(view->rows()->cell(4, 1), QStringLiteral("数据文件损坏!!"));
        // -1 means no row is current: the load does not focus any row.
        QCOMPARE(h().runtime().readNumber(WindowId::Main, "显示数据", prop::kCurrentRow), -1);
        QVERIFY(h().control<rt::TransparentLabel>("钢材标准")
                    ->caption()
                    .startsWith(QStringLiteral("没有找到数据文件,")));
        for (const char* field : {"单位重量", "结果2", "结果3", "结果4"})
            QCOMPARE(h().text(field), QStringLiteral("77.77"));
        QCOMPARE(h().runtime().readText(WindowId::Main, "日志按钮", prop::kTag), std::string("a"));
    }

    // A result wider than its field shows its start, sign and leading digits, as the same
    // field shows a short text that fits, and carries the whole text as its tool tip.
    void aResultWiderThanItsFieldShowsItsStart_data()
    {
        QTest::addColumn<QString>("field");
        for (const char* field : {"单位重量", "结果2", "结果3", "结果4"})
            // clang-format off
            QTest::newRow(field) << QString::fromUtf8(field);
        // clang-format on
    }
    void aResultWiderThanItsFieldShowsItsStart()
    {
        QFETCH(QString, field);
        const std::string name = field.toStdString();
        auto* edit = h().control<rt::EditBox>(name.c_str());
        const QString wide = QStringLiteral("-1.234567890123e+017");
        // Precondition: unless the text is wider than the field, the comparison below would prove
        // nothing about clipping.
        QVERIFY(edit->fontMetrics().horizontalAdvance(wide) > edit->width());
        // The runtime takes text in GBK, so the UTF-8 literal is converted first.
        h().runtime().writeText(WindowId::Main, name, prop::kContent,
                                test::gbk("-1.234567890123e+017"));
        const QImage shown = edit->grab().toImage();

        // The start of the same text, short enough to fit, drawn from the field's left edge.
        rt::EditBox start(edit->parentWidget(), rt::InputMode::ReadOnly, false);
        start.setFont(edit->font());
        start.setPalette(edit->palette());
        start.setTextMargins(edit->textMargins());
        start.setGeometry(edit->geometry());
        start.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        start.setText(wide.left(6));
        const QImage expected = start.grab().toImage();
        // Only the width of "-1.2" is compared, from the left edge, so whatever each box draws
        // after its first characters does not matter.
        const QRect head(0, 0, edit->fontMetrics().horizontalAdvance(wide.left(4)), edit->height());
        QCOMPARE(shown.copy(head), expected.copy(head));
        QCOMPARE(edit->toolTip(), wide);

        // Plain ASCII is the same in GBK, so no conversion is needed; the tool tip follows the new
        // text.
        h().runtime().writeText(WindowId::Main, name, prop::kContent, "7.85");
        QCOMPARE(edit->toolTip(), QStringLiteral("7.85"));
    }

    // The always-on-top check box sits on the parameter frame in the frame's own green.
    void alwaysOnTopCheckBoxPaintsTheFramesGreen()
    {
        // Shows the frame first, so the check box is drawn on a shown frame.
        h().runtime().writeNumber(WindowId::Main, "参数框", prop::kVisible, 1);
        auto* box = h().control<QCheckBox>("是否在最前");
        const QImage drawn = box->grab().toImage();
        // Points from here to the right edge lie past what the box draws; the size hint check
        // keeps that true.
        const int textEnd = box->width() - 4;  // past the mark and the caption
        QVERIFY(box->sizeHint().width() < textEnd);
        // Sampled at the top and middle just past the caption and at the bottom-right corner; each
        // must show the frame's green.
        for (const QPoint at : {QPoint(textEnd, 1), QPoint(textEnd, box->height() / 2),
                                QPoint(box->width() - 1, box->height() - 1)})
            QCOMPARE(QColor(drawn.pixel(at)).name(), QStringLiteral("#dbf3bc"));
    }

    void positionsAndSizesAreClamped_data()
    {
        // index is the property number; written goes to writeNumber and read is what readNumber
        // must return afterwards.
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("written");
        QTest::addColumn<int>("read");
        // clang-format off
        QTest::newRow("left above the limit") << prop::kLeft << 40000 << 32627;
        // Positions are clamped to plus or minus 32627 but keep their sign; sizes are clamped to
        // 32627 above and to 0 below, so a height of -5 reads 0.
        QTest::newRow("left below the limit") << prop::kLeft << -40000 << -32627;
        QTest::newRow("negative left kept") << prop::kLeft << -10 << -10;
        QTest::newRow("width above the limit") << prop::kWidth << 99999 << 32627;
        QTest::newRow("negative height") << prop::kHeight << -5 << 0;
        // clang-format on
    }
    void positionsAndSizesAreClamped()
    {
        QFETCH(int, index);
        QFETCH(int, written);
        QFETCH(int, read);
        // Every case writes the same transparent label, which then reports the clamped value.
        h().runtime().writeNumber(WindowId::Main, "透明标签8", index, written);
        QCOMPARE(h().runtime().readNumber(WindowId::Main, "透明标签8", index), read);
    }

    void everyProgramWriteRaisesContentChangedOnce()
    {
        test::EventLog log(h().runtime());
        // The field already holds "1", yet the write still raises the event: equal text does not
        // suppress it.
        h().runtime().writeText(WindowId::Main, "参数1", prop::kContent, "1");  // the same text
        QCOMPARE(log.count("参数1", Event::ContentChanged), 1);
        h().runtime().writeText(WindowId::Main, "参数1", prop::kContent, "5");
        QCOMPARE(log.count("参数1", Event::ContentChanged), 2);
    }

    void everyUserEditRaisesContentChanged()
    {
        auto* field = h().control<QLineEdit>("参数3");
        field->setFocus();
        // Cursor at the end, so the typed keys append to the "777" the field starts with.
        field->setCursorPosition(field->text().size());
        // Created after focusing, so only the keystrokes are counted.
        test::EventLog log(h().runtime());
        QTest::keyClicks(field, "12");
        QTest::keyClick(field, Qt::Key_Backspace);
        // One event per keystroke: "7771", "77712", then "7771" again after the backspace.
        QCOMPARE(log.count("参数3", Event::ContentChanged), 3);
        QCOMPARE(field->text(), QStringLiteral("7771"));
    }

    void currentRowChangesOnlyWhenTheUserFocusesAnotherRow()
    {
        loadRows(5);
        test::EventLog log(h().runtime());
        clickRow(2);
        QCOMPARE(log.count("显示数据", Event::CurrentRowChanged), 1);
        clickRow(2);  // the focused row again
        QCOMPARE(log.count("显示数据", Event::CurrentRowChanged), 1);
        QTest::keyClick(h().control<QWidget>("显示数据"), Qt::Key_Down);
        QCOMPARE(log.count("显示数据", Event::CurrentRowChanged), 2);
        // Down moved the focus from row 2 to row 3, raising the second event.
        QCOMPARE(h().runtime().readNumber(WindowId::Main, "显示数据", prop::kCurrentRow), 3);
        loadRows(5);  // removing and adding rows
        // Reloading clears the current row to -1 without raising the event.
        QCOMPARE(log.count("显示数据", Event::CurrentRowChanged), 2);
        QCOMPARE(h().runtime().readNumber(WindowId::Main, "显示数据", prop::kCurrentRow), -1);
        clickRow(3);  // the row number focused before the reload is a new focus now
        QCOMPARE(log.count("显示数据", Event::CurrentRowChanged), 3);
    }

    void currentRowWritesSelectOneRowAndBelowMinusOneClear()
    {
        loadRows(4);
        // Writing a row number focuses and selects that row.
        h().runtime().writeNumber(WindowId::Main, "显示数据", prop::kCurrentRow, 1);
        QCOMPARE(h().runtime().readNumber(WindowId::Main, "显示数据", prop::kCurrentRow), 1);
        h().runtime().writeNumber(WindowId::Main, "显示数据", prop::kCurrentRow, 3);
        // Writing another row replaces the selection rather than adding to it.
        QCOMPARE(
            h().control<rt::ReportListView>("显示数据")->selectionModel()->selectedRows().size(),
            1);
        // Any value below -1 clears the current row, which then reads -1.
        h().runtime().writeNumber(WindowId::Main, "显示数据", prop::kCurrentRow, -7);
        QCOMPARE(h().runtime().readNumber(WindowId::Main, "显示数据", prop::kCurrentRow), -1);
    }

    void aHeaderClickNeitherSortsNorSelects()
    {
        // Column 1 holds B before A, so a sort on it would reorder the rows.
        std::vector<rt::TableRow> rows{{"1", "B", "2", ""}, {"2", "A", "1", ""}};
        h().runtime().deleteAllItems(WindowId::Main, "显示数据");
        h().runtime().appendRows(WindowId::Main, "显示数据", rows);
        auto* view = h().control<rt::ReportListView>("显示数据");
        QHeaderView* header = view->horizontalHeader();
        // Five pixels into section 1, clear of its boundary with section 0.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(1) + 5, 5));
        QCOMPARE(view->rows()->cell(0, 1), QStringLiteral("B"));
        QCOMPARE(h().runtime().readNumber(WindowId::Main, "显示数据", prop::kCurrentRow), -1);
        QVERIFY(!header->sectionsMovable());
    }

    void aFrameShowsAndHidesItsControlsWithIt()
    {
        rt::QtRuntime& runtime = h().runtime();
        // Written while the parameter frame is hidden: the text is kept and shown once the frame
        // is.
        runtime.writeText(WindowId::Main, "密度", prop::kContent, "2700");
        QCOMPARE(runtime.readNumber(WindowId::Main, "密度", prop::kVisible), 0);
        runtime.writeNumber(WindowId::Main, "参数框", prop::kVisible, 1);
        QCOMPARE(runtime.readNumber(WindowId::Main, "密度", prop::kVisible), 1);
        // The always-on-top box on the same frame reads as checked.
        QCOMPARE(runtime.readNumber(WindowId::Main, "是否在最前", prop::kChecked), 1);
        QCOMPARE(runtime.readText(WindowId::Main, "密度", prop::kContent), std::string("2700"));
    }

    void closedWindowKeepsWrittenPositionAsItsStoredLayout()
    {
        rt::QtRuntime& runtime = h().runtime();
        // The log window is not open: the written position is kept and read back, and writing it
        // does not create the window.
        runtime.writeNumber(WindowId::Log, "", prop::kLeft, 123);
        runtime.writeNumber(WindowId::Log, "", prop::kTop, 456);
        QCOMPARE(runtime.readNumber(WindowId::Log, "", prop::kLeft), 123);
        QCOMPARE(runtime.readNumber(WindowId::Log, "", prop::kTop), 456);
        QVERIFY(!runtime.window(WindowId::Log));
    }

    void movingTheWindowRaisesMovedOnceBeforeTheWriteReturns()
    {
        test::EventLog log(h().runtime());
        // An empty control name addresses the window itself.
        const int left = h().runtime().readNumber(WindowId::Main, "", prop::kLeft);
        h().runtime().writeNumber(WindowId::Main, "", prop::kLeft, left + 40);
        // The event is raised before writeNumber returns, not from the event queue.
        QCOMPARE(log.count("", Event::Moved), 1);
        // Running queued events must not raise it a second time.
        QCoreApplication::processEvents();
        QCOMPARE(log.count("", Event::Moved), 1);
        h().runtime().writeNumber(WindowId::Main, "", prop::kLeft, left + 40);  // no change
        QCOMPARE(log.count("", Event::Moved), 1);
    }

    void pressOnAFrameDragsTheWindowButNotOnAField()
    {
        QWidget* window = h().window();
        const QPoint start = window->pos();
        // A press at (300, 5) on the frame followed by a move of (30, 20) moves the window by that
        // same offset.
        test::dragBy(h().control("外形框2"), QPoint(300, 5), QPoint(30, 20));
        QCOMPARE(window->pos(), start + QPoint(30, 20));
        // The same drag starting on an edit field leaves the window where the first drag put it.
        test::dragBy(h().control("参数1"), QPoint(5, 5), QPoint(30, 20));
        QCOMPARE(window->pos(), start + QPoint(30, 20));
    }

    void windowIconIsTheProgramsPicture()
    {
        // Pixel by pixel, premultiplied as an icon's pixmap is: the file also carries a colour
        // space, which the pixels built into the program do not.
        constexpr auto kFormat = QImage::Format_ARGB32_Premultiplied;
        const QImage shown =
            h().window()->windowIcon().pixmap(32, 32).toImage().convertToFormat(kFormat);
        const QImage file =
            QImage(QStringLiteral(KALVON_ASSETS_DIR "/kalvon.png")).convertToFormat(kFormat);
        QCOMPARE(shown.size(), file.size());
        // Differing pixels are counted rather than stopping at the first, so a failure reports how
        // many there are.
        int differing = 0;
        for (int y = 0; y < file.height(); ++y)
            for (int x = 0; x < file.width(); ++x)
                differing += shown.pixel(x, y) != file.pixel(x, y);
        QCOMPARE(differing, 0);
    }

    // Faces are made when first shown, from pixels built into the program: each state must
    // still draw its own picture, the same as the GIF file it was made from.
    void aPictureButtonDrawsTheFaceOfItsState_data()
    {
        // faces is the prefix of the button's GIF files, read as <faces>_<state>.gif; the copy
        // button uses the blank faces.
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("faces");
        // clang-format off
        QTest::newRow("close") << QByteArray("关闭按钮") << "close";
        QTest::newRow("log") << QByteArray("日志按钮") << "log";
        QTest::newRow("copy") << QByteArray("按钮1") << "blank";
        // clang-format on
    }
    void aPictureButtonDrawsTheFaceOfItsState()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, faces);
        auto* button = h().control<rt::PictureButton>(name.constData());
        QVERIFY(button);
        // Grabs the parent over the button's rectangle, so the window's background shows through
        // the transparent parts; RGB32 drops alpha, so the comparison sees colours only.
        const auto drawn = [button] {
            return button->parentWidget()
                ->grab(button->geometry())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        };
        // The faces have transparent parts, where the window's background shows.
        button->hide();
        // The background behind the button, grabbed while it is hidden.
        const QImage background = button->parentWidget()->grab(button->geometry()).toImage();
        button->show();
        // The expected face: the state's GIF drawn over that background, scaled to the button's
        // rectangle.
        const auto expected = [&](const char* state) {
            QImage picture = background.convertToFormat(QImage::Format_RGB32);
            QPainter painter(&picture);
            painter.drawPixmap(
                picture.rect(),
                QPixmap(QStringLiteral(KALVON_ASSETS_DIR "/%1_%2.gif").arg(faces, state)));
            painter.end();
            return picture;
        };
        QCOMPARE(drawn(), expected("normal"));
        // Sets the hover state directly instead of moving the real mouse.
        button->setAttribute(Qt::WA_UnderMouse, true);
        QCOMPARE(drawn(), expected("hot"));
        button->setDown(true);
        QCOMPARE(drawn(), expected("pressed"));
        // Clearing both states must bring back the normal face.
        button->setDown(false);
        button->setAttribute(Qt::WA_UnderMouse, false);
        QCOMPARE(drawn(), expected("normal"));
    }
};

// Creates the application Qt Test needs and runs each private slot as a test.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
