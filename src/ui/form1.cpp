#include "ui/form1.h"
#include <QTabWidget>

Form1::Form1(Program &program) : program_(program)
{
    setObjectName(QStringLiteral("form1"));
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    setCentralWidget(SSTab1);
}
