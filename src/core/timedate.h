#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <functional>
#include "core/errorsink.h"

class Clock;
class ProgramFolder;

// Day numbers: day 1 is 1 January 2005; a minute stamp is day x 1440 plus the
// minutes since UTC midnight. Dates from 2005 to 2099 are in range.
// Years a date from outside may carry: beyond them the minute stamps
// (day number x 1440) would no longer fit their 32 bits.
constexpr int FirstDateYear = 1900;
constexpr int LastDateYear = 2999;
int dayNumber(int year, int month, int day);
int dayNumber(const QDate &date);
// A date as dd-Mmm-yyyy with English month names ("05-Jan-2021").
QString englishDate(const QDate &date);
// The same appended to out (allocates nothing once out has room).
void appendEnglishDate(QString &out, const QDate &date);

// A node date read into its day number.
struct NodeDateParse
{
    bool ok = false;
    int day = 0;          // day number
    QString text;         // normalised dd-Mmm-yyyy
    QString unknownMonth; // a month name that is none of the twelve (counted as January)
};
// Reads "dd-Mmm-yyyy" (English month names, exact case) or "dd-mm-yyyy"; a
// one-digit day with or without a leading blank is padded ("5-Jan-2021").
NodeDateParse parseNodeDate(QStringView NodeDate);

// What the date routines report to the program around them: the errors they
// caught, and a node date's month name that is none of the twelve (counted as
// January), which the raw monitor shows.
class TimeDateHost : public ErrorSink
{
public:
    virtual void unknownNodeMonth(const QString &text) = 0;

protected:
    ~TimeDateHost() = default;
};

// Time and date of the program: UTC from the system's UTC clock, node dates
// on the day-number scale, today's date and minute stamp, hhmm times and the
// yearly folder of the daily spot logs.
class TimeDate
{
public:
    TimeDate(Clock &clock, const ProgramFolder &folder, TimeDateHost &host);

    // UTC as a plain date and time (what the local clock plus the time-zone
    // bias gives, but always current, daylight-saving changes included).
    QDateTime utcNow() const;
    // Days and seconds to add to local time to get UTC, as the system has it now.
    double UtcOffsetDays() const;
    int UtcOffsetSeconds() const;

    // The system's offset as hours to add to local time for UTC, as decimal
    // text with "." ("-5.5" for UTC+05:30).
    QString GetTimeZoneBias();
    // Sets GmtOffsetHours from the "Gmt Offset" setting: the system's offset
    // for "Ok" or empty, else minus the number the user typed (local - UTC).
    void applyGmtOffsetSetting(const QString &GmtOffsetText);

    // Seconds since UTC midnight, 0..86399.
    int TSM() const;
    // Refreshes TodayDateText (with YesterdayDateText and TomorrowDateText),
    // TodayMinuteBase, UtcMinuteOfDay, NowHhmm and UtcMinuteStamp from the
    // program's clock; the date texts are formed only when the day changes.
    void MakeTodaysDate();
    // The same for a given UTC moment.
    void MakeTodaysDate(const QDateTime &nowUtc);
    // The same for milliseconds since 1970-01-01T00:00Z.
    void MakeTodaysDate(qint64 msecsSinceEpoch);
    // The UTC day TodayDateText belongs to.
    QDate TodayDate() const { return todayDate_; }
    // Day number of a node date, normalised in place; sets NodeDateMinutes.
    // 0 (and LastNodeDate "wrong") for a text that is no date.
    int ConvertDate2Julian(QString &NodeDate);
    // Today's UTC day number as text.
    QString Date2Julian() const;
    // The UTC date DaysBack days ago as dd-Mmm-yyyy.
    QString EnglishDate(int DaysBack) const;
    // "<hhnnZ> ": the prefix of monitor-pane notes.
    QString gmtTime() const;
    // "dd mmm" ("05 Jan").
    QString gmtDate() const;
    // "DD mmm HHnn" ("05 Jan 0945").
    QString GMTstring() const;
    // Pads a 1..3-digit time to four digits in place and sets HhmmMinutes.
    void ParseHhmm(QString &Hhmm);
    // Sets SpotLogPath (folder of the UTC year + "/dx-") and creates the folder.
    void EnableLoggingSpots();

    // Hours to add to local time for UTC as the user wants it (spot parsers,
    // alarm e-mail header).
    float GmtOffsetHours = 0;

    QString LastNodeDate;
    int LastNodeDay = 0;
    int NodeDateMinutes = 0;

    QString TodayDateText;
    QString YesterdayDateText;
    QString TomorrowDateText;
    int TodayMinuteBase = 0;
    int UtcMinuteOfDay = 0;
    int NowHhmm = 0; // the UTC time of day as an HHMM number
    int UtcMinuteStamp = 0;
    // 99999 forces the next MakeTodaysDate to compute the date afresh.
    int LastTsmSeconds = 99999;

    int LastHhmmValue = 0;
    int LastHhmmHour = 0;
    int LastHhmmHourMinutes = 0;
    int HhmmMinutes = 0;

    // Folder and file-name prefix of the daily spot logs.
    QString SpotLogPath;

private:
    Clock &clock_;
    const ProgramFolder &folder_;
    TimeDateHost &host_;
    QDate todayDate_; // the UTC day TodayDateText belongs to
};
