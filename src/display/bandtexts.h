#pragma once
#include "display/bandtable.h"
#include <QString>
#include <QStringView>
#include <array>

// The marker line of spots not yet viewed: width - 1 asterisks and a blank,
// at most 123 asterisks.
QString Stars(int width);

// The stored spot text of every DX pane view (`BandPaneText`), by band entry
// 0..18 and show mode 0..2 (all spots, skimmer spots, other spots). Each line
// is stored behind CR LF, so a non-empty text starts with CR LF.
//
// The texts grow with the traffic and are trimmed before each new line by
// the spot-memory setting (in units of 12.5 spot lines): a text longer than
// units x 1100 characters keeps its last units x 1010, and the shown mode's
// text, once longer than units x 1000, loses its start up to the last line
// break in its first 5000 characters. Every cut is made at a line start, so
// a text always starts with CR LF of a whole line.
class BandTexts
{
public:
    static constexpr int Entries = BandTable::EntryCount;
    static constexpr int Modes = 3;

    const QString &text(int entry, int mode) const { return texts_[entry][mode]; }
    // Appends CR LF + line.
    void append(int entry, int mode, QStringView line);
    void clear(int entry, int mode) { texts_[entry][mode].clear(); }
    void clearAll();

    // Trims the three mode texts of an entry before a new line is filed;
    // `shownMode` is the mode the panes show. Returns how many lines the
    // shown mode's text lost at its start (the view drawn from it must lose
    // them too), 0 when it was not cut.
    int trim(int entry, int SpotMemoryUnits, int shownMode);

    // Removes the marker lines (with the line break in front of each) from
    // one text; true when one was removed.
    bool ClearStars(int entry, int mode);

private:
    std::array<std::array<QString, Modes>, Entries> texts_;
};
