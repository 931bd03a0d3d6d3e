/*
 * Turns the band-time rows into node commands and reads the node's answer back one line at a time.
 * read keeps no state between lines, and a line that fails a check stays NotClaimed.
 */
#include "filters/bandtimefilter.h"
#include <QRegularExpression>

namespace BandTimeFilter {

QStringList tellCommands(const std::array<Row, Rows> &rows)
{
    QStringList out{QStringLiteral("set/filter bandtime/off"), QString()};
    for (const Row &r : rows)
        if (r.visible && r.ticked)
            out << QStringLiteral("set/filter/") + r.caption + QStringLiteral(" bandtime/pass ")
                       + r.start.trimmed() + u',' + r.stop.trimmed();
    out << QStringLiteral("sh/filter bandtime") << QString();
    return out;
}

Report read(const QString &line)
{
    static const QString kFilter = QStringLiteral("Filter/");
    Report r;
    if (!line.contains(kFilter)) {
        if (line == QLatin1String("BandTime Filter set off")
            || line == QLatin1String("DX Spot BandTime Filter set off"))
            r.kind = Report::FilterOff;
        return r;
    }
    if (!line.startsWith(QLatin1String("DX Spot BandTime Filter")))
        return r;
    // Runs of blanks shrink to one, because the fields below are found by word position.
    static const QRegularExpression blanks(QStringLiteral(" {2,}"));
    QString squeezed = line;
    squeezed.replace(blanks, QStringLiteral(" "));
    QString rest = squeezed.mid(squeezed.indexOf(kFilter) + kFilter.size());
    const int second = rest.indexOf(kFilter);
    if (second >= 0)
        rest.truncate(second);
    const QStringList words = rest.split(u' ');
    // After "Filter/" the words count from 0: "20 a b c 0800 d 1600" gives band 20, start 0800 and
    // stop 1600. Fewer than seven words would leave no stop time to read.
    if (words.size() < 7)
        return r;
    r.kind = Report::BandRow;
    r.band = words[0];
    r.start = words[4];
    r.stop = words[6];
    return r;
}

}
