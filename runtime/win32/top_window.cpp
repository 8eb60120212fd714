/*
 * Builds and drives the Win32 side of a top-level window. It registers the window classes, creates
 * each control a layout spec describes, paints the owner-drawn ones (frames, lines, labels,
 * picture buttons) and turns window messages into the program's events through
 * TopWindow::raiseEvent. A process-wide map from HWND to Control lets any window procedure or
 * notification find the Control behind a handle; a Control with a window enters it in addControl
 * and leaves it in its destructor. Edits, combo boxes and list views are subclassed for their
 * keyboard, focus and sizing rules, and their notifications reach the top window or a frame, where
 * handleChildMessage treats them alike. registerClasses must run before any TopWindow exists,
 * since it sets the instance every CreateWindowExW here uses.
 */
#include "runtime/win32/top_window.h"

#include "runtime/win32/text.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <unordered_map>

namespace rt::win32 {
namespace {

// Private messages posted to the top window. kDestroyLater lets destroyLater end the window from
// the message loop rather than from inside the current call; kItemSelected turns a finished combo
// pick into one ItemSelected.
constexpr UINT kDestroyLater = WM_APP + 1;
constexpr UINT kItemSelected = WM_APP + 2;  // wParam: the combo box

// The names registerClasses registers and CreateWindowExW uses for the top window and the
// owner-drawn children.
constexpr wchar_t kWindowClass[] = L"KalvonWindow";
constexpr wchar_t kFrameClass[] = L"KalvonFrame";
constexpr wchar_t kLabelClass[] = L"KalvonLabel";
constexpr wchar_t kButtonClass[] = L"KalvonPictureButton";

// A function-local static, so the map exists before its first use. The pointers do not own
// anything: each Control is owned by its TopWindow's m_controls.
std::unordered_map<HWND, Control*>& controlsByHandle()
{
    static std::unordered_map<HWND, Control*> controls;
    return controls;
}

// Every control event goes out under the control's layout name.
void raise(Control& control, Event event) { control.top->raiseEvent(control.spec.name, event); }

// Only these input modes get their text rewritten when the edit loses focus in editProc.
bool isNumeric(InputMode mode)
{
    return mode == InputMode::Double || mode == InputMode::Single
           || mode == InputMode::ShortInteger;
}

// What lies under a control without a background of its own: its parent paints itself
// into the control's device context, shifted to the control's place.
void paintParentBackground(HWND child, HDC dc)
{
    // MapWindowPoints gives the child's origin in the parent's client coordinates. For a child at
    // (30, 40), the viewport is shifted by (-30, -40), so what the parent paints at (30, 40) lands
    // at the child's (0, 0). The old origin is put back afterwards.
    HWND parent = ::GetParent(child);
    POINT at{0, 0};
    ::MapWindowPoints(child, parent, &at, 1);
    POINT old;
    ::OffsetViewportOrgEx(dc, -at.x, -at.y, &old);
    ::SendMessageW(parent, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    ::SetViewportOrgEx(dc, old.x, old.y, nullptr);
}

// Turns the layout's alignment into a DrawText flag; a value outside the three cases falls back to
// left.
UINT drawTextAlign(TextAlign align)
{
    switch (align) {
    case TextAlign::Left: return DT_LEFT;
    case TextAlign::Centre: return DT_CENTER;
    case TextAlign::Right: return DT_RIGHT;
    }
    return DT_LEFT;
}

void paintFrame(Control& control, HDC dc)
{
    RECT area;
    ::GetClientRect(control.hwnd, &area);
    ::FillRect(dc, &area, control.backBrush);
    if (control.spec.kind == ControlKind::Frame) {
        HBRUSH fill = ::CreateSolidBrush(control.spec.fill);
        ::FillRect(dc, &area, fill);
        ::DeleteObject(fill);
        HBRUSH line = ::CreateSolidBrush(control.spec.line);
        ::FrameRect(dc, &area, line);
        ::DeleteObject(line);
    } else {
        RECT top{0, 0, area.right, 1};
        HBRUSH line = ::CreateSolidBrush(control.spec.line);
        ::FillRect(dc, &top, line);
        ::DeleteObject(line);
    }
}

void paintLabel(Control& control, HDC dc)
{
    RECT area;
    ::GetClientRect(control.hwnd, &area);
    // A label has no brush of its own: it copies what its parent paints beneath it, then draws its
    // text transparently over that.
    paintParentBackground(control.hwnd, dc);
    HGDIOBJ oldFont = ::SelectObject(dc, control.spec.font);
    ::SetBkMode(dc, TRANSPARENT);
    const UINT format =
        DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | drawTextAlign(control.spec.align);
    // An engraved caption gets a white copy one pixel right and one pixel down, under the coloured
    // text.
    if (control.spec.engraved) {
        RECT shifted = area;
        ::OffsetRect(&shifted, 1, 1);
        ::SetTextColor(dc, RGB(255, 255, 255));
        ::DrawTextW(dc, control.caption.c_str(), -1, &shifted, format);
    }
    ::SetTextColor(dc, control.spec.text);
    ::DrawTextW(dc, control.caption.c_str(), -1, &area, format);
    ::SelectObject(dc, oldFont);
}

void paintPictureButton(Control& control, HDC dc)
{
    RECT area;
    ::GetClientRect(control.hwnd, &area);
    paintParentBackground(control.hwnd, dc);
    // Picks face 2 when the button is pressed with the pointer over it, 1 when the pointer is only
    // over it, and 0 otherwise. A press dragged off the button therefore shows the normal face.
    const std::size_t which = control.pressed && control.hot ? 2 : control.hot ? 1 : 0;
    // Face bitmaps are built on first use and kept in control.faces until ~Control deletes them.
    if (!control.faces[which])
        control.faces[which] = bitmapOf(control.spec.faces[which]);
    const Pixels& face = control.spec.faces[which];
    HDC source = ::CreateCompatibleDC(dc);
    HGDIOBJ old = ::SelectObject(source, control.faces[which]);
    // AC_SRC_ALPHA needs premultiplied pixels, which bitmapOf produces. The face is stretched from
    // its own size to the whole client area.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ::AlphaBlend(dc, 0, 0, area.right, area.bottom, source, 0, 0, face.width, face.height, blend);
    ::SelectObject(source, old);
    ::DeleteDC(source);
}

// Paints a control of ours with one of the painters above.
LRESULT paintWith(HWND hwnd, void (*painter)(Control&, HDC))
{
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(hwnd, &paint);
    // A handle missing from the map still gets BeginPaint and EndPaint, which validates its update
    // region.
    if (Control* control = controlOf(hwnd))
        painter(*control, dc);
    ::EndPaint(hwnd, &paint);
    return 0;
}

// The child notifications that reach a window or a frame: edits, the combo box, the list
// view, the check box, and the colours of the system controls.
bool handleChildMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case WM_COMMAND: {
        // A WM_COMMAND whose lParam is no control of ours is left to the caller's default
        // handling.
        Control* control = controlOf(reinterpret_cast<HWND>(lParam));
        if (!control)
            return false;
        const UINT code = HIWORD(wParam);
        if (control->spec.kind == ControlKind::EditBox && code == EN_CHANGE) {
            // writeEditContent sets programWrite around its SetWindowTextW, so its EN_CHANGE
            // raises nothing here; writeEditContent raises ContentChanged itself.
            if (!control->programWrite)
                raise(*control, Event::ContentChanged);  // a user edit
        } else if (control->spec.kind == ControlKind::ComboBox
                   && (code == CBN_SELENDOK
                       || (code == CBN_SELCHANGE
                           && !::SendMessageW(control->hwnd, CB_GETDROPPEDSTATE, 0, 0)))) {
            // Raised through the message queue, once the pick is complete.
            if (!control->selectionPosted) {
                // CBN_SELENDOK ends a pick made in the dropped list, and CBN_SELCHANGE while the
                // list is closed comes from the keys. Both can arrive for one pick, but the flag
                // allows a single posted message until kItemSelected clears it.
                control->selectionPosted = true;
                ::PostMessageW(control->top->hwnd(), kItemSelected,
                               reinterpret_cast<WPARAM>(control->hwnd), 0);
            }
        } else if (control->spec.kind == ControlKind::CheckBox && code == BN_CLICKED) {
            raise(*control, Event::Clicked);
        }
        // Every WM_COMMAND from a known control counts as handled, including codes it ignores.
        result = 0;
        return true;
    }
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        // Tools added by addTip carry TTF_IDISHWND, so idFrom is the field's own handle and
        // controlOf finds its Control.
        if (header->code == TTN_GETDISPINFOW) {
            // A result's tool tip: the whole text of its field.
            auto* tip = reinterpret_cast<NMTTDISPINFOW*>(lParam);
            Control* field = (tip->uFlags & TTF_IDISHWND)
                                 ? controlOf(reinterpret_cast<HWND>(tip->hdr.idFrom))
                                 : nullptr;
            if (!field)
                return false;
            // The text is kept in the Control so the pointer handed to the tool tip stays valid
            // after this returns.
            field->tipText = windowText(field->hwnd);
            tip->lpszText = field->tipText.data();
            result = 0;
            return true;
        }
        Control* control = controlOf(header->hwndFrom);
        if (!control || control->spec.kind != ControlKind::ListView)
            return false;
        if (header->code == LVN_GETDISPINFOW) {
            auto* info = reinterpret_cast<NMLVDISPINFOW*>(lParam);
            // The list view is owner-data: it holds no text and asks here for each cell as it
            // draws, so control.rows is the only copy.
            const int row = info->item.iItem;
            const int column = info->item.iSubItem;
            if ((info->item.mask & LVIF_TEXT) && info->item.pszText && info->item.cchTextMax > 0) {
                // The buffer is emptied first, so a row or column outside control.rows shows a
                // blank cell.
                info->item.pszText[0] = L'\0';
                // Row 2, column 1, for example, shows rows[2][1], converted from GBK to wide text
                // and cut to cchTextMax.
                if (row >= 0 && row < static_cast<int>(control->rows.size()) && column >= 0
                    && column < 4) {
                    const std::wstring text = wideFromGbk(control->rows[row][column]);
                    ::lstrcpynW(info->item.pszText, text.c_str(), info->item.cchTextMax);
                }
            }
            // Every row uses image 0 of the blank image list that addControl installs only to set
            // the row height.
            if (info->item.mask & LVIF_IMAGE)
                info->item.iImage = 0;
        }
        // Other list view notifications are swallowed, with a result of 0.
        result = 0;
        return true;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: {
        Control* control = controlOf(reinterpret_cast<HWND>(lParam));
        // A control without a back brush is left to default handling and the system colours.
        // Read-only edits ask through WM_CTLCOLORSTATIC, which is why both messages are handled.
        if (!control || !control->backBrush)
            return false;
        HDC dc = reinterpret_cast<HDC>(wParam);
        ::SetTextColor(dc, control->spec.text);
        ::SetBkColor(dc, control->spec.back);
        // The brush belongs to the Control and is deleted only in ~Control, so it outlives every
        // paint that uses it.
        result = reinterpret_cast<LRESULT>(control->backBrush);
        return true;
    }
    default: return false;
    }
}

// Frames can be parents of other controls (see the container handling in addControl), so their
// children's notifications arrive here and get the same treatment as at the top window.
LRESULT CALLBACK frameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (handleChildMessage(message, wParam, lParam, result))
        return result;
    Control* control = controlOf(hwnd);
    switch (message) {
    // Painting covers the whole client area, so erasing is skipped.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: return paintWith(hwnd, paintFrame);
    // A label or picture button inside this frame sends this through paintParentBackground to get
    // the frame's look beneath it.
    case WM_PRINTCLIENT:
        if (control)
            paintFrame(*control, reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_LBUTTONDOWN:
        // A press on any panel drags the window.
        if (control)
            control->top->startDrag();
        return 0;
    default: break;
    }
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK labelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Control* control = controlOf(hwnd);
    switch (message) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: return paintWith(hwnd, paintLabel);
    // The label class has CS_DBLCLKS, so a second quick press arrives as WM_LBUTTONDBLCLK and
    // raises DoubleClicked instead of a second LeftButtonPressed.
    case WM_LBUTTONDOWN:
        if (control)
            raise(*control, Event::LeftButtonPressed);
        return 0;
    case WM_LBUTTONDBLCLK:
        if (control)
            raise(*control, Event::DoubleClicked);
        return 0;
    default: break;
    }
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

// A button drawn only from pictures. It never takes the focus: a click on a copy button
// must not make the field being typed in lose it.
LRESULT CALLBACK buttonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Control* control = controlOf(hwnd);
    if (!control)
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    // Tests a client-coordinate pointer position from lParam against the client area; the result
    // decides whether the button is hot and whether a release is a click.
    const auto inside = [hwnd](LPARAM at) {
        RECT area;
        ::GetClientRect(hwnd, &area);
        const POINT point{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
        return ::PtInRect(&area, point) != 0;
    };
    switch (message) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: return paintWith(hwnd, paintPictureButton);
    // A press leaves the active window as it is.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_MOUSEMOVE: {
        const bool over = inside(lParam);
        if (over != control->hot) {
            control->hot = over;
            ::InvalidateRect(hwnd, nullptr, FALSE);
        }
        // WM_MOUSELEAVE is requested only while the button is not captured; during capture, moves
        // keep arriving even outside the button.
        if (over && ::GetCapture() != hwnd) {
            TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, hwnd, 0};
            ::TrackMouseEvent(&track);
        }
        return 0;
    }
    case WM_MOUSELEAVE:
        // While the button holds the capture, WM_MOUSEMOVE keeps hot up to date, so a leave notice
        // changes nothing.
        if (::GetCapture() != hwnd) {
            control->hot = false;
            ::InvalidateRect(hwnd, nullptr, FALSE);
        }
        return 0;
    // Capture sends the release here even when it happens outside the button.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        ::SetCapture(hwnd);
        control->pressed = true;
        control->hot = true;
        ::InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_LBUTTONUP: {
        // A click needs a press that started on this button and a release inside it. Pressing,
        // dragging off and releasing outside raises nothing.
        const bool click = control->pressed && inside(lParam);
        control->pressed = false;
        control->hot = inside(lParam);
        if (::GetCapture() == hwnd)
            ::ReleaseCapture();
        ::InvalidateRect(hwnd, nullptr, FALSE);
        // Clicked is raised only after the state is reset, the capture released and a repaint
        // queued.
        if (click)
            raise(*control, Event::Clicked);
        return 0;
    }
    // Losing the capture to another window cancels the press without a click. The ReleaseCapture
    // above also brings this message, but by then pressed is already false.
    case WM_CAPTURECHANGED:
        control->pressed = false;
        ::InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    default: break;
    }
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK editProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                          DWORD_PTR data)
{
    // data is the Control that addControl passes to SetWindowSubclass. It lives in its TopWindow's
    // m_controls, and the unique_ptr keeps its address fixed.
    Control& control = *reinterpret_cast<Control*>(data);
    switch (message) {
    case WM_KEYDOWN:
        if (wParam == 'A' && ::GetKeyState(VK_CONTROL) < 0) {  // Ctrl+A selects everything
            ::SendMessageW(hwnd, EM_SETSEL, 0, -1);
            return 0;
        }
        break;
    case WM_CHAR:
        // Ctrl+A produces character 1 after the WM_KEYDOWN above has already selected everything,
        // so nothing is typed for it.
        if (wParam == 1)  // the character of Ctrl+A
            return 0;
        // Control characters (backspace, the clipboard keys) always pass.
        if (wParam >= 32
            && !acceptsTypedCharacter(control.spec.mode, static_cast<char32_t>(wParam)))
            return 0;
        break;
    case WM_SETFOCUS: {
        // Default handling runs first, so the edit has the focus by the time the GotFocus handlers
        // run.
        const LRESULT result = ::DefSubclassProc(hwnd, message, wParam, lParam);
        raise(control, Event::GotFocus);
        return result;
    }
    case WM_KILLFOCUS: {
        // The selection is read before default handling of the focus loss.
        DWORD start = 0;
        DWORD end = 0;
        ::SendMessageW(hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                       reinterpret_cast<LPARAM>(&end));
        const LRESULT result = ::DefSubclassProc(hwnd, message, wParam, lParam);
        // Numeric text is converted to GBK, rewritten, and converted back. When it differs,
        // writeEditContent raises ContentChanged before LostFocus, and the caret returns to the
        // old selection start, limited to the new length: start 7 with a rewritten "12" puts the
        // caret at 2.
        if (isNumeric(control.spec.mode)) {
            const std::wstring text = windowText(hwnd);
            const std::wstring rewritten =
                wideFromGbk(rewriteOnFocusLoss(control.spec.mode, gbkFromWide(text)));
            if (rewritten != text) {
                writeEditContent(control, rewritten);
                const auto caret = std::min<DWORD>(start, static_cast<DWORD>(rewritten.size()));
                ::SendMessageW(hwnd, EM_SETSEL, caret, caret);
            }
        }
        raise(control, Event::LostFocus);
        return result;
    }
    // WM_NCDESTROY is the window's last message, so the subclass is removed here.
    case WM_NCDESTROY: ::RemoveWindowSubclass(hwnd, editProc, 1); break;
    default: break;
    }
    return ::DefSubclassProc(hwnd, message, wParam, lParam);
}

