/*
 * Turns the user's column switches into the character positions of the pane line's fields, a
 * matching header text and the placing of the column buttons above it. computeColumnLayout comes
 * first: it fills the shared SpotLineLayout and the button changes through either the classic or
 * the expanded branch. columnButtonPlaces then reads those positions and scales them to twips, so
 * it needs a layout computed from the same switches. headerUnderButtons works last, on the
 * finished header and the spans of the shown buttons.
 */
#include "display/spotcolumns.h"
#include "core/settings.h"

namespace {
const QString kClassicHeader = QStringLiteral(
    "     Spotter      Freq       DX          Comments                            ");

// Writes `text` over `line` from the 1-based column, never lengthening it.
void writeAt(QString &line, int column, QStringView text)
{
    const int start = column - 1;
    // A column below 1 drops the whole text, not just the part left of the line; text running past
    // the right end is clipped by the loop.
    if (start < 0)
        return;
    for (qsizetype i = 0; i < text.size() && start + i < line.size(); ++i)
        line[start + i] = text[i];
}

QString classicLayout(const DxColumnSwitches &s, SpotLineLayout &layout,
                      SortButtonChanges &buttons)
{
    auto &pos = layout.ColumnPos;
    const int W = s.SpotWidth;
    int X = 0;
    // X is the room kept at the right end for the spotter's origin. The five-character fields win
    // over the three-character ones when both are on.
    if (s.ArOrigCty || s.ShowSpotterGrid)
        X = 5;
    else if (s.DxsOrigWAZ || s.DxsOrigITU || s.ArOrigState)
        X = 3;
    const int d = s.ArDate ? 3 : 0;

    QString header(std::max(0, W + 2), QLatin1Char(' '));
    writeAt(header, 1, kClassicHeader);
    if (s.ArDate)
        buttons.shown.set(17);
    // These fields are anchored to the right edge, so they move with SpotWidth. With W = 79,
    // ArOrigCty and ArDate on, X is 5 and d is 3: pos[1] = 67, pos[5] = 60, pos[10] = 75 and
    // pos[17] = 73.
    pos[1] = W - 4 - X - d;
    pos[10] = W - X + 1;
    pos[5] = pos[1] - 7;
    pos[2] = 27;
    pos[3] = 6;
    if (s.ArDate) {
        writeAt(header, W - X - 2, u"Date");
        pos[17] = W - X - 1;
    }
    if (s.ArOrigCty || s.ArOrigState || s.DxsOrigITU || s.DxsOrigWAZ || s.ShowSpotterGrid) {
        buttons.caption10 = QStringLiteral("Orig");
        buttons.shown.set(10);
    }
    if (s.ArCty || s.DxsState || s.ArWAZ || s.ArITU || s.ShowDxGrid)
        buttons.shown.set(5);
    pos[0] = 14;
    buttons.shown.reset(4);
    layout.FreqFieldWidth = 11;
    return header;
}

QString expandedLayout(const DxColumnSwitches &s, int BandLayoutSaved, SpotLineLayout &layout,
                       SortButtonChanges &buttons)
{
    auto &pos = layout.ColumnPos;
    layout.FreqFieldWidth = BandLayoutSaved;
    buttons.caption10 = QStringLiteral("Cty");
    pos[3] = 1;
    // A reference into the layout: w is the running column while fields are appended and ends as
    // the line's width without the comment. With the default switches and BandLayoutSaved 11,
    // pos[0] = 13, pos[2] = 26, pos[1] = 40, pos[17] = 46 and w ends at 49.
    int &w = layout.DxLineWidth;
    w = 13;
    QString header = QStringLiteral("Spotter      ");

    // One field: header fragment, its element at the current width (plus an
    // offset), its button shown, then its width added.
    auto field = [&](bool on, QStringView fragment, int element, int offset, int width,
                     int button) {
        if (!on)
            return;
        header += fragment;
        // The offset shifts only this element; the fields after it depend on width alone. The
        // order of the calls below is therefore the order of the columns.
        pos[element] = w + offset;
        if (button >= 0)
            buttons.shown.set(button);
        w += width;
    };

    field(s.ArIP, u"Spotter IP      ", 19, 0, 16, 15);
    field(s.ArOrigCty, u" Cty ", 10, 0, 6, 10);
    field(s.ArOrigState, u"St ", 11, 0, 3, 11);
    field(s.DxsOrigWAZ, u"Cq ", 12, 0, 3, 12);
    field(s.DxsOrigITU, u"Itu", 13, 0, 3, 13);
    if (s.ShowSpotterGrid) {
        if (s.DxsOrigITU) {
            field(true, u"Grid ", 14, 0, 5, 14);
        } else {
            // Dropping the trailing blank of the previous fragment and adding six characters
            // lengthens the header by five, as in the other branch, but "Grid" starts one column
            // further right.
            header.chop(1);
            field(true, u"  Grid", 14, 0, 5, 14);
        }
    }
    field(s.ArNode, u" Node     ", 4, 0, 10, 4);
    const int ffw = layout.FreqFieldWidth;
    // Header and line advance separately: this adds ffw + 2 blanks to the header but ffw + 1
    // columns to w.
    field(true, QString(std::max(0, ffw + 2), QLatin1Char(' ')), 0, 0, ffw + 1, -1);
    field(s.ArDxColumn, u"  DX        ", 2, 1, 15, -1);
    field(s.ArCty, u"DxQTH ", 5, -1, 6, 5);
    field(s.DxsState, u"St ", 6, 0, 3, 6);
    field(s.ArWAZ, u"Cq ", 7, 0, 3, 7);
    field(s.ArITU, u"Itu", 8, 0, 3, 8);
    field(s.ShowDxGrid, u"     ", 9, 0, 5, 9);
    field(s.ArBearing, u" deg", 16, 0, 4, 16);
    if (s.ArDistance) {
        field(true, s.ArKm ? u"  km  " : u" mile ", 18, 0, 6, 18);
        buttons.caption18 = s.ArKm ? QStringLiteral(" km ") : QStringLiteral("mile");
    }
    field(s.ArBlankColumn, u"     ", 1, 0, 6, -1);
    field(s.ArDate, u" Date", 17, 0, 3, -1);

    // Comments take precedence over the country name when both are switched on.
    if (s.ArComments) {
        header += QStringLiteral("  Comments");
        layout.DxCommentWidth = 30;
    } else if (s.ShowCountryName) {
        header += QStringLiteral("  Country");
        layout.DxCommentWidth = 30;
    }
    return header;
}
}

