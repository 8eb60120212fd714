// Kalvon-五金: a desk calculator for rolled steel sections. Arguments are ignored.
#include "runtime/files.h"
#include "runtime/qt/x11_desktop.h"
#include "ui/program.h"
#include "ui/qt/qt_window_layer.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kalvon-五金"));
    QApplication::setApplicationVersion(QStringLiteral("2.0.0.0"));
    QApplication::setDesktopFileName(QStringLiteral("kalvon"));
    ui::QtWindowLayer layer;
    ui::Program program(layer, rt::runDirectory());
    const int status = program.run();
    // The clipboard is the program's only output: a result copied just before the end must
    // still paste afterwards.
    rt::keepClipboardAfterExit(QCoreApplication::applicationDirPath()
                               + QStringLiteral("/kalvon-clip"));
    return status;
}
