/*
 * Holds the state and rules behind the choice of spot-line columns, without widgets. Loading ticks
 * boxes from the settings and picks the classic or expanded page; later changes go through
 * setChecked and selectOption, which raise the click handlers only when something really changes.
 * On the classic page those handlers keep one box per side of the line. apply() checks the width
 * first, then copies the ticks to the settings and hands back the node commands. The availability
 * marks follow the node type of QuerySlot.
 */
#include "display/displayformat.h"
#include "program/core.h"
#include "program/program.h"
#include "core/settings.h"
#include "nodelink/nodelink.h"
#include "platform/vbruntime.h"

namespace {
// The DX side and the spotter side of the classic line: one extra each.
constexpr int kDxSide[5] = {4, 5, 6, 13, 17};
constexpr int kSpotterSide[5] = {7, 8, 15, 16, 18};
constexpr int kNodeMarks[3] = {5, 16, 17};

bool inGroup(const int (&group)[5], int index)
{
    for (int g : group)
        if (g == index)
            return true;
    return false;
}
}

DisplayFormatForm::DisplayFormatForm(Program &program) : program_(program), s_(program.core().settings)
{
    // Design state: every box but the unused 12 visible; the "always on"
    // boxes ticked; "Expanded" selected; Exit hidden, marks hidden.
    boxVisible.fill(true);
    boxVisible[12] = false;
    for (int i : {0, 2, 3, 9})
        checked[i] = true;
    selectedOption = 1;
}

void DisplayFormatForm::Form_Load()
{
    ShowFormatPage();
    widthText = widthBoxText(s_.SpotWidth);
}

void DisplayFormatForm::ShowFormatPage()
{
    if (s_.ClassicDisplay) {
        selectOption(0);
        ShowClassicFormat();
    } else {
        // Right after construction option 1 is already selected, so this raises no click and the
        // explicit call below is what fills the page.
        selectOption(1);
        ShowExpandedFormat();
    }
}

void DisplayFormatForm::ShowExpandedFormat()
{
    frameCaption = QStringLiteral("Expanded DX Spot Display");
    checks();
    boxVisible[14] = false;
    setChecked(0, true);
    boxVisible[19] = true;
    boxVisible[23] = true;
    widthVisible = false;
}

void DisplayFormatForm::ShowClassicFormat()
{
    frameCaption = QStringLiteral("Classic DX Spot Display");
    boxVisible[14] = true;
    if (s_.ExtraWide)
        setChecked(14, true);
    checks();
    setChecked(0, true);
    // These two are only hidden: checks() has loaded their ticks and apply() still writes them, so
    // the classic page does not drop the two settings.
    boxVisible[19] = false;
    boxVisible[23] = false;
    widthVisible = true;
}

// A setting that is off is skipped, so its box keeps the tick it has. The order matters on the
// classic page: a newly ticked box clears the rest of its side, so the last one wins. With ArCty
// and DxsState both set, box 4 is ticked first and box 13 then clears it.
void DisplayFormatForm::checks()
{
    const std::pair<bool, int> order[] = {
        {s_.ArNode, 1},           {s_.ArCty, 4},       {s_.ArWAZ, 5},
        {s_.ArITU, 6},            {s_.ArOrigCty, 7},   {s_.ArOrigState, 8},
        {s_.ArDate, 11},          {s_.DxsState, 13},   {s_.DxsOrigWAZ, 15},
        {s_.DxsOrigITU, 16},      {s_.ArComments, 10}, {s_.ShowCountryName, 19},
        {s_.ShowDxGrid, 17},      {s_.ShowSpotterGrid, 18}, {s_.ArBearing, 20},
        {s_.ArDistance, 21},      {s_.ArKm, 22},       {s_.ArIP, 23},
    };
    for (const auto &[on, box] : order)
        if (on)
            setChecked(box, true);
    if (nodeSuppliesAllColumns())
        for (int m : kNodeMarks)
            markVisible[m] = false;
}

void DisplayFormatForm::ClearAr17Labels()
{
    // The window speaks of the connection on show from now on.
    NodeLink &link = program_.nodeLink();
    link.QuerySlot = link.ShownSlot;
    markVisible.fill(false);
}

void DisplayFormatForm::setChecked(int Index, bool on)
{
    if (Index < 0 || Index >= BoxCount || checked[Index] == on)
        return;
    checked[Index] = on;
    chkAR17_Click(Index);
}

// Clears keep along with the others and ticks it again. It is called while busy_ is set, so the
// clicks it raises return at once.
void DisplayFormatForm::uncheckGroup(const int (&group)[5], int keep)
{
    for (int g : group)
        setChecked(g, false);
    setChecked(keep, true);
}

void DisplayFormatForm::chkAR17_Click(int Index)
{
    // Its own changes to other boxes raise further clicks: those are ignored.
    if (busy_)
        return;
    busy_ = true;
    if (Index == 0 || Index == 2 || Index == 3 || Index == 9) {
        setChecked(Index, true);
    } else if (inGroup(kDxSide, Index)) {
        // Acts on a tick, not on an untick, so a side may end with no box ticked. Ticking 5 while
        // 4 is on leaves only 5; the expanded page allows both.
        if (classicSelected() && checked[Index])
            uncheckGroup(kDxSide, Index);
    } else if (inGroup(kSpotterSide, Index)) {
        if (classicSelected() && checked[Index])
            uncheckGroup(kSpotterSide, Index);
    } else if (Index == 10) {
        if (classicSelected())
            setChecked(10, true);
    }
    busy_ = false;
}