QString computeColumnLayout(const DxColumnSwitches &switches, int BandLayoutSaved,
                            SpotLineLayout &layout, SortButtonChanges &buttons)
{
    // Buttons start afresh on each run, while the layout is updated in place. The classic branch
    // does not write DxLineWidth, so that keeps its earlier value.
    buttons = SortButtonChanges{};
    layout.DxCommentWidth = 30;
    return switches.ClassicDisplay ? classicLayout(switches, layout, buttons)
                                   : expandedLayout(switches, BandLayoutSaved, layout, buttons);
}

std::array<ButtonPlace, SortButtons::Count - 1>
columnButtonPlaces(const SpotLineLayout &layout, const DxColumnSwitches &s, int cw,
                   const std::array<QString, SortButtons::Count - 1> &captions)
{
    const auto &pos = layout.ColumnPos;
    std::array<ButtonPlace, SortButtons::Count - 1> out{};
    auto whole = [&](int columns) { return double(columns * cw); };
    // Placed from the right end of the frequency field: with pos[0] = 13, a field width of 11 and
    // cw = 120, the left edge is 17 x 120 = 2040 twips.
    out[0].left = whole(pos[0] + layout.FreqFieldWidth - 7);
    out[1].left = (pos[1] - 0.5) * cw;
    out[2].left = whole(pos[2]);
    out[3].left = whole(pos[3] - 1);
    out[4].left = whole(pos[4]);
    out[5].left = whole(pos[5]);
    for (int n : {6, 7, 8, 11, 12, 13})
        out[n].left = whole(pos[n] - 1);
    out[14].left = whole(s.DxsOrigITU ? pos[14] : pos[14] - 1);
    out[10].left = whole(pos[10] + 1);
    for (int n : {9, 16})
        out[n].left = whole(s.ArITU ? pos[n] : pos[n] - 1);
    out[15].left = whole(pos[19]);
    out[17].left = (pos[1] + 4.5) * cw;
    out[18].left = whole(pos[18]);
    // Width follows the caption plus one character, except for button 2, which is always five
    // characters wide. Hidden buttons get places too, so the caller has to go by the shown bits.
    for (int n = 0; n < SortButtons::Count - 1; ++n)
        out[n].width = n == 2 ? whole(5) : whole(int(captions[n].size()) + 1);
    return out;
}

DxColumnSwitches columnSwitches(const Settings &o)
{
    // A snapshot: later changes to the settings need another call. A switch added to the struct
    // must be copied here as well, or it stays at its default.
    DxColumnSwitches s;
    s.ClassicDisplay = o.ClassicDisplay;
    s.ArIP = o.ArIP;
    s.ArOrigCty = o.ArOrigCty;
    s.ArOrigState = o.ArOrigState;
    s.DxsOrigWAZ = o.DxsOrigWAZ;
    s.DxsOrigITU = o.DxsOrigITU;
    s.ShowSpotterGrid = o.ShowSpotterGrid;
    s.ArNode = o.ArNode;
    s.ArDxColumn = o.ArDxColumn;
    s.ArCty = o.ArCty;
    s.DxsState = o.DxsState;
    s.ArWAZ = o.ArWAZ;
    s.ArITU = o.ArITU;
    s.ShowDxGrid = o.ShowDxGrid;
    s.ArBearing = o.ArBearing;
    s.ArDistance = o.ArDistance;
    s.ArKm = o.ArKm;
    s.ArBlankColumn = o.ArBlankColumn;
    s.ArDate = o.ArDate;
    s.ArComments = o.ArComments;
    s.ShowCountryName = o.ShowCountryName;
    s.SpotWidth = o.SpotWidth;
    return s;
}

QString headerUnderButtons(const QString &header, const std::vector<CaptionSpan> &captions, int cw)
{
    QString shown = header;
    for (qsizetype k = 0; k < header.size(); ++k) {
        // Only the first letter of a word is tested, so each word of a two-word heading is judged
        // by itself.
        if (header[k] == QLatin1Char(' ') || (k > 0 && header[k - 1] != QLatin1Char(' ')))
            continue;
        // With cw = 100, a word starting at index 13 is tested at 1350 twips; a button from 1300
        // to 1700 covers it, both edges included.
        const double letter = (k + 0.5) * cw; // the middle of the word's first letter
        bool named = false;
        for (const CaptionSpan &c : captions)
            named = named || (letter >= c.left && letter <= c.right);
        if (!named)
            continue;
        // Word limits are read from the untouched header while the blanks go into the copy, so
        // blanking one word cannot affect how the next is found.
        for (qsizetype j = k; j < header.size() && header[j] != QLatin1Char(' '); ++j)
            shown[j] = QLatin1Char(' ');
    }
    return shown;
}
