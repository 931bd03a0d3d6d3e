#pragma once
#include <QString>
#include <array>

class NodeFilters;
class Program;

// The node's reports of its country, state and needs filters: the status
// lines of Corvane, AR-Cluster and the other programs and the filter
// listings of DX Spider, read into the two filter pages.
class FilterReports
{
public:
    FilterReports(Program &program, NodeFilters &filters);

    // The line handler; `line` ends with CR LF. True when it takes the line.
    bool DOS(const QString &line);
    bool ShowCtyFilter(const QString &line, bool pass);
    bool ShowStateFilter(const QString &line, bool pass);

    std::array<QString, 7> FilterReportPrefixes;
    int FilterReportFrom = 0, FilterReportTo = 3;
    int FilterReportFrom2 = 3, FilterReportTo2 = 3;
    bool DxsFilterListing = false;
    int NeedsListState = 0;

private:
    enum class Kind { State, Country };
    struct Attempt
    {
        Kind kind;
        bool pass;
        const std::array<QString, 4> *prefixes;
    };
    bool attempt(const Attempt &a, const QString &line);
    bool tryRange(Kind kind, bool pass, const QString &line);
    bool needsLists(const QString &line);
    // The end of a country report or needs list.
    bool countryTaken();
    void takeCountryItems(const QString &list);
    QString loginCall() const;
    QString nodeCall() const;

    Program &program_;
    NodeFilters &f_;
};
