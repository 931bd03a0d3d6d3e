#pragma once
#include <QString>
#include <QStringList>
#include <array>

// A QVZ node's band-time filter: the commands that tell it and the report
// lines that give it back, apart from the page's widgets.
namespace BandTimeFilter {

constexpr int Rows = 15;

struct Row
{
    QString caption;   // the band as the node names it ("160" .. "MW")
    bool visible = false;
    bool ticked = false;
    QString start, stop;
};

// "Tell": switch the filter off, one pass command per visible ticked row,
// then ask for the report. An empty text stands for the blank line that the
// node receives after the first and the last command.
QStringList tellCommands(const std::array<Row, Rows> &rows);

struct Report
{
    enum Kind { NotClaimed, FilterOff, BandRow } kind = NotClaimed;
    QString band, start, stop;
};
// Reads one node line (without its line end).
Report read(const QString &line);

}
