/*
 * Maps frequencies, captions and band masks to band entries, and reads the frequency out of a spot
 * line. A band's index in the name table is also its bit in the mask, and its entry number is that
 * index plus one. intakeBand tests closed ranges, so frequencies between bands get no band, while
 * GetBand knows lower limits only and gives such a frequency the band below it. GetBand relies on
 * leadingNumber both to read the field and to turn its band text into the returned number.
 */
#include "display/bandtable.h"
#include "display/spotcolumns.h"
#include <cmath>

namespace {
// The order is fixed by the mask bits and must match kFreqFieldMinimum and the entry numbers in
// kIntake: "4" at index 15 is entry 16.
const char *const kMaskBandNames[BandTable::MaskBandCount] = {
    "160", "80", "60", "40", "30", "20", "17", "15", "12", "10", "6", "2", "1", "70", "MW", "4"};

// The width the frequency field needs to show a band's frequencies (0: none).
const int kFreqFieldMinimum[BandTable::MaskBandCount] = {7, 7, 7, 7, 8, 8, 8, 8,
                                                         8, 8, 8, 9, 9, 9, 11, 8};

struct Limit
{
    int entry;
    double from;
    double to; // < 0: no upper limit, and `from` itself is excluded
    QStringView name;
};
// Tested in this order; the first match wins.
const Limit kIntake[] = {
    {15, 902000, -1, u"MW"},     {14, 420000, 450000, u"70"}, {13, 219000, 225000, u"1"},
    {12, 144000, 148000, u"2"},  {16, 70000, 70650, u"4"},    {11, 50000, 54000, u"6"},
    {10, 28000, 29700, u"10"},   {9, 24890, 24990, u"12"},    {8, 21000, 21450, u"15"},
    {7, 18068, 18168, u"17"},    {6, 14000, 14350, u"20"},    {5, 10100, 10150, u"30"},
    {4, 7000, 7300, u"40"},      {3, 5200, 5500, u"60"},      {2, 3500, 4000, u"80"},
    {1, 1800, 2000, u"160"},
};

struct Lower
{
    double from;
    const char *text;
};
// GetBand's lower limits, from the top; "15" is strictly above its limit.
const Lower kLower[] = {{420000, "14"}, {219000, "13"}, {144000, "12"}, {70000, "16"},
                        {50000, "11"},  {28000, "10"},  {24890, " 9"},  {21000, " 8"},
                        {18068, " 7"},  {14000, " 6"},  {10100, " 5"},  {7000, " 4"},
                        {5200, " 3"},   {3500, " 2"},   {1800, " 1"}};
}

QString BandTable::bandName(int maskIndex)
{
    if (maskIndex < 0 || maskIndex >= MaskBandCount)
        return {};
    return QString::fromLatin1(kMaskBandNames[maskIndex]);
}

int BandTable::entryForCaption(QStringView caption)
{
    // Captions are compared with exact case, so "All" is not "ALL" and gives -1.
    if (caption == u"ALL")
        return AllEntry;
    if (caption == u"Alarm")
        return AlarmEntry;
    if (caption == u"23")
        return Entry23;
    for (int i = 0; i < MaskBandCount; ++i)
        if (caption == QLatin1String(kMaskBandNames[i]))
            return i + 1;
    return -1;
}

BandTable::IntakeBand BandTable::intakeBand(double f)
{
    for (const Limit &l : kIntake) {
        // Both ends count for a bounded band: 14350 is "20" and 14351 matches nothing. The
        // open-ended one starts just above 902000.
        if (l.to < 0 ? f > l.from : (f >= l.from && f <= l.to))
            return {l.entry, l.name};
    }
    return {};
}

BandTable::BandRow BandTable::bandRow(int DxBandMask, int FreqFieldWidth)
{
    BandRow row;
    int width = FreqFieldWidth;
    for (int i = 0; i < MaskBandCount; ++i) {
        // A set bit hides its band: mask 2 leaves out "80", and the other bands keep their entry
        // numbers, so entries can have gaps.
        if (DxBandMask & (1 << i))
            continue;
        row.captions << bandName(i);
        row.entries << i + 1;
        // The width only grows: from 7 it becomes 11 once "MW" is shown.
        width = std::max(width, kFreqFieldMinimum[i]);
    }
    row.captions << QStringLiteral("Alarm");
    row.entries << AlarmEntry;
    row.BandsLoaded = int(row.captions.size());
    row.BandLayoutSaved = width;
    return row;
}

double leadingNumber(QStringView t, bool *ok)
{
    qsizetype i = 0;
    const qsizetype n = t.size();
    while (i < n && t[i] == u' ')
        ++i;
    const qsizetype start = i;
    if (i < n && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    bool digits = false, point = false;
    while (i < n) {
        const QChar c = t[i];
        // isDigit also accepts digits of other scripts, so the range test limits it to ASCII. An
        // exponent or second point ends the number: "1e5" reads as 1.
        if (c.isDigit() && c.unicode() < 128) {
            digits = true;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
        ++i;
    }
    if (ok)
        *ok = true;
    // Text without digits counts as a valid 0, with ok left true; only a failed or non-finite
    // conversion clears it.
    if (!digits)
        return 0.0;
    const double v = t.mid(start, i - start).toDouble(ok);
    if (ok && *ok && !std::isfinite(v))
        *ok = false;
    return v;
}

long GetBand(QStringView line, double &freq, QString &band, bool ClassicDisplay,
             const SpotLineLayout &layout)
{
    QStringView field;
    if (ClassicDisplay) {
        const qsizetype colon = line.indexOf(u':');
        QStringView rest = colon < 0 ? line : line.mid(colon + 1);
        qsizetype i = 0;
        while (i < rest.size() && rest[i] == u' ')
            ++i;
        rest = rest.mid(i);
        const qsizetype blank = rest.indexOf(u' ');
        // The number must be followed by a blank. This and the other early returns leave freq
        // untouched and return 0.
        if (blank < 0) {
            band = QStringLiteral("1");
            return 0;
        }
        field = rest.left(blank);
    } else {
        const int column = layout.ColumnPos[0];
        if (column < 1 || layout.FreqFieldWidth < 0) {
            band = QStringLiteral("1");
            return 0;
        }
        // ColumnPos counts from 1. A line too short for the column yields an empty field, which
        // reads as 0 and ends up below every band limit.
        field = line.mid(std::min<qsizetype>(column - 1, line.size()), layout.FreqFieldWidth);
    }
    bool ok = true;
    const double f = leadingNumber(field, &ok);
    if (!ok) {
        band = QStringLiteral("1");
        return 0;
    }
    freq = f;
    if (f > 902000) {
        band = QStringLiteral("15");
    } else {
        bool found = false;
        // The limits descend, so the first one reached is the nearest below: 14025 passes over
        // 18068 and stops at 14000, giving " 6".
        for (const Lower &l : kLower) {
            if (f >= l.from) {
                band = QString::fromLatin1(l.text);
                found = true;
                break;
            }
        }
        // Below 1800 band keeps the caller's text, and the return value is then read from that
        // text.
        if (!found)
            freq = 1.0;
    }
    return long(std::lround(leadingNumber(band)));
}
