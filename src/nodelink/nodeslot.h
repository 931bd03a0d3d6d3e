#pragma once
#include <QByteArray>
#include <QString>
#include <cstring>

// One connection slot: everything the link keeps per telnet connection.
// Slots are numbered from 1 in the order their rows first connect; element 0
// of the slot vector is no connection but carries the fixed roles of the
// program-wide entries (own call, keep-alive element 0 "KA", sysop flag).
struct NodeSlot
{
    // ---- kept for the whole run
    QString NodeType;      // "QVZ", "DXS", "ARC", ... ; "KA" in element 0 only
    QString LoginCall;     // element 0: the own call; else the row's login call
    QString LoginCallBase; // element 0: the own call without SSID
    QString SlotNodeName;  // configured node name
    QString SlotAddress;   // element 1: the legacy single-node address
    QString SlotPort;      // element 1: the legacy single-node port
    QString SlotNodeCall;  // node call learned at login
    int SlotRow = 0;       // connection-table row of the slot
    QString NodePromptText;
    int NodePromptLen = 0;
    QString HistoryCommand;
    bool Qv11Wanted = false;
    bool KeepAliveRxMode = true;
    int KeepAliveMinutes = 3;
    QString SlotLoginText;
    bool SettingsAsked = false;
    int IdleTicks = 0;
    int SendIdleTicks = 0;
    long SlotDisconnects = 0;
    // Absolute UTC seconds (since the epoch) when the link came up.
    qint64 SlotConnectTime = 0;

    // ---- one connection
    bool SlotConnected = false; // the login call has been sent
    bool SlotLoggedIn = false;  // the node's first prompt has been seen
    bool SlotSessionStarted = false;
    bool BannerPending = false;
    bool SlotStatReplySeen = false;
    bool Ar17Mode = false;
    bool ClassicSpotNode = false;
    // The node was asked for its prompt because its spot format is not known.
    bool SpotFormatAsked = false;
    bool HistoryCmdChosen = false;
    bool ShTncUnsupported = false;
    bool SysopLogin = false;
    bool ShDxListingActive = false;
    // No listing is expected until a request clears it, so a new slot's
    // records are live spots.
    bool ShDxListingDone = true;
    // A DX Spider node answered the request with its prompt before any
    // listing line (it runs history commands in a subprocess: an empty
    // history is a bare prompt, a full one may follow its prompt a moment
    // later). The request is over; listing lines that still come are
    // collected until the node goes quiet or prompts again.
    bool ShDxPromptFirst = false;
    // The sun times were asked after this login's history command was chosen.
    bool SunAskedOnce = false;
    // The node dropped this session because the same call logged in again
    // elsewhere: reconnecting by itself would drop that other session in
    // turn, for ever, so only the user connects the slot again.
    bool SessionTakenOver = false;

    // ---- receive line buffer: held filled with blanks, characters written
    // in place from the left; grows only when a line is longer than every
    // earlier one (up to the cut length).
    QByteArray LineBuffer;
    int LineBufferPos = 0;
    int LineBufferSize = 0;
    // A login prompt ended the line as soon as its text was in (its own
    // trailing blank may be matched by filler): blanks the node sends after
    // it still belong to the prompt, not to the start of the next line,
    // whose greeting would otherwise no longer begin with the login call.
    bool PromptTail = false;

    // A fresh line: the buffer all blanks, the position at its start.
    void resetLineBuffer()
    {
        // Nothing past the position was written since the last reset, so
        // only the line's own characters need blanking again.
        if (LineBuffer.size() == LineBufferSize && LineBufferPos >= 0 && LineBufferPos <= LineBufferSize)
            std::memset(LineBuffer.data(), ' ', size_t(LineBufferPos));
        else
            LineBuffer.fill(' ', LineBufferSize);
        LineBufferPos = 0;
    }
};

// The most slots the user can hold at once, and the most that exist at all
// (debug mode lifts the first limit, never the second).
inline constexpr int kNodeSlotLimit = 11;
inline constexpr int kNodeSlotsCreated = 50;
