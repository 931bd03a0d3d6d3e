#include "core/callsign.h"

int UpperCaseKey(int KeyAscii, bool Force)
{
    if (Force && KeyAscii >= 'a' && KeyAscii <= 'z')
        return KeyAscii - 32;
    return KeyAscii;
}

QStringView CleanCallView(QStringView Call, bool KeepSuffix)
{
    if (Call.endsWith(QLatin1String("-#")))
        return Call;

    QStringView c(Call);
    while (!c.isEmpty() && c.front() == QLatin1Char(' '))
        c = c.sliced(1);
    while (!c.isEmpty() && c.back() == QLatin1Char(' '))
        c.chop(1);
    if (c.isEmpty())
        return QStringView();

    if (c.front() == QLatin1Char('(')) {
        // A call in brackets; a lone "(" leaves nothing.
        c = c.size() >= 2 ? c.sliced(1, c.size() - 2) : QStringView();
    }
    if (const qsizetype dash = c.indexOf(QLatin1Char('-')); dash >= 0)
        c = c.first(dash);
    if (const qsizetype blank = c.indexOf(QLatin1Char(' ')); blank >= 0)
        c = c.first(blank);

    const bool wildCard = c.contains(QLatin1Char('*'));
    if (!wildCard) {
        if (!KeepSuffix) {
            for (;;) {
                const qsizetype slash = c.lastIndexOf(QLatin1Char('/'));
                if (slash < 0 || c.size() - slash - 1 != 1)
                    break;
                c = c.first(slash);
            }
            // Maritime mobile, with or without a number after it ("/MM2").
            if (const qsizetype mm = c.indexOf(QLatin1String("/MM"), 0, Qt::CaseInsensitive); mm >= 0)
                c = c.first(mm);
        }
        if (!c.isEmpty() && c.front() == QLatin1Char('+'))
            c = c.sliced(1);
    }

    return c;
}

QString CleanCall(const QString &Call, bool KeepSuffix)
{
    // Copy once at the end, or not at all when nothing was cut: this runs
    // for every spot.
    const QStringView c = CleanCallView(Call, KeepSuffix);
    if (c.size() == Call.size())
        return Call; // nothing cut: share the caller's text
    return c.toString();
}
