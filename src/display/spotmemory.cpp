/*
 * Converts between the text in the spot-memory and log boxes and the integers behind it, without
 * touching a widget.
 */
#include "display/spotmemory.h"
#include "platform/vbruntime.h"

namespace SpotMemoryRules {

QString memoryBoxText(int units)
{
    return QString::number(units * LinesPerUnit, 'g', 15);
}

int memoryUnits(QStringView text, QString *boxText)
{
    double spots = Vb::Val(text);
    QString shown = text.toString();
    // The test is negated so that a NaN, which fails the comparison, would also fall to the
    // minimum.
    if (!(spots >= MinimumSpots)) {
        spots = MinimumSpots;
        shown = QString::number(MinimumSpots);
    }
    if (boxText)
        *boxText = shown;
    return Vb::CLng(spots / LinesPerUnit);
}

int leadingWholeNumber(QStringView text)
{
    return Vb::CLng(Vb::Val(text));
}

// The space stands in for a minus sign, so -3 becomes "-3" without one.
QString numberBoxText(int value)
{
    return (value < 0 ? QString() : QStringLiteral(" ")) + QString::number(value);
}

QString logFolderToolTip(const QString &programFolder)
{
    QString folder = programFolder;
    while (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return QStringLiteral("Log file will be in directory - ") + folder
           + QStringLiteral("/\"year\"/");
}
}
