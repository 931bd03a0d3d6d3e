#pragma once
#include <QString>
#include <QStringList>
#include <QDateTime>
#include <QUrl>
#include <memory>
#include <vector>
#include "users/localuser.h"

#include "users/userslistactions.h"
#include "users/userspage.h"

class Program;
struct UsersTab;
class UserLogins;
class UserListings;
class UserViews;
class frmQrz;

// Node users and sysop information. What exists so far is the stores
// start-up creates and the read-back of the node-users page.
class NodeUsers
{
public:
    explicit NodeUsers(Program &program);
    ~NodeUsers();

    // A two-dimensional store (columns x rows), from index 0.
    struct Cells
    {
        int columns = 0, rows = 0;
        std::vector<QString> cells;
        void create(int lastColumn, int lastRow)
        {
            columns = lastColumn + 1;
            rows = lastRow + 1;
            cells.assign(size_t(columns * rows), QString());
        }
        // One cell, an empty one outside the store.
        QString at(int column, int row) const
        {
            if (column < 0 || row < 0 || column >= columns || row >= rows)
                return QString();
            return cells[size_t(row * columns + column)];
        }
    };

    QStringList UserEntries, AllUserEntries, ConfigNodeCalls;
    // The node calls of the last configuration listing (ConfigNodeCalls from
    // index 1) that are still to be asked for; clears the record of calls
    // asked meanwhile.
    QStringList configCallsToAsk();
    Cells LocalUserCells, NodeCells, UserCells, MailDir;
    int UsersLineWidth = 0;
    // The mail message asked for: its directory number and its size.
    int MailRxRow = 0;
    long MailRxSize = 0;

    // Reads the node-users page back into the user lists (the page comes
    // with the users view).
    void ReadHTML();

    // ---- user log-ins, user listings and the users views
    LocalUser local;
    UsersTab &tab() { return *tab_; }
    UserLogins &logins() { return *logins_; }
    UserListings &listings() { return *listings_; }
    UserViews &views() { return *views_; }
    // ---- end of user log-ins, user listings and the users views

    // ---- mail directory and mail reading (maildirectory.cpp, mailread.cpp)
    // MailDir has one column per MailDirectory::Field and rows 0 to
    // MailDirCount; row 0 stands for the list's header line.
    int MailDirCount = 0;
    static constexpr int kMaxMailDirEntries = 5000;
    // Body characters a message may bring into the reader.
    static constexpr long kMaxMailRxChars = 2000000;
    bool DirListing = false;
    bool MailRxActive = false;
    int MailRxSlot = 0;
    long MailRxReceived = 0;
    // The unread-mail reminder is due (raised once an hour, see NagUser).
    bool MailNagDue = true;
    // Line handlers: true when the line was claimed.
    bool Directory(const QString &line);
    bool GettingMailMsg(const QString &line);
    void NagUser();
    // ---- end of mail directory and mail reading

    // ---- call-book look-ups (callbook.cpp, frmqrz.cpp)
    // "Dx Call Lookup": the call-book settings window.
    void LookupDxCall_Click();
    frmQrz *qrzWindow() const { return frmQrz_.get(); }
    // ---- end of call-book look-ups

    // ---- users list actions and sysop options (userslistpress.cpp)
    // A press with `Button` and `Shift` on a call taken from a list of the
    // users tab (the owner of the list takes the call from the pressed row
    // with UsersListActions). Returns what was done; RemoveRow asks the
    // caller to drop the pressed row of the log-in log or tally.
    UsersListActions::Action UsersListPress(UsersListActions::List list, int Button, int Shift, const QString &call);
    void NagOk_Click();
    void SysopHelp_Click();
    void txttalk_Change();
    // ---- end of users list actions and sysop options

    // ---- node users web page (userspagefile.cpp)
    // Start of the page's "All Users" list; emptied by the users tab's clear
    // button so that the next write stamps it anew.
    QString UsersSince;
    void WriteHTML();
    // The page's users from the sysop listings and the tally, and back.
    UsersPageData pageData() const;
    void restorePage(const UsersPageData &data);
    // ---- end of node users web page

    // mail directory and mail reading
    void addDirectoryEntry(const QStringList &fields);
    void endMessage();
private:
    Program &program_;
    QDateTime lastNag_;
    std::unique_ptr<frmQrz> frmQrz_;
    // ---- user log-ins, user listings and the users views
    std::unique_ptr<UsersTab> tab_;
    std::unique_ptr<UserLogins> logins_;
    std::unique_ptr<UserListings> listings_;
    std::unique_ptr<UserViews> views_;
    void wireUsersTab();
    // Presses on the users tab's lists (userslistmouse.cpp).
    void wireListPresses();
    // ---- end of user log-ins, user listings and the users views
};
