#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>
#include "users/localuser.h"

class Program;
struct UsersTab;
class UserLogins;
class UserListings;
class UserViews;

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
    // What the users views call of parts built elsewhere; unset = nothing.
    struct Hooks
    {
        std::function<void()> WriteHTML, ResizeLocals, ResizeLocalUsers;
    } hooks;
    // ---- end of user log-ins, user listings and the users views

private:
    Program &program_;
    // ---- user log-ins, user listings and the users views
    std::unique_ptr<UsersTab> tab_;
    std::unique_ptr<UserLogins> logins_;
    std::unique_ptr<UserListings> listings_;
    std::unique_ptr<UserViews> views_;
    void wireUsersTab();
    // ---- end of user log-ins, user listings and the users views
};
