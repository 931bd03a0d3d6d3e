#pragma once
#include <QString>
#include <QStringList>

class Program;
struct UsersTab;

// The two users views of the users tab: the ordinary view (users per node,
// five to a row) and the sysop view (port, telnet and node lists).
class UserViews
{
public:
    explicit UserViews(Program &program);

    // Width of one character of the fixed-pitch lists, in twips.
    static constexpr int kFixedsysCharWidth = 120;

    void UpdateLocalsNonSysop();
    void UpdateLocalsSysop();
    void Frame5_Resize();
    void LstLocalUpdateVisible();
    // ---- the "Local Logins" frame (loginsframe.cpp)
    // Its buttons cmdClear(5) "Clear" and cmdClear(6), which names the order
    // a press switches to: ">Call" while the log by time shows, ">Time"
    // while the tally by call shows.
    // (Built while the users module is: it is passed what they need.)
    void buildLoginButtons(UsersTab &t, bool tallyShown);
    // Empties the list shown; emptying the tally also restarts UsersSince.
    void cmdClearLogins_Click();
    void cmdLoginOrder_Click();
    // Widens the log (and the frame) to a row of this text length.
    void fitLoginLog(int textLength);

    // The call under the last mouse press on the given row ("" for none).
    QString who(int row);

    // ---- rules without widgets
    // Writes value over the row text from 0-based index `at`, cut to 12.
    static void writeCell(QString &row, int at, const QString &value);
    // The user-list tidy: "(" dropped after ":", ascending, no repeats or
    // empty entries.
    static void tidyPairs(QStringList &pairs);
    // The column (0..5) under a mouse X position in twips.
    static int whoColumn(int clickX);

private:
    bool usersTabShown() const;
    void afterLoginButton();
    Program &program_;
};
