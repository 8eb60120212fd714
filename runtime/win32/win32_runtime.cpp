/*
 * Keeps one slot per WindowId holding the window's factory, layout and stored geometry, its
 * topmost wish and the open TopWindow, and answers the program's numeric and text property reads
 * and writes for windows and their controls by layout name. A window is made by its factory in
 * loadWindow and cleared from its slot either by destroyWindow or by the windowDestroyed callback,
 * which also saves its last rectangle so reads on a closed window still answer. Text crosses this
 * layer in GBK and is widened for the controls; an empty control name means the window itself. The
 * message loop runs until PostQuitMessage, posted when the last window goes or endProgram is
 * called.
 */
#include "runtime/win32/win32_runtime.h"

#include "runtime/win32/text.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace rt::win32 {
namespace {

// Positions are clamped to plus or minus this value and sizes to between zero and it.
constexpr int kPositionLimit = 32627;

// For example clampPosition(40000) gives 32627 and clampSize(-5) gives 0.
int clampPosition(int value) { return std::clamp(value, -kPositionLimit, kPositionLimit); }
int clampSize(int value) { return std::clamp(value, 0, kPositionLimit); }

RECT windowRect(HWND hwnd)
{
    RECT r;
    ::GetWindowRect(hwnd, &r);
    return r;
}

// Where a window of that size stands when centred on the primary screen.
POINT centredPosition(int width, int height)
{
    // For example a 1920 by 1080 screen and an 800 by 600 window give (560, 240); a window wider
    // than the screen gets a negative x.
    return {(::GetSystemMetrics(SM_CXSCREEN) - width) / 2,
            (::GetSystemMetrics(SM_CYSCREEN) - height) / 2};
}

// A control's place in its container's client area.
RECT placeInContainer(HWND control)
{
    // The rectangle's two corners are mapped as two POINTs from screen coordinates into the
    // parent's client coordinates.
    RECT r = windowRect(control);
    ::MapWindowPoints(HWND_DESKTOP, ::GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Whether the control is shown as far as its window is concerned: it and every container
// up to the window are visible.
bool shownInWindow(const Control& control)
{
    // The walk stops at the top window without testing it, so a control reads as shown even while
    // its window is hidden.
    for (HWND hwnd = control.hwnd; hwnd && hwnd != control.top->hwnd(); hwnd = ::GetParent(hwnd))
        if (!(::GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE))
            return false;
    return true;
}

// Reached only in builds with KALVON_STRICT_CONTROL_NAMES; otherwise it is referenced just to
// avoid an unused-function warning.
void fatalUnknownName(std::string_view control)
{
    std::fprintf(stderr, "no control named \"%.*s\" in this window\n",
                 static_cast<int>(control.size()), control.data());
    std::abort();
}

// The caller must have opened and emptied the clipboard; on success the clipboard owns the memory,
// on failure it is freed here.
bool putOnClipboard(UINT format, const void* bytes, std::size_t size)
{
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, size);
    if (!memory)
        return false;
    std::memcpy(::GlobalLock(memory), bytes, size);
    ::GlobalUnlock(memory);
    if (!::SetClipboardData(format, memory)) {
        ::GlobalFree(memory);
        return false;
    }
    return true;
}

}  // namespace

// Clearing onDestroyed before each DestroyWindow keeps windowDestroyed from touching the slots,
// and m_ending stops any quit message being posted while shutting down.
Win32Runtime::~Win32Runtime()
{
    m_ending = true;
    for (Slot& s : m_slots)
        if (s.open) {
            s.open->onDestroyed = nullptr;
            ::DestroyWindow(s.open->hwnd());
            s.open = nullptr;
        }
}

// Stored geometry starts as the layout geometry, so reading Left or Width before the first load
// gives the layout's values.
void Win32Runtime::registerWindow(WindowId window, WindowFactory factory, RECT layoutGeometry,
                                  bool alwaysOnTop)
{
    Slot& s = slot(window);
    s.factory = std::move(factory);
    s.layoutGeometry = layoutGeometry;
    s.storedGeometry = layoutGeometry;
    s.alwaysOnTop = alwaysOnTop;
}

TopWindow* Win32Runtime::window(WindowId window) const { return slot(window).open; }

// Returns nullptr when the window is not open or the name is empty; unknown names abort only in
// strict builds.
Control* Win32Runtime::control(WindowId window, std::string_view control) const
{
    TopWindow* top = slot(window).open;
    if (!top || control.empty())
        return nullptr;
#ifdef KALVON_STRICT_CONTROL_NAMES
    if (!top->knows(control))
        fatalUnknownName(control);
#else
    (void)fatalUnknownName;
#endif
    return top->control(control);
}

// The geometry saved here is what readWindowNumber answers while the window is closed.
void Win32Runtime::windowDestroyed(TopWindow* window, void* context)
{
    auto& runtime = *static_cast<Win32Runtime*>(context);
    for (Slot& s : runtime.m_slots)
        if (s.open == window) {
            s.storedGeometry = windowRect(window->hwnd());
            s.open = nullptr;
        }
    // The process ends when its last window has gone, the log window included.
    bool anyLeft = false;
    for (Slot& s : runtime.m_slots)
        anyLeft = anyLeft || s.open;
    if (!anyLeft && !runtime.m_ending)
        ::PostQuitMessage(0);
}

// A window already open is only brought to the foreground, so a second load creates nothing.
void Win32Runtime::loadWindow(WindowId id)
{
    Slot& s = slot(id);
    if (s.open) {
        ::SetForegroundWindow(s.open->hwnd());
        return;
    }
    // The factory makes the window hidden; the slot takes the pointer before any event can run.
    TopWindow* top = s.factory(*this);
    s.open = top;
    top->onDestroyed = windowDestroyed;
    top->onDestroyedContext = this;
    top->alwaysOnTop = s.alwaysOnTop;
    // Both windows open centred for their layout size, whatever their stored position.
    const int width = s.layoutGeometry.right - s.layoutGeometry.left;
    const int height = s.layoutGeometry.bottom - s.layoutGeometry.top;
    // The stored geometry is ignored here, so a position written while the window was closed does
    // not survive into the next load.
    const POINT at = centredPosition(width, height);
    ::SetWindowPos(top->hwnd(), s.alwaysOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, at.x, at.y, width,
                   height, SWP_NOACTIVATE);
    // Created, Moved and Resized each only while the window still exists: a handler that
    // destroys it ends the sequence.
    top->raiseEvent({}, Event::Created);
    // A Created handler that called destroyWindow has already cleared the slot, so the window is
    // neither shown nor announced.
    if (s.open != top)
        return;
    ::ShowWindow(top->hwnd(), SW_SHOW);
    ::UpdateWindow(top->hwnd());
    // Announcing after the initial SetWindowPos means that placement raises no Moved or Resized.
    top->announce();
}

// The slot is cleared and the rectangle saved at once, so windowDestroyed later finds no matching
// slot and a following loadWindow makes a fresh window.
void Win32Runtime::destroyWindow(WindowId id)
{
    Slot& s = slot(id);
    TopWindow* top = s.open;
    if (!top)
        return;
    s.storedGeometry = windowRect(top->hwnd());
    s.open = nullptr;
    ::ShowWindow(top->hwnd(), SW_HIDE);
    top->destroyLater();  // the running handler may belong to this very window
}

// Only a non-client left button press on the caption does anything, starting a drag; every other
// message is ignored.
void Win32Runtime::sendMessage(WindowId window, int message, int wParam, int)
{
    if (message == kNonClientLeftButtonDown && wParam == kCaptionHit)
        if (TopWindow* top = slot(window).open)
            top->startDrag();
}

// For example a rectangle (100, 50, 900, 650) reads as width 800 and height 600; a closed window
// reads as not visible, not disabled and state 0.
int Win32Runtime::readWindowNumber(Slot& s, int index)
{
    TopWindow* top = s.open;
    const RECT r = top ? windowRect(top->hwnd()) : s.storedGeometry;
    switch (index) {
    case prop::kLeft: return r.left;
    case prop::kTop: return r.top;
    case prop::kWidth: return r.right - r.left;
    case prop::kHeight: return r.bottom - r.top;
    case prop::kVisible: return top && ::IsWindowVisible(top->hwnd()) ? 1 : 0;
    case prop::kDisabled: return top && !::IsWindowEnabled(top->hwnd()) ? 1 : 0;
    case prop::kWindowState:
        if (!top)
            return 0;
        // Minimised reads as 2, maximised as 3, anything else as 0.
        return ::IsIconic(top->hwnd()) ? 2 : ::IsZoomed(top->hwnd()) ? 3 : 0;
    case prop::kAlwaysOnTop: return (top ? top->alwaysOnTop : s.alwaysOnTop) ? 1 : 0;
    default: return 0;
    }
}

// Control positions are in the container's client coordinates; a control with no window handle
// reads 0 for every index.
int Win32Runtime::readNumber(WindowId window, std::string_view name, int index)
{
    if (name.empty())
        return readWindowNumber(slot(window), index);
    Control* c = control(window, name);
    if (!c)
        return 0;
    if (!c->hwnd)
        return 0;  // a timer
    switch (index) {
    case prop::kLeft: return placeInContainer(c->hwnd).left;
    case prop::kTop: return placeInContainer(c->hwnd).top;
    case prop::kWidth: {
        const RECT r = placeInContainer(c->hwnd);
        return r.right - r.left;
    }
    case prop::kHeight: {
        // A drop-down list's window holds its dropped list too.
        const RECT r = placeInContainer(c->hwnd);
        // The spec height is answered for a drop-down list because its window rectangle takes in
        // the dropped list.
        return c->spec.kind == ControlKind::ComboBox ? c->spec.height : r.bottom - r.top;
    }
    case prop::kVisible: return shownInWindow(*c) ? 1 : 0;
    case prop::kDisabled: return ::IsWindowEnabled(c->hwnd) ? 0 : 1;
    default: break;
    }
    switch (c->spec.kind) {
    case ControlKind::EditBox: {
        DWORD from = 0;
        DWORD to = 0;
        ::SendMessageW(c->hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&from),
                       reinterpret_cast<LPARAM>(&to));
        // For example a selection from 3 to 7 reads as start 3 and length 4; only single-line edit
        // boxes answer selection reads.
        if (index == prop::kSelectionStart)
            return static_cast<int>(from);
        if (index == prop::kSelectionLength)
            return static_cast<int>(to - from);
        return 0;
    }
    case ControlKind::CheckBox:
        return index == prop::kChecked && ::SendMessageW(c->hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED
                   ? 1
                   : 0;
    case ControlKind::ListView: return index == prop::kCurrentRow ? firstSelectedRow(*c) : 0;
    default: return 0;
    }
}

// Tags are returned as stored without conversion; a label answers its kept caption, not its window
// text.
std::string Win32Runtime::readText(WindowId window, std::string_view name, int index)
{
    TopWindow* top = slot(window).open;
    if (!top)
        return {};
    if (name.empty()) {
        if (index == prop::kTag)
            return top->tag;
        if (index != prop::kTitle)
            return {};
        return gbkFromWide(windowText(top->hwnd()));
    }
    Control* c = control(window, name);
    if (!c)
        return {};
    if (index == prop::kTag)
        return c->tag;
    const auto text = [c] { return gbkFromWide(windowText(c->hwnd)); };
    switch (c->spec.kind) {
    case ControlKind::EditBox:
    case ControlKind::MultiLineEdit:
    case ControlKind::CheckBox: return index == prop::kContent ? text() : std::string();
    case ControlKind::Label:
        return index == prop::kCaption ? gbkFromWide(c->caption) : std::string();
    case ControlKind::ComboBox: return index == prop::kComboText ? text() : std::string();
    default: return {};
    }
}

// The flag is set before the z-order change so the loop below, and later reads, see the new value.
void Win32Runtime::setAlwaysOnTop(TopWindow* top, bool on)
{
    top->alwaysOnTop = on;
    const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    ::SetWindowPos(top->hwnd(), on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, flags);
    if (on)
        return;
    // Taking one window out of the topmost band puts every other one that asks for it back.
    for (Slot& other : m_slots)
        if (other.open && other.open != top && other.open->alwaysOnTop)
            ::SetWindowPos(other.open->hwnd(), HWND_TOPMOST, 0, 0, 0, 0, flags);
}

// Left and Top move the window keeping its size, Width and Height keep its corner; for example
// Left 40000 on (100, 50, 900, 650) gives left 32627 and right 33427.
void Win32Runtime::writeWindowNumber(Slot& s, int index, int value)
{
    TopWindow* top = s.open;
    RECT r = top ? windowRect(top->hwnd()) : s.storedGeometry;
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    switch (index) {
    case prop::kLeft:
        r.left = clampPosition(value);
        r.right = r.left + width;
        break;
    case prop::kTop:
        r.top = clampPosition(value);
        r.bottom = r.top + height;
        break;
    case prop::kWidth: r.right = r.left + clampSize(value); break;
    case prop::kHeight: r.bottom = r.top + clampSize(value); break;
    case prop::kVisible:
        if (top)
            ::ShowWindow(top->hwnd(), value ? SW_SHOW : SW_HIDE);
        return;
    case prop::kDisabled:
        if (top)
            ::EnableWindow(top->hwnd(), value == 0);
        return;
    case prop::kWindowState:
        if (!top || !::IsWindowVisible(top->hwnd()))
            return;
        if (value == 2) {
            ::ShowWindow(top->hwnd(), SW_MINIMIZE);
        } else if (value == 3) {
            ::ShowWindow(top->hwnd(), SW_MAXIMIZE);
        } else {
            ::ShowWindow(top->hwnd(), SW_RESTORE);
            // Value 1 restores and then centres the window on the primary screen at its current
            // size.
            if (value == 1) {
                const RECT now = windowRect(top->hwnd());
                const POINT at = centredPosition(now.right - now.left, now.bottom - now.top);
                ::SetWindowPos(top->hwnd(), nullptr, at.x, at.y, 0, 0,
                               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
        }
        return;
    case prop::kAlwaysOnTop:
        // On a closed window the wish is only stored in the slot, and loadWindow applies it at the
        // next load.
        if (top)
            setAlwaysOnTop(top, value != 0);
        else
            s.alwaysOnTop = value != 0;
        return;
    default: return;
    }
    // A closed window only keeps the new rectangle for reads.
    if (!top) {
        s.storedGeometry = r;
        return;
    }
    // Moved and Resized run now, before the write returns.
    ::SetWindowPos(top->hwnd(), nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

// Only the four geometry indices fall through to the SetWindowPos at the end; every other index
// returns inside the switch.
void Win32Runtime::writeNumber(WindowId window, std::string_view name, int index, int value)
{
    if (name.empty()) {
        writeWindowNumber(slot(window), index, value);
        return;
    }
    Control* c = control(window, name);
    if (!c || !c->hwnd)
        return;
    const RECT r = placeInContainer(c->hwnd);
    int left = r.left, top = r.top, width = r.right - r.left, height = r.bottom - r.top;
    switch (index) {
    case prop::kLeft: left = clampPosition(value); break;
    case prop::kTop: top = clampPosition(value); break;
    case prop::kWidth: width = clampSize(value); break;
    case prop::kHeight: height = clampSize(value); break;
    // SW_SHOWNA shows the control without activating it.
    case prop::kVisible: ::ShowWindow(c->hwnd, value ? SW_SHOWNA : SW_HIDE); return;
    case prop::kDisabled: ::EnableWindow(c->hwnd, value == 0); return;
    default:
        switch (c->spec.kind) {
        case ControlKind::EditBox:
            if (index == prop::kSelectionStart)
                setEditSelectionStart(*c, value);
            else if (index == prop::kSelectionLength)
                setEditSelectionLength(*c, value);
            return;
        case ControlKind::MultiLineEdit:
            // Multi-line edit boxes take a selection start but no selection length.
            if (index == prop::kSelectionStart)
                setEditSelectionStart(*c, value);
            return;
        case ControlKind::CheckBox:
            if (index == prop::kChecked)
                ::SendMessageW(c->hwnd, BM_SETCHECK, value ? BST_CHECKED : BST_UNCHECKED, 0);
            return;
        case ControlKind::ListView:
            // Rows below -1 are raised to -1, so -5 becomes -1.
            if (index == prop::kCurrentRow)
                selectRow(*c, std::max(value, -1));
            return;
        default: return;
        }
    }
    ::SetWindowPos(c->hwnd, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Writes to a closed window are dropped, tags included.
void Win32Runtime::writeText(WindowId window, std::string_view name, int index,
                             std::string_view text)
{
    TopWindow* top = slot(window).open;
    if (!top)
        return;
    if (name.empty()) {
        if (index == prop::kTag)
            top->tag = std::string(text);
        else if (index == prop::kTitle)
            ::SetWindowTextW(top->hwnd(), wideFromGbk(text).c_str());
        return;
    }
    Control* c = control(window, name);
    if (!c)
        return;
    if (index == prop::kTag) {
        c->tag = std::string(text);
        return;
    }
    switch (c->spec.kind) {
    case ControlKind::EditBox:
        if (index == prop::kContent)
            writeEditContent(*c, wideFromGbk(text));
        break;
    case ControlKind::MultiLineEdit:
        // Multi-line content is set directly and raises ContentChanged here, while single-line
        // boxes go through writeEditContent.
        if (index == prop::kContent) {
            ::SetWindowTextW(c->hwnd, wideFromGbk(text).c_str());
            c->top->raiseEvent(c->spec.name, Event::ContentChanged);
        }
        break;
    case ControlKind::Label:
        if (index == prop::kCaption)
            setLabelCaption(*c, wideFromGbk(text));
        break;
    case ControlKind::CheckBox:
        if (index == prop::kCaption)
            ::SetWindowTextW(c->hwnd, wideFromGbk(text).c_str());
        break;
    default: break;
    }
}

// Only edit boxes of either kind take appended text; other kinds are ignored.
void Win32Runtime::appendText(WindowId window, std::string_view name, std::string_view text)
{
    Control* c = control(window, name);
    if (c && (c->spec.kind == ControlKind::MultiLineEdit || c->spec.kind == ControlKind::EditBox))
        appendEditText(*c, wideFromGbk(text));
}

// The temporary wide string lives until the end of the full expression, so its pointer stays valid
// for the send.
void Win32Runtime::addItem(WindowId window, std::string_view name, std::string_view text)
{
    Control* c = control(window, name);
    if (c && c->spec.kind == ControlKind::ComboBox)
        ::SendMessageW(c->hwnd, CB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(wideFromGbk(text).c_str()));
}

namespace {
// Returns nullptr unless the named control exists and is a report list view.
Control* listView(Win32Runtime& runtime, WindowId window, std::string_view name)
{
    Control* c = runtime.control(window, name);
    return c && c->spec.kind == ControlKind::ListView ? c : nullptr;
}
}  // namespace

// Returns the new row's index, so a list holding three rows returns 3, or -1 when there is no such
// list.
int Win32Runtime::insertItem(WindowId window, std::string_view name)
{
    Control* list = listView(*this, window, name);
    if (!list)
        return -1;
    list->rows.emplace_back();
    setRowCount(*list);
    return static_cast<int>(list->rows.size()) - 1;
}

// Cells are kept in GBK in the control's rows and only that row is redrawn; rows or columns
// outside 0 to 3 are ignored.
void Win32Runtime::setItemText(WindowId window, std::string_view name, int row, int column,
                               std::string_view text)
{
    Control* list = listView(*this, window, name);
    if (!list || row < 0 || row >= static_cast<int>(list->rows.size()) || column < 0 || column >= 4)
        return;
    list->rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = text;
    ::SendMessageW(list->hwnd, LVM_REDRAWITEMS, row, row);
}

std::string Win32Runtime::getItemText(WindowId window, std::string_view name, int row, int column)
{
    Control* list = listView(*this, window, name);
    if (!list || row < 0 || row >= static_cast<int>(list->rows.size()) || column < 0 || column >= 4)
        return {};
    return list->rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

int Win32Runtime::getItemCount(WindowId window, std::string_view name)
{
    Control* list = listView(*this, window, name);
    return list ? static_cast<int>(list->rows.size()) : 0;
}

void Win32Runtime::deleteAllItems(WindowId window, std::string_view name)
{
    Control* list = listView(*this, window, name);
    if (!list)
        return;
    // The kept rows go first so the control, when redrawn with the new count, asks for none of the
    // old cells.
    list->rows.clear();
    ::SendMessageW(list->hwnd, LVM_DELETEALLITEMS, 0, 0);  // selection and focus go too
    setRowCount(*list);
}

// The given rows are moved in after the existing ones, then the count is passed to the control.
void Win32Runtime::appendRows(WindowId window, std::string_view name, std::vector<TableRow> rows)
{
    Control* list = listView(*this, window, name);
    if (!list)
        return;
    list->rows.insert(list->rows.end(), std::make_move_iterator(rows.begin()),
                      std::make_move_iterator(rows.end()));
    setRowCount(*list);
}

void Win32Runtime::setClipboardText(std::string_view text)
{
    // The main window owns the clipboard when open; otherwise no owner is given.
    HWND owner = slot(WindowId::Main).open ? slot(WindowId::Main).open->hwnd() : nullptr;
    if (!::OpenClipboard(owner))
        return;  // another program holds it: nothing is copied, and nothing is said
    ::EmptyClipboard();
    // The ANSI text as the logic holds it (code page 936), the same as Unicode text for
    // programs that read that, and the locale that says how to read the ANSI text.
    const std::string ansi(text);
    // The sizes include the terminating zero of each string.
    putOnClipboard(CF_TEXT, ansi.c_str(), ansi.size() + 1);
    const std::wstring wide = wideFromGbk(text);
    putOnClipboard(CF_UNICODETEXT, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
    const LCID locale =
        MAKELCID(MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED), SORT_DEFAULT);
    putOnClipboard(CF_LOCALE, &locale, sizeof(locale));
    ::CloseClipboard();
}

// The exit routine runs before m_ending is set; setting it keeps windowDestroyed from posting a
// second quit as windows close.
void Win32Runtime::endProgram()
{
    if (m_exitRoutine)
        m_exitRoutine();
    m_ending = true;
    ::PostQuitMessage(0);
}

// GetMessageW returns 0 for WM_QUIT and -1 on failure, and either ends the loop.
void Win32Runtime::runMessageLoop()
{
    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

}  // namespace rt::win32
