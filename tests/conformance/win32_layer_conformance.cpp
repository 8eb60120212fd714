// The window-layer rules on the Win32 layer, run under Wine in an X server, driven by real
// mouse input (SendInput) on the windows as they stand on the screen.
#include "runtime/control_names.h"
#include "runtime/win32/top_window.h"
#include "tests/conformance/window_layer_conformance.h"
#include "ui/main_window_layout.h"
#include "ui/win32/win32_window_layer.h"

#include <commctrl.h>

namespace {

// Handles every message waiting, then waits a little for more, up to a bound.
void pump(DWORD quietMs = 50, DWORD boundMs = 3000)
{
    const DWORD start = ::GetTickCount();
    DWORD lastMessage = start;
    for (;;) {
        MSG message;
        bool any = false;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            any = true;
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
        const DWORD now = ::GetTickCount();
        if (any)
            lastMessage = now;
        if (now - lastMessage >= quietMs || now - start >= boundMs)
            return;
        ::Sleep(5);
    }
}

template <class Condition>
bool pumpUntil(Condition condition, DWORD boundMs = 5000)
{
    const DWORD start = ::GetTickCount();
    while (!condition()) {
        if (::GetTickCount() - start >= boundMs)
            return false;
        pump(10, 50);
    }
    return true;
}

void mouseAt(POINT screen, DWORD flags)
{
    const int width = ::GetSystemMetrics(SM_CXSCREEN) - 1;
    const int height = ::GetSystemMetrics(SM_CYSCREEN) - 1;
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = static_cast<LONG>(screen.x * 65535 / width);
    input.mi.dy = static_cast<LONG>(screen.y * 65535 / height);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | flags;
    ::SendInput(1, &input, sizeof(input));
}

void click(POINT screen)
{
    mouseAt(screen, 0);
    pump(10, 200);
    mouseAt(screen, MOUSEEVENTF_LEFTDOWN);
    pump(10, 200);
    mouseAt(screen, MOUSEEVENTF_LEFTUP);
    pump();
}

POINT centreOf(HWND hwnd, RECT area)
{
    POINT centre{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
    ::ClientToScreen(hwnd, &centre);
    return centre;
}

class Win32LayerUnderTest final : public conformance::LayerUnderTest {
public:
    ui::WindowLayer& layer() override { return m_layer; }
    void settle() override { pump(); }

    void clickRow(rt::WindowId window, std::string_view control, int row) override
    {
        rt::win32::Control* list = m_layer.runtime().control(window, control);
        ASSERT_TRUE(list);
        RECT cell{LVIR_LABEL, 1, 0, 0};
        cell.top = 1;  // the 型号 column
        ::SendMessageW(list->hwnd, LVM_GETSUBITEMRECT, row, reinterpret_cast<LPARAM>(&cell));
        click(centreOf(list->hwnd, cell));
    }

    void pickItem(rt::WindowId window, std::string_view control, int item) override
    {
        rt::win32::Control* combo = m_layer.runtime().control(window, control);
        ASSERT_TRUE(combo);
        COMBOBOXINFO info{};
        info.cbSize = sizeof(info);
        ::GetComboBoxInfo(combo->hwnd, &info);
        click(centreOf(combo->hwnd, info.rcItem));
        ASSERT_TRUE(
            pumpUntil([&] { return ::SendMessageW(combo->hwnd, CB_GETDROPPEDSTATE, 0, 0); }));
        RECT row;
        ::SendMessageW(info.hwndList, LB_GETITEMRECT, item, reinterpret_cast<LPARAM>(&row));
        click(centreOf(info.hwndList, row));
        ASSERT_TRUE(
            pumpUntil([&] { return !::SendMessageW(combo->hwnd, CB_GETDROPPEDSTATE, 0, 0); }));
        pump();
    }

    void doubleClick(rt::WindowId window, std::string_view control) override
    {
        rt::win32::Control* label = m_layer.runtime().control(window, control);
        ASSERT_TRUE(label);
        RECT area;
        ::GetClientRect(label->hwnd, &area);
        const POINT at = centreOf(label->hwnd, area);
        mouseAt(at, 0);
        for (int i = 0; i < 2; ++i) {
            mouseAt(at, MOUSEEVENTF_LEFTDOWN);
            mouseAt(at, MOUSEEVENTF_LEFTUP);
        }
        pump();
    }

private:
    ui::Win32WindowLayer m_layer;
};

std::unique_ptr<conformance::LayerUnderTest> makeWin32Layer()
{
    return std::make_unique<Win32LayerUnderTest>();
}

}  // namespace

using conformance::WindowLayerConformance;
INSTANTIATE_TEST_SUITE_P(Win32, WindowLayerConformance, ::testing::Values(makeWin32Layer));

namespace {

// What the Win32 layer adds to the rules: exact pixels where Wine's defaults differ.
class Win32LayerLooks : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_layer.registerWindow(ui::kMainWindowLayout);
        m_layer.registerWindow(ui::kLogWindowLayout);
        m_layer.ops().loadWindow(rt::WindowId::Main);
        pump();
    }
    rt::win32::Control& control(const char* name)
    {
        rt::win32::Control* c = m_layer.runtime().control(rt::WindowId::Main, name);
        EXPECT_TRUE(c);
        return *c;
    }
    ui::Win32WindowLayer m_layer;
};

