#pragma once
#include <QString>
#include <QStringList>

class Program;

// The users-tab query buttons and the listings that answer them: the sysop
// user listing (users, nodes, skimmers, radio-port users) and the
// configuration, network and passive-link listings.
class UserListings
{
public:
    explicit UserListings(Program &program);

    // The work of a query button, done when the mouse is released over it.
    void cmdUpdate_MouseUp(int Index);

    // Links of the line chain: true claims the line.
    bool Users(const QString &line);
    bool UserAGWorBPQ(const QString &line);
    bool ClusterCfg(const QString &line);
    bool NetworkCfg(const QString &line);
    bool Passives(const QString &line);

    void ClearPortData();
    // A count as a cell of the sysop view: " 7 ", "12 ".
    static QString FixNr(int n);

    // Number of users a configuration cell stands for: a node's summary
    // "(23 users)" for 23, any other non-empty cell for 1.
    static int cellUserCount(const QString &cell);

private:
    bool promptLine(const QString &line);
    void addListRow(const QString &text);
    // Finds a call's first-seen entry among `entries` (1..n), else a new one.
    QString firstSeen(const QString &call, const QStringList &entries, int upTo);
    Program &program_;
};
