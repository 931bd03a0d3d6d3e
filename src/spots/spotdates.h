#pragma once
#include <QDate>
#include <QString>
#include <QStringView>

class TimeDate;

// The strict date and time checks of the spot road and its midnight rule.
// Dates are "dd-Mmm-yyyy" with an English month abbreviation; day numbers
// and today's date come from the program's TimeDate.
namespace SpotDates {

// Accepts only a real date written "dd-Mmm-yyyy" (two-digit day, "Jan".."Dec",
// four-digit year): only such a date may name a daily log file.
bool parseSpotDate(QStringView text, QDate *date);
// Minute of the day of an "HHMM" text (shorter texts are padded with leading
// zeros as the node link does; an empty one is 0000). False for anything that
// is not a time of day.
bool hhmmMinutes(QStringView text, int *minutes);

// The date of a spot stamped spotHhmm near midnight: tomorrow when the clock
// (today.NowHhmm, as of its last MakeTodaysDate) reads lateFrom or later and
// the stamp is below earlyBelow, yesterday the other way round, else today.
const QString &dateNearMidnight(const TimeDate &today, int spotHhmm, int lateFrom,
                                int earlyBelow);

} // namespace SpotDates
