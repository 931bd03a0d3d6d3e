#include "program/core.h"
#include "program/program.h"
#include "platform/webengineenv.h"
#include <QApplication>
#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    // What the web engine will need for the user the program runs as; the
    // engine itself is loaded only when a view first shows a page.
    WebEngineEnvironment::prepare();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    QApplication::setOrganizationName(QStringLiteral("Velmora"));
    Program::Services services;
    // The build puts the files the program comes with beside it.
    services.shippedFiles = QApplication::applicationDirPath() + QStringLiteral("/data");
    // Ends the process at once: no further event of any window runs (the
    // shut-down has closed the windows; a failed save ends it here too).
    services.quit = [] {
        std::fflush(nullptr);
        std::_Exit(0);
    };
    Program program(ProgramFolder::fromArguments(QApplication::arguments()), std::move(services));
    // The user chose not to create a settings file: end without a window.
    if (!program.core().Main())
        return 0;
    return QApplication::exec();
}
