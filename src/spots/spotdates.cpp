#include "spots/spotdates.h"

namespace {
const char16_t *const kMonths[12] = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                     u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
const qint64 kDayOneJulian = QDate(2005, 1, 1).toJulianDay();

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
    if (text.size() != 11 || text[2] != u'-' || text[6] != u'-')
        return false;
    int day = 0, year = 0;
    if (!digitsOf(text.mid(0, 2), &day) || !digitsOf(text.mid(7, 4), &year))
        return false;
    const QStringView mon = text.mid(3, 3);
    int month = 0;
    for (int i = 0; i < 12; ++i)
        if (mon == QStringView(kMonths[i]))
            month = i + 1;
    if (month == 0)
        return false;
    const QDate d(year, month, day);
    if (!d.isValid())
        return false;
    if (date)
        *date = d;
    return true;
}

void appendEnglishDate(QString &out, const QDate &date)
{
    const int day = date.day();
    out.append(QLatin1Char(char('0' + day / 10)));
    out.append(QLatin1Char(char('0' + day % 10)));
    out.append(u'-');
    out.append(QStringView(kMonths[date.month() - 1]));
    out.append(u'-');
    int y = date.year();
    char buf[4];
    for (int i = 3; i >= 0; --i) {
        buf[i] = char('0' + y % 10);
        y /= 10;
    }
    out.append(QLatin1StringView(buf, 4));
}

QString englishDate(const QDate &date)
{
    QString s;
    appendEnglishDate(s, date);
    return s;
}

int dayNumber(const QDate &date)
{
    return int(date.toJulianDay() - kDayOneJulian + 1);
}

bool hhmmMinutes(QStringView text, int *minutes)
{
    if (text.size() > 4)
        return false;
    int v = 0;
    if (!digitsOf(text, &v))
        return false;
    const int h = v / 100, m = v % 100;
    if (h > 23 || m > 59)
        return false;
    *minutes = h * 60 + m;
    return true;
}

} // namespace SpotDates

void SpotToday::MakeTodaysDate(const QDateTime &nowUtc)
{
    const QDateTime utc = nowUtc.toUTC();
    const QDate d = utc.date();
    const QTime t = utc.time();
    UtcMinuteOfDay = t.hour() * 60 + t.minute();
    NowHhmm = t.hour() * 100 + t.minute();
    if (d != today) {
        today = d;
        TodayDateText = SpotDates::englishDate(d);
        YesterdayDateText = SpotDates::englishDate(d.addDays(-1));
        TomorrowDateText = SpotDates::englishDate(d.addDays(1));
        TodayMinuteBase = SpotDates::dayNumber(d) * 1440;
    }
    NowMinuteStamp = TodayMinuteBase + UtcMinuteOfDay;
}
