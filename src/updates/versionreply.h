#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// The texts of the version-server dialogue and the rules that read the
// server's reply, kept apart from the socket and the window so they can be
// checked on their own.
namespace VersionReply {

inline const QString RequestToken = QStringLiteral("^QEZ^0^");
inline const QString Greeting = QStringLiteral("^KAVLO^");
inline const QString Bye = QStringLiteral("Bye");

// What the status report tells the server.
struct Status
{
    QString ownCall;          // field 2
    QStringList slotCalls;    // per connected slot, in slot order
    QStringList slotNodes;
    QStringList slotTypes;
    QString ProgramVersion;
    bool ShowLotw = false;
    int LotwListSize = 0;
    bool bearingOrDistance = false;
    int StateCount = 0;
    bool BandCtyFilterSeen = false;
    bool BandTimeFilterOn = false;
    int NodeListVersion = 0;
    int EqslCount = 0;
    bool ShowEqsl = false;
};
// The 17 fields joined by "^".
QString VersionReport(const Status &status);

bool isGreeting(const QString &text);

// What the program holds locally when a reply arrives.
struct Local
{
    QString ProgramVersion;
    bool ShowLotw = false, ShowEqsl = false;
    bool AutoLotw = false, AutoEqsl = false;
    int LotwListSize = 0, LotwListStamp = 0;
    int EqslCount = 0, EqslListStamp = 0;
    int StateCount = 0;
    int NodeListVersion = 0;
    bool CtyDatCurrent = true;
    // Seconds since local midnight now, and when the reply last started an
    // automatic download of each list.
    double nowSeconds = 0;
    long LotwAutoTryTime = 0, EqslAutoTryTime = 0;
};

enum class AutoDownload { None, Lotw, Eqsl };

// Everything one reply decides.
struct Outcome
{
    bool refused = false; // fewer than 11 fields: nothing else holds
    bool newerProgram = false;
    QString latestVersion;          // field 5
    bool versionReadable = true;    // field 5 reads as a number
    QString programVersionText;     // txtVersion(0)
    std::optional<int> ServerNodeListVersion;
    std::optional<QString> NodeListUrl;
    bool nodeListNewer = false;
    std::optional<int> ServerLotwCount;
    bool lotwOffered = false;
    QString lotwText;               // txtVersion(1)
    std::optional<int> ServerEqslCount;
    bool eqslCompared = false;
    bool eqslOffered = false;
    QString eqslText;               // txtVersion(3)
    bool statesOutOfDate = false;
    QString stateText;              // txtVersion(2)
    bool ctyDatOutOfDate = false;
    AutoDownload autoDownload = AutoDownload::None;
    long LotwAutoTryTime = 0, EqslAutoTryTime = 0;
};
Outcome evaluate(const QString &reply, const Local &local);

// A login-message line announcing the current version: the version text
// when the line carries the key, else nothing.
inline const QString NoticeKey = QStringLiteral("Quessel program now at ver. ");
std::optional<QString> noticeVersion(const QString &line);

// Versions compare as decimal numbers ("3.03" is newer than "3.0271").
bool isNewer(const QString &candidate, const QString &programVersion);

// The port of the next check after a socket error.
QString nextPort(const QString &port);

} // namespace VersionReply
