// The program's windows over the Win32 API: a borderless top-level window that paints its
// background picture stretched and keeps its controls by layout name, and the controls of
// the layouts (frames, transparent labels, edit boxes with input modes, picture buttons, the
// drop-down list, the report list view, the check box, timers). Each raises its events
// through its top window; none knows what any behaviour does.
#pragma once

#include "runtime/events.h"
#include "runtime/input_rewrite.h"
#include "runtime/window_ops.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt::win32 {

enum class ControlKind {
    Frame,
    Line,
    Label,
    EditBox,
    MultiLineEdit,
    PictureButton,
    ComboBox,
    ListView,
    CheckBox,
    Timer
};
enum class TextAlign { Left, Centre, Right };

// A picture as the program carries it: 32-bit ARGB words, row by row from the top.
struct Pixels {
    int width = 0;
    int height = 0;
    const unsigned int* argb = nullptr;
};

// Everything a layout row says about one control, in the layer's own terms.
struct ControlSpec {
    std::string name;  // layout name, UTF-8
    ControlKind kind = ControlKind::Frame;
    std::string container;  // "" for the window
    int left = 0, top = 0, width = 0, height = 0;
    std::wstring caption;
    HFONT font = nullptr;
    COLORREF text = 0, back = 0, line = 0, fill = 0;
    TextAlign align = TextAlign::Left;
    bool engraved = false;
    InputMode mode = InputMode::Normal;
    bool hidden = false;
    bool sunkenBorder = false;
    int maxLength = 0;
    bool checked = false;
    std::string tag;  // GBK
    int interval = 0;
    std::array<Pixels, 3> faces;  // picture button: normal, hot, pressed
    std::vector<std::pair<std::wstring, int>> columns;
    std::vector<TableRow> rows;
    int rowHeight = 0;
    int dropExtent = 0;
    std::wstring accessibleName;
};

struct WindowSpec {
    WindowId id = WindowId::Main;
    int width = 0, height = 0;
    bool taskBar = true;
    bool dragAnywhere = false;
    Pixels background;
    HICON icon = nullptr;
};

class TopWindow;

// One control of a window, found by its layout name or its window handle.
struct Control {
    ControlSpec spec;
    HWND hwnd = nullptr;
    TopWindow* top = nullptr;
    HBRUSH backBrush = nullptr;
    std::wstring caption;  // labels
    std::string tag;       // GBK
    // Picture buttons.
    std::array<HBITMAP, 3> faces{};
    bool hot = false;
    bool pressed = false;
    // Report list view: the rows, cells kept in GBK and converted when shown.
    std::vector<TableRow> rows;
    std::wstring tipText;  // results: the text its tool tip shows
    // Edit boxes: set while the program writes, so that its write raises one event.
    bool programWrite = false;
    bool selectionPosted = false;
    UINT_PTR timerId = 0;
    ~Control();
};

class TopWindow {
public:
    // Makes the window and its controls, hidden. Destroying the window deletes the object.
    TopWindow(const WindowSpec& spec, EventSink sink);
    ~TopWindow();
    TopWindow(const TopWindow&) = delete;
    TopWindow& operator=(const TopWindow&) = delete;

    HWND hwnd() const { return m_hwnd; }
    WindowId id() const { return m_spec.id; }
    void addControl(const ControlSpec& spec);
    Control* control(std::string_view name) const;
    bool knows(std::string_view name) const { return m_controls.contains(name); }

    void raiseEvent(std::string_view control, Event event);
    // Raise Moved/Resized now if the geometry differs from the last one raised. Nothing is
    // raised before the window has been announced, nor once it is being destroyed.
    void noteGeometry();
    void announce();
    void retire() { m_announced = false; }
    void destroyLater();

    // Lets the window follow the mouse until the left button is released.
    void startDrag();
    // The tool tips of the result fields, each the whole text of its field.
    HWND tips() const { return m_tips; }

    std::string tag;
    bool alwaysOnTop = false;
    // Called from WM_DESTROY, whoever destroyed the window.
    void (*onDestroyed)(TopWindow* window, void* context) = nullptr;
    void* onDestroyedContext = nullptr;

    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

private:
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void addTip(const Control& field);
    void paint(HDC dc);

    WindowSpec m_spec;
    EventSink m_sink;
    HWND m_hwnd = nullptr;
    HBITMAP m_background = nullptr;
    HWND m_tips = nullptr;
    bool m_announced = false;
    bool m_retired = false;
    POINT m_raisedPos{INT_MIN, INT_MIN};
    SIZE m_raisedSize{-1, -1};
    std::map<std::string, std::unique_ptr<Control>, std::less<>> m_controls;
    UINT_PTR m_nextTimer = 1;
};

// The whole text of a window or control.
std::wstring windowText(HWND hwnd);

// The control a child window handle belongs to, or nullptr.
Control* controlOf(HWND hwnd);

// Edit boxes: the program's write of the content, which raises content changed once.
void writeEditContent(Control& control, const std::wstring& text);
void setEditSelectionStart(Control& control, int start);
void setEditSelectionLength(Control& control, int length);
void appendEditText(Control& control, const std::wstring& text);
// Report list views.
int focusedRow(const Control& control);
int firstSelectedRow(const Control& control);
void selectRow(Control& control, int row);
void setRowCount(Control& control);
// Transparent labels.
void setLabelCaption(Control& control, const std::wstring& caption);

// The Song face of the layouts at a pixel height, kept for the whole run.
HFONT songFont(int pixels, bool bold);
// A 32-bit top-down bitmap of ARGB pixels, premultiplied for AlphaBlend.
HBITMAP bitmapOf(const Pixels& pixels);
HICON iconOf(const Pixels& pixels);

// Registers the window classes; call once before the first window.
void registerClasses(HINSTANCE instance);

}  // namespace rt::win32
