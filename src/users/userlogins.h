#pragma once
#include <QString>

class Program;
struct LocalUser;

// The node lines that tell of users logging in and out, in each node
// program's own words, rewritten to one normal form:
// "Logging in user on node NODE: USER" / "Logging out user on node NODE: USER".
struct LoginRewrite
{
    QString line;            // the line, rewritten when a row applied
    bool skip = false;       // a node (not a user) left: not claimed, nothing done
    bool ticksLogins = false; // the node evidently reports log-ins ("Logins" box)
};
LoginRewrite normalLoginLine(const QString &nodeType, const QString &line, const QString &ownNode);

// Whether a node call may go into a command sent back to the node: a plain
// call of letters, digits, "-" and "/".
bool plainNodeCall(const QString &call);

// Follows log-ins and log-outs and keeps the connected-users data current,
// with the log-in log and the log-in tally of the users tab.
class UserLogins
{
public:
    explicit UserLogins(Program &program);

    // Link of the line chain: true claims the line.
    bool LocalUsers(const QString &line);
    bool LocalDupe(const QString &entry) const;
    void UpdateLocals(const QString &call);
    void LocalLogOut();
    void updateTotal(const QString &call);
    void UpdateLoginTotal();
    void updateLocalTxt(const QString &text);

    // A tally row: the call in 12 characters and the count right-aligned in 3.
    static QString tallyRow(const QString &key, int count);
    // The count of a tally row (1 for a row shorter than 13 characters).
    static int tallyCount(const QString &row);
    // "Local Logins = " and the number of tally rows.
    void refreshTallyCaption();

private:
    bool handle(const QString &line);
    // Asks the node of the current slot (the line's own node).
    void askCurrent(const QString &text);
    LocalUser &d();
    Program &program_;
};
