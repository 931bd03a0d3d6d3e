/*
 * Does the arithmetic behind the band rows on plain values: layout stacks the shown rows and
 * derives the frame heights, missedOn and filterBy pack ticks so that box k sets bit k, and
 * sharedEdges picks out the range fields where two neighbouring bands meet. sharedEdges relies on
 * missedDefault and compares by number, so "07000" equals "7000".
 */
#include "filters/bandrows.h"
#include "platform/vbrecords.h"
#include "platform/vbruntime.h"

namespace BandRows {

namespace {
constexpr const char *kMissedDefaults[Rows][2] = {
    {"1800", "2000"},     {"3500", "4000"},     {"5260", "5405"},     {"7000", "7300"},
    {"10100", "10150"},   {"14000", "14350"},   {"18068", "18168"},   {"21000", "21450"},
    {"24890", "24990"},   {"28000", "29700"},   {"50000", "54000"},   {"144000", "148000"},
    {"220000", "224000"}, {"420000", "450000"}, {"500000", "21000000"}};
}

Layout layout(int DxBandMask)
{
    Layout l;
    int placed = 0;
    for (int i = 0; i < Rows; ++i) {
        if (DxBandMask & (1 << i)) {
            l.top[size_t(i)] = -1;
            continue;
        }
        // placed counts shown rows only, so a hidden band leaves no gap: mask 5 hides rows 0 and
        // 2, and row 1 lands at 480, row 3 at 840.
        l.lastTop = FirstRowTop + RowStep * placed++;
        l.top[size_t(i)] = l.lastTop;
    }
    l.columnHeight = l.lastTop + 360;
    l.timeFrame = l.lastTop + 1590;
    l.missedFrame = qMax(l.timeFrame, 3870);
    l.gridFrame = l.lastTop + 1230;
    return l;
}

int missedOn(const std::array<int, 16> &values)
{
    int mask = 0;
    for (int k = 0; k < 16; ++k)
        if (values[size_t(k)] == 1)
            mask |= 1 << k;
    return mask;
}

int filterBy(const std::array<bool, 3> &ticked)
{
    int bits = 0;
    for (int i = 0; i < 3; ++i)
        if (ticked[size_t(i)])
            bits |= 1 << i;
    return bits;
}

QString missedDefault(int field)
{
    if (field < 0 || field >= 2 * Rows)
        return {};
    return QString::fromLatin1(kMissedDefaults[field / 2][field % 2]);
}

QList<int> sharedEdges(const std::array<MissedRow, Rows> &rows)
{
    QList<int> out;
    for (int i = 1; i < Rows; ++i) {
        const MissedRow &upper = rows[size_t(i)];
        const MissedRow &lower = rows[size_t(i - 1)];
        if (upper.value == 0 || lower.value == 0 || !upper.visible || !lower.visible)
            continue;
        // Each row owns fields 2i and 2i+1, so for i = 1 the pair is field 1 (top of row 0) and
        // field 2 (bottom of row 1).
        const int lowField = 2 * i, highField = 2 * i - 1;
        if (Vb::Val(upper.low) == Vb::Val(missedDefault(lowField))
            && Vb::Val(lower.high) == Vb::Val(missedDefault(highField)))
            out << highField << lowField;
    }
    return out;
}

QString normalised(const QString &text)
{
    // The form the settings file writes: plain digits, never an exponent.
    return VbRecords::numberText(Vb::Val(text));
}

}
