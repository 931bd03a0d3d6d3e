#pragma once
#include "spots/daykeys.h"
#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QObject>
#include <QString>
#include <QStringView>
#include <vector>

struct CurrentSpot;

// The daily spot log: one file per UTC day, "dx-dd-Mmm-yyyy.txt" in the folder
// of its four-digit year under the program folder; one record per spot of 19
// comma-separated fields ending "~", CR LF. Only the comment is escaped. The
// file of the day being written stays open; its records go to disk once per
// pass of the event loop (a crash loses at most the records of that pass), or
// sooner when many wait, and whenever the log is read, changes day or closes.
class SpotLog
{
public:
    explicit SpotLog(const QString &programFolder, std::size_t maxKeysInMemory = DayKeys::kMaxKeysInMemory);
    ~SpotLog();

    // The file of a day, built from the date itself, never from node text.
    static QString logFilePath(const QString &programFolder, const QDate &day);
    QString logFilePath(const QDate &day) const { return logFilePath(root_, day); }
    // "dx-05-Jan-2026.txt"
    static QString logFileName(const QDate &day);

    // Appends the spot to the file of day; the record escapes the comment.
    // A spot the day's file already holds (same time, frequency, DX call and
    // spotter) is not written again and counts as appended: each start
    // replays today's log and then receives the node's history listing,
    // which holds many of the same spots.
    bool Append(const CurrentSpot &spot, const QDate &day, int *error = nullptr);
    // Closes the open day file.
    void close();
    // Writes the waiting records to disk now; false when that failed (the
    // file is then closed, and the next Append reports error 75).
    bool flush();

    // The record line of a spot, without the line end (comment escaped).
    static void formatRecord(const CurrentSpot &spot, QByteArray &out);
    // Reads one record into spot (which it resets first), the comment's
    // escapes undone. False for a line that is no well-formed record; the
    // spot is then not to be used.
    static bool parseRecord(QStringView line, CurrentSpot &spot);

    // Deletes the log files of today's year folder whose day is more than
    // KeepSpotsDays days back (and the reload's side files
    // "dx-dd-Mmm-yyyytmp.txt"). Other files, and other years' folders, are
    // left alone.
    // Returns the number deleted, or -1 for a negative KeepSpotsDays.
    int DeleteLogFiles(const QDate &today, int KeepSpotsDays);

    // True for a name the log writes: "dx-" + a real date + ".txt" (or
    // "tmp.txt" for a side file); *day receives the date.
    static bool isLogFileName(QStringView name, QDate *day, bool *sideFile = nullptr);

    // The key by which Append knows a spot the file holds: a hash of the
    // record's first four fields (time, frequency, DX call, spotter), for a
    // line as formatRecord writes it or as the reload reads it ("^" for ",",
    // quotes around the time).
    static size_t recordKey(QByteArrayView record) { return DayKeys::keyOf(record); }

    // How many of the open day's keys are in memory.
    std::size_t dayKeysInMemory() const { return dayKeys_.keysInMemory(); }

private:
    // Room enough for the record of the spot, line end aside.
    static qsizetype recordRoom(const CurrentSpot &spot);
    // Write the record at d and return its end: its first four fields,
    // which its key is of, then the rest. *plain (true to begin with) turns
    // false when the reader would not find those four fields where they
    // were written.
    static char *writeHead(const CurrentSpot &spot, char *d, bool *plain);
    static char *writeTail(const CurrentSpot &spot, char *d, bool *plain);
    // Writes out what waits and reports a failure as Append does.
    bool flushForRead(int *error);
    // Hands the waiting records to the file; false when that failed.
    bool writeWaiting();

    QString root_;
    QFile file_;
    QDate fileDay_;
    // The records wait here until the end of the event-loop pass and then
    // go to the file in one write; a flush that fails is reported by the
    // next Append.
    std::vector<char> waiting_;
    std::size_t waitingBytes_ = 0;
    QObject flushContext_;
    bool flushScheduled_ = false;
    bool flushFailed_ = false;
    // Keys of the records in the file of fileDay_, and the file's size with
    // the records that wait.
    DayKeys dayKeys_;
    qint64 fileEnd_ = 0;
    static constexpr std::size_t kMaxWaitingBytes = 64 * 1024;
    static constexpr int kFreqRoom = 40;
};
