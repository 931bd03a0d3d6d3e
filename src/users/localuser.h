#pragma once
#include <QString>
#include <QStringList>
#include <array>

// Who is on the node shown in the users tab: filled by the log-in lines and
// the user, configuration, network and passive listings; read by the views,
// the mail reminder and the node-users page. Lives for the run, never saved.
struct LocalUser
{
    // Everything here comes from node lines, so every list has a ceiling: a
    // node that floods a listing cannot grow the program without bound.
    static constexpr int kMaxEntries = 4000;

    // ---- connected users (log-ins and configuration listings)
    QStringList LocalUserCalls{QString()}; // used from index 1
    int LocalUserCount = 0;
    QStringList NodeUserPairs; // "NODE:USER"
    int NodeUserPairCount = 0;
    QString LastLoginUser, LoginNodeCall;
    int LastLoginSlot = 0;
    QString LastLoginText;
    double LastLoginQueryTime = -1e9; // seconds since midnight
    bool LoginTallyShown = false;

    // ---- sysop user listing
    bool UsersListing = false;
    int UserEntryCount = 0;
    QStringList ListedCalls{QString()}; // 11-character cells from index 1
    int NodeRowCount = 0;
    std::array<QStringList, 8> PortUsers; // rows 0..MaxPortRows
    std::array<int, 8> PortUserCount{}, PrevPortUserCount{};
    int MaxPortRows = 0;
    int RadioUserCount = 0;
    bool AgwRowSeen = false, BpqRowSeen = false;

    // ---- configuration, network and passive listings
    bool CfgListing = false, NetListing = false, PassListing = false;
    int UsersPaneLines = 0, CfgNodeCount = 0, CfgUserCount = 0;
    int LastCfgSlot = 0;
    // Node calls the log-in handler has already asked "show/config " for
    // since the delayed configuration request was last sent: that request
    // leaves them out, so each call is asked once.
    QStringList ConfigCallsAsked;
    QString CfgNodeName;
    int UsersListWidth = 61;
    int UsersListRows = 0;

    // ---- views
    int PeakLocalUsers = 0;
    int UsersClickX = 0;
};
