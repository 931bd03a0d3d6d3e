/*
 * Turns window and control measurements into positions and sizes through free functions that keep
 * no state; whatever must survive between passes, such as the last laid-out width or a control's
 * current height, comes in as an argument. frameLayout yields the tab height, text width and
 * checked TabCorrection that the pane functions take as parameters. For the Users tab, tabRows
 * turns the tab height into a row count, nextTalkHeight adjusts the talk rows to it, and both
 * numbers then drive talkFrame and the list heights. Rows of controls are mostly placed as chains,
 * where one left edge is computed from the one before.
 */
#include "ui/shelllayout.h"
#include "platform/vbruntime.h"
#include <algorithm>
#include <cmath>

namespace ShellLayout {

namespace {
// Fixed places of the design that the rules measure against.
constexpr double kFrame2Full = 3375;       // "Technical Stuff" at its full width
constexpr double kRow = 225;               // one text row of a list
// A list of n + 1 rows is n * kRow + kOneRowList high, which is why the list formulas below often
// count one row less than they show.
constexpr double kOneRowList = 285;        // a list box showing one row
}

double whole(double twips)
{
    return Vb::roundHalfEven(twips);
}

FrameLayout frameLayout(const FrameInput &in)
{
    FrameLayout out;
    // Rounded first, because the width test further down is an exact comparison; a caller handing
    // FormInnerWidth back as laidOutWidth gets a match for the same window width.
    const double W = whole(in.innerWidth);
    const double H = in.innerHeight;
    out.FormInnerWidth = W;
    // A factor too small to use (a damaged settings file gives 0) is taken
    // as 1 before anything is sized with it.
    out.TabCorrection = in.TabCorrection < 0.001f ? 1.0f : in.TabCorrection;
    const double TC = out.TabCorrection;

    if (in.RawDisplayMode != 3) {
        out.tabTop = in.text2Top + in.text2Height + 50;
        out.tabHeight = (H - in.text2Height - 1000) * TC;
    } else {
        out.tabTop = 601;
        out.tabHeight = (H - 1075) * TC;
    }
    out.cmdLineTop = H - 420;
    out.talkUpTop = out.cmdLineTop - 60;
    out.talkDownTop = out.talkUpTop + in.talkButtonHeight;

    // With innerWidth 14000 and frame2Left 10560 this gives 3040: the frame is visible, its labels
    // get 2800, and the small counters stay hidden because they need the full 3375.
    out.frame2Width = W - in.frame2Left - 400;
    if (out.frame2Width > kFrame2Full)
        out.frame2Width = kFrame2Full;
    else
        out.techLabelWidth = out.frame2Width - 240;
    out.frame2Visible = out.frame2Width > 3000;
    out.smallCountersVisible = out.frame2Width >= kFrame2Full;

    out.horizontal = W != in.laidOutWidth;
    // On this early return the horizontal fields still hold their zero defaults, so they may be
    // used only when horizontal is true.
    if (!out.horizontal)
        return out;
    out.text2Width = W - 350;
    out.tabWidth = (W - 200) * TC;
    // From here the positions chain leftwards, so the order of the assignments matters. With the
    // default sizes and W 14000: text2Width 13650, raw buttons at 13565, rawMaxLeft 13315, clock
    // 12215, sun67 11215 (the minimum of 1000 wins over 855), sun8 10240.
    out.rawButtonsLeft = in.text2Left + out.text2Width - in.cmdRawplusWidth - 25;
    out.rawMaxLeft = out.rawButtonsLeft - 250;
    out.usersTalkLeft = out.rawButtonsLeft - 120;
    out.clockLeft = out.rawMaxLeft - 1100;
    // A nearest-event pair wider than its design place keeps clear of the date.
    out.sun67Left = out.clockLeft - std::max(1000.0, in.sun67Width);
    out.sun8Left = out.sun67Left - in.sun8Width;
    out.sun9Left = out.sun8Left - in.sun9Width;
    out.picture2Left = out.sun9Left - in.picture2Width;
    out.mailButtonLeft = in.lblMailLeft + 120;
    out.cmdLineWidth = in.outerWidth - 660;
    out.talkButtonsLeft = in.cmdLineLeft + out.cmdLineWidth + 60;
    out.tncLeft = out.rawMaxLeft;
    return out;
}

double paneHeight(double tabHeight)
{
    return std::max(0.0, whole(tabHeight - 900));
}

PaneHeights paneHeights(double H)
{
    PaneHeights p;
    p.txtWWV = H < 300 ? 0 : H - 300;
    p.fraWx = H + 300;
    p.rtbWx = H + 100 - 150;
    p.WebWx = p.fraWx - 250;
    return p;
}

PaneColumns paneColumns(double W, double wwvLeft, double annLeft, double dirLeft, double fraWxLeft,
                        double cmdWx0Width)
{
    PaneColumns c;
    c.paneWidth = W - 1445;
    c.wwvColumn = wwvLeft + c.paneWidth + 60;
    c.annColumn = annLeft + c.paneWidth + 60;
    c.mailColumn = dirLeft + c.paneWidth + 60;
    c.optWwvLeft = c.wwvColumn + 120;
    c.loginWidth = W - 420;
    c.fraWxWidth = W - 355;
    c.WebWxWidth = c.paneWidth - 150;
    c.wxColumn = fraWxLeft + c.fraWxWidth - cmdWx0Width - 175;
    c.rtbWxWidth = c.wxColumn - 100;
    return c;
}

PaneColumn fitColumn(double paneLeft, double paneWidth, double columnWidth, double pageWidth)
{
    constexpr double kGap = 60;
    // The two gaps are the one between pane and column and the one at the page edge. Pane at 100,
    // width 5000, column 1000, page 5500: room is 4280, the column lands at 4440 and ends at 5440,
    // 60 short of the edge. With negative room the pane shrinks to 0 and the column stops at
    // paneLeft + 60.
    const double room = pageWidth - kGap - columnWidth - kGap - paneLeft;
    PaneColumn c;
    c.paneWidth = std::max(0.0, std::min(paneWidth, room));
    c.columnLeft = paneLeft + c.paneWidth + kGap;
    return c;
}

DxPaneLayout dxPane(double tabHeight, double text2Width, float TabCorrection, int CharacterHeight,
                    double paneTop, double scrollWidth, double currentPaneHeight, double bandExtra)
{
    DxPaneLayout d;
    const double TC = TabCorrection;
    // The fallback also keeps the two divisions by line below from dividing by zero.
    const double line = CharacterHeight > 0 ? CharacterHeight : 225;
    d.frameWidth = text2Width;
    // Divides by the factor, so TabCorrection must not be zero; frameLayout returns one that has
    // passed its minimum check.
    d.frameHeight = (tabHeight - 450) / TC;
    d.paneWidth = (d.frameWidth - 2225 - bandExtra) * TC;
    // The pane's share of the frame below the header: with the pane at the
    // header height less 30 this is the frame less the header less 350.
    d.D = whole(d.frameHeight - paneTop - 380);
    const double h = TC * d.D;
    // A negative height is refused; the pane keeps its own, trimmed to whole lines.
    const double kept = h >= 0 ? h : currentPaneHeight;
    d.paneHeight = std::floor(kept / line) * line;
    // Counted from the unscaled D, not from the trimmed paneHeight, and half a line is held back:
    // D 1000 with 225 per line gives 3.94, so 3 lines. A negative D gives a negative count.
    d.DxVisibleLines = int(std::floor(d.D / line - 0.5));
    d.scrollLeft = d.frameWidth - 2250 - bandExtra - scrollWidth;
    return d;
}

BottomRow bottomRow(double paneLeft, double paneTop, double paneHeight, double paneWidth,
                    float TabCorrection, const std::vector<double> &widths)
{
    BottomRow row;
    row.top = (paneTop + paneHeight) / TabCorrection + 40;
    row.lefts.assign(widths.size(), 0);
    std::optional<double> previous;
    for (size_t i = 0; i < widths.size(); ++i) {
        if (widths[i] < 0)
            continue;
        // Pane from 100, 5000 wide, widths 600, -1, 400: lefts are 4500, 0 and 4050. The skipped
        // entry leaves previous alone, so no hole opens in the row.
        row.lefts[i] = previous ? *previous - widths[i] - 50 : paneLeft + paneWidth - widths[i];
        previous = row.lefts[i];
    }
    return row;
}

MacroColumns macroColumns(double outerWidth, double field0Left)
{
    MacroColumns m;
    m.frameWidth = std::max(0.0, whole(outerWidth - 100 - 7465));
    m.fieldWidth = std::max(0.0, whole((m.frameWidth - 945) / 2));
    m.labelLeft = field0Left + m.fieldWidth + 225;
    m.fieldLeft = m.labelLeft + 200;
    return m;
}

BandStack bandStack(double headerHeight, double optBandHeight, double lblBandHeight, double filterTop0,
                    int BandsLoaded)
{
    BandStack s;
    s.optBandTop0 = headerHeight - 20;
    for (int n = 1; n <= BandsLoaded; ++n) {
        s.optBandTops.push_back(s.optBandTop0 + n * optBandHeight);
        s.lblBandTops.push_back(s.lblBandTop0 + n * lblBandHeight);
        s.filterTops.push_back(filterTop0 + 200 + 190.0 * n);
    }
    s.counterTop = headerHeight - 120;
    // The extra row is the "ALL" button at optBandTop0, which BandsLoaded does not count.
    s.counterHeight = optBandHeight * (BandsLoaded + 1) + 145;
    return s;
}

StatusChecks statusChecks(bool eqslShown, bool lotwShown, double lotwLeft, double logLeft,
                          double eqslWidth, double statesWidth)
{
    StatusChecks c;
    // The chain hangs on the leftmost box already placed. With lotw hidden, logLeft 5000 and
    // widths 800 and 700, eqsl goes to 4150 and states to 3400; without eqsl, states moves up to
    // 4250.
    const double right = lotwShown ? lotwLeft : logLeft;
    if (eqslShown) {
        c.eqslLeft = right - eqslWidth - 50;
        c.statesLeft = *c.eqslLeft - statesWidth - 50;
    } else {
        c.statesLeft = right - statesWidth - 50;
    }
    return c;
}

int tabRows(double tabHeight)
{
    return int(std::floor(tabHeight / kRow));
}

int nextTalkHeight(int rows, int TalkHeight)
{
    // Shrinks by one row per call but grows straight to 4. The limits meet without flicker: at 9
    // rows a height of 4 is reached and kept, at 8 rows it drops to 3 and stays there.
    if (rows < TalkHeight + 5)
        return TalkHeight - 1;
    if (rows > 8 && TalkHeight < 4)
        return 4;
    return TalkHeight;
}

TalkFrame talkFrame(int rows, int TalkHeight, double innerWidth, double talkLeft, double talkTop,
                    double currentTalkHeight, double currentCommentsHeight)
{
    TalkFrame t;
    const int T = TalkHeight;
    t.width = innerWidth - 400;
    t.endLeft = t.width - 320;
    t.talkWidth = t.width - 1400;
    t.commentsWidth = t.talkWidth - 20;
    t.buttonsLeft = talkLeft + t.talkWidth + 100;
    t.clearCallsTop = talkTop + 20;
    t.clearTalkTop = t.clearCallsTop + 445;
    t.top = (rows - T - 3) * kRow;
    if (T == 4) {
        t.commentsHeight = kOneRowList;
        t.talkHeight = 360;
    } else if (T == 5) {
        t.commentsHeight = kOneRowList;
        t.talkHeight = 585;
    } else if (T >= 6) {
        // Going from 5 to 6 rows, the talk list stays at 585 and the comments list gets the added
        // space; from 7 on the talk list grows by 225 a row.
        t.commentsHeight = 570;
        t.talkHeight = (T - 5) * kRow + 360;
    }
    // Below four rows no new heights are set, so the current ones must be passed in for the
    // stacking to come out right.
    t.commentsTop = talkTop + t.talkHeight.value_or(currentTalkHeight) + 100;
    t.height = t.commentsTop + t.commentsHeight.value_or(currentCommentsHeight) + 120;
    return t;
}

UsersList ordinaryUsersList(double tabHeight, int rows, int TalkHeight, bool TalkHide, double whoHeight,
                            int UsersListLines, int UsersListWidth, double FixedsysCharWidth)
{
    UsersList u;
    const double A = rows - TalkHeight - 7;
    const double N = UsersListLines * kRow + kOneRowList;
    double H = 0;
    int extra = 0;
    if (tabHeight - 1100 - whoHeight > N) {
        H = N;
    } else {
        // Whole rows only: tabHeight 5000 and whoHeight 500 leave 3115, which is 13 rows, so H
        // becomes 3210.
        H = std::floor((tabHeight - 1100 - kOneRowList - whoHeight) / kRow) * kRow + kOneRowList;
        H = std::max(H, kOneRowList);
        extra = UsersListWidth > 61 ? 2 : 0;
    }
    // Applied last, so the space above the talk frame overrides the one-row minimum; with A at
    // zero or below, H is not positive and the list is hidden.
    if (H > A * kRow && !TalkHide) {
        H = A * kRow;
        extra = 2;
    }
    u.visible = H > 1;
    u.height = H;
    u.width = (UsersListWidth + extra) * FixedsysCharWidth;
    return u;
}

std::optional<double> sysopListHeight(int rows, int TalkHeight, bool TalkHide, bool whoShown,
                                      const SysopCounts &counts)
{
    int A = TalkHide ? rows - 7 : rows - TalkHeight - 10;
    if (A < 0)
        return std::nullopt;
    A -= whoShown ? 8 : 0;
    // Ten telnet users give K 9 and, if A allows it, a height of 2310, room for ten rows.
    int K = std::max({counts.TelnetUserTally - 1, counts.SkimmerTally, counts.logCount - 1,
                      counts.tallyCount - 1});
    for (int c : counts.PortUserCounts)
        K = std::max(K, c);
    K = std::min(K, A);
    return K * kRow + kOneRowList;
}

double loginLogHeight(int entries, double tabHeight, int TalkHeight, bool TalkHide)
{
    const int rows = tabRows(tabHeight);
    // With 22 rows and a TalkHeight of 4 the cap is 9, so 30 entries give 2310, while a single
    // entry gives 285.
    const int cap = TalkHide ? rows - 6 : rows - TalkHeight - 9;
    // An empty log (or a page too short for any row) still shows one row:
    // the formula's negative row count left a sliver of a list.
    const int M = std::max(0, std::min(entries - 1, cap));
    return M * kRow + kOneRowList;
}

std::vector<double> viewButtonLefts(double listWidth, const std::vector<double> &widths)
{
    std::vector<double> lefts(widths.size(), 0);
    // x ends as the left edge of the last placed button. List width 1000 and widths 400, 300, 200
    // give 480, 60, -260; the shift of 380 turns them into 860, 440, 120.
    double x = listWidth;
    for (size_t i = 0; i < widths.size(); ++i) {
        if (widths[i] < 0)
            continue;
        lefts[i] = x - widths[i] - 120;
        x = lefts[i];
    }
    // A list narrower than the row: the row starts at the frame's left
    // margin instead of before it, and the frame grows to hold it.
    if (x < 120)
        for (size_t i = 0; i < widths.size(); ++i)
            if (widths[i] >= 0)
                lefts[i] += 120 - x;
    return lefts;
}

} // namespace ShellLayout
