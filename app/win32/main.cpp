// Kalvon-五金 for Windows: a desk calculator for rolled steel sections. The command line is
// not read.
#include "runtime/files.h"
#include "ui/program.h"
#include "ui/win32/win32_window_layer.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    ui::Win32WindowLayer layer;
    ui::Program program(layer, rt::runDirectory());
    return program.run();
}
