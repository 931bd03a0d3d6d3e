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
    // The call ends at its first dash or blank; one pass finds that end and
    // whether a wild card or a slash comes before it (this runs several
    // times per spot).
    qsizetype end = 0;
    bool wildCard = false;
    bool slash = false;
    for (; end < c.size(); ++end) {
        const char16_t ch = c[end].unicode();
        if (ch == u'-' || ch == u' ')
            break;
        wildCard |= ch == u'*';
        slash |= ch == u'/';
    }
    c = c.first(end);

    if (!wildCard) {
        if (!KeepSuffix && slash) {
            for (;;) {
                const qsizetype at = c.lastIndexOf(QLatin1Char('/'));
                if (at < 0 || c.size() - at - 1 != 1)
                    break;
                c = c.first(at);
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
