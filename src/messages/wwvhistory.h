#pragma once
#include <QString>
#include <QStringList>
#include <array>

class Program;

// The WWV history: the ring of the last 101 propagation rows (kept in
// sortable form in NodeMessages::WwvRing), the history step that sorts,
// de-duplicates, shows and saves it as "wwv.dat", and the reader of the
// node's WWV and WCY listings.
class WwvHistoryRing
{
public:
    explicit WwvHistoryRing(Program &program);

    static constexpr int RingSize = 101;
    // Longest row kept: node text is cut here before it reaches the ring.
    static constexpr int MaxRowLength = 160;

    // Display form ("dd-Mmm-yyyy" in columns 1-11) and sortable form
    // ("yy-0mm-yydd"), both ways. A month text that is no month name (or
    // number 1..12) gives an empty result.
    static QString toSortable(const QString &row);
    static QString toDisplay(const QString &row);

    // The sort and de-duplication of the history step on a ring of rows in
    // sortable form: kept rows first, then empty entries (always 101).
    static QStringList sortedRing(const QStringList &ring, bool ascending);

    bool WwvAscending = false;
    std::array<QString, 100> WwvBuffer; // WwvBuffer(i) is element i - 1
    bool WwvListingActive = false;
    int WwvListingSlot = 0;
    bool WwvListingRows = false;
    bool ListingLabelsDone = false;

    void AddWwvLine(const QString &row);
    void WwvHistory();
    bool WwvListing(const QString &line);
    void RedisplayWwv();
    // The sort button cmdRawplus(13).
    void cmdRawplus13_Click();
    // The saved order and option onto the WWV tab after the settings are read.
    void applyWwvSettings();

private:
    QString nodeType() const;
    void endListing();
    Program &program_;
};
