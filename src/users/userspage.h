#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>

// The node-users web page: the sysop users view written as a static HTML
// page and read back at start-up. Every text from the node is escaped on
// the way out and unescaped on the way back, so a call or a time can never
// become markup. Widget-free.
struct UsersPageData
{
    QString nodeCall;                   // the page's heading
    std::array<QStringList, 8> ports;   // radio-port users, 22-character entries
    QStringList telnetUsers;            // 22-character entries
    QStringList nodeLinks;              // 11-character entries
    QString usersSince;                 // start of the "All Users" list
    QStringList tally;                  // log-in tally rows (call padded to 12, count)
};

namespace UsersPage {
// The page's lines (to be written with CR LF). `updatedUtc` is the "Updated"
// time.
QStringList write(const UsersPageData &data, const QDateTime &updatedUtc);
// What a page restores: the port and telnet users, the start of the "All
// Users" list and its calls (cleaned, each once). `ownCall` in the telnet
// table comes back as "MYCALL". False when the page ends inside a section
// or a port number is not a digit 0 to 7 (what was read before stays).
bool read(const QStringList &lines, const QString &ownCall, UsersPageData &out);
// "DD-mmm-YYYY HHMMz" from a local time.
QString sinceStamp(const QDateTime &local);
}
