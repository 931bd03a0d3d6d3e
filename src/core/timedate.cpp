#include "core/timedate.h"
#include "platform/clock.h"
#include "platform/programfolder.h"
#include "platform/vbruntime.h"
#include <QDir>
#include <limits>

namespace {
constexpr int daysBeforeMonth[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

bool isDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

bool allDigits(QStringView s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (!isDigit(c))
            return false;
    return true;
}

int digitsValue(QStringView s)
{
    int v = 0;
    for (QChar c : s)
        v = v * 10 + (c.unicode() - '0');
    return v;
}

void appendTwo(QString &out, int n)
{
    out.append(QLatin1Char(char('0' + n / 10 % 10)));
    out.append(QLatin1Char(char('0' + n % 10)));
}
} // namespace

int dayNumber(int year, int month, int day)
{
    // Leap years counted from 2005 to the year before; within 2005..2099
    // every fourth year is one.
    const int y = year - 2005;
    int days = y * 365 + y / 4;
    if (month >= 1 && month <= 12) {
        days += daysBeforeMonth[month - 1];
        if (month >= 3 && year % 4 == 0)
            days += 1;
    }
    return days + day;
}

int dayNumber(const QDate &date)
{
    return dayNumber(date.year(), date.month(), date.day());
}

void appendEnglishDate(QString &out, const QDate &date)
{
    appendTwo(out, date.day());
    out.append(QLatin1Char('-'));
    out.append(Vb::monthAbbreviation(date.month()));
    out.append(QLatin1Char('-'));
    int y = date.year();
    char digits[4];
    for (int i = 3; i >= 0; --i, y /= 10)
        digits[i] = char('0' + y % 10);
    out.append(QLatin1StringView(digits, 4));
}

QString englishDate(const QDate &date)
{
    QString s;
    s.reserve(11);
    appendEnglishDate(s, date);
    return s;
}

NodeDateParse parseNodeDate(QStringView text)
{
    NodeDateParse r;
    // A one-digit day, with a blank or nothing before it, gets its "0".
    QString padded;
    if (!text.isEmpty() && text.front() == QLatin1Char(' ')) {
        padded = QLatin1Char('0') + text.sliced(1).toString();
        text = padded;
    } else if (text.indexOf(QLatin1Char('-')) == 1) {
        padded = QLatin1Char('0') + text.toString();
        text = padded;
    }
    if (text.size() < 10 || text.size() > 11 || text[2] != QLatin1Char('-'))
        return r;
    const QStringView dayText = text.first(2);
    const QStringView yearText = text.last(4);
    if (!allDigits(dayText) || !allDigits(yearText) || text[text.size() - 5] != QLatin1Char('-'))
        return r;

    int month = 0;
    QStringView monthText = text.sliced(3, text.size() - 8); // between the dashes
    if (allDigits(monthText) && monthText.size() == 2) {
        month = digitsValue(monthText);
        if (month < 1 || month > 12)
            month = 1;
    } else if (monthText.size() == 3) {
        for (int m = 1; m <= 12; ++m)
            if (monthText == Vb::monthAbbreviation(m)) {
                month = m;
                break;
            }
        if (month == 0) {
            r.unknownMonth = monthText.toString();
            month = 1;
        }
    } else {
        return r;
    }

    const int day = digitsValue(dayText);
    const int year = digitsValue(yearText);
    if (year < FirstDateYear || year > LastDateYear)
        return r;
    r.text.reserve(11);
    r.text.append(dayText);
    r.text.append(QLatin1Char('-'));
    r.text.append(Vb::monthAbbreviation(month));
    r.text.append(QLatin1Char('-'));
    r.text.append(yearText);
    r.day = dayNumber(year, month, day);
    r.ok = true;
    return r;
}

TimeDate::TimeDate(Clock &clock, const ProgramFolder &folder, TimeDateHost &host)
    : clock_(clock), folder_(folder), host_(host)
{
}

QDateTime TimeDate::utcNow() const
{
    const QDateTime utc = clock_.nowUtc();
    // The same date and time fields, kept as UTC: a local-time value would
    // look the time zone up on every call, and this runs for every spot.
    return QDateTime(utc.date(), utc.time(), Qt::UTC);
}

int TimeDate::UtcOffsetSeconds() const
{
    return -clock_.utcOffsetSeconds();
}

double TimeDate::UtcOffsetDays() const
{
    return UtcOffsetSeconds() / 86400.0;
}

QString TimeDate::GetTimeZoneBias()
{
    const int minutes = UtcOffsetSeconds() / 60;
    return QString::number(minutes / 60.0, 'g', 15);
}

void TimeDate::applyGmtOffsetSetting(const QString &GmtOffsetText)
{
    if (GmtOffsetText.isEmpty() || GmtOffsetText == QLatin1String("Ok"))
        GmtOffsetHours = float(Vb::Val(GetTimeZoneBias()));
    else
        GmtOffsetHours = float(-Vb::Val(GmtOffsetText));
}

int TimeDate::TSM() const
{
    return clock_.nowUtc().time().msecsSinceStartOfDay() / 1000;
}

void TimeDate::MakeTodaysDate()
{
    // One reading of the clock for both the second and the day, so the two
    // never straddle midnight.
    MakeTodaysDate(clock_.nowUtcMSecs());
}

void TimeDate::MakeTodaysDate(const QDateTime &nowUtc)
{
    MakeTodaysDate(nowUtc.toMSecsSinceEpoch());
}

void TimeDate::MakeTodaysDate(qint64 msecsSinceEpoch)
{
    // Split by plain arithmetic: this runs for every spot, and nearly always
    // finds the second it found before.
    constexpr qint64 msPerDay = 86400 * 1000;
    constexpr qint64 julianDayOfEpoch = 2440588; // 1970-01-01
    qint64 days = msecsSinceEpoch / msPerDay;
    qint64 msOfDay = msecsSinceEpoch % msPerDay;
    if (msOfDay < 0) {
        msOfDay += msPerDay;
        --days;
    }
    const int t = int(msOfDay / 1000);
    const QDate today = QDate::fromJulianDay(julianDayOfEpoch + days);
    if (t == LastTsmSeconds && today == todayDate_)
        return;
    // A new day shows as the seconds going back, but after a gap of a day or
    // more only the date tells.
    if (t < LastTsmSeconds || today != todayDate_) {
        todayDate_ = today;
        TodayDateText = englishDate(today);
        YesterdayDateText = englishDate(today.addDays(-1));
        TomorrowDateText = englishDate(today.addDays(1));
        TodayMinuteBase = dayNumber(today) * 1440;
    }
    LastTsmSeconds = t;
    UtcMinuteOfDay = t / 60;
    NowHhmm = UtcMinuteOfDay / 60 * 100 + UtcMinuteOfDay % 60;
    UtcMinuteStamp = UtcMinuteOfDay + TodayMinuteBase;
}

int TimeDate::ConvertDate2Julian(QString &NodeDate)
{
    if (NodeDate == LastNodeDate)
        return LastNodeDay;
    // The same date without its leading "0" (" 5-Jan-2021", "5-Jan-2021"):
    // answered from the cache without building the padded text. Spot lines
    // bring the same date over and over.
    if (!NodeDate.isEmpty() && LastNodeDate.startsWith(QLatin1Char('0'))) {
        const QStringView last = QStringView(LastNodeDate).sliced(1);
        const bool blank = NodeDate.front() == QLatin1Char(' ') && QStringView(NodeDate).sliced(1) == last;
        const bool short_ = NodeDate.indexOf(QLatin1Char('-')) == 1 && QStringView(NodeDate) == last;
        if (blank || short_) {
            NodeDate = LastNodeDate;
            return LastNodeDay;
        }
    }
    const NodeDateParse r = parseNodeDate(NodeDate);
    if (!r.ok) {
        host_.LogError(QStringLiteral("ConvertDate2Julian"), Vb::TypeMismatch,
                       Vb::errorDescription(Vb::TypeMismatch));
        LastNodeDate = QStringLiteral("wrong");
        LastNodeDay = 0;
        return 0;
    }
    NodeDate = r.text;
    if (r.text == LastNodeDate)
        return LastNodeDay;
    // A month name that is none of the twelve is shown in the raw monitor.
    if (!r.unknownMonth.isEmpty())
        host_.unknownNodeMonth(r.unknownMonth);
    LastNodeDate = r.text;
    LastNodeDay = r.day;
    NodeDateMinutes = r.day * 1440;
    return r.day;
}

QString TimeDate::Date2Julian() const
{
    return QString::number(dayNumber(utcNow().date()));
}

QString TimeDate::EnglishDate(int DaysBack) const
{
    return englishDate(utcNow().date().addDays(-qint64(DaysBack)));
}

QString TimeDate::gmtTime() const
{
    const QTime t = utcNow().time();
    QString s;
    s.reserve(8);
    s.append(QLatin1Char('<'));
    appendTwo(s, t.hour());
    appendTwo(s, t.minute());
    s.append(QLatin1String("Z> "));
    return s;
}

QString TimeDate::gmtDate() const
{
    return Vb::FormatDate(utcNow(), u"dd mmm");
}

QString TimeDate::GMTstring() const
{
    return Vb::FormatDate(utcNow(), u"DD mmm HHnn");
}

void TimeDate::ParseHhmm(QString &Hhmm)
{
    const qsizetype len = Hhmm.size();
    int v = 0;
    if (len >= 1 && len <= 4) {
        // Not a whole number: nothing changes.
        if (!allDigits(Hhmm))
            return;
        v = digitsValue(Hhmm);
        if (len < 4)
            Hhmm.prepend(QString(4 - len, QLatin1Char('0')));
    } else if (len == 0) {
        Hhmm = QStringLiteral("0000");
    } else {
        qint64 lead = 0;
        for (QChar c : std::as_const(Hhmm)) {
            if (!isDigit(c))
                break;
            lead = lead * 10 + (c.unicode() - '0');
            if (lead > std::numeric_limits<int>::max())
                return;
        }
        v = int(lead);
    }
    if (v == LastHhmmValue)
        return;
    LastHhmmValue = v;
    // Four digits (as the short forms now are): the hour and the minutes
    // are the number's hundreds and the rest.
    const bool fourDigits = len <= 4;
    const int hour = fourDigits ? v / 100 : Vb::Fix32(Vb::Val(QStringView(Hhmm).first(2)));
    if (hour != LastHhmmHour) {
        LastHhmmHour = hour;
        LastHhmmHourMinutes = hour * 60;
    }
    HhmmMinutes = LastHhmmHourMinutes
                  + (fourDigits ? v % 100 : Vb::Fix32(Vb::Val(QStringView(Hhmm).sliced(2, 2))));
}

void TimeDate::EnableLoggingSpots()
{
    const QString year = QString::number(utcNow().date().year()).rightJustified(4, QLatin1Char('0'));
    const QString folder = folder_.path(year);
    if (!QDir().mkpath(folder)) {
        host_.LogError(QStringLiteral("EnableLoggingSpots"), Vb::PathFileAccess,
                       Vb::errorDescription(Vb::PathFileAccess));
    }
    SpotLogPath = folder + QStringLiteral("/dx-");
}
