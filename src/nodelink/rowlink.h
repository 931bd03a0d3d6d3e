#pragma once
#include <QString>

// What the link keeps and shows per connection-table row: its slot, the
// address of its next retry and the row's status display. The table window
// shows these; the rules that change them live in the link.
struct RowLink
{
    int RowSlot = 0;          // slot of the row, 0 = none yet
    bool RetryUseIp = false;  // the next automatic retry goes to the host name
    QString lblStatus;        // status text
    int lblStatusColour = -1; // back colour (-1: never set)
    QString txtConn = QStringLiteral("Conn"); // connect button caption
    QString lblDisconnects;   // number of lost links
    QString lblConnTime;      // connect duration
    int lblConnTimeColour = -1;
    QString lblType;
    int lblTypeColour = -1;
    int txtNodeColour = -1;   // back colour of the node-name box
    int lblIPColour = -1;
    int lblDisconnectsColour = -1;
};
