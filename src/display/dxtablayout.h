#pragma once
#include <QString>
#include <array>

class Program;
class SpotDisplay;

// ---- Layout arithmetic of the DX tab, in twips (widget-free) ---------------

// What the side panel's layout reads of the window.
struct DxTabPanelInput
{
    bool dxTabShown = false;
    double frameWidth = 0;   // width of fraSSTab1(5), the frame of the DX tab
    double bandWidth = 600;  // the band buttons' width: the widest caption, at least 600
    double formWidth = 0;    // outer width of the main window
    double tabHeight = 0;    // height of SSTab1
    struct Frame
    {
        double width = 0, top = 0, height = 0;
    };
    std::array<Frame, 2> counters; // fraDxCounter(0) not yet viewed, (1) totals
    double txtLotw0Width = 0;
    std::array<QString, 5> solarCaptions;
    std::array<bool, 5> SolarLabelShown{};
    bool ShowLotw = false, ShowEqsl = false;
    double fraLoTWetcTop = 0;
};

// Where `LayoutDxTabPanel` puts the panel's controls.
struct DxTabPanelPlaces
{
    bool placed = false;    // false: another tab is shown, nothing changes
    double X = 0;           // left edge of the band buttons
    double chkShSkmDx = 0, chkShSkmSkimmer = 0;
    double txtLotw0 = 0, txtLotw1 = 0, fraLoTWetc = 0;
    std::array<double, 2> counterLeft{};
    std::array<bool, 2> counterVisible{};
    double txtRtbdx = 0, txtrtb2 = 0, txtTime = 0; // lefts; their tops are 0
    double W = 0;           // width of the propagation labels
    std::array<double, 5> solarTop{}, solarHeight{};
    std::array<bool, 5> solarVisible{};
    bool fraLoTWetcVisible = false;
};

// The side panel of the DX tab: band buttons at the frame's width - 2100
// (further left by what a caption needs beyond 600), the boxes and the two
// counter frames side by side right of the widest caption, counter frames that pass the
// window's width - 800 hidden, the propagation labels stacked under the
// counters and sized by their captions, and the checker frame shown only
// below the last label.
DxTabPanelPlaces LayoutDxTabPanel(const DxTabPanelInput &in);

// The header of the DX pane from the measured font height.
struct DxTitleSizes
{
    double lblDXHeight = 0;    // lblDX(1) and every optSortBy
    double lblDXTop = 0;       // lblDX(1), under the buttons at 0
    double RtbDxTop = 0;       // RtbDx and RtbDxLocked
};
DxTitleSizes DxTitleSize(int CharacterHeight);

// ---- Placing them on the window ---------------------------------------------

// The DX tab's own layout: reads the window, runs the arithmetic above and
// places the controls (pixels only here). Runs on a change to the DX tab
// and on every resize of the tab.
class DxTabLayout
{
public:
    DxTabLayout(Program &program, SpotDisplay &display);
    ~DxTabLayout();

    void LayoutDxTabPanel();
    void DxTitleSize();

    // The band buttons' width in twips: the widest caption ("Alarm" in its
    // larger font) in full, never below the design's 600. What it needs
    // beyond 600 the DX pane gives up.
    double bandColumnWidth() const;

    // Label i holds a current reading (the WWV and WCY handlers set it).
    std::array<bool, 5> SolarLabelShown{};

private:
    Program &program_;
    SpotDisplay &display_;
    class ResizeWatch;
    ResizeWatch *watch_ = nullptr;
};
