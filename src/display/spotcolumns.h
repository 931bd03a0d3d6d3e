#pragma once
#include <vector>
#include "spots/spotlinelayout.h"
#include <QString>
#include <array>
#include <bitset>

// The user's column switches of the DX pane line, by their settings names
// (set by the display-format window and the settings file).
struct DxColumnSwitches
{
    bool ClassicDisplay = false;
    bool ArIP = false, ArOrigCty = false, ArOrigState = false, DxsOrigWAZ = false,
         DxsOrigITU = false, ShowSpotterGrid = false, ArNode = false;
    bool ArDxColumn = true;
    bool ArCty = false, DxsState = false, ArWAZ = false, ArITU = false, ShowDxGrid = false,
         ArBearing = false, ArDistance = false, ArKm = false;
    bool ArBlankColumn = true, ArDate = true, ArComments = true, ShowCountryName = false;
    int SpotWidth = 79; // classic line width, 45 to 130
};

struct Settings;
// The switches as the settings hold them.
DxColumnSwitches columnSwitches(const Settings &settings);

// Where the fields of a pane line stand (`SpotLineLayout`) is shared with
// the spot road's line assembly.

// The column buttons `optSortBy` (0 to 19) above the pane.
namespace SortButtons {
constexpr int Count = 20;
constexpr int Lock = 19;
}

// What a layout run does to the column buttons: buttons 4 to 18 are shown
// exactly when their bit is set (0 to 3 and 19 are left as they are); a
// non-empty caption replaces the caption of button 10 or 18.
struct SortButtonChanges
{
    std::bitset<SortButtons::Count> shown;
    QString caption10;
    QString caption18;
};

// Recomputes the layout from the switches (`ArPcScreenSetup` without its
// window effects). Elements of fields the active layout does not assign keep
// their values. Returns the header text of `lblDX`(1).
QString computeColumnLayout(const DxColumnSwitches &switches, int BandLayoutSaved,
                            SpotLineLayout &layout, SortButtonChanges &buttons);

// Left edge and width of a column button in twips.
struct ButtonPlace
{
    double left = 0;
    double width = 0;
};

// Places the column buttons 0 to 18 from the layout (`OptDisplayPositions`
// without its window effects); `captions` are the buttons' current captions
// and cw the pane font's character width in twips. Button 19 stands at the
// pane's right edge and is placed by the caller.
std::array<ButtonPlace, SortButtons::Count - 1>
columnButtonPlaces(const SpotLineLayout &layout, const DxColumnSwitches &switches, int cw,
                   const std::array<QString, SortButtons::Count - 1> &captions);

// Where a shown column button stands, in twips from the left edge of the
// header's first character.
struct CaptionSpan
{
    double left = 0;
    double right = 0;
};

// The header as shown under the column buttons: a word whose first letter
// lies under a shown button names that button's column, which the
// button names already; it is blanked, so each column shows one name. The
// text keeps its length; cw is the header font's character width in twips.
QString headerUnderButtons(const QString &header, const std::vector<CaptionSpan> &captions, int cw);
