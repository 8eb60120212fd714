// The Windows start-up benchmark's baseline: the least a Win32 program can show. One
// borderless window of the main window's size, centred like it, painting one line of
// Chinese text in the Song face at 12 px. What it costs to appear (under Wine here) is what
// Windows and the font cost; kalvon.exe is measured against it.
#include <windows.h>

namespace {

LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = ::BeginPaint(hwnd, &paint);
        RECT area;
        ::GetClientRect(hwnd, &area);
        HBRUSH face = ::CreateSolidBrush(RGB(0xEC, 0xE9, 0xD8));
        ::FillRect(dc, &area, face);
        ::DeleteObject(face);
        HFONT font = ::CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET,
                                   OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY,
                                   DEFAULT_PITCH | FF_DONTCARE, L"宋体");
        HGDIOBJ old = ::SelectObject(dc, font);
        ::SetBkMode(dc, TRANSPARENT);
        RECT line{34, 330, 34 + 512, 330 + 22};
        ::DrawTextW(dc, L"千里之行，始于足下。", -1, &line, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        ::SelectObject(dc, old);
        ::DeleteObject(font);
        ::EndPaint(hwnd, &paint);
        return 0;
    }
    case WM_DESTROY: ::PostQuitMessage(0); return 0;
    default: return ::DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = L"KalvonBaseline";
    ::RegisterClassExW(&windowClass);
    const int width = 587;
    const int height = 363;
    HWND hwnd = ::CreateWindowExW(WS_EX_TOPMOST, L"KalvonBaseline", L"baseline", WS_POPUP,
                                  (::GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                                  (::GetSystemMetrics(SM_CYSCREEN) - 429) / 2, width, height,
                                  nullptr, nullptr, instance, nullptr);
    ::ShowWindow(hwnd, SW_SHOW);
    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return 0;
}
