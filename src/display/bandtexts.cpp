#include "display/bandtexts.h"

namespace {
constexpr int kMaxStars = 123;
const QString kStarRun(20, QLatin1Char('*'));

// Keeps the last `keep` characters of the text, moved forward to the next
// line start so that no partial line stays in front.
// Removes the text's first `count` characters; returns the lines they held
// (each stored line starts with its CR).
int dropFront(QString &t, qsizetype count)
{
    const int lines = int(QStringView(t).left(count).count(QLatin1Char('\r')));
    t.remove(0, count);
    return lines;
}

int keepTail(QString &t, qsizetype keep)
{
    qsizetype from = t.size() - keep;
    if (from <= 0)
        return 0;
    // Every stored line starts with its CR LF: keep from the first CR at or
    // after the cut. A text of one endless line has no line start to keep.
    const qsizetype cr = t.indexOf(QLatin1Char('\r'), from);
    if (cr < 0) {
        const int lines = int(t.count(QLatin1Char('\r')));
        t.clear();
        return lines;
    }
    return dropFront(t, cr);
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
    // No reserve here: reserving the exact new size reallocates (and copies
    // the whole text) on every line, where plain appends grow the capacity
    // geometrically.
    QString &t = texts_[entry][mode];
    t += QLatin1String("\r\n");
    t += line;
}

void BandTexts::clearAll()
{
    for (auto &entry : texts_)
        for (QString &t : entry)
            t.clear();
}

int BandTexts::trim(int entry, int units, int shownMode)
{
    if (units < 1)
        units = 1;
    int shownCut = 0;
    const qsizetype hardLimit = qsizetype(units) * 1100;
    for (int mode = 0; mode < Modes; ++mode) {
        QString &t = texts_[entry][mode];
        if (t.size() > hardLimit) {
            const int lines = keepTail(t, qsizetype(units) * 1010);
            if (mode == shownMode)
                shownCut += lines;
        }
    }
    QString &shown = texts_[entry][shownMode];
    if (shown.size() > qsizetype(units) * 1000 && shown.size() >= 5000) {
        const qsizetype cr = shown.lastIndexOf(QLatin1Char('\r'), 4999);
        if (cr > 0)
            shownCut += dropFront(shown, cr);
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
