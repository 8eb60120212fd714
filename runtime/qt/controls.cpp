#include "runtime/qt/controls.h"

#include "runtime/qt/gbk_qt.h"
#include "runtime/qt/top_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QWheelEvent>

namespace rt {

void raiseControlEvent(QWidget* control, Event event)
{
    if (auto* top = dynamic_cast<TopWindow*>(control->window()))
        top->raiseEvent(control->objectName().toStdString(), event);
}

Frame::Frame(QWidget* parent, Shape shape, QColor background, QColor line, QColor fill)
    : QWidget(parent), m_shape(shape), m_background(background), m_line(line), m_fill(fill)
{
}

void Frame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
    if (m_shape == Shape::Rectangle) {
        painter.fillRect(rect(), m_fill);
        painter.setPen(m_line);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    } else {
        painter.setPen(m_line);
        painter.drawLine(0, 0, width() - 1, 0);
    }
}

void Frame::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        startWindowDrag(window());
}

TransparentLabel::TransparentLabel(QWidget* parent, QColor textColour, Qt::Alignment alignment,
                                   bool engraved)
    : QWidget(parent), m_textColour(textColour), m_alignment(alignment), m_engraved(engraved)
{
}

void TransparentLabel::setCaption(const QString& caption)
{
    m_caption = caption;
    update();  // without a background of our own, this repaints what lies under the label
}

void TransparentLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    const int flags = static_cast<int>(m_alignment | Qt::AlignVCenter) | Qt::TextSingleLine;
    if (m_engraved) {
        painter.setPen(Qt::white);
        painter.drawText(rect().translated(1, 1), flags, m_caption);
    }
    painter.setPen(m_textColour);
    painter.drawText(rect(), flags, m_caption);
}

void TransparentLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        raiseControlEvent(this, Event::LeftButtonPressed);
}

void TransparentLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        raiseControlEvent(this, Event::DoubleClicked);
}

EditBox::EditBox(QWidget* parent, InputMode mode, bool sunkenBorder)
    : QLineEdit(parent), m_mode(mode), m_sunkenBorder(sunkenBorder)
{
    setReadOnly(mode == InputMode::ReadOnly);
    setFrame(sunkenBorder);
    connect(this, &QLineEdit::textEdited, this,
            [this] { raiseControlEvent(this, Event::ContentChanged); });
    if (mode == InputMode::ReadOnly) {
        // A result too wide for its field shows its start, "-1.234567890123e+017" as
        // "-1.2345678901" rather than "567890123e+017": the caret, which the field scrolls
        // to keep in view, goes to the start of every new text. The tool tip shows it all.
        connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
            setCursorPosition(0);
            setToolTip(text);
        });
    }
}

// A single-line border: one flat line around the field, where a sunken one has the
// desktop style's bevel.
void EditBox::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    if (m_sunkenBorder)
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void EditBox::writeContent(const QString& text)
{
    setText(text);
    raiseControlEvent(this, Event::ContentChanged);
}

void EditBox::setSelectionStart(int start)
{
    if (start < 0) {
        end(false);
        return;
    }
    const int length = selectedText().size();
    setSelection(start, length);
}

void EditBox::setSelectionLength(int length)
{
    if (length < 0) {
        setSelection(0, text().size());
        return;
    }
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    setSelection(start, length);
}

void EditBox::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    // Shortcuts (Ctrl+V, Ctrl+C...) and control characters pass: pasted text is not filtered.
    const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    if (!shortcut && !typed.isEmpty()) {
        for (const char32_t ch : typed.toUcs4()) {
            if (!acceptsTypedCharacter(m_mode, ch)) {
                event->accept();
                return;
            }
        }
    }
    QLineEdit::keyPressEvent(event);
}

void EditBox::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    raiseControlEvent(this, Event::GotFocus);
}

