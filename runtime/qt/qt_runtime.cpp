/*
 * Implements the window operations on top of Qt Widgets for two window slots, each of which holds
 * a factory, a layout rectangle, a stored rectangle, a topmost flag and a guarded pointer to the
 * open window. loadWindow builds a window through its factory, raises Created, shows it, then lets
 * Moved and Resized be raised. destroyWindow saves the geometry into the slot and defers the
 * deletion. While a window is closed, property reads and writes fall back on the slot's stored
 * values. An empty control name addresses the window itself. Texts cross the boundary as GBK and
 * are converted to QString with toGbk and fromGbk.
 */
#include "runtime/qt/qt_runtime.h"

#include "runtime/qt/controls.h"
#include "runtime/qt/gbk_qt.h"

#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QScreen>

#include <algorithm>

namespace rt {
namespace {

// Both bounds come from this one constant: a left of 40000 is written as 32627 and a left of
// -40000 as -32627.
constexpr int kPositionLimit = 32627;

int clampPosition(int value) { return std::clamp(value, -kPositionLimit, kPositionLimit); }
// A size never goes negative: a width of -5 is written as 0.
int clampSize(int value) { return std::clamp(value, 0, kPositionLimit); }

// Reads the dynamic property that writeText sets; a control whose tag was never written reads as
// an empty string.
QString tagOf(const QObject* object) { return object->property(kTagProperty).toString(); }

// Where a window of that size stands when centred on the primary screen.
QPoint centredPosition(QSize size)
{
    // A window larger than the screen gets a negative offset, so it overhangs the screen on both
    // sides evenly.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // For example, an 800×600 window on a 1920×1080 screen at the origin lands at (560, 240).
    return {screen.x() + (screen.width() - size.width()) / 2,
            screen.y() + (screen.height() - size.height()) / 2};
}

}  // namespace

void installFontSubstitutions()
{
    // Both family names below map to the same fallback list, so a layout may ask for the face by
    // either of its names.
    const QStringList song{QStringLiteral("AR PL UMing CN"), QStringLiteral("Noto Serif CJK SC")};
    QFont::insertSubstitutions(QStringLiteral("SimSun"), song);
    QFont::insertSubstitutions(QStringLiteral("宋体"), song);
}

QFont songFont(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("SimSun"));
    // The size is in pixels, not points.
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QtRuntime::~QtRuntime()
{
    // Set before the windows are deleted, so the queued last-window check in loadWindow does not
    // call exit during teardown.
    m_closing = true;
    for (Slot& s : m_slots)
        delete s.open.data();
}

void QtRuntime::registerWindow(WindowId window, WindowFactory factory, QRect layoutGeometry,
                               bool alwaysOnTop)
{
    Slot& s = slot(window);
    s.factory = std::move(factory);
    s.layoutGeometry = layoutGeometry;
    // The stored geometry starts as the layout rectangle, so a window that was never opened reads
    // its layout position and size.
    s.storedGeometry = layoutGeometry;
    s.alwaysOnTop = alwaysOnTop;
}

TopWindow* QtRuntime::window(WindowId window) const { return slot(window).open; }

QWidget* QtRuntime::control(WindowId window, std::string_view control) const
{
    TopWindow* top = slot(window).open;
    if (!top)
        return nullptr;
    // An empty name stands for the window itself, which is how the read and write methods reach
    // the window's own properties.
    if (control.empty())
        return top;
#ifdef KALVON_STRICT_CONTROL_NAMES
    // A name the layout does not know is a fault of the caller, not a control that reads 0.
    if (!top->knows(control))
        qFatal("no control named \"%.*s\" in this window", static_cast<int>(control.size()),
               control.data());
#endif
    return top->control(control);
}

void QtRuntime::loadWindow(WindowId id)
{
    Slot& s = slot(id);
    // A second load of a window that is already open only brings it to the front and raises no
    // events.
    if (s.open) {
        s.open->raise();
        s.open->activateWindow();
        return;
    }
    TopWindow* top = s.factory(*this);
    s.open = top;
    // With this attribute, a window the user closes is deleted, and the QPointer in the slot goes
    // null by itself.
    top->setAttribute(Qt::WA_DeleteOnClose);
    top->alwaysOnTop = s.alwaysOnTop;
    top->setWindowFlag(Qt::WindowStaysOnTopHint, s.alwaysOnTop);
    // Both windows open centred for their layout size, whatever their stored position.
    top->setGeometry(QRect(centredPosition(s.layoutGeometry.size()), s.layoutGeometry.size()));
    // The lambda's context is m_connections, not the window, so the connection dies with the
    // runtime even when the window outlives it.
    QObject::connect(top, &QObject::destroyed, &m_connections, [this] {
        // The process ends when its last window has gone, the log window included. Looked
        // at once the window is wholly gone: while it announces its destruction it is no
        // longer a TopWindow, and its guard is not yet cleared.
        QMetaObject::invokeMethod(
            &m_connections,
            [this] {
                // The process exits only when both slots are empty and the runtime is not being
                // destroyed.
                if (!m_closing && !slot(WindowId::Main).open && !slot(WindowId::Log).open)
                    QCoreApplication::exit(0);
            },
            Qt::QueuedConnection);
    });

    // Created, Moved and Resized each only while the window still exists: a handler that
    // destroys it ends the sequence.
    QPointer<TopWindow> alive(top);
    top->raiseEvent({}, Event::Created);
    // If a Created handler destroyed or reloaded the window, nothing more is done with this
    // pointer.
    if (!alive || s.open != top)
        return;
    top->show();
    // Enables Moved and Resized only after show, so moves made while the window is being built
    // raise nothing.
    top->announce();
}

void QtRuntime::destroyWindow(WindowId id)
{
    Slot& s = slot(id);
    TopWindow* top = s.open;
    if (!top)
        return;
    // Keeps the last geometry so reads on the closed window return it; loadWindow still opens
    // centred at the layout size.
    s.storedGeometry = top->geometry();
    // Cleared before retire and hide, so any handler those trigger already sees the window as
    // closed.
    s.open = nullptr;
    top->retire();
    top->hide();
    top->deleteLater();  // the running handler may belong to this very window
}

void QtRuntime::sendMessage(WindowId window, int message, int wParam, int)
{
    // Only a left button press on the caption starts a drag; every other message, and lParam in
    // all cases, is ignored.
    if (message == kNonClientLeftButtonDown && wParam == kCaptionHit)
        startWindowDrag(slot(window).open);
}

int QtRuntime::readWindowNumber(Slot& s, int index)
{
    TopWindow* top = s.open;
    // A closed window reports its stored geometry, so reads and writes of position and size still
    // work on it.
    const QRect geometry = top ? top->geometry() : s.storedGeometry;
    switch (index) {
    case prop::kLeft: return geometry.x();
    case prop::kTop: return geometry.y();
    case prop::kWidth: return geometry.width();
    case prop::kHeight: return geometry.height();
    case prop::kVisible: return top && top->isVisible() ? 1 : 0;
    case prop::kDisabled: return top && !top->isEnabled() ? 1 : 0;
    case prop::kWindowState:
        if (!top)
            return 0;
        // 2 means minimized, 3 means maximized, and 0 means any other state, including a closed
        // window.
        return top->isMinimized() ? 2 : top->isMaximized() ? 3 : 0;
    // A closed window falls back on the flag kept in the slot.
    case prop::kAlwaysOnTop: return (top ? top->alwaysOnTop : s.alwaysOnTop) ? 1 : 0;
    default: return 0;
    }
}

int QtRuntime::readNumber(WindowId window, std::string_view control, int index)
{
    if (control.empty())
        return readWindowNumber(slot(window), index);
    // Also aborts here under KALVON_STRICT_CONTROL_NAMES when the name is unknown; otherwise an
    // unknown name reads 0.
    QWidget* widget = this->control(window, control);
    if (!widget)
        return 0;
    switch (index) {
    case prop::kLeft: return widget->x();
    case prop::kTop: return widget->y();
    case prop::kWidth: return widget->width();
    case prop::kHeight: return widget->height();
    // Measured against the window, so a control reads as visible while its window is hidden, as
    // long as the control itself is shown.
    case prop::kVisible: return widget->isVisibleTo(widget->window()) ? 1 : 0;
    case prop::kDisabled: return widget->isEnabled() ? 0 : 1;
    default: break;
    }
    if (auto* edit = dynamic_cast<EditBox*>(widget)) {
        if (index == prop::kSelectionStart)
            return edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
        if (index == prop::kSelectionLength)
            return static_cast<int>(edit->selectedText().size());
    }
    if (auto* box = dynamic_cast<CheckBox*>(widget); box && index == prop::kChecked)
        return box->isChecked() ? 1 : 0;
    if (auto* list = dynamic_cast<ReportListView*>(widget); list && index == prop::kCurrentRow)
        return list->firstSelectedRow();
    return 0;
}

std::string QtRuntime::readText(WindowId window, std::string_view control, int index)
{
    QWidget* widget = this->control(window, control);
    if (!widget)
        return {};
    if (index == prop::kTag)
        return control.empty() ? slot(window).open->tag : toGbk(tagOf(widget));
    if (control.empty())
        return index == prop::kTitle ? toGbk(widget->windowTitle()) : std::string();
    if (auto* edit = dynamic_cast<EditBox*>(widget); edit && index == prop::kContent)
        return toGbk(edit->text());
    if (auto* edit = dynamic_cast<MultiLineEdit*>(widget); edit && index == prop::kContent)
        return toGbk(edit->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n")));
    if (auto* label = dynamic_cast<TransparentLabel*>(widget); label && index == prop::kCaption)
        return toGbk(label->caption());
    if (auto* combo = dynamic_cast<ComboBox*>(widget); combo && index == prop::kComboText)
        return toGbk(combo->currentText());
    if (auto* box = dynamic_cast<CheckBox*>(widget); box && index == prop::kCaption)
        return toGbk(box->text());
    return {};
}

void QtRuntime::setAlwaysOnTop(TopWindow* top, bool on)
{
    top->alwaysOnTop = on;
    // Read before the flag changes, since setting the flag hides a shown window.
    const bool visible = top->isVisible();
    top->setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (visible)
        top->show();  // changing a window flag hides the window
    if (on)
        return;
    // Taking one window out of the topmost band puts every other one that asks for it back.
    for (Slot& other : m_slots) {
        if (other.open && other.open != top && other.open->alwaysOnTop) {
            other.open->setWindowFlag(Qt::WindowStaysOnTopHint, true);
            other.open->show();
            other.open->raise();
        }
    }
}

void QtRuntime::writeWindowNumber(Slot& s, int index, int value)
{
    TopWindow* top = s.open;
    // Starts from the current rectangle, so moving keeps the size and resizing keeps the top-left
    // corner.
    QRect geometry = top ? top->geometry() : s.storedGeometry;
    switch (index) {
    case prop::kLeft: geometry.moveLeft(clampPosition(value)); break;
    case prop::kTop: geometry.moveTop(clampPosition(value)); break;
    case prop::kWidth: geometry.setWidth(clampSize(value)); break;
    case prop::kHeight: geometry.setHeight(clampSize(value)); break;
    case prop::kVisible:
        if (top)
            top->setVisible(value != 0);
        return;
    case prop::kDisabled:
        if (top)
            top->setEnabled(value == 0);
        return;
    case prop::kWindowState:
        // A state written to a closed or hidden window is dropped and not stored.
        if (!top || !top->isVisible())
            return;
        if (value == 2) {
            top->showMinimized();
        } else if (value == 3) {
            top->showMaximized();
        } else {
            top->showNormal();
            // The value 1 restores the window and centres it on the primary screen, then lets
            // Moved and Resized be raised; any other value, such as 0, only restores it.
            if (value == 1) {
                top->move(centredPosition(top->size()));
                top->noteGeometry();
            }
        }
        return;
    case prop::kAlwaysOnTop:
        if (top)
            setAlwaysOnTop(top, value != 0);
        else
            s.alwaysOnTop = value != 0;
        return;
    default: return;
    }
    if (!top) {
        // The stored geometry is only read back while the window is closed; loadWindow does not
        // position the window with it.
        s.storedGeometry = geometry;
        return;
    }
    top->setGeometry(geometry);
    top->noteGeometry();  // Moved and Resized run now, before the write returns
}

void QtRuntime::writeNumber(WindowId window, std::string_view control, int index, int value)
{
    if (control.empty()) {
        writeWindowNumber(slot(window), index, value);
        return;
    }
    QWidget* widget = this->control(window, control);
    if (!widget)
        return;
    // Each position or size write starts from the control's current rectangle, so it changes one
    // edge or one dimension only.
    QRect geometry = widget->geometry();
    switch (index) {
    case prop::kLeft:
        geometry.moveLeft(clampPosition(value));
        widget->setGeometry(geometry);
        return;
    case prop::kTop:
        geometry.moveTop(clampPosition(value));
        widget->setGeometry(geometry);
        return;
    case prop::kWidth:
        geometry.setWidth(clampSize(value));
        widget->setGeometry(geometry);
        return;
    case prop::kHeight:
        geometry.setHeight(clampSize(value));
        widget->setGeometry(geometry);
        return;
    case prop::kVisible: widget->setVisible(value != 0); return;
    case prop::kDisabled: widget->setEnabled(value == 0); return;
    default: break;
    }
    if (auto* edit = dynamic_cast<EditBox*>(widget)) {
        if (index == prop::kSelectionStart)
            edit->setSelectionStart(value);
        else if (index == prop::kSelectionLength)
            edit->setSelectionLength(value);
    } else if (auto* edit = dynamic_cast<MultiLineEdit*>(widget)) {
        // A multi-line edit accepts only the selection start; a length written to it is ignored.
        if (index == prop::kSelectionStart)
            edit->setSelectionStart(value);
    } else if (auto* box = dynamic_cast<CheckBox*>(widget); box && index == prop::kChecked) {
        box->setChecked(value != 0);
    } else if (auto* list = dynamic_cast<ReportListView*>(widget);
               list && index == prop::kCurrentRow) {
        // Any value below -1 becomes -1, and selectRow clears the selection for any row out of
        // range: -7 or 500 on a 10-row list both clear it.
        list->selectRow(std::max(value, -1));
    }
}

void QtRuntime::writeText(WindowId window, std::string_view control, int index,
                          std::string_view text)
{
    QWidget* widget = this->control(window, control);
    if (!widget)
        return;
    if (index == prop::kTag) {
        if (control.empty())
            slot(window).open->tag = std::string(text);
        else
            widget->setProperty(kTagProperty, fromGbk(text));
        return;
    }
    if (control.empty()) {
        if (index == prop::kTitle)
            widget->setWindowTitle(fromGbk(text));
        return;
    }
    if (auto* edit = dynamic_cast<EditBox*>(widget); edit && index == prop::kContent)
        edit->writeContent(fromGbk(text));
    else if (auto* edit = dynamic_cast<MultiLineEdit*>(widget); edit && index == prop::kContent)
        edit->writeContent(fromGbk(text));
    else if (auto* label = dynamic_cast<TransparentLabel*>(widget);
             label && index == prop::kCaption)
        label->setCaption(fromGbk(text));
    else if (auto* box = dynamic_cast<CheckBox*>(widget); box && index == prop::kCaption)
        box->setText(fromGbk(text));
}

void QtRuntime::appendText(WindowId window, std::string_view control, std::string_view text)
{
    QWidget* widget = this->control(window, control);
    // A null widget fails both casts, so an unknown control or a window that is not open does
    // nothing.
    if (auto* edit = dynamic_cast<MultiLineEdit*>(widget)) {
        edit->appendAtEnd(fromGbk(text));
    } else if (auto* line = dynamic_cast<EditBox*>(widget)) {
        // Moves the caret to the end without selecting, so the insert appends and does not replace
        // a selection.
        line->end(false);
        line->insert(fromGbk(text));
    }
}

void QtRuntime::addItem(WindowId window, std::string_view control, std::string_view text)
{
    if (auto* combo = dynamic_cast<ComboBox*>(this->control(window, control)))
        combo->addItem(fromGbk(text));
}

namespace {
ReportListView* listView(QtRuntime& runtime, WindowId window, std::string_view control)
{
    return dynamic_cast<ReportListView*>(runtime.control(window, control));
}
}  // namespace

int QtRuntime::insertItem(WindowId window, std::string_view control)
{
    ReportListView* list = listView(*this, window, control);
    // Returns the new row's index, or -1 when the control is not a report list view.
    return list ? list->rows()->appendRow() : -1;
}

void QtRuntime::setItemText(WindowId window, std::string_view control, int row, int column,
                            std::string_view text)
{
    if (ReportListView* list = listView(*this, window, control))
        list->rows()->setCell(row, column, std::string(text));
}

std::string QtRuntime::getItemText(WindowId window, std::string_view control, int row, int column)
{
    ReportListView* list = listView(*this, window, control);
    return list ? list->rows()->gbkCell(row, column) : std::string();
}

int QtRuntime::getItemCount(WindowId window, std::string_view control)
{
    ReportListView* list = listView(*this, window, control);
    return list ? list->rows()->rowCount() : 0;
}

void QtRuntime::deleteAllItems(WindowId window, std::string_view control)
{
    if (ReportListView* list = listView(*this, window, control))
        list->rows()->clear();
}

void QtRuntime::appendRows(WindowId window, std::string_view control, std::vector<TableRow> rows)
{
    if (ReportListView* list = listView(*this, window, control))
        list->rows()->appendRows(std::move(rows));
}

void QtRuntime::setClipboardText(std::string_view text)
{
    // Does nothing when no clipboard is available.
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(fromGbk(text));
}

void QtRuntime::endProgram()
{
    // The exit routine runs before the event loop is told to stop.
    if (m_exitRoutine)
        m_exitRoutine();
    QCoreApplication::exit(0);
}

}  // namespace rt
