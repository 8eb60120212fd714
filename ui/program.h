// The program's shell, the same over every window layer: start-up (the process-wide
// settings, the empty quote table, the exit routine, the main window), the event dispatch
// that runs the behaviour bound to each event, and shutdown.
#pragma once

#include "quotes/quote_table.h"
#include "runtime/events.h"
#include "ui/behaviour.h"
#include "ui/window_layer.h"

#include <string>
#include <string_view>

namespace ui {

class Program {
public:
    // runDir: the folder whose 配置文件 holds the data (GBK); the executable's folder in
    // the program, another one in tests.
    Program(WindowLayer& layer, std::string runDir);

    // Start-up up to the message loop: after it the main window is open and set up.
    void start();
    // Start-up, then the message loop; the program's exit code.
    int run();

    WindowLayer& layer() { return m_layer; }
    const std::string& runDirectory() const { return m_runDir; }

    void dispatch(rt::WindowId window, std::string_view control, rt::Event event);
    void run(Behaviour behaviour);

    // How often the exit routine has run in this process (0 or 1).
    static int exitRoutineRuns();

private:
    WindowLayer& m_layer;
    std::string m_runDir;
};

// The process-wide quote table: 150 empty slots from start-up until the exit routine.
quotes::QuoteTable& quoteTable();

}  // namespace ui
