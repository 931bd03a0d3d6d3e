/*
 * Decides what a press does and which call a row holds, with plain functions that keep no state
 * and touch no widget. The caller takes the call from the row with the function for its list, asks
 * for the action separately, and treats an empty call as no call.
 */
#include "users/userslistactions.h"

namespace UsersListActions {

Action actionFor(List list, int button, int shift)
{
    if (button != 1)
        return Action::Nothing;
    switch (shift) {
    case 1:
        return Action::QrzCom;
    case 2:
        return Action::RacCa;
    case 4:
        return Action::Talk;
    case 0:
        return Action::StationQuery;
    // Ctrl+Alt (2 + 4) is the one sum that removes a row, and only in the log-in lists.
    case 6:
        if (list == List::LocalUsers)
            return Action::StationQuery;
        return list == List::LocalUpdate ? Action::RemoveRow : Action::Nothing;
    case 3:
    case 5:
    case 7:
        return list == List::LocalUsers ? Action::StationQuery : Action::Nothing;
    default:
        return Action::Nothing;
    }
}

QString NoSetNoh(const QString &entry)
{
    QString s = entry;
    // The search starts at 1, so an arrow at the very start is kept. "(AB1CD)->X" is first cut to
    // "(AB1CD)", then loses its brackets and gives "AB1CD".
    const qsizetype arrow = s.indexOf(QLatin1String("->"), 1);
    if (arrow > 0)
        s.truncate(arrow);
    if (s.startsWith(u'('))
        return s.size() >= 2 ? s.mid(1, s.size() - 2) : QString();
    return s;
}

QString telnetUserCall(const QString &userEntry) { return userEntry.left(11).trimmed(); }

QString nodeLinkCall(const QString &listedCall)
{
    QString s = listedCall.trimmed();
    // A sign among the first two characters does not cut. ">" is looked for only when no "<" was
    // found.
    qsizetype cut = s.indexOf(u'<', 2);
    if (cut < 0)
        cut = s.indexOf(u'>', 2);
    if (cut >= 0)
        s.truncate(cut);
    return s;
}

QString portUserCall(const QString &portUser) { return portUser.left(11).trimmed(); }

QString tallyCall(const QString &row) { return row.left(12).trimmed(); }

QString loginLogCall(const QString &row)
{
    const qsizetype colon = row.indexOf(u':');
    if (colon >= 0)
        return row.mid(colon + 1).trimmed();
    // Without a colon the first 8 characters are dropped as the time, then one leading "-".
    QString s = row.mid(8);
    if (s.startsWith(u'-'))
        s.remove(0, 1);
    return s.trimmed();
}

QString sysopHelpText()
{
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("If you can see this, you have Sysop Privileges.") + crlf + crlf
           + QStringLiteral("\"DX Spot to Talk Conversion\" takes incoming DX spots \"of\" local users ")
           + QStringLiteral("and sends them a talk message with the spot information.") + crlf
           + QStringLiteral("This bypasses ALL the user filters, enabling them to see themselves being spotted.") + crlf
           + QStringLiteral("The local filters for this program need to be \"wide open\", allowing it to see all the spots.")
           + crlf + crlf
           + QStringLiteral("\"Mail Nag\" will send users a talk message once per hour telling them about unread mail.");
}

}
