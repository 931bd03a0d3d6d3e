#include "spots/statetable.h"
#include "program/core.h"
#include "program/program.h"
#include "platform/textfile.h"
#include "platform/vbruntime.h"
#include <algorithm>

namespace {
// One line read as a single sequential-input field: a quoted line loses its
// quotes and keeps what is inside; an unquoted one loses its leading blanks
// and ends at its first comma.
QString inputField(QStringView line)
{
    qsizetype i = 0;
    while (i < line.size() && (line[i] == u' ' || line[i] == u'\t'))
        ++i;
    line = line.mid(i);
    if (line.startsWith(u'"')) {
        const qsizetype close = line.indexOf(u'"', 1);
        return (close < 0 ? line.mid(1) : line.mid(1, close - 1)).toString();
    }
    const qsizetype comma = line.indexOf(u',');
    return (comma < 0 ? line : line.left(comma)).toString();
}
}

StateTable::StateTable(Program &program) : program_(program) {}

void StateTable::ReadState(const OwnLocation &home)
{
    const QString path = program_.folder().path(QStringLiteral("state.dat"));
    if (!TextFile::exists(path))
        return;
    int err = 0;
    const QString text = TextFile::read(path, &err);
    if (err != TextFile::NoError) {
        program_.core().LogError(QStringLiteral("ReadState"), err,
                                 QStringLiteral("Path/File access error"), path);
        return;
    }

    // Lines end in CR LF (a bare LF is taken too); a final line end does not
    // start another line.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &l : lines)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty() && text.endsWith(QLatin1Char('\n')))
        lines.removeLast();

    cboState_.clear();
    if (lines.size() < 2 || !inputField(lines.at(1)).contains(QLatin1String("ALABAMA")))
        return;

    // Every line after the header is a row, the last one included.
    QStringList box;
    for (qsizetype i = 1; i < lines.size(); ++i)
        box.append(inputField(lines.at(i)));
    cboState_ = box;

    std::vector<StateRow> rows;
    rows.reserve(MaxRows);
    for (qsizetype i = 0; i < box.size() && i < MaxRows; ++i) {
        const QString &item = box.at(i);
        const double lat = Vb::Val(QStringView(item).mid(29, 7));
        const double lon = Vb::Val(QStringView(item).mid(37, 7));
        StateRow row;
        row.abbreviation = item.left(2);
        // A row without both coordinates has no bearing of its own.
        if (lat != 0 && lon != 0) {
            BearingTexts b = Bearing(home, lat, lon);
            row.bearing = std::move(b.BearingText);
            row.distance = std::move(b.DistanceText);
        }
        rows.push_back(std::move(row));
    }

    std::vector<int> order;
    for (size_t i = 0; i < rows.size(); ++i)
        if (!rows[i].abbreviation.isEmpty())
            order.push_back(int(i));
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return rows[size_t(a)].abbreviation < rows[size_t(b)].abbreviation;
    });

    rows_ = std::move(rows);
    searchOrder_ = std::move(order);
    StateCount_ = int(box.size());
}

bool StateTable::FindHeadingState(QStringView abbreviation, QString &SpotBearing,
                                  QString &SpotDistance) const
{
    if (!abbreviation.isEmpty()) {
        const auto it = std::lower_bound(searchOrder_.begin(), searchOrder_.end(), abbreviation,
                                         [&](int row, QStringView key) {
                                             return QStringView(rows_[size_t(row)].abbreviation) < key;
                                         });
        if (it != searchOrder_.end() && QStringView(rows_[size_t(*it)].abbreviation) == abbreviation) {
            SpotBearing = rows_[size_t(*it)].bearing;
            SpotDistance = rows_[size_t(*it)].distance;
            return true;
        }
    }
    SpotBearing.clear();
    SpotDistance.clear();
    return false;
}
