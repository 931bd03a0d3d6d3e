#pragma once
#include "filters/countryfilter.h"
#include "filters/statefilter.h"
#include <QString>
#include <array>
#include <memory>

class BandModePage;
class BandRowPages;
class FilterErrors;
class KeywordPanels;

class FilterReports;
class Program;
class QAbstractButton;
class QWidget;

// Node-side filters and the band mask: the state start-up sets, the layout
// calls it makes, and the country and state filter pages with their node
// commands and reports.
class NodeFilters
{
public:
    explicit NodeFilters(Program &program);
    ~NodeFilters();

    static constexpr int Bands = 19, FilterTypes = 7, StateKinds = 4;
    // CtyFilterPass(band, filter type).
    std::array<std::array<bool, FilterTypes>, Bands> CtyFilterPass{};
    int CtyFilterBand = 0;
    int CtyContinent = 0;
    int CtyFilterType = 0;
    // The country type 0..2 last told to a node other than DX Spider.
    int LastCtyTypeTold = 0;
    int CtyFilterColour = 0;
    int StateFilterColour = 0;
    // A node report has shown a filter for (band position, type or kind).
    std::array<std::array<bool, FilterTypes>, Bands> CtyFilterDefined{};
    std::array<std::array<bool, StateKinds>, Bands> StateFilterDefined{};
    // The filter-by boxes chkBy(0..2).
    std::array<bool, 3> chkBy{};

    // The band-time rows 0..14: captions and the time boxes' background.
    static constexpr int BandTimeRows = 15;
    struct BandTimeRow
    {
        QString caption;
        QString startTip, stopTip;
        int background = 0;
    };
    std::array<BandTimeRow, BandTimeRows> bandTimeRows;

    void FreqDxbmColours();
    void CheckBandBoxes();

    // ---- country and state filters (countryfilterpage.cpp,
    // statefilterpage.cpp, filterreports.cpp)
    // The system colour of unpainted boxes and options.
    static constexpr int ButtonFace = 0xF0F0F0;
    static constexpr int Red = 255;

    CountryFilter::Table CtyFilterTable;
    QString CtyFilterBandName = QStringLiteral("All");
    std::array<QString, FilterTypes> CtyFilterCaption;
    int CtyBoxesLoaded = 0;
    // Notices of reported prefixes missing from the country table; only the
    // newest FilterCheckLogLines lines are kept.
    QString FilterCheckLog;
    static constexpr int FilterCheckLogLines = 40;
    bool CtyFilterResend = false;
    bool BandCtyFilterSeen = false;
    // The node's DX Country list is a reject list holding "K".
    bool UsaDxRejected = false;

    StateFilter::Table StateFilterTable;
    int StateFilterBand = 0;
    int StateFilterKind = 0;
    std::array<QString, StateKinds> StateFilterCaption;
    std::array<bool, 5> KPass{}, VePass{};

    // Band options 1..BandsLoaded of both pages and their "Defined" marks,
    // one per band the main window shows (the shell's band set-up).
    void SetupFilterBands();
    // The tab control's page area changed size: the filter pages' wide
    // frames follow its width (never narrower than their members need) and
    // the Bands page shows the frames that fit.
    void pageAreaChanged();
    int filterBandsLoaded() const { return filterBandsLoaded_; }

    // Country page.
    void Populate();
    void ColourCtyChecks();
    void ColourContinents();
    void MarkContinentChanged();
    void ClearChecksCty();
    void chkCty_Click(int Index);
    void chkCty_MouseUp(int Index);
    void optCty_Click(int Index);
    void optCty_MouseUp(int Index);
    void optfilter_Click(int Index);
    void optfilter_MouseUp(int Index);
    void optFilterBand_Click(int Index);
    void optContinent_Click(int Index);
    void cmdCty_Click(int Index);
    void TellCty();
    void AskCtyFilter();
    void ResetCtyFilter();
    void CompareCty(const QString &prefix);

    // State page.
    void SetupCallAreas();
    void ShowStateChecks();
    void SetChk(const QString &code);
    void ClearChecksW();
    void ClearChecksVE();
    void ClearChecks();
    void MarkStatesChanged();
    void ResetStateFilter();
    void chkState_Click(int Index);
    void chkState_MouseDown(int Index);
    void cmdArea_Click(int Index);
    void Command2_Click(int Index);
    void optFilterBandState_Click(int Index);
    void optPassReject_Click(int Index);
    void optStateFilter_Click(int Index);
    void optStateFilter_MouseDown(int Index);
    void KorVePass();
    void TellState();
    void AskState();
    void cmdTell_Click(int Index);
    void cmdAsk_Click(int Index);

    // The main window's tab change, as far as the filter pages go: the
    // country and state pages hand their filter type over, and the state
    // page's band rows return to "All".
    void tabChanged(int previous, int current);

    // The filter-report line handler of the line chain (line ends with CR LF).
    bool DOS(const QString &line);
    FilterReports &reports() { return *reports_; }

    // The type options and state kinds a node program offers (the node
    // profiles call it with the node type of the query slot).
    void ShowFilterTypes(const QString &nodeType);

    Program &program() const { return program_; }

    // Helpers of the pages.
    static void paint(QWidget *control, int colour);
    static int painted(const QWidget *control);
    // Sets a frame's caption with its colour and font size.
    static void setFrameCaption(QWidget *frame, const QString &caption, int colour, int pointSize);
    QString queryNodeType() const;
    // The filter buttons talk to the node only while the shown slot is linked.
    bool shownSlotConnected() const;
    QString currentNodeType() const;
    int colourSetting(bool pass) const;
    // Ticks or selects a button from code: the handlers of a change run.
    static void setValue(QAbstractButton *button, bool on);

    // ---- band/mode filter, keyword filter and filter errors
    BandModePage &bandMode() { return *bandMode_; }
    KeywordPanels &keywords() { return *keywords_; }
    FilterErrors &filterErrors() { return *filterErrors_; }
    // A node-program profile came into force: the band/mode boxes take that
    // program's names and the keyword panels show or hide.
    void profileApplied(const QString &nodeType);
    // ---- end band/mode filter, keyword filter and filter errors

    // ---- band rows, missed spots, band-time filter and the band mask
    BandRowPages &bandRows() { return *bandRows_; }
    // Lays out the band rows of every page by the band mask.
    void SetupFreqRanges();
    // ---- end band rows, missed spots, band-time filter and the band mask

private:
    void wireCountryPage();
    void wireStatePage();
    void showStateRefusal(bool provinces);
    // The refusal notice waiting for the node line under way to end.
    bool stateRefusalQueued_ = false;
    void setSelectedBandOption(int Index);

    Program &program_;
    // ---- band/mode filter, keyword filter and filter errors
    std::unique_ptr<BandModePage> bandMode_;
    std::unique_ptr<KeywordPanels> keywords_;
    std::unique_ptr<FilterErrors> filterErrors_;
    // ---- end band/mode filter, keyword filter and filter errors
    std::unique_ptr<FilterReports> reports_;
    // ---- band rows, missed spots, band-time filter and the band mask
    std::unique_ptr<BandRowPages> bandRows_;
    // ---- end band rows, missed spots, band-time filter and the band mask
    int filterBandsLoaded_ = 0;
};
