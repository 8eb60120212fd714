// A window layer without windows, for headless tests of the behaviours: every window and
// control of the layouts kept as plain properties, and every operation and event written
// to a journal in the order it happened. It follows the event rules of a real layer
// (content changed once per program write, created/moved/resized on load, destroy-window
// deferred until the running handler returns) and fails the test on a control name that
// its window's layout does not have.
#pragma once

#include "runtime/events.h"
#include "runtime/window_ops.h"
#include "ui/layout.h"
#include "ui/window_layer.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace test {

// One entry of the journal: "write Main 单位重量 8 1.5", "event Main Verrant ContentChanged".
// Texts are given as the layer received them (GBK).
using Journal = std::vector<std::string>;

class RecordingLayer final : public ui::WindowLayer, public rt::WindowOps {
public:
    static constexpr int kScreenWidth = 1280;
    static constexpr int kScreenHeight = 1024;

    RecordingLayer() = default;

    // ui::WindowLayer
    rt::WindowOps& ops() override { return *this; }
    void registerWindow(const ui::WindowLayout& layout) override;
    void setEventSink(rt::EventSink sink) override { m_sink = std::move(sink); }
    void setExitRoutine(std::function<void()> routine) override { m_exit = std::move(routine); }
    void runMessageLoop() override {}

    // rt::WindowOps
    int readNumber(rt::WindowId window, std::string_view control, int index) override;
    std::string readText(rt::WindowId window, std::string_view control, int index) override;
    void writeNumber(rt::WindowId window, std::string_view control, int index, int value) override;
    void writeText(rt::WindowId window, std::string_view control, int index,
                   std::string_view text) override;
    void loadWindow(rt::WindowId window) override;
    void destroyWindow(rt::WindowId window) override;
    void sendMessage(rt::WindowId window, int message, int wParam, int lParam) override;
    void appendText(rt::WindowId window, std::string_view control, std::string_view text) override;
    void addItem(rt::WindowId window, std::string_view control, std::string_view text) override;
    int insertItem(rt::WindowId window, std::string_view control) override;
    void setItemText(rt::WindowId window, std::string_view control, int row, int column,
                     std::string_view text) override;
    std::string getItemText(rt::WindowId window, std::string_view control, int row,
                            int column) override;
    int getItemCount(rt::WindowId window, std::string_view control) override;
    void deleteAllItems(rt::WindowId window, std::string_view control) override;
    void appendRows(rt::WindowId window, std::string_view control,
                    std::vector<rt::TableRow> rows) override;
    void setClipboardText(std::string_view text) override;
    void endProgram() override;

    // What the user does: each raises its event as a real layer would.
    void pickItem(rt::WindowId window, std::string_view control, int item);
    void focusRow(rt::WindowId window, std::string_view control, int row);
    void raise(rt::WindowId window, std::string_view control, rt::Event event);
    // Changes a text behind the program's back, raising nothing.
    void setQuietly(rt::WindowId window, std::string_view control, int index,
                    std::string_view text);
    // The window system closes a window behind the program's back (Alt+F4).
    void closeBySystem(rt::WindowId window);

    // What the tests look at.
    const Journal& journal() const { return m_journal; }
    void clearJournal() { m_journal.clear(); }
    // Runs before the named operation ("deleteAllItems", "appendRows", "write"...) is
    // carried out, with the journal entry it is about to add.
    void onOperation(std::function<void(const std::string& entry)> hook)
    {
        m_hook = std::move(hook);
    }
    bool isOpen(rt::WindowId window) const { return state(window).open; }
    const std::vector<rt::TableRow>& rows(rt::WindowId window, std::string_view control);
    const std::vector<std::string>& items(rt::WindowId window, std::string_view control);
    const std::string& clipboard() const { return m_clipboard; }
    bool ended() const { return m_ended; }
    // Every (window, control) a behaviour has named, the window itself as "".
    const std::vector<std::pair<rt::WindowId, std::string>>& namesUsed() const
    {
        return m_namesUsed;
    }

private:
    struct Control {
        const ui::ControlRow* row = nullptr;
        std::map<int, int> numbers;
        std::map<int, std::string> texts;
        std::vector<std::string> items;
        int currentItem = 0;
        std::vector<rt::TableRow> rows;
        int currentRow = -1;
    };
    struct Window {
        const ui::WindowLayout* layout = nullptr;
        bool open = false;
        bool destroyPending = false;
        bool announced = false;  // its first Moved has been raised
        int left = 0, top = 0, width = 0, height = 0;
        std::string title, tag;
        bool alwaysOnTop = false;
        int windowState = 0;
        std::map<std::string, Control, std::less<>> controls;
    };

    Window& state(rt::WindowId window) { return m_windows[static_cast<int>(window)]; }
    const Window& state(rt::WindowId window) const { return m_windows[static_cast<int>(window)]; }
    // The control, or nullptr while the window is closed; fails the test on a name the
    // layout lacks.
    Control* find(rt::WindowId window, std::string_view control);
    bool shown(const Window& window, const Control& control) const;
    void note(std::string entry);
    void event(rt::WindowId window, std::string_view control, rt::Event event);
    void create(rt::WindowId window);

    std::array<Window, 2> m_windows;
    rt::EventSink m_sink;
    std::function<void()> m_exit;
    std::function<void(const std::string&)> m_hook;
    Journal m_journal;
    std::vector<std::pair<rt::WindowId, std::string>> m_namesUsed;
    std::string m_clipboard;
    bool m_ended = false;
    int m_handlerDepth = 0;
};

// The journal entries that start with one of the prefixes, in order.
Journal only(const Journal& journal, std::initializer_list<std::string_view> prefixes);

const char* eventName(rt::Event event);

}  // namespace test
