/*
 * Keeps each of the two windows and its controls as maps of numbered properties, seeded from the
 * window's layout by create. Each WindowOps call first goes through note, which hands the entry to
 * the test's hook and then appends it to the journal. Controls are reached through find, which
 * records every name used, gives nullptr while the window is closed and throws on a name the
 * layout lacks. Events go through event, whose handler depth count defers a destroy made inside a
 * handler. Window moves and resizes raise events only after loadWindow has announced the window.
 */
#include "tests/support/recording_layer.h"

#include "runtime/gbk.h"

#include <algorithm>
#include <stdexcept>

namespace test {
namespace {

// Writes clamp positions to -32627..32627 and sizes to 0..32627; for example, writing width -5
// stores 0 and writing left 40000 stores 32627.
constexpr int kPositionLimit = 32627;

// Any id other than Main is named Log; m_windows holds just two windows.
const char* windowName(rt::WindowId window)
{
    return window == rt::WindowId::Main ? "Main" : "Log";
}

// Texts written to the journal are converted from GBK to UTF-8, while the stored properties keep
// the GBK bytes they were given.
std::string utf8(std::string_view gbk) { return rt::gbkToUtf8(gbk); }

// Builds "what Window control"; an empty control, meaning the window itself, leaves off the last
// part, as in "loadWindow Main".
std::string entry(const char* what, rt::WindowId window, std::string_view control)
{
    std::string text = std::string(what) + " " + windowName(window);
    if (!control.empty())
        text += " " + std::string(control);
    return text;
}

}  // namespace

// Returns "?" for a value the switch does not list.
const char* eventName(rt::Event event)
{
    switch (event) {
    case rt::Event::Created: return "Created";
    case rt::Event::Moved: return "Moved";
    case rt::Event::Resized: return "Resized";
    case rt::Event::ContentChanged: return "ContentChanged";
    case rt::Event::GotFocus: return "GotFocus";
    case rt::Event::LostFocus: return "LostFocus";
    case rt::Event::ItemSelected: return "ItemSelected";
    case rt::Event::CurrentRowChanged: return "CurrentRowChanged";
    case rt::Event::Clicked: return "Clicked";
    case rt::Event::LeftButtonPressed: return "LeftButtonPressed";
    case rt::Event::DoubleClicked: return "DoubleClicked";
    case rt::Event::Periodic: return "Periodic";
    }
    return "?";
}

// Keeps each line at most once even when several prefixes match, because the inner loop stops at
// the first match; lines stay in journal order.
Journal only(const Journal& journal, std::initializer_list<std::string_view> prefixes)
{
    Journal kept;
    for (const std::string& line : journal)
        for (std::string_view prefix : prefixes)
            if (line.starts_with(prefix)) {
                kept.push_back(line);
                break;
            }
    return kept;
}

// Stores a pointer to the layout, so the layout must outlive the layer; create later reads its
// size and controls from it. The window stays closed, holding the layout's position and size.
void RecordingLayer::registerWindow(const ui::WindowLayout& layout)
{
    Window& w = state(layout.id);
    w.layout = &layout;
    w.left = layout.left;
    w.top = layout.top;
    w.width = layout.width;
    w.height = layout.height;
    w.alwaysOnTop = layout.alwaysOnTop;
}

// The hook runs before the entry is appended, so a hook that reads journal() does not yet see this
// line.
void RecordingLayer::note(std::string line)
{
    if (m_hook)
        m_hook(line);
    m_journal.push_back(std::move(line));
}

// The name is recorded before the open check, so names used on a closed window still appear in
// namesUsed. The map's transparent comparator lets the string_view be looked up without building a
// string.
RecordingLayer::Control* RecordingLayer::find(rt::WindowId window, std::string_view control)
{
    m_namesUsed.emplace_back(window, std::string(control));
    Window& w = state(window);
    if (!w.open)
        return nullptr;
    const auto found = w.controls.find(control);
    if (found == w.controls.end())
        throw std::out_of_range("no control named \"" + std::string(control) + "\" in the "
                                + windowName(window) + " window");
    return &found->second;
}

// Walks from the control up through its containers by row->container; the control counts as shown
// only if it and each container have kVisible nonzero, and a container missing from the window's
// controls counts as hidden. The .at call relies on create setting kVisible for every control.
bool RecordingLayer::shown(const Window& window, const Control& control) const
{
    for (const ui::ControlRow* row = control.row; row;
         row = ui::findControl(*window.layout, row->container)) {
        const auto found = window.controls.find(std::string_view(row->name));
        if (found == window.controls.end() || found->second.numbers.at(rt::prop::kVisible) == 0)
            return false;
    }
    return true;
}

// Logs the event, then calls the sink with m_handlerDepth raised, so a destroyWindow made inside
// the handler only marks the window. A call nested in another handler returns before the cleanup,
// which runs only after the outermost one.
void RecordingLayer::event(rt::WindowId window, std::string_view control, rt::Event event)
{
    note(entry("event", window, control) + " " + eventName(event));
    ++m_handlerDepth;
    if (m_sink)
        m_sink(window, control, event);
    --m_handlerDepth;
    if (m_handlerDepth > 0)
        return;
    // Windows destroyed by a handler go once the outermost handler has returned.
    for (int i = 0; i < 2; ++i) {
        Window& w = m_windows[i];
        // destroyWindow has already cleared open; resetting the flag keeps the window from being
        // cleared and logged twice.
        if (w.destroyPending) {
            w.destroyPending = false;
            w.controls.clear();
            note(entry("destroyed", static_cast<rt::WindowId>(i), {}));
        }
    }
}

// Resets the window to a fresh open state, clearing tag, title, window state and the announced
// flag, and rebuilds every control from its layout row.
void RecordingLayer::create(rt::WindowId window)
{
    Window& w = state(window);
    w.open = true;
    w.destroyPending = false;
    w.announced = false;
    w.tag.clear();
    w.title.clear();
    w.windowState = 0;
    // Both windows open centred for their layout size.
    w.width = w.layout->width;
    w.height = w.layout->height;
    // For example, a 400 by 300 layout opens at left (1280 - 400) / 2 = 440 and top (1024 - 300) /
    // 2 = 362.
    w.left = (kScreenWidth - w.width) / 2;
    w.top = (kScreenHeight - w.height) / 2;
    w.controls.clear();
    for (const ui::ControlRow& row : w.layout->controls) {
        Control c;
        c.row = &row;
        c.numbers[rt::prop::kLeft] = row.left;
        c.numbers[rt::prop::kTop] = row.top;
        c.numbers[rt::prop::kWidth] = row.width;
        c.numbers[rt::prop::kHeight] = row.height;
        c.numbers[rt::prop::kVisible] = row.options.hidden ? 0 : 1;
        c.numbers[rt::prop::kChecked] = row.options.checked ? 1 : 0;
        c.texts[rt::prop::kTag] = rt::utf8ToGbk(row.options.tag);
        const std::string caption = rt::utf8ToGbk(row.caption);
        // A combo box's caption becomes its only item, picked through currentItem 0, rather than
        // its content text.
        if (row.kind == ui::Kind::ComboBox)
            c.items.push_back(caption);
        else
            c.texts[rt::prop::kContent] = caption;
        // Each layout row supplies the four cells of one table row, converted to GBK like the
        // other texts.
        for (const ui::LayoutRow& cells : row.options.rows)
            c.rows.push_back({rt::utf8ToGbk(cells[0]), rt::utf8ToGbk(cells[1]),
                              rt::utf8ToGbk(cells[2]), rt::utf8ToGbk(cells[3])});
        // Keyed by the row's name; emplace keeps the first of two rows that share a name.
        w.controls.emplace(row.name, std::move(c));
    }
}

// A window already open and not pending destruction is only logged. A window pending destruction
// is rebuilt at once, and create clears its pending flag.
void RecordingLayer::loadWindow(rt::WindowId window)
{
    note(entry("loadWindow", window, {}));
    Window& w = state(window);
    if (w.open && !w.destroyPending)
        return;  // only activated
    create(window);
    // Created, Moved and Resized, each only while the window still exists. Moves and
    // resizes before that first Moved raise nothing of their own.
    event(window, {}, rt::Event::Created);
    // announced is set between Created and the first Moved, so a position write from Created's
    // handler stays silent, while one from Moved's handler raises its own nested Moved.
    w.announced = true;
    if (w.open)
        event(window, {}, rt::Event::Moved);
    if (w.open)
        event(window, {}, rt::Event::Resized);
}

// A window that is already closed is only logged. Inside a handler open turns false at once, so
// find already returns nullptr, but the controls are cleared and "destroyed" is logged only by
// event's cleanup.
void RecordingLayer::destroyWindow(rt::WindowId window)
{
    note(entry("destroyWindow", window, {}));
    Window& w = state(window);
    if (!w.open)
        return;
    w.open = false;
    if (m_handlerDepth > 0) {
        w.destroyPending = true;
        return;
    }
    w.controls.clear();
    note(entry("destroyed", window, {}));
}

// Clears the controls and logs "destroyed" at once, whatever the handler depth, and raises no
// event.
void RecordingLayer::closeBySystem(rt::WindowId window)
{
    Window& w = state(window);
    w.open = false;
    w.controls.clear();
    note(entry("destroyed", window, {}));
}

// An empty control reads the window itself: position, size and always-on-top as stored even while
// closed, visibility from open, window state 0 while closed, and 0 for any other index.
int RecordingLayer::readNumber(rt::WindowId window, std::string_view control, int index)
{
    note(entry("read", window, control) + " " + std::to_string(index));
    if (control.empty()) {
        m_namesUsed.emplace_back(window, std::string());
        const Window& w = state(window);
        switch (index) {
        case rt::prop::kLeft: return w.left;
        case rt::prop::kTop: return w.top;
        case rt::prop::kWidth: return w.width;
        case rt::prop::kHeight: return w.height;
        case rt::prop::kVisible: return w.open ? 1 : 0;
        case rt::prop::kWindowState: return w.open ? w.windowState : 0;
        case rt::prop::kAlwaysOnTop: return w.alwaysOnTop ? 1 : 0;
        default: return 0;
        }
    }
    // Any control property of a closed window reads 0.
    Control* c = find(window, control);
    if (!c)
        return 0;
    // Visibility is computed through the container chain by shown, not read from the control's own
    // flag.
    if (index == rt::prop::kVisible)
        return shown(state(window), *c) ? 1 : 0;
    // A list view's current row comes from currentRow, which is -1 while no row is chosen.
    if (c->row->kind == ui::Kind::ListView && index == rt::prop::kCurrentRow)
        return c->currentRow;
    // A property never written reads 0.
    const auto found = c->numbers.find(index);
    return found == c->numbers.end() ? 0 : found->second;
}

std::string RecordingLayer::readText(rt::WindowId window, std::string_view control, int index)
{
    note(entry("read", window, control) + " " + std::to_string(index));
    // The window's own texts are its tag and title, both read as empty while the window is closed;
    // any other index reads empty.
    if (control.empty()) {
        m_namesUsed.emplace_back(window, std::string());
        const Window& w = state(window);
        if (!w.open)
            return {};
        return index == rt::prop::kTag ? w.tag : index == rt::prop::kTitle ? w.title : "";
    }
    Control* c = find(window, control);
    if (!c)
        return {};
    // A combo box's text is its picked item, or empty when it has no items.
    if (c->row->kind == ui::Kind::ComboBox && index == rt::prop::kComboText)
        return c->items.empty() ? std::string()
                                : c->items[static_cast<std::size_t>(c->currentItem)];
    const auto found = c->texts.find(index);
    return found == c->texts.end() ? std::string() : found->second;
}

// Logs the raw value, then clamps it; for example, writing top 50000 stores 32627 and raises Moved
// only if that differs from the old top.
void RecordingLayer::writeNumber(rt::WindowId window, std::string_view control, int index,
                                 int value)
{
    note(entry("write", window, control) + " " + std::to_string(index) + " "
         + std::to_string(value));
    const int position = std::clamp(value, -kPositionLimit, kPositionLimit);
    const int size = std::clamp(value, 0, kPositionLimit);
    if (control.empty()) {
        m_namesUsed.emplace_back(window, std::string());
        Window& w = state(window);
        bool moved = false, resized = false;
        switch (index) {
        case rt::prop::kLeft:
            moved = w.left != position;
            w.left = position;
            break;
        case rt::prop::kTop:
            moved = w.top != position;
            w.top = position;
            break;
        case rt::prop::kWidth:
            resized = w.width != size;
            w.width = size;
            break;
        case rt::prop::kHeight:
            resized = w.height != size;
            w.height = size;
            break;
        // Window state is kept only while the window is open, and a value of 1 is stored as 0.
        case rt::prop::kWindowState:
            if (w.open)
                w.windowState = value == 1 ? 0 : value;
            break;
        case rt::prop::kAlwaysOnTop: w.alwaysOnTop = value != 0; break;
        default: break;
        }
        // A closed window's writes change only its stored layout, and raise nothing.
        if (w.open && w.announced && moved)
            event(window, {}, rt::Event::Moved);
        if (w.open && w.announced && resized)
            event(window, {}, rt::Event::Resized);
        return;
    }
    Control* c = find(window, control);
    if (!c)
        return;
    switch (index) {
    case rt::prop::kLeft:
    case rt::prop::kTop: c->numbers[index] = position; return;
    case rt::prop::kWidth:
    case rt::prop::kHeight: c->numbers[index] = size; return;
    // Any nonzero visibility is stored as 1.
    case rt::prop::kVisible: c->numbers[index] = value != 0 ? 1 : 0; return;
    default: break;
    }
    // With 3 rows, writing 3 or -2 sets currentRow to -1; writing 0, 1 or 2 selects that row. No
    // event is raised either way.
    if (c->row->kind == ui::Kind::ListView && index == rt::prop::kCurrentRow) {
        c->currentRow = value < 0 || value >= static_cast<int>(c->rows.size()) ? -1 : value;
        return;
    }
    // Other indexes are stored without clamping.
    c->numbers[index] = value;
}

// Texts are stored as given. Writes to a closed window's tag or title are dropped, and other
// window indexes are ignored.
void RecordingLayer::writeText(rt::WindowId window, std::string_view control, int index,
                               std::string_view text)
{
    note(entry("write", window, control) + " " + std::to_string(index) + " " + utf8(text));
    if (control.empty()) {
        m_namesUsed.emplace_back(window, std::string());
        Window& w = state(window);
        if (!w.open)
            return;
        if (index == rt::prop::kTag)
            w.tag = text;
        else if (index == rt::prop::kTitle)
            w.title = text;
        return;
    }
    Control* c = find(window, control);
    if (!c)
        return;
    c->texts[index] = text;
    // Every program write of an edit box's content raises content changed once.
    const ui::Kind kind = c->row->kind;
    if (index == rt::prop::kContent
        && (kind == ui::Kind::EditBox || kind == ui::Kind::MultiLineEdit))
        event(window, control, rt::Event::ContentChanged);
}

// Only logged; it changes no state.
void RecordingLayer::sendMessage(rt::WindowId window, int message, int wParam, int lParam)
{
    note(entry("sendMessage", window, {}) + " " + std::to_string(message) + " "
         + std::to_string(wParam) + " " + std::to_string(lParam));
}

// Appends to the content without raising ContentChanged, unlike writeText.
void RecordingLayer::appendText(rt::WindowId window, std::string_view control,
                                std::string_view text)
{
    note(entry("appendText", window, control) + " " + utf8(text));
    if (Control* c = find(window, control))
        c->texts[rt::prop::kContent] += text;
}

// Adds to the combo box list that readText and pickItem use, and raises no event.
void RecordingLayer::addItem(rt::WindowId window, std::string_view control, std::string_view text)
{
    note(entry("addItem", window, control) + " " + utf8(text));
    if (Control* c = find(window, control))
        c->items.emplace_back(text);
}

// Adds an empty table row and returns its index, or -1 while the window is closed.
int RecordingLayer::insertItem(rt::WindowId window, std::string_view control)
{
    note(entry("insertItem", window, control));
    Control* c = find(window, control);
    if (!c)
        return -1;
    c->rows.emplace_back();
    return static_cast<int>(c->rows.size()) - 1;
}

void RecordingLayer::setItemText(rt::WindowId window, std::string_view control, int row, int column,
                                 std::string_view text)
{
    note(entry("setItemText", window, control) + " " + std::to_string(row) + " "
         + std::to_string(column) + " " + utf8(text));
    Control* c = find(window, control);
    // A closed window, or a row or column outside the table's rows and four columns, leaves the
    // table unchanged after the entry is logged.
    if (c && row >= 0 && row < static_cast<int>(c->rows.size()) && column >= 0 && column < 4)
        c->rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = text;
}

std::string RecordingLayer::getItemText(rt::WindowId window, std::string_view control, int row,
                                        int column)
{
    note(entry("getItemText", window, control) + " " + std::to_string(row) + " "
         + std::to_string(column));
    Control* c = find(window, control);
    // The same bounds as setItemText apply, with the empty text for anything out of range.
    if (!c || row < 0 || row >= static_cast<int>(c->rows.size()) || column < 0 || column >= 4)
        return {};
    return c->rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

int RecordingLayer::getItemCount(rt::WindowId window, std::string_view control)
{
    note(entry("getItemCount", window, control));
    Control* c = find(window, control);
    return c ? static_cast<int>(c->rows.size()) : 0;
}

// Resets currentRow to -1 without raising CurrentRowChanged.
void RecordingLayer::deleteAllItems(rt::WindowId window, std::string_view control)
{
    note(entry("deleteAllItems", window, control));
    if (Control* c = find(window, control)) {
        c->rows.clear();
        c->currentRow = -1;
    }
}

// Adds the rows after the existing ones; the journal records only their count.
void RecordingLayer::appendRows(rt::WindowId window, std::string_view control,
                                std::vector<rt::TableRow> rows)
{
    note(entry("appendRows", window, control) + " " + std::to_string(rows.size()));
    if (Control* c = find(window, control))
        c->rows.insert(c->rows.end(), rows.begin(), rows.end());
}

void RecordingLayer::setClipboardText(std::string_view text)
{
    note("setClipboardText " + utf8(text));
    m_clipboard = text;
}

// The exit routine runs before m_ended is set, so it still sees ended() as false.
void RecordingLayer::endProgram()
{
    note("endProgram");
    if (m_exit)
        m_exit();
    m_ended = true;
}

// Adds no journal entry and raises no event, though find still records the name and throws on an
// unknown one.
void RecordingLayer::setQuietly(rt::WindowId window, std::string_view control, int index,
                                std::string_view text)
{
    if (Control* c = find(window, control))
        c->texts[index] = text;
}

// Throws on a closed window or a bad index; ItemSelected is raised even when the item was already
// picked.
void RecordingLayer::pickItem(rt::WindowId window, std::string_view control, int item)
{
    Control* c = find(window, control);
    if (!c || item < 0 || item >= static_cast<int>(c->items.size()))
        throw std::out_of_range("no such item");
    c->currentItem = item;
    event(window, control, rt::Event::ItemSelected);
}

// Throws on a closed window or a bad row; CurrentRowChanged is raised only when the row actually
// changes.
void RecordingLayer::focusRow(rt::WindowId window, std::string_view control, int row)
{
    Control* c = find(window, control);
    if (!c || row < 0 || row >= static_cast<int>(c->rows.size()))
        throw std::out_of_range("no such row");
    const bool changed = c->currentRow != row;
    c->currentRow = row;
    if (changed)
        event(window, control, rt::Event::CurrentRowChanged);
}

// find here only checks and records the name. It throws on an unknown control, but on a closed
// window it returns nullptr and the event is still raised.
void RecordingLayer::raise(rt::WindowId window, std::string_view control, rt::Event e)
{
    if (!control.empty())
        find(window, control);
    event(window, control, e);
}

// Throws while the window is closed, since it then has no controls to return.
const std::vector<rt::TableRow>& RecordingLayer::rows(rt::WindowId window, std::string_view control)
{
    Control* c = find(window, control);
    if (!c)
        throw std::out_of_range("window closed");
    return c->rows;
}

const std::vector<std::string>& RecordingLayer::items(rt::WindowId window, std::string_view control)
{
    Control* c = find(window, control);
    if (!c)
        throw std::out_of_range("window closed");
    return c->items;
}

}  // namespace test