// The wheel over the closed kind selector changes nothing: choosing a kind is a click on an
// item or the keys.
LRESULT CALLBACK comboProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                           DWORD_PTR)
{
    // While the list is dropped, the wheel passes on and scrolls it.
    if (message == WM_MOUSEWHEEL && !::SendMessageW(hwnd, CB_GETDROPPEDSTATE, 0, 0))
        return 0;
    if (message == WM_NCDESTROY)
        ::RemoveWindowSubclass(hwnd, comboProc, 1);
    return ::DefSubclassProc(hwnd, message, wParam, lParam);
}

// The dropped list reaches exactly as far below the box's top as the layout says, whether
// or not that is a whole number of rows: the list box is held to that height whenever it
// is placed.
LRESULT CALLBACK dropListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                              DWORD_PTR data)
{
    // data is the combo box's Control, passed when addControl subclasses the list.
    const Control& combo = *reinterpret_cast<const Control*>(data);
    if (message == WM_WINDOWPOSCHANGING) {
        auto* place = reinterpret_cast<WINDOWPOS*>(lParam);
        RECT box;
        ::GetWindowRect(combo.hwnd, &box);  // the closed box
        // With a dropExtent of 200 and a closed box 22 pixels high, the list gets 178 pixels, so
        // its bottom sits 200 below the box's top. It is never less than 1 pixel, and a move
        // without a size change is left alone.
        if (!(place->flags & SWP_NOSIZE))
            place->cy = std::max(1, combo.spec.dropExtent - static_cast<int>(box.bottom - box.top));
    } else if (message == WM_NCDESTROY) {
        ::RemoveWindowSubclass(hwnd, dropListProc, 1);
    }
    return ::DefSubclassProc(hwnd, message, wParam, lParam);
}