void DisplayFormatForm::selectOption(int Index)
{
    if (selectedOption == Index)
        return;
    // Stored first, because the box clicks raised from optFormat_Click ask classicSelected().
    selectedOption = Index;
    optFormat_Click(Index);
}

void DisplayFormatForm::optFormat_Click(int Index)
{
    if (Index == 1) {
        ShowExpandedFormat();
    } else if (Index == 0) {
        // A box that is already ticked raises no click, so ticks left from the expanded page would
        // escape the one-per-side rule. Clearing both sides first lets checks() tick them afresh:
        // with the settings for 4 and 13 both on, only 13 remains.
        if (!s_.ClassicDisplay)
            for (int i : {4, 5, 6, 7, 8, 13, 15, 16, 17, 18})
                setChecked(i, false);
        ShowClassicFormat();
    }
    // Must come before the test below: it moves QuerySlot to the shown connection, whose node type
    // that test reads.
    ClearAr17Labels();
    if (!nodeSuppliesAllColumns())
        for (int m : kNodeMarks)
            markVisible[m] = true;
}

void DisplayFormatForm::txtSpotWidth_LostFocus()
{
    widthText = clampedWidthText(widthText);
    // Goes into the settings at once, without waiting for Apply. A typed 79.5 stays in the box but
    // is stored as 80.
    s_.SpotWidth = Vb::CLng(Vb::Val(widthText));
}

DisplayFormatForm::ApplyResult DisplayFormatForm::apply()
{
    ApplyResult r;
    // A width that never passed through the box's own check (Apply pressed
    // from the keyboard, or the box changed and not left) would otherwise
    // reach the line layout unchecked.
    const std::optional<int> width = spotWidthFrom(widthText);
    if (!width) {
        r.refusal = QStringLiteral("The Dx Spot Width must be a number from %1 to %2.")
                        .arg(SpotWidthMin)
                        .arg(SpotWidthMax);
        return r;
    }
    cancelVisible = false;
    exitVisible = true;
    const bool classic = classicSelected();
    // On a classic Apply for a node other than DXS, boxes 4 and 7 each add an on or off command,
    // whether or not they changed. A QuerySlot out of range gives an empty node type, which gets
    // the commands too.
    const bool tellNode = classic && nodeType() != QLatin1String("DXS");
    s_.ClassicDisplay = classic;
    s_.ArIP = checked[23];
    s_.ArNode = checked[1];
    s_.ArDxColumn = checked[3];
    s_.ArCty = checked[4];
    if (tellNode)
        r.commands << (checked[4] ? QStringLiteral("Set/dxscty") : QStringLiteral("Set/nodxscty"));
    s_.ArWAZ = checked[5];
    s_.ArITU = checked[6];
    s_.ArOrigCty = checked[7];
    if (tellNode)
        r.commands << (checked[7] ? QStringLiteral("Set/dxsqth") : QStringLiteral("Set/nodxsqth"));
    s_.ArOrigState = checked[8];
    s_.ArBlankColumn = checked[9];
    s_.ArComments = checked[10];
    s_.ArDate = checked[11];
    s_.DxsState = checked[13];
    s_.DxsOrigITU = checked[16];
    s_.DxsOrigWAZ = checked[15];
    s_.ShowDxGrid = checked[17];
    s_.ShowSpotterGrid = checked[18];
    s_.ShowCountryName = checked[19];
    s_.ArBearing = checked[20];
    s_.ArDistance = checked[21];
    s_.ArKm = checked[22];
    s_.ExtraWide = checked[14];
    // Taken before the layout runs, so the classic layout uses the new width.
    s_.SpotWidth = *width;
    r.expanded = !classic;
    return r;
}

QString DisplayFormatForm::nodeType() const
{
    NodeLink &link = program_.nodeLink();
    const int s = link.QuerySlot;
    return s >= 0 && s < int(link.Slots.size()) ? link.slot(s).NodeType : QString();
}

bool DisplayFormatForm::nodeSuppliesAllColumns() const
{
    const QString type = nodeType();
    return type == QLatin1String("DXS") || type == QLatin1String("QVZ");
}

std::optional<int> DisplayFormatForm::spotWidthFrom(QStringView text)
{
    const double v = Vb::Val(text);
    // Written negated so that a NaN is refused too. The range is tested before rounding: 44.9 is
    // refused although it would round to 45.
    if (!(v >= SpotWidthMin && v <= SpotWidthMax))
        return std::nullopt;
    return Vb::CLng(v);
}

QString DisplayFormatForm::clampedWidthText(QStringView text)
{
    const double v = Vb::Val(text);
    if (!(v >= SpotWidthMin)) // no number at all counts as 0
        return QString::number(SpotWidthMin);
    if (v > SpotWidthMax)
        return QString::number(SpotWidthMax);
    return text.toString();
}

QString DisplayFormatForm::widthBoxText(int SpotWidth)
{
    // The blank stands where a minus sign would: 79 gives " 79", -5 gives "-5".
    return (SpotWidth < 0 ? QString() : QStringLiteral(" ")) + QString::number(SpotWidth);
}

QString DisplayFormatForm::noticeText()
{
    const QString pad13(13, QLatin1Char(' ')), pad17(17, QLatin1Char(' '));
    return QStringList{QString(),
                       pad13 + QStringLiteral("To reformat the old DX Spots"),
                       QString(),
                       pad17 + QStringLiteral("Select \"Clear Spots\""),
                       pad17 + QStringLiteral("Then \"Get Spots\""),
                       QString(),
                       QStringLiteral("(Caution - This will erase all spots except the last 100)")}
        .join(QLatin1Char('\n'));
}
