#pragma once
#include "spots/currentspot.h"
#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

// The QV11 spot record of Corvane nodes (and of DX Spider nodes asked with
// "set/kavlo"): one line of "^"-separated fields carrying zones, states,
// countries, grids and, in longer records, the DX position and the spotter's
// IP address, the optional ones counted from the record's end.
namespace Qv11Record {

enum class Result {
    NotQv11, // field 0 is not "QV11": nothing changed
    Failed,  // too few fields or an unreadable one: counted as an error
    Parsed,
};

// Parses one record into spot (reset first, unless the record is no QV11
// record at all). NodeType is the slot's node-type code; on "QVZ" nodes
// *lastFieldEmpty tells whether the record's last field is empty (the node
// wants the classic line form for the local clients). Grids are taken as the
// record gives them; the grid-database check is the caller's.
Result parse(QStringView line, QStringView NodeType, CurrentSpot &spot,
             bool *lastFieldEmpty = nullptr);

// The text after the last "-", cut before the first "(": VE-K gives K,
// DL(EU) gives DL.
QStringView CleanField(QStringView text);

// Two capital letters A..R and two digits. The text is cut to its first four
// characters in place when it has at least four.
bool IsGridSquare(QString &text);

// A zone below 10 becomes a blank and its value ("5", "05" and "" give " 5",
// " 5" and " 0"); 10 and above stay as received.
void applyZoneRule(QString &zone);

// The minute of the day of an HHMM spot time lies 56..64 minutes from the UTC
// minute of the day: the system's daylight-saving time has changed since the
// offset was last read.
bool clockLooksAnHourOff(QStringView SpotTimeText, int UtcMinuteOfDay);

} // namespace Qv11Record

// Collects the grid squares of calls that an external grid database does not
// list yet: the database's "data/grid/grid.dat" under the folder GridFile
// (its lines begin with a call and are sorted by call), the additions in
// "grid.txt" in that folder, one "CALL GRID YYMMDD" line each.
class GridRecorder
{
public:
    // The database file under GridFile; empty when GridFile is empty.
    static QString gridDatPath(const QString &GridFile);
    static QString gridTxtPath(const QString &GridFile);
    // Whether the database file exists.
    static bool gridFilePresent(const QString &GridFile);

    // Appends call and grid to "grid.txt" when the database lacks the call.
    // A call is appended once per run (the database only learns it when its
    // own tool imports the file), so a busy spotter does not add a line per
    // spot. Failures end it silently. True when a line was appended.
    bool RecordGrid(QStringView grid, QStringView call, const QString &GridFile,
                    const QDate &localDate);

    QStringList GridLines;        // the database's lines, from index 1
    qint64 GridFileLength = -1;   // its length when GridLines was loaded

    // The most calls remembered as appended; the memory starts afresh when full.
    static constexpr int kRecordedLimit = 20000;

private:
    QSet<QString> recorded_;
};
