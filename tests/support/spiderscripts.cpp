/*
 * Builds reply text as raw Latin-1 bytes, with each line ended by CR LF.
 */
#include "support/spiderscripts.h"

QByteArray SpiderScripts::statUser(const QList<std::pair<QString, QString>> &fields)
{
    // Labels of 4 and 9 characters give width 9, so the shorter one gets five leading spaces.
    qsizetype width = 0;
    for (const auto &f : fields)
        width = std::max(width, f.first.size());
    QByteArray out;
    for (const auto &f : fields)
        out += (f.first.rightJustified(width) + QStringLiteral(": ") + f.second).toLatin1() + "\r\n";
    return out;
}

QByteArray SpiderScripts::reconnectedElsewhere(const QString &call, const QString &address)
{
    return (QStringLiteral("Reconnected as %1 at %2, this instance is disconnected\r\n").arg(call, address))
        .toLatin1();
}