void EditBox::focusOutEvent(QFocusEvent* event)
{
    const int caret = hasSelectedText() ? selectionStart() : cursorPosition();
    QLineEdit::focusOutEvent(event);
    if (m_mode == InputMode::Double || m_mode == InputMode::Single
        || m_mode == InputMode::ShortInteger) {
        const QString rewritten = fromGbk(rewriteOnFocusLoss(m_mode, toGbk(text())));
        if (rewritten != text()) {
            writeContent(rewritten);
            setCursorPosition(std::min<int>(caret, text().size()));
        }
    }
    raiseControlEvent(this, Event::LostFocus);
}

MultiLineEdit::MultiLineEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void MultiLineEdit::writeContent(const QString& text)
{
    setPlainText(text);
    raiseControlEvent(this, Event::ContentChanged);
}

void MultiLineEdit::appendAtEnd(const QString& text)
{
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    // CR LF ends a line in the notes; the document wants a single line break.
    QString normalised = text;
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    cursor.insertText(normalised);
    setTextCursor(cursor);
    ensureCursorVisible();
}

void MultiLineEdit::setSelectionStart(int start)
{
    QTextCursor cursor(document());
    if (start < 0)
        cursor.movePosition(QTextCursor::End);
    else
        cursor.setPosition(std::min(start, document()->characterCount() - 1));
    setTextCursor(cursor);
    ensureCursorVisible();
}

PictureButton::PictureButton(QWidget* parent, FaceSource faces)
    : QAbstractButton(parent), m_faceSource(std::move(faces))
{
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QAbstractButton::clicked, this,
            [this] { raiseControlEvent(this, Event::Clicked); });
}

void PictureButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), face(isDown() ? 2 : underMouse() ? 1 : 0));
}

const QPixmap& PictureButton::face(std::size_t which)
{
    if (m_faces[which].isNull())
        m_faces[which] = m_faceSource(which);
    return m_faces[which];
}

void PictureButton::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    update();
}

void PictureButton::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    update();
}

namespace {

// The desktop style shows a combo box's list over the box, as a menu that ignores the
// number of visible items; the kind selector drops its list below itself instead.
class ListBelowStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == QStyle::SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Each row of the dropped list two pixels taller than its font needs.
class SpacedRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(QFontMetrics(option.font).height() + 2);
        return size;
    }
};

}  // namespace

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent)
{
    setItemDelegate(new SpacedRowDelegate(this));
    static auto* listBelow = [] {
        auto* style = new ListBelowStyle;
        style->setParent(qApp);
        return style;
    }();
    setStyle(listBelow);
    setEditable(false);
    setFocusPolicy(Qt::StrongFocus);
    setInsertPolicy(QComboBox::InsertAtBottom);
    connect(this, &QComboBox::activated, this,
            [this] { raiseControlEvent(this, Event::ItemSelected); });
}

void ComboBox::wheelEvent(QWheelEvent* event) { event->ignore(); }

// Qt sizes the list by a number of rows and lets it overlap the box's last pixel row; the
// layout gives the list's reach in pixels, starting right under the box.
void ComboBox::showPopup()
{
    const int listHeight = m_dropExtent - height();
    if (listHeight <= 0) {
        QComboBox::showPopup();
        return;
    }
    const int rowHeight = QFontMetrics(font()).height() + 2;
    setMaxVisibleItems(listHeight / rowHeight + 2);  // enough rows to fill the reach
    QComboBox::showPopup();
    QWidget* popup = view()->window();
    const QPoint below = mapToGlobal(QPoint(0, height()));
    if (!popup->isVisible() || popup->y() < below.y() - 1)
        return;  // no room below on the screen: Qt put it above the box
    popup->setGeometry(popup->x(), below.y(), popup->width(),
                       std::min(popup->height(), listHeight));
    view()->scrollTo(view()->currentIndex());
}

CheckBox::CheckBox(QWidget* parent, const QString& caption) : QCheckBox(caption, parent)
{
    // A button fills its background with the palette's button colour (the desktop's grey);
    // a check box on a panel fills it with its window colour, the one its layout gives.
    setBackgroundRole(QPalette::Window);
    connect(this, &QAbstractButton::clicked, this,
            [this] { raiseControlEvent(this, Event::Clicked); });
}

}  // namespace rt
