#include "core/core.h"
#include "core/program.h"
#include "ui/form1.h"

Core::Core(Program &program) : program_(program) {}

void Core::Main()
{
    program_.form1().show();
    Form_Load();
}

void Core::Form_Load()
{
    FormLoading = true;
    ProgramVersion = QStringLiteral("3.0271");
    program_.form1().setWindowTitle(QStringLiteral("Velmora ") + ProgramVersion);
    FormLoading = false;
}