// Current row changed only when the user's click or key makes another row the focused one.
LRESULT CALLBACK listProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                          DWORD_PTR data)
{
    Control& control = *reinterpret_cast<Control*>(data);
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_KEYDOWN: {
        const int before = focusedRow(control);
        const LRESULT result = ::DefSubclassProc(hwnd, message, wParam, lParam);
        const int after = focusedRow(control);
        if (after >= 0 && after != before)
            raise(control, Event::CurrentRowChanged);
        return result;
    }
    case WM_NCDESTROY: ::RemoveWindowSubclass(hwnd, listProc, 1); break;
    default: break;
    }
    return ::DefSubclassProc(hwnd, message, wParam, lParam);
}

// Set by registerClasses and used by every CreateWindowExW in this file.
HINSTANCE g_instance = nullptr;

}  // namespace

// One extra character leaves room for the terminator. The string is then cut to the count
// GetWindowTextW actually copied, so text that shrank between the two calls comes back shorter.
std::wstring windowText(HWND hwnd)
{
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        ::GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

// Taking the handle out of the map stops controlOf from returning a destroyed Control. Only the
// brush and face bitmaps are deleted; the font comes from spec.
Control::~Control()
{
    if (hwnd)
        controlsByHandle().erase(hwnd);
    if (backBrush)
        ::DeleteObject(backBrush);
    for (HBITMAP face : faces)
        if (face)
            ::DeleteObject(face);
}

// Null for any handle addControl did not create, such as the tool tip window or a combo box's
// dropped list.
Control* controlOf(HWND hwnd)
{
    const auto found = controlsByHandle().find(hwnd);
    return found == controlsByHandle().end() ? nullptr : found->second;
}

void registerClasses(HINSTANCE instance)
{
    g_instance = instance;
    // The list view class is needed for WC_LISTVIEWW.
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);
    const auto add = [instance](const wchar_t* name, WNDPROC proc, UINT style) {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.style = style;
        windowClass.lpfnWndProc = proc;
        windowClass.hInstance = instance;
        windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = name;
        ::RegisterClassExW(&windowClass);
    };
    // Only the window and label classes get CS_DBLCLKS; a quick second press on a frame or a
    // picture button arrives as another WM_LBUTTONDOWN.
    add(kWindowClass, TopWindow::windowProc, CS_DBLCLKS);
    add(kFrameClass, frameProc, 0);
    add(kLabelClass, labelProc, CS_DBLCLKS);
    add(kButtonClass, buttonProc, 0);
}

