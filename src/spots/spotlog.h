#pragma once
#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QString>
#include <QStringView>

struct CurrentSpot;

// The daily spot log: one file per UTC day, "dx-dd-Mmm-yyyy.txt" in the folder
// of its four-digit year under the program folder; one record per spot of 19
// comma-separated fields ending "~", CR LF. Only the comment is escaped. The
// file of the day being written stays open and is flushed after each record.
class SpotLog
{
public:
    explicit SpotLog(const QString &programFolder);
    ~SpotLog();

    // The file of a day, built from the date itself, never from node text.
    static QString logFilePath(const QString &programFolder, const QDate &day);
    QString logFilePath(const QDate &day) const { return logFilePath(root_, day); }
    // "dx-05-Jan-2026.txt"
    static QString logFileName(const QDate &day);

    // In the comment: '"' -> "%22", ',' -> "%2C", '^' -> "%5E".
    static void EscapeComment(QString &comment);

    // Appends the spot (comment already escaped) to the file of day.
    bool Append(const CurrentSpot &spot, const QDate &day, int *error = nullptr);
    // Closes the open day file.
    void close();

    // The record line of a spot, without the line end.
    static void formatRecord(const CurrentSpot &spot, QByteArray &out);
    // Reads one record into spot (which it resets first). False for a line
    // that is no well-formed record; the spot is then not to be used.
    static bool parseRecord(QStringView line, CurrentSpot &spot);

    // Deletes the log files of the year folders of today and of the year
    // before whose day is more than KeepSpotsDays days back (and the reload's
    // side files "dx-dd-Mmm-yyyytmp.txt"). Other files are left alone.
    // Returns the number deleted, or -1 for a negative KeepSpotsDays.
    int DeleteLogFiles(const QDate &today, int KeepSpotsDays);

    // True for a name the log writes: "dx-" + a real date + ".txt" (or
    // "tmp.txt" for a side file); *day receives the date.
    static bool isLogFileName(QStringView name, QDate *day, bool *sideFile = nullptr);

private:
    QString root_;
    QFile file_;
    QDate fileDay_;
    QByteArray record_;
};
