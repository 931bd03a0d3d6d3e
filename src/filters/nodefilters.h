#pragma once
#include <QString>
#include <array>
#include <memory>

class BandModePage;
class FilterErrors;
class KeywordPanels;

class Program;

// Node-side filters and the band mask. What exists so far is the state
// start-up sets and the layout calls it makes.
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
    int LastCtyFilterType = 0;
    int CtyFilterColour = 0;
    int StateFilterColour = 0;
    std::array<std::array<bool, FilterTypes>, Bands> CtyFilterReported{};
    std::array<std::array<bool, StateKinds>, Bands> StateFilterReported{};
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

    // Layout of the country boxes, band boxes and call-area buttons (the
    // boxes do not exist yet).
    void Populate();
    void FreqDxbmColours();
    void CheckBandBoxes();
    void SetupCallAreas();

    // ---- band/mode filter, keyword filter and filter errors
    BandModePage &bandMode() { return *bandMode_; }
    KeywordPanels &keywords() { return *keywords_; }
    FilterErrors &filterErrors() { return *filterErrors_; }
    // A node-program profile came into force: the band/mode boxes take that
    // program's names and the keyword panels show or hide.
    void profileApplied(const QString &nodeType);
    // ---- end band/mode filter, keyword filter and filter errors

private:
    Program &program_;
    // ---- band/mode filter, keyword filter and filter errors
    std::unique_ptr<BandModePage> bandMode_;
    std::unique_ptr<KeywordPanels> keywords_;
    std::unique_ptr<FilterErrors> filterErrors_;
    // ---- end band/mode filter, keyword filter and filter errors
};