// Fonts are cached per size and weight and never deleted, so each control with the same size
// shares one handle. Size 0 means the stock GUI font; any other size is a character height in
// pixels, passed negated to CreateFontW.
HFONT songFont(int pixels, bool bold)
{
    static std::map<std::pair<int, bool>, HFONT> fonts;
    HFONT& font = fonts[{pixels, bold}];
    if (!font) {
        if (pixels == 0) {
            font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
        } else {
            // Crisp black text: no smoothing, as the face's bitmaps are drawn at these sizes.
            font = ::CreateFontW(-pixels, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                                 GB2312_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                 NONANTIALIASED_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"宋体");
        }
    }
    return font;
}

HBITMAP bitmapOf(const Pixels& pixels)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = pixels.width;
    // A negative height makes a top-down bitmap, so row 0 of the argb data is the top row.
    info.bmiHeader.biHeight = -pixels.height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // With no pixel data, the bitmap is returned without being filled.
    if (!bitmap || !pixels.argb)
        return bitmap;
    auto* out = static_cast<unsigned int*>(bits);
    for (int i = 0; i < pixels.width * pixels.height; ++i) {
        const unsigned int p = pixels.argb[i];
        const unsigned int a = p >> 24;
        // Premultiplies each channel by alpha, rounding to nearest: with alpha 128 and a channel
        // of 255, (255 × 128 + 127) / 255 gives 128.
        const auto scale = [a](unsigned int c) { return (c * a + 127) / 255; };
        out[i] = (a << 24) | (scale((p >> 16) & 0xFF) << 16) | (scale((p >> 8) & 0xFF) << 8)
                 | scale(p & 0xFF);
    }
    return bitmap;
}

