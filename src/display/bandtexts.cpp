#include "display/bandtexts.h"

namespace {
constexpr int kMaxStars = 123;
const QString kStarRun(20, QLatin1Char('*'));

// Keeps the last `keep` characters of the text, moved forward to the next
// line start so that no partial line stays in front.
void keepTail(QString &t, qsizetype keep)
{
    qsizetype from = t.size() - keep;
    if (from <= 0)
        return;
    // Every stored line starts with its CR LF: keep from the first CR at or
    // after the cut. A text of one endless line has no line start to keep.
    const qsizetype cr = t.indexOf(QLatin1Char('\r'), from);
    if (cr < 0) {
        t.clear();
        return;
    }
    t.remove(0, cr);
}
}

QString Stars(int width)
{
    const int n = std::clamp(width - 1, 0, kMaxStars);
    QString s(n, QLatin1Char('*'));
    s += QLatin1Char(' ');
    return s;
}

void BandTexts::append(int entry, int mode, QStringView line)
{
    QString &t = texts_[entry][mode];
    t.reserve(t.size() + line.size() + 2);
    t += QLatin1String("\r\n");
    t += line;
}

void BandTexts::clearAll()
{
    for (auto &entry : texts_)
        for (QString &t : entry)
            t.clear();
}

bool BandTexts::trim(int entry, int units, int shownMode)
{
    if (units < 1)
        units = 1;
    bool shownCut = false;
    const qsizetype hardLimit = qsizetype(units) * 1100;
    for (int mode = 0; mode < Modes; ++mode) {
        QString &t = texts_[entry][mode];
        if (t.size() > hardLimit) {
            keepTail(t, qsizetype(units) * 1010);
            if (mode == shownMode)
                shownCut = true;
        }
    }
    QString &shown = texts_[entry][shownMode];
    if (shown.size() > qsizetype(units) * 1000 && shown.size() >= 5000) {
        const qsizetype cr = shown.lastIndexOf(QLatin1Char('\r'), 4999);
        if (cr > 0) {
            shown.remove(0, cr);
            shownCut = true;
        }
    }
    return shownCut;
}

bool BandTexts::ClearStars(int entry, int mode)
{
    QString &t = texts_[entry][mode];
    bool removed = false;
    qsizetype p;
    while ((p = t.indexOf(kStarRun)) >= 0) {
        // The marker's end: the first run of 20 asterisks and a blank.
        const qsizetype q = t.indexOf(kStarRun + QLatin1Char(' '), p);
        if (q < 0)
            break;
        // From the line break in front of the marker to the end of its blank.
        const qsizetype from = std::max<qsizetype>(0, p - 2);
        t.remove(from, q + 21 - from);
        removed = true;
    }
    return removed;
}
