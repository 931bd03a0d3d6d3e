/*
 * Builds country-file and state-table text in memory, so that table tests need no installed data.
 * Entities come from a formula on their index, are merged with the caller's extras and sorted,
 * then written line by line. The file text and the upper-cased expectation share one line builder,
 * so both keep the same columns.
 */
#include "spots/referencefixtures.h"
#include "platform/cp1252.h"
#include <algorithm>

namespace Fixtures {

QString entityLine(const Entity &e)
{
    // Name and colon fill 26 columns and the zones ten, which puts the continent at 37. A name
    // over 25 characters is not cut and shifts every later column.
    return (e.name + QLatin1Char(':')).leftJustified(26) + QStringLiteral("15:  28:  ") + e.continent
           + QLatin1Char(':') + QString::number(e.lat, 'f', 2).rightJustified(8) + QLatin1Char(':')
           + QString::number(e.lon, 'f', 2).rightJustified(9) + QLatin1Char(':')
           + QStringLiteral("    -1.0:  ") + e.prefix + QLatin1Char(':');
}

static QString key(const Entity &e)
{
    // Sorting and alias lines ignore the star: "*EQ5" counts as "EQ5".
    return e.prefix.startsWith(QLatin1Char('*')) ? e.prefix.mid(1) : e.prefix;
}

std::vector<Entity> entities(int count, const std::vector<Entity> &extra)
{
    static const char *const continents[] = {"NA", "EU", "AF", "AS", "SA", "OC"};
    std::vector<Entity> list;
    for (int i = 0; i < count; ++i) {
        Entity e;
        // Three padded digits keep text order equal to number order up to Q999.
        e.prefix = QStringLiteral("Q%1").arg(i, 3, 10, QLatin1Char('0'));
        e.name = QStringLiteral("Filler Land %1").arg(i);
        e.continent = QLatin1String(continents[i % 6]);
        // Latitude stays within -59.75 and 59.25: i = 20 gives 140 % 120 = 20, so -39.75.
        e.lat = -60 + (i * 7) % 120 + 0.25;
        e.lon = -170 + (i * 13) % 340 + 0.5;
        list.push_back(e);
    }
    list.insert(list.end(), extra.begin(), extra.end());
    std::stable_sort(list.begin(), list.end(),
                     [](const Entity &a, const Entity &b) { return key(a) < key(b); });
    return list;
}

QString ctyText(const std::vector<Entity> &list, const CtyOptions &options)
{
    QStringList lines;
    for (const Entity &e : list) {
        lines.append(entityLine(e));
        if (options.aliasLines)
            lines.append(QStringLiteral("    ") + key(e) + QStringLiteral(",=") + key(e)
                         + QStringLiteral("/p;"));
    }
    QString text = lines.join(QStringLiteral("\r\n"));
    // The join puts line ends only between lines, so the last one is added here.
    if (options.finalLineEnd)
        text += QStringLiteral("\r\n");
    return text;
}

QByteArray ctyFile(const std::vector<Entity> &list, const CtyOptions &options)
{
    return Cp1252::encode(ctyText(list, options));
}

QStringList upperEntityLines(const std::vector<Entity> &list)
{
    QStringList out;
    for (const Entity &e : list)
        out.append(entityLine(e).toUpper());
    return out;
}

QString stateRow(const QString &abbreviation, const QString &name, double lat, double lon)
{
    // Cutting to 29 characters keeps the latitude at column 30 even after a long name.
    return (abbreviation + QLatin1Char(' ') + name).leftJustified(29, QLatin1Char(' '), true)
           + QString::number(lat, 'f', 2).rightJustified(7) + QLatin1Char(' ')
           + QString::number(lon, 'f', 2).rightJustified(7);
}
}