HICON iconOf(const Pixels& pixels)
{
    // CreateIconIndirect keeps its own copies of the colour and mask bitmaps, so both are deleted
    // here. The transparency comes from the colour bitmap's alpha.
    HBITMAP colour = bitmapOf(pixels);
    HBITMAP mask = ::CreateBitmap(pixels.width, pixels.height, 1, 1, nullptr);
    ICONINFO info{TRUE, 0, 0, mask, colour};
    HICON icon = ::CreateIconIndirect(&info);
    ::DeleteObject(colour);
    ::DeleteObject(mask);
    return icon;
}

void writeEditContent(Control& control, const std::wstring& text)
{
    // programWrite marks the EN_CHANGE sent during SetWindowTextW as no user edit; ContentChanged
    // is raised once, explicitly, afterwards.
    control.programWrite = true;
    // The caret goes to the start, so a result wider than its field shows its sign and
    // leading digits.
    ::SetWindowTextW(control.hwnd, text.c_str());
    control.programWrite = false;
    raise(control, Event::ContentChanged);
}

void setEditSelectionStart(Control& control, int start)
{
    DWORD from = 0;
    DWORD to = 0;
    ::SendMessageW(control.hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&from),
                   reinterpret_cast<LPARAM>(&to));
    // A negative start puts the caret at the end with nothing selected. Otherwise the current
    // selection length is kept: a selection of 3 to 5, moved to start 10, becomes 10 to 12.
    if (start < 0) {
        const int length = ::GetWindowTextLengthW(control.hwnd);
        ::SendMessageW(control.hwnd, EM_SETSEL, length, length);
    } else {
        ::SendMessageW(control.hwnd, EM_SETSEL, start, start + static_cast<int>(to - from));
    }
    ::SendMessageW(control.hwnd, EM_SCROLLCARET, 0, 0);
}

void setEditSelectionLength(Control& control, int length)
{
    // A negative length selects everything. Otherwise the selection runs from the current start:
    // start 4 and length 3 select 4 to 7.
    if (length < 0) {
        ::SendMessageW(control.hwnd, EM_SETSEL, 0, -1);
        return;
    }
    DWORD from = 0;
    ::SendMessageW(control.hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&from), 0);
    ::SendMessageW(control.hwnd, EM_SETSEL, from, from + length);
}

