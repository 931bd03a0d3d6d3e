#include "core/core.h"
#include "core/program.h"
#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    QApplication::setOrganizationName(QStringLiteral("Velmora"));
    Program program(ProgramFolder::fromArguments(QApplication::arguments()));
    program.core().Main();
    return QApplication::exec();
}
