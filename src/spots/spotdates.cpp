/*
 * Checks and converts the date and time texts of spots, and picks the day of a spot whose time and
 * the clock lie on either side of midnight.
 */
#include "spots/spotdates.h"
#include "core/timedate.h"
#include "platform/vbruntime.h"

namespace {
// An empty text gives true and 0. Callers here pass at most four characters, so v cannot overflow.
bool digitsOf(QStringView t, int *value)
{
    int v = 0;
    for (QChar c : t) {
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + (c.unicode() - u'0');
    }
    *value = v;
    return true;
}
} // namespace

namespace SpotDates {

bool parseSpotDate(QStringView text, QDate *date)
{
    // Tested first, since the slices below count on all 11 characters.
    if (text.size() != 11 || text[2] != u'-' || text[6] != u'-')
        return false;
    int day = 0, year = 0;
    if (!digitsOf(text.mid(0, 2), &day) || !digitsOf(text.mid(7, 4), &year))
        return false;
    const QStringView mon = text.mid(3, 3);
    int month = 0;
    for (int i = 1; i <= 12 && month == 0; ++i)
        if (mon == Vb::monthAbbreviation(i))
            month = i;
    if (month == 0)
        return false;
    if (year < FirstDateYear || year > LastDateYear)
        return false;
    // Catches days the month lacks, such as 31 February.
    const QDate d(year, month, day);
    if (!d.isValid())
        return false;
    if (date)
        *date = d;
    return true;
}

bool hhmmMinutes(QStringView text, int *minutes)
{
    if (text.size() > 4)
        return false;
    int v = 0;
    if (!digitsOf(text, &v))
        return false;
    // 945 splits into 9 and 45, giving 585 minutes; 1260 fails on its minutes.
    const int h = v / 100, m = v % 100;
    if (h > 23 || m > 59)
        return false;
    *minutes = h * 60 + m;
    return true;
}

// With bounds 2300 and 100, a spot of 0005 at 2350 gets tomorrow's date, and one of 2350 at 0005
// yesterday's. The result refers into today, which must outlive it.
const QString &dateNearMidnight(const TimeDate &today, int spotHhmm, int lateFrom,
                                int earlyBelow)
{
    if (today.NowHhmm >= lateFrom && spotHhmm < earlyBelow)
        return today.TomorrowDateText;
    if (today.NowHhmm < earlyBelow && spotHhmm >= lateFrom)
        return today.YesterdayDateText;
    return today.TodayDateText;
}

} // namespace SpotDates