void appendEditText(Control& control, const std::wstring& text)
{
    // The caret moves to the end and the empty selection there is replaced by the text, so any
    // earlier selection is lost.
    const int length = ::GetWindowTextLengthW(control.hwnd);
    ::SendMessageW(control.hwnd, EM_SETSEL, length, length);
    ::SendMessageW(control.hwnd, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
    ::SendMessageW(control.hwnd, EM_SCROLLCARET, 0, 0);
}

// Searching from -1 starts at the first row; the result is -1 when no row has the focus.
int focusedRow(const Control& control)
{
    return static_cast<int>(
        ::SendMessageW(control.hwnd, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
}

int firstSelectedRow(const Control& control)
{
    return static_cast<int>(
        ::SendMessageW(control.hwnd, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

// An out-of-range row sends index -1, which sets the state on every row; with state 0, that clears
// all selection.
void selectRow(Control& control, int row)
{
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED;
    const bool valid = row >= 0 && row < static_cast<int>(control.rows.size());
    item.state = valid ? LVIS_SELECTED : 0;
    ::SendMessageW(control.hwnd, LVM_SETITEMSTATE, valid ? row : -1,
                   reinterpret_cast<LPARAM>(&item));
}

// An owner-data list knows only its row count. The flags keep its scroll position, and the
// invalidation makes it fetch every visible cell again through LVN_GETDISPINFOW.
void setRowCount(Control& control)
{
    ::SendMessageW(control.hwnd, LVM_SETITEMCOUNT, control.rows.size(),
                   LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
    ::InvalidateRect(control.hwnd, nullptr, FALSE);
}

void setLabelCaption(Control& control, const std::wstring& caption)
{
    // Labels draw control.caption in paintLabel; no window text is set.
    control.caption = caption;
    // Without a background of its own the label repaints what lies under it first.
    ::InvalidateRect(control.hwnd, nullptr, FALSE);
}

TopWindow::TopWindow(const WindowSpec& spec, EventSink sink) : m_spec(spec), m_sink(std::move(sink))
{
    // WS_EX_APPWINDOW gives the window a taskbar button; WS_EX_TOOLWINDOW keeps it off. The title
    // is empty. `this` is the creation parameter, and windowProc stores it at WM_NCCREATE, so
    // m_hwnd is set during CreateWindowExW itself.
    const DWORD exStyle = spec.taskBar ? WS_EX_APPWINDOW : WS_EX_TOOLWINDOW;
    m_hwnd = ::CreateWindowExW(exStyle, kWindowClass, L"", WS_POPUP | WS_CLIPCHILDREN, 0, 0,
                               spec.width, spec.height, nullptr, nullptr, g_instance, this);
    // The background is converted once. A null bitmap makes paint fill with the button-face
    // colour.
    m_background = bitmapOf(spec.background);
    if (spec.icon) {
        ::SendMessageW(m_hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(spec.icon));
        ::SendMessageW(m_hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(spec.icon));
    }
}

TopWindow::~TopWindow()
{
    // Runs when windowProc deletes the window at WM_NCDESTROY; the icon handle is not released
    // here.
    if (m_background)
        ::DeleteObject(m_background);
}

LRESULT CALLBACK TopWindow::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // WM_NCCREATE is the first message that carries lpCreateParams. Messages before it find no
    // pointer in GWLP_USERDATA and get default handling.
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                            reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        static_cast<TopWindow*>(create->lpCreateParams)->m_hwnd = hwnd;
    }
    auto* window = reinterpret_cast<TopWindow*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!window)
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    // The pointer is cleared before the delete, so no later message for this handle reaches the
    // freed object. Deleting the TopWindow destroys its Controls, and each removes its handle from
    // the map.
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        delete window;
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return window->handle(message, wParam, lParam);
}

void TopWindow::paint(HDC dc)
{
    RECT area;
    ::GetClientRect(m_hwnd, &area);
    if (!m_background) {
        ::FillRect(dc, &area, ::GetSysColorBrush(COLOR_BTNFACE));
        return;
    }
    // The picture is stretched from its own size to the client area with COLORONCOLOR, which drops
    // or repeats pixels instead of blending them.
    HDC source = ::CreateCompatibleDC(dc);
    HGDIOBJ old = ::SelectObject(source, m_background);
    ::SetStretchBltMode(dc, COLORONCOLOR);
    ::StretchBlt(dc, 0, 0, area.right, area.bottom, source, 0, 0, m_spec.background.width,
                 m_spec.background.height, SRCCOPY);
    ::SelectObject(source, old);
    ::DeleteDC(source);
}

LRESULT TopWindow::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // Children's notifications are tried first, then the window's own messages.
    if (handleChildMessage(message, wParam, lParam, result))
        return result;
    switch (message) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PAINTSTRUCT paintInfo;
        HDC dc = ::BeginPaint(m_hwnd, &paintInfo);
        paint(dc);
        ::EndPaint(m_hwnd, &paintInfo);
        return 0;
    }
    case WM_PRINTCLIENT: paint(reinterpret_cast<HDC>(wParam)); return 0;
    // With dragAnywhere, a press on the bare background moves the window; presses on controls go
    // to those controls.
    case WM_LBUTTONDOWN:
        if (m_spec.dragAnywhere)
            startDrag();
        return 0;
    case WM_MOVE:
    // Both messages still reach DefWindowProcW, through break.
    case WM_SIZE: noteGeometry(); break;
    // Each Timer control has its own id from addControl. The id is matched against every control,
    // and Periodic is raised under the timer's layout name.
    case WM_TIMER:
        for (const auto& [name, control] : m_controls)
            if (control->timerId == wParam)
                raiseEvent(name, Event::Periodic);
        return 0;
    case kItemSelected:
        if (Control* combo = controlOf(reinterpret_cast<HWND>(wParam))) {
            // The flag is cleared before raising, so a pick made during the handlers can post
            // again.
            combo->selectionPosted = false;
            raise(*combo, Event::ItemSelected);
        }
        return 0;
    // DestroyWindow sends WM_DESTROY and, at the end, WM_NCDESTROY, where windowProc deletes this
    // object.
    case kDestroyLater: ::DestroyWindow(m_hwnd); return 0;
    case WM_DESTROY:
        // From here raiseEvent sends nothing, and the timers are killed. onDestroyed runs while
        // the object is still alive; it is deleted only at WM_NCDESTROY.
        m_retired = true;
        m_announced = false;
        for (const auto& [name, control] : m_controls)
            if (control->timerId)
                ::KillTimer(m_hwnd, control->timerId);
        if (onDestroyed)
            onDestroyed(this, onDestroyedContext);
        return 0;
    default: break;
    }
    return ::DefWindowProcW(m_hwnd, message, wParam, lParam);
}

void TopWindow::raiseEvent(std::string_view control, Event event)
{
    // Without a sink, or after WM_DESTROY, events are dropped.
    if (m_sink && !m_retired)
        m_sink(m_spec.id, control, event);
}

void TopWindow::noteGeometry()
{
    // Nothing is raised before announce. Afterwards, a change that noteGeometry has already raised
    // is not raised again when WM_MOVE or WM_SIZE arrives for it.
    if (!m_announced)
        return;
    RECT r;
    ::GetWindowRect(m_hwnd, &r);
    const POINT pos{r.left, r.top};
    const SIZE size{r.right - r.left, r.bottom - r.top};
    // Compares the screen-coordinate window rectangle with the last one raised, position and size
    // apart. Dragging the left edge changes both, giving Moved and then Resized; a plain move
    // gives only Moved.
    if (pos.x != m_raisedPos.x || pos.y != m_raisedPos.y) {
        m_raisedPos = pos;
        raiseEvent({}, Event::Moved);
    }
    if (m_announced && (size.cx != m_raisedSize.cx || size.cy != m_raisedSize.cy)) {
        m_raisedSize = size;
        raiseEvent({}, Event::Resized);
    }
}

void TopWindow::announce()
{
    // The flag is set first, so this noteGeometry call raises Moved and Resized for any geometry
    // not yet raised.
    m_announced = true;
    noteGeometry();
}

void TopWindow::destroyLater()
{
    // Retires the window first, then posts kDestroyLater, so the window is destroyed only after
    // the current message handling has finished.
    retire();
    ::PostMessageW(m_hwnd, kDestroyLater, 0, 0);
}

// Capture is released first, and WM_NCLBUTTONDOWN with HTCAPTION starts the system's move loop.
// SendMessageW returns only once that move ends.
void TopWindow::startDrag()
{
    // The window system's own move, as a caption drag: it ends when the button is released.
    ::ReleaseCapture();
    ::SendMessageW(m_hwnd, WM_NCLBUTTONDOWN, HTCAPTION, 0);
}

void TopWindow::addTip(const Control& field)
{
    // One tool tip window serves the whole TopWindow. It is created for the first read-only field,
    // and m_hwnd owns it.
    if (!m_tips)
        m_tips =
            ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                              WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, m_hwnd, nullptr, g_instance, nullptr);
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    // TTF_SUBCLASS lets the tool tip watch the field's mouse messages itself. TTF_IDISHWND makes
    // uId the field's handle. The text callback sends TTN_GETDISPINFOW to tool.hwnd, the field's
    // parent (top window or frame), where handleChildMessage answers it.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = ::GetParent(field.hwnd);
    tool.uId = reinterpret_cast<UINT_PTR>(field.hwnd);
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    ::SendMessageW(m_tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

Control* TopWindow::control(std::string_view name) const
{
    // Null for a name that was never added.
    const auto found = m_controls.find(name);
    return found == m_controls.end() ? nullptr : found->second.get();
}

void TopWindow::addControl(const ControlSpec& spec)
{
    // The Control lives on the heap from here on; moving the unique_ptr into m_controls at the end
    // does not move it, so the &c given to subclasses and the map stays valid.
    auto owned = std::make_unique<Control>();
    Control& c = *owned;
    c.spec = spec;
    c.top = this;
    c.tag = spec.tag;
    c.caption = spec.caption;
    c.rows = spec.rows;
    // A container must have been added earlier; an empty or unknown name makes the control a child
    // of the top window.
    Control* container = spec.container.empty() ? nullptr : control(spec.container);
    HWND parent = container ? container->hwnd : m_hwnd;
    const DWORD visible = spec.hidden ? 0 : WS_VISIBLE;
    const DWORD child = WS_CHILD | WS_CLIPSIBLINGS | visible;
    const auto make = [&](DWORD exStyle, const wchar_t* windowClass, const wchar_t* text,
                          DWORD style, int height) {
        return ::CreateWindowExW(exStyle, windowClass, text, child | style, spec.left, spec.top,
                                 spec.width, height, parent, nullptr, g_instance, nullptr);
    };
    switch (spec.kind) {
    case ControlKind::Frame:
    case ControlKind::Line:
        c.backBrush = ::CreateSolidBrush(spec.back);
        // WS_CLIPCHILDREN keeps the frame's painting from covering the controls placed inside it.
        c.hwnd = make(0, kFrameClass, L"", WS_CLIPCHILDREN, spec.height);
        break;
    case ControlKind::Label: c.hwnd = make(0, kLabelClass, L"", 0, spec.height); break;
    case ControlKind::EditBox: {
        DWORD style = ES_AUTOHSCROLL | WS_TABSTOP;
        style |= spec.align == TextAlign::Right    ? ES_RIGHT
                 : spec.align == TextAlign::Centre ? ES_CENTER
                                                   : ES_LEFT;
        if (spec.mode == InputMode::ReadOnly)
            style |= ES_READONLY;
        c.backBrush = ::CreateSolidBrush(spec.back);
        // A sunken border uses the client edge; otherwise the edit gets a thin WS_BORDER.
        c.hwnd = make(spec.sunkenBorder ? WS_EX_CLIENTEDGE : 0, L"EDIT", spec.caption.c_str(),
                      style | (spec.sunkenBorder ? 0 : WS_BORDER), spec.height);
        // A maxLength of 0 or less leaves the edit's default limit.
        if (spec.maxLength > 0)
            ::SendMessageW(c.hwnd, EM_SETLIMITTEXT, spec.maxLength, 0);
        ::SetWindowSubclass(c.hwnd, editProc, 1, reinterpret_cast<DWORD_PTR>(&c));
        // Read-only fields get a tool tip that shows their whole text.
        if (spec.mode == InputMode::ReadOnly)
            addTip(c);
        break;
    }
    case ControlKind::MultiLineEdit:
        c.backBrush = ::CreateSolidBrush(spec.back);
        c.hwnd = make(WS_EX_CLIENTEDGE, L"EDIT", L"",
                      ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL, spec.height);
        break;
    case ControlKind::PictureButton:
        // The accessible name becomes the window text; buttonProc never draws any text.
        c.hwnd = make(0, kButtonClass, spec.accessibleName.c_str(), 0, spec.height);
        break;
    case ControlKind::ComboBox:
        // A drop-down list's window height includes its list, hence the larger of dropExtent and
        // height. CBS_NOINTEGRALHEIGHT keeps the list from being cut to whole rows.
        c.backBrush = ::CreateSolidBrush(spec.back);
        // A drop-down list's height is the box with its dropped list.
        c.hwnd =
            make(0, L"COMBOBOX", L"",
                 CBS_DROPDOWNLIST | CBS_HASSTRINGS | CBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP,
                 std::max(spec.dropExtent, spec.height));
        ::SetWindowSubclass(c.hwnd, comboProc, 1, 0);
        break;
    case ControlKind::ListView:
        c.hwnd = make(0, WC_LISTVIEWW, L"",
                      LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER
                          | LVS_OWNERDATA | WS_BORDER | WS_TABSTOP,
                      spec.height);
        ::SetWindowSubclass(c.hwnd, listProc, 1, reinterpret_cast<DWORD_PTR>(&c));
        break;
    case ControlKind::CheckBox:
        c.backBrush = ::CreateSolidBrush(spec.back);
        c.hwnd =
            make(0, L"BUTTON", spec.caption.c_str(), BS_AUTOCHECKBOX | WS_TABSTOP, spec.height);
        ::SendMessageW(c.hwnd, BM_SETCHECK, spec.checked ? BST_CHECKED : BST_UNCHECKED, 0);
        break;
    case ControlKind::Timer:
        // A Timer has no window and is never put in the map. Its id is unique within this
        // TopWindow, and an interval of 0 or less starts no timer.
        c.timerId = m_nextTimer++;
        if (spec.interval > 0)
            ::SetTimer(m_hwnd, c.timerId, static_cast<UINT>(spec.interval), nullptr);
        break;
    }
    // Only controls with a window are entered in the map; the font is applied without a redraw.
    if (c.hwnd) {
        controlsByHandle()[c.hwnd] = &c;
        if (spec.font)
            ::SendMessageW(c.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(spec.font), FALSE);
    }
    if (spec.kind == ControlKind::EditBox)
        ::SendMessageW(c.hwnd, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(1, 1));
    // The combo box gets one item, the caption, and it is selected.
    if (spec.kind == ControlKind::ComboBox) {
        ::SendMessageW(c.hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(spec.caption.c_str()));
        ::SendMessageW(c.hwnd, CB_SETCURSEL, 0, 0);
        // Each list row two pixels taller than the font needs; the closed box as laid out.
        HDC dc = ::GetDC(c.hwnd);
        HGDIOBJ old = ::SelectObject(dc, spec.font);
        TEXTMETRICW metrics{};
        ::GetTextMetricsW(dc, &metrics);
        ::SelectObject(dc, old);
        ::ReleaseDC(c.hwnd, dc);
        ::SendMessageW(c.hwnd, CB_SETITEMHEIGHT, 0, metrics.tmHeight + 2);
        // The closed box as laid out: its selection field grows or shrinks by what the
        // box's height is off (Wine keeps the field's own height, 2 pixels more).
        RECT closed;
        ::GetWindowRect(c.hwnd, &closed);
        // Index -1 asks for the selection field's height. With a field of 18, a laid-out height of
        // 22 and a closed box measuring 24, the field becomes 16, bringing the box to 22; it is
        // never less than 1.
        const auto field = ::SendMessageW(c.hwnd, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
        ::SendMessageW(c.hwnd, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1),
                       std::max<LRESULT>(1, field + spec.height - (closed.bottom - closed.top)));
        COMBOBOXINFO info{};
        info.cbSize = sizeof(info);
        ::GetComboBoxInfo(c.hwnd, &info);
        // The list is subclassed only when the layout makes it reach below the closed box.
        if (info.hwndList && spec.dropExtent > spec.height)
            ::SetWindowSubclass(info.hwndList, dropListProc, 1, reinterpret_cast<DWORD_PTR>(&c));
    }
    if (spec.kind == ControlKind::ListView) {
        ::SendMessageW(c.hwnd, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                       LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        ::SendMessageW(c.hwnd, LVM_SETBKCOLOR, 0, spec.back);
        ::SendMessageW(c.hwnd, LVM_SETTEXTBKCOLOR, 0, spec.back);
        ::SendMessageW(c.hwnd, LVM_SETTEXTCOLOR, 0, spec.text);
        int index = 0;
        // Columns are inserted in layout order, each with its header text and width, aligned left.
        for (const auto& [header, width] : spec.columns) {
            LVCOLUMNW column{};
            column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
            column.fmt = LVCFMT_LEFT;
            column.cx = width;
            column.pszText = const_cast<wchar_t*>(header.c_str());
            ::SendMessageW(c.hwnd, LVM_INSERTCOLUMNW, index++, reinterpret_cast<LPARAM>(&column));
        }
        // The row height comes from the small image list: blank images one pixel wide. The
        // grid line may add to it, so the images are made as high as gives rows of exactly
        // the laid-out height.
        int imageHeight = spec.rowHeight;
        // Up to three tries: install an image list of the trial height, measure row 0 with a count
        // of 1, and correct by the difference. For a rowHeight of 18, a measured row of 19 makes
        // the next try 17. The loop stops early on an exact match or a failed measurement.
        for (int attempt = 0; attempt < 3 && spec.rowHeight > 0; ++attempt) {
            HIMAGELIST images = ImageList_Create(1, imageHeight, ILC_COLOR32, 1, 0);
            HIMAGELIST old = reinterpret_cast<HIMAGELIST>(::SendMessageW(
                c.hwnd, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images)));
            if (old)
                ImageList_Destroy(old);
            ::SendMessageW(c.hwnd, LVM_SETITEMCOUNT, 1, 0);
            RECT row{LVIR_BOUNDS, 0, 0, 0};
            ::SendMessageW(c.hwnd, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
            const int measured = row.bottom - row.top;
            if (measured == spec.rowHeight || measured <= 0)
                break;
            imageHeight = std::max(1, imageHeight - (measured - spec.rowHeight));
        }
        // Replaces the trial count of 1 with the real number of rows.
        setRowCount(c);
    }
    // Controls are kept by layout name, which is how control() and the timer loop find them.
    m_controls.emplace(spec.name, std::move(owned));
}

}  // namespace rt::win32
