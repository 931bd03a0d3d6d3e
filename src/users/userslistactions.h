#pragma once
#include <QString>
#include <QStringView>

// What a left-button press on a call of the users tab does, and how the
// call is taken from each list's row. Widget-free; NodeUsers carries the
// actions out.
namespace UsersListActions {

enum class List {
    LocalUsers,   // lstLocalUsers
    Telnet,       // lstTelnet(0), lstTelnet(1)
    Locals,       // lstLocals(0..7)
    LocalUpdate,  // lstLocalUpdate(0) log, lstLocalUpdate(1) tally
};

enum class Action { Nothing, StationQuery, QrzCom, RacCa, Talk, RemoveRow };

// The action of a press with this button (1 left) and shift state
// (1 Shift, 2 Ctrl, 4 Alt, summed).
Action actionFor(List list, int button, int shift);

// `NoSetNoh`: the bare call of a users-list entry: cut before a "->" after
// its first character; without its first and last characters when it then
// starts with "(".
QString NoSetNoh(const QString &entry);

// The call of a row of each list (empty: no call).
QString telnetUserCall(const QString &userEntry);  // first 11 characters
QString nodeLinkCall(const QString &listedCall);   // cut before "<" or ">"
QString portUserCall(const QString &portUser);     // first 11 characters
QString tallyCall(const QString &row);             // first 12 characters
QString loginLogCall(const QString &row);          // after ":" or the time

// The text of "Sysop Help".
QString sysopHelpText();

}
