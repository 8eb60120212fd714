#include "ui/program.h"

#include "calc/recalculate.h"
#include "data/kind_list.h"
#include "data/load_profile.h"
#include "quotes/show_random_quote.h"
#include "runtime/control_names.h"
#include "runtime/files.h"
#include "ui/main_window_layout.h"
#include "ui/window_behaviours.h"

#include <cfenv>
#include <cstdlib>
#include <memory>

namespace ui {
namespace {

std::unique_ptr<quotes::QuoteTable> g_quoteTable;
int g_exitRoutineRuns = 0;

// Releases the quote table; runs at most once, whichever way the program ends.
void exitRoutine()
{
    if (g_exitRoutineRuns > 0)
        return;
    ++g_exitRoutineRuns;
    if (g_quoteTable)
        g_quoteTable->release();
    g_quoteTable.reset();
}

}  // namespace

quotes::QuoteTable& quoteTable()
{
    if (!g_quoteTable)
        g_quoteTable = std::make_unique<quotes::QuoteTable>();
    return *g_quoteTable;
}

int Program::exitRoutineRuns() { return g_exitRoutineRuns; }

Program::Program(WindowLayer& layer, std::string runDir)
    : m_layer(layer), m_runDir(std::move(runDir))
{
}

void Program::start()
{
    // Process-wide settings: floating-point exceptions masked (a division by zero gives an
    // infinity), the run directory as the current directory. Nothing depends on the latter
    // succeeding: every path starts at the run directory.
    std::fesetenv(FE_DFL_ENV);
    rt::setCurrentDirectory(m_runDir);

    g_quoteTable = std::make_unique<quotes::QuoteTable>();
    static bool registered = false;
    if (!registered) {
        std::atexit(exitRoutine);
        registered = true;
    }
    m_layer.setExitRoutine(exitRoutine);

    m_layer.setEventSink([this](rt::WindowId window, std::string_view control, rt::Event event) {
        dispatch(window, control, event);
    });
    m_layer.registerWindow(kMainWindowLayout);
    m_layer.registerWindow(kLogWindowLayout);
    m_layer.ops().loadWindow(rt::WindowId::Main);
}

int Program::run()
{
    start();
    m_layer.runMessageLoop();
    return 0;
}

void Program::dispatch(rt::WindowId window, std::string_view control, rt::Event event)
{
    for (const BindingRow& row : bindings()) {
        if (row.window == window && row.event == event && control == row.control)
            run(row.behaviour);
    }
}

void Program::run(Behaviour behaviour)
{
    rt::WindowOps& ops = m_layer.ops();
    switch (behaviour) {
    case Behaviour::MainWindowCreated: mainWindowCreated(ops, quoteTable(), m_runDir); break;
    case Behaviour::DockLogWindow: dockLogWindow(ops); break;
    case Behaviour::LoadProfileData: data::loadProfileData(ops, m_runDir); break;
    case Behaviour::CopyChosenKind: data::copyChosenKind(ops); break;
    case Behaviour::Recalculate: calc::recalculate(ops); break;
    case Behaviour::SelectLengthText: selectLengthText(ops); break;
    case Behaviour::CopyUnitWeight: copyResult(ops, ctl::单位重量); break;
    case Behaviour::CopyTotalWeight: copyResult(ops, ctl::结果2); break;
    case Behaviour::CopyLengthFromWeight: copyResult(ops, ctl::结果3); break;
    case Behaviour::CopyBarCount: copyResult(ops, ctl::结果4); break;
    case Behaviour::SwapParameterFrame: swapParameterFrame(ops); break;
    case Behaviour::SetAlwaysOnTop: setAlwaysOnTop(ops); break;
    case Behaviour::DragWindow: dragWindow(ops); break;
    case Behaviour::RollUp: rollUp(ops); break;
    case Behaviour::Minimise: minimise(ops); break;
    case Behaviour::CloseProgram: closeProgram(ops); break;
    case Behaviour::ToggleLogWindow: toggleLogWindow(ops); break;
    case Behaviour::ShowRandomQuote: quotes::showRandomQuote(ops, quoteTable()); break;
    case Behaviour::LogWindowCreated: logWindowCreated(ops); break;
    case Behaviour::DragLogWindow: dragLogWindow(ops); break;
    case Behaviour::CloseLogWindow: closeLogWindow(ops); break;
    }
}

}  // namespace ui
