// The window operations over the Win32 API. Builds a window through the factory its layout
// registered, raises Created, Moved and Resized inside load-window, maps property indexes
// onto the windows and controls (with the clamping of positions and sizes), and keeps the
// position and size of a closed window as its stored layout.
#pragma once

#include "runtime/events.h"
#include "runtime/win32/top_window.h"
#include "runtime/window_ops.h"

#include <array>
#include <functional>

namespace rt::win32 {

class Win32Runtime : public WindowOps {
public:
    // Builds the window with all its controls, hidden.
    using WindowFactory = std::function<TopWindow*(Win32Runtime& runtime)>;

    Win32Runtime() = default;
    ~Win32Runtime() override;  // destroys the windows still open
    Win32Runtime(const Win32Runtime&) = delete;
    Win32Runtime& operator=(const Win32Runtime&) = delete;

    void registerWindow(WindowId window, WindowFactory factory, RECT layoutGeometry,
                        bool alwaysOnTop);
    void setEventSink(EventSink sink) { m_sink = std::move(sink); }
    const EventSink& eventSink() const { return m_sink; }
    void setExitRoutine(std::function<void()> routine) { m_exitRoutine = std::move(routine); }
    // Handles messages until end-program or until the last window has gone.
    void runMessageLoop();

    TopWindow* window(WindowId window) const;  // nullptr while it is not open
    Control* control(WindowId window, std::string_view control) const;

    int readNumber(WindowId window, std::string_view control, int index) override;
    std::string readText(WindowId window, std::string_view control, int index) override;
    void writeNumber(WindowId window, std::string_view control, int index, int value) override;
    void writeText(WindowId window, std::string_view control, int index,
                   std::string_view text) override;
    void loadWindow(WindowId window) override;
    void destroyWindow(WindowId window) override;
    void sendMessage(WindowId window, int message, int wParam, int lParam) override;
    void appendText(WindowId window, std::string_view control, std::string_view text) override;
    void addItem(WindowId window, std::string_view control, std::string_view text) override;
    int insertItem(WindowId window, std::string_view control) override;
    void setItemText(WindowId window, std::string_view control, int row, int column,
                     std::string_view text) override;
    std::string getItemText(WindowId window, std::string_view control, int row,
                            int column) override;
    int getItemCount(WindowId window, std::string_view control) override;
    void deleteAllItems(WindowId window, std::string_view control) override;
    void appendRows(WindowId window, std::string_view control, std::vector<TableRow> rows) override;
    void setClipboardText(std::string_view text) override;
    void endProgram() override;

private:
    struct Slot {
        WindowFactory factory;
        RECT layoutGeometry{};  // the layout's size decides the centred opening position
        RECT storedGeometry{};  // what writes change while the window is closed
        bool alwaysOnTop = false;
        TopWindow* open = nullptr;
    };
    Slot& slot(WindowId window) { return m_slots[static_cast<int>(window)]; }
    const Slot& slot(WindowId window) const { return m_slots[static_cast<int>(window)]; }
    static void windowDestroyed(TopWindow* window, void* runtime);

    int readWindowNumber(Slot& slot, int index);
    void writeWindowNumber(Slot& slot, int index, int value);
    void setAlwaysOnTop(TopWindow* window, bool on);

    std::array<Slot, 2> m_slots;
    EventSink m_sink;
    std::function<void()> m_exitRoutine;
    bool m_ending = false;
};

}  // namespace rt::win32
