#pragma once
#include <array>
#include <optional>
#include <vector>

// Layout arithmetic of the main window, in twips, without widgets: window
// sizes and current control sizes in, positions and sizes out. A size that
// comes out negative is not applied by the caller (the control keeps its
// previous value), so the rules below return it as computed.
namespace ShellLayout {

// Nearest whole twip, halves to the even neighbour.
double whole(double twips);

// ---- the main window's frame ------------------------------------------------

struct FrameInput
{
    double innerWidth = 0;   // the window's client width
    double innerHeight = 0;  // the window's client height
    double outerWidth = 0;   // the window's width with its borders
    float TabCorrection = 1.0f;
    int RawDisplayMode = 0;
    double laidOutWidth = 0; // width of the last horizontal layout (0: none yet)
    double text2Left = 180, text2Top = 468, text2Height = 330;
    double cmdRawplusWidth = 240;    // cmdRawplus(0)
    double talkButtonHeight = 210;   // cmdRawplus(3)
    double sun67Width = 855, sun8Width = 975, sun9Width = 975, picture2Width = 255;
    double lblMailLeft = 8520, cmdLineLeft = 120;
    double frame2Left = 10560;
};

struct FrameLayout
{
    double FormInnerWidth = 0;
    double tabTop = 0, tabHeight = 0;
    double cmdLineTop = 0, talkUpTop = 0, talkDownTop = 0;  // txtCmdLine, cmdRawplus(3), (7)
    std::array<double, 3> usersTalkTops{360, 585, 810};     // cmdRawplus(4..6)
    double frame2Width = 0;
    std::optional<double> techLabelWidth;                   // lblTech(4..7), when narrowed
    bool frame2Visible = false, smallCountersVisible = false;
    // The horizontal block, only when the width changed.
    bool horizontal = false;
    float TabCorrection = 1.0f;  // after the validity rule
    double text2Width = 0, tabWidth = 0;
    double rawButtonsLeft = 0, rawMaxLeft = 0, usersTalkLeft = 0; // cmdRawplus(0)/(1), (2), (4..6)
    double clockLeft = 0, sun67Left = 0, sun8Left = 0, sun9Left = 0, picture2Left = 0;
    double mailButtonLeft = 0, cmdLineWidth = 0, talkButtonsLeft = 0, tncLeft = 0;
};

FrameLayout frameLayout(const FrameInput &in);

// ---- the tab panes -----------------------------------------------------------

// Common pane height H.
double paneHeight(double tabHeight);

struct PaneHeights
{
    double txtWWV = 0, fraWx = 0, rtbWx = 0, WebWx = 0;
};
PaneHeights paneHeights(double H);

struct PaneColumns
{
    double paneWidth = 0;       // txtWWV, rtbAnnounce, lstDir, Web1
    double wwvColumn = 0;       // cmdGet(0) and its column
    double annColumn = 0;       // cmdGet(2) and its column
    double mailColumn = 0;      // cmdDir(0) and its column
    double optWwvLeft = 0;
    double loginWidth = 0;      // rtbLoginMsg
    double fraWxWidth = 0, WebWxWidth = 0, wxColumn = 0, rtbWxWidth = 0;
};
PaneColumns paneColumns(double W, double wwvLeft, double annLeft, double dirLeft, double fraWxLeft,
                        double cmdWx0Width);

// A pane and the button column right of it, 60 apart: where the column's
// widest button would pass the page's right edge (less 60), the pane gives
// way and the column moves in with it.
struct PaneColumn
{
    double paneWidth = 0, columnLeft = 0;
};
PaneColumn fitColumn(double paneLeft, double paneWidth, double columnWidth, double pageWidth);

struct DxPaneLayout
{
    double frameWidth = 0, frameHeight = 0;  // fraSSTab1(5)
    double paneWidth = 0;                    // RtbDx, RtbDxLocked, RichTextBox1
    double D = 0;
    std::optional<double> paneHeight;        // empty: D is negative, the pane keeps its height
    int DxVisibleLines = 0;
    double scrollLeft = 0;                   // cmdScroll(0)
};
// `currentPaneHeight` is the pane's height before the pass: a negative
// height is refused and the whole-line trim works on what is left.
// `paneTop` is where the pane hangs below its header; `bandExtra` is what
// the band column needs beyond its 600 design width, which the pane gives up.
DxPaneLayout dxPane(double tabHeight, double text2Width, float TabCorrection, int CharacterHeight,
                    double paneTop, double scrollWidth, double currentPaneHeight, double bandExtra = 0);

// The bottom row of the DX tab, packed right to left from the pane's right
// edge with 50 between. Widths are given in packing order (cmdGetSpots
// first); a width of -1 is a control that does not exist and takes no place.
struct BottomRow
{
    double top = 0;
    std::vector<double> lefts; // same order as the widths; missing ones 0
};
BottomRow bottomRow(double paneLeft, double paneTop, double paneHeight, double paneWidth,
                    float TabCorrection, const std::vector<double> &widths);

struct MacroColumns
{
    double frameWidth = 0, fieldWidth = 0;
    double labelLeft = 0, fieldLeft = 0; // the right column, 5 to 9
};
MacroColumns macroColumns(double outerWidth, double field0Left);

// ---- the band rows and the status boxes of the DX tab -------------------------

struct BandStack
{
    double optBandTop0 = 0;              // "ALL", in the tab's coordinates
    double lblBandTop0 = 120;            // in the counter frames
    std::vector<double> optBandTops;     // rows 1..n
    std::vector<double> lblBandTops;
    std::vector<double> filterTops;      // filter pages, rows 1..n
    double counterTop = 0, counterHeight = 0;
};
BandStack bandStack(double headerHeight, double optBandHeight, double lblBandHeight, double filterTop0,
                    int BandsLoaded);

struct StatusChecks
{
    std::optional<double> eqslLeft;      // chkStatus(6), when shown
    double statesLeft = 0;               // chkStatus(3), always
};
StatusChecks statusChecks(bool eqslShown, bool lotwShown, double lotwLeft, double logLeft,
                          double eqslWidth, double statesWidth);

// ---- the Users tab ------------------------------------------------------------

// Rows of the tab control and the talk rows after the one-step rule.
int tabRows(double tabHeight);
int nextTalkHeight(int rows, int TalkHeight);

struct TalkFrame
{
    double width = 0, endLeft = 0, talkWidth = 0, commentsWidth = 0;
    double buttonsLeft = 0, clearCallsTop = 0, clearTalkTop = 0;
    double top = 0;
    std::optional<double> talkHeight, commentsHeight; // empty below four rows
    double commentsTop = 0, height = 0;
};
TalkFrame talkFrame(int rows, int TalkHeight, double innerWidth, double talkLeft, double talkTop,
                    double currentTalkHeight, double currentCommentsHeight);

// The users list of the ordinary view; `visible` false hides its frames.
struct UsersList
{
    bool visible = false;
    double height = 0, width = 0;
};
UsersList ordinaryUsersList(double tabHeight, int rows, int TalkHeight, bool TalkHide, double whoHeight,
                            int UsersListLines, int UsersListWidth, double FixedsysCharWidth);

// The common list height of the sysop view; empty: no rows left, the
// frames are hidden.
struct SysopCounts
{
    int TelnetUserTally = 0, SkimmerTally = 0, logCount = 0, tallyCount = 0;
    std::array<int, 8> PortUserCounts{};
};
std::optional<double> sysopListHeight(int rows, int TalkHeight, bool TalkHide, bool whoShown,
                                      const SysopCounts &counts);

// Rows of the log-in log lists in the ordinary view.
double loginLogHeight(int entries, double tabHeight, int TalkHeight, bool TalkHide);

// The view buttons right to left from the list's right edge, 120 apart;
// widths in order (0), (4), (5), (7), (9), (3), (6), -1 for a hidden one.
// The row never starts left of 120, the frame's margin: a list too narrow
// for it moves the whole row right.
std::vector<double> viewButtonLefts(double listWidth, const std::vector<double> &widths);

} // namespace ShellLayout
