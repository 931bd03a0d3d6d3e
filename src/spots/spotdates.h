#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>

// Dates and minute stamps of the spot road. Dates are "dd-Mmm-yyyy" with an
// English month abbreviation; day 1 is 1 January 2005; a minute stamp is the
// day number x 1440 + the minute of the day.
namespace SpotDates {

// Accepts only a real date written "dd-Mmm-yyyy" (two-digit day, "Jan".."Dec",
// four-digit year).
bool parseSpotDate(QStringView text, QDate *date);
QString englishDate(const QDate &date);
void appendEnglishDate(QString &out, const QDate &date);
int dayNumber(const QDate &date);
// Minute of the day of an "HHMM" text (shorter texts are padded with leading
// zeros as the node link does; an empty one is 0000). False for anything that
// is not a time of day.
bool hhmmMinutes(QStringView text, int *minutes);

} // namespace SpotDates

// The current UTC day and minute as the spot parsers see them, refreshed by
// MakeTodaysDate from the program's clock. The date texts are formed only when
// the day changes.
struct SpotToday
{
    void MakeTodaysDate(const QDateTime &nowUtc);

    // The date of a spot stamped spotHhmm near midnight: tomorrow when the
    // clock reads lateFrom or later and the stamp is below earlyBelow,
    // yesterday the other way round, else today.
    const QString &dateNearMidnight(int spotHhmm, int lateFrom, int earlyBelow) const
    {
        if (NowHhmm >= lateFrom && spotHhmm < earlyBelow)
            return TomorrowDateText;
        if (NowHhmm < earlyBelow && spotHhmm >= lateFrom)
            return YesterdayDateText;
        return TodayDateText;
    }

    QDate today;
    QString TodayDateText;
    QString YesterdayDateText;
    QString TomorrowDateText;
    int UtcMinuteOfDay = 0;
    int NowHhmm = 0;          // the time of day as an HHMM number
    int TodayMinuteBase = 0;
    int NowMinuteStamp = 0;
};
