#include "core/core.h"
#include "core/program.h"
#include "ui/events.h"
#include "ui/form1.h"
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

Core::Core(Program &program) : program_(program)
{
    Events::onMenuClick(program_.form1().DebuggingOn, [this] { DebuggingOn_Click(); });
}

void Core::Main()
{
    // The embedded browser's emulation level is a setting of the Windows
    // browser engine; the web views here have no such level to set.
    readDebugSwitch();
    Form_Load();
}

void Core::Form_Load()
{
    Form1 &form = program_.form1();
    FormLoading = true;
    ProgramVersion = QStringLiteral("3.0271");
    form.setWindowTitle(QStringLiteral("Velmora ") + ProgramVersion);

    if (DebugMode)
        for (int i : {10, 11, 12})
            form.cmdHelp[i]->show();

    // The users listing shows the sysop menu when the node grants the rights.
    form.SysopEnabled->menuAction()->setVisible(false);
    AutoReconnectSuspended = true;

    form.show();

    FormLoading = false;
    form.SSTab1->setCurrentIndex(5);
}
