#pragma once
#include <QStringList>
#include <array>

// The constant tables start-up builds and every subsystem reads by index for
// the rest of the run. Built once, in the constructor; never changed.
class StartupTables
{
public:
    StartupTables();

    // Band names in the order of the band index (0 "All" .. 18 "23").
    QStringList BandNames;
    // 0 empty, 1..12 "Jan".."Dec", whatever the system's language.
    QStringList MonthNames;
    // Element h: the minute of the day at which hour h begins (h x 60).
    std::array<int, 24> HourMinutes{};
    // Sort-key width in characters per sort column of the DX pane.
    std::array<int, 17> DxColumnWidths{};
};
