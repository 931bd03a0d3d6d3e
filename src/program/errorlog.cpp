#include "program/core.h"
#include "program/program.h"
#include "platform/textfile.h"
#include <QLocale>

namespace {
// The number as the classic runtime prints it: a blank in the sign position
// when it is not negative.
QString signedNumber(int n)
{
    return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n);
}
}

void Core::LogError(const QString &ProcName, int ErrNumber, const QString &ErrDescription,
                    const QString &Extra)
{
    if (DebugMode)
        program_.prompter().ask(QStringLiteral("Unexpected error #") + signedNumber(ErrNumber)
                                    + Extra + QStringLiteral(" occurred: \n") + ErrDescription,
                                MsgButtons::RetryCancel, MsgIcon::Critical,
                                QStringLiteral("Function or Sub - ") + ProcName);

    // One fixed, locale-independent date and time ("6/15/2021 3:04:05 PM"),
    // so every line of the log reads the same on every system.
    const QString when =
        QLocale::c().toString(program_.clock().nowLocal(), QStringLiteral("M/d/yyyy h:mm:ss AP"));
    const QString line = QLatin1Char('"') + when + QStringLiteral("  ") + ProcName
                         + QStringLiteral(" - Error #") + signedNumber(ErrNumber)
                         + QLatin1Char(' ') + ErrDescription + QStringLiteral("\"\r\n");
    // A log that cannot be written loses the line; the caller goes on.
    TextFile::append(program_.folder().path(QStringLiteral("error.log")), line);
}