// The list view pads a row below its small image (Wine by one pixel), so the images are
// sized by what the list makes of them: the rows are as high as the layout says.
TEST_F(Win32LayerLooks, ProfileTableRowsAreAsHighAsTheLayoutSays)
{
    m_layer.ops().appendRows(rt::WindowId::Main, ctl::显示数据,
                             {{"1", "a", "1", ""}, {"2", "b", "2", ""}, {"3", "c", "3", ""}});
    const HWND list = control(ctl::显示数据).hwnd;
    RECT first{LVIR_BOUNDS, 0, 0, 0};
    RECT third{LVIR_BOUNDS, 0, 0, 0};
    ::SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    ::SendMessageW(list, LVM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&third));
    const int rowHeight = ui::findControl(ui::kMainWindowLayout, ctl::显示数据)->options.rowHeight;
    EXPECT_EQ(first.bottom - first.top, rowHeight);
    EXPECT_EQ(third.top - first.top, 2 * rowHeight);
}

// Text is drawn crisp, in its own colour on the field's: no smoothed pixels in between
// (Wine's default smoothing would draw the Song face in faint shades).
TEST_F(Win32LayerLooks, FieldTextIsDrawnWithoutSmoothing)
{
    const rt::win32::Control& field = control(ctl::参数3);  // "777"
    RECT area;
    ::GetClientRect(field.hwnd, &area);
    HDC screen = ::GetDC(field.hwnd);
    int textPixels = 0;
    int otherPixels = 0;
    for (int y = area.top + 2; y < area.bottom - 2; ++y)
        for (int x = area.left + 2; x < area.right - 2; ++x) {
            const COLORREF pixel = ::GetPixel(screen, x, y);
            if (pixel == field.spec.text)
                ++textPixels;
            else if (pixel != field.spec.back)
                ++otherPixels;
        }
    ::ReleaseDC(field.hwnd, screen);
    EXPECT_GT(textPixels, 20);
    EXPECT_EQ(otherPixels, 0);
}

}  // namespace

namespace {

// A result wider than its field shows its start, sign and leading digits, and the whole
// text as its tool tip.
TEST_F(Win32LayerLooks, AWideResultShowsItsStartAndAllOfItAsItsTip)
{
    const std::string wide = "-1.234567890123e+017";
    m_layer.ops().writeText(rt::WindowId::Main, ctl::结果2, rt::prop::kContent, wide);
    pump();
    const HWND field = control(ctl::结果2).hwnd;
    const LRESULT first = ::SendMessageW(field, EM_POSFROMCHAR, 0, 0);
    EXPECT_GE(static_cast<short>(LOWORD(first)), 0) << "the sign is scrolled out of sight";

    const HWND tips = m_layer.runtime().window(rt::WindowId::Main)->tips();
    ASSERT_TRUE(tips);
    EXPECT_EQ(::SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0), 4);  // the four results
    NMTTDISPINFOW ask{};
    ask.hdr.hwndFrom = tips;
    ask.hdr.idFrom = reinterpret_cast<UINT_PTR>(field);
    ask.hdr.code = TTN_GETDISPINFOW;
    ask.uFlags = TTF_IDISHWND;
    ::SendMessageW(::GetParent(field), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&ask));
    ASSERT_TRUE(ask.lpszText);
    EXPECT_EQ(std::wstring(ask.lpszText), std::wstring(wide.begin(), wide.end()));
}

}  // namespace
