/*
 * Fills the index tables by splitting literals at single blanks, so an entry's place in its
 * literal is its index; an extra blank would shift later ones.
 */
#include "core/startuptables.h"

StartupTables::StartupTables()
    : BandNames(QStringLiteral("All 160 80 60 40 30 20 17 15 12 10 6 2 1 70 MW 4 xx 23")
                    .split(QLatin1Char(' '))),
      // The leading blank leaves element 0 empty.
      MonthNames(QStringLiteral(" Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec")
                     .split(QLatin1Char(' '))),
      DxColumnWidths{10, 9, 12, 10, 10, 6, 2, 2, 2, 4, 6, 2, 2, 2, 4, 15, 2}
{
    for (int h = 0; h < 24; ++h)
        HourMinutes[h] = h * 60;
}
