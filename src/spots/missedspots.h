#pragma once
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>

// The missed-spot request and the one-band spot request, in the dialect of
// the node program at the other end. The node answers with a spot listing.
namespace MissedSpots {

// One band row of the missed-spots frame: its box and its two edge boxes in
// kHz, each with the text the user may edit and the default kept in its tag.
struct BandRow
{
    bool ticked = false;
    bool shown = true;
    QString low, high;        // texts of Text1(2i) and Text1(2i+1)
    QString lowTag, highTag;  // their defaults
};

// The default edges of the 15 rows ("160" .. "MW").
struct DefaultEdge { int low, high; };
extern const std::array<DefaultEdge, 15> kDefaultEdges;

// The spotter countries chosen in the node-side filter editor (type 0 of the
// band chosen on the filter page), in continent and row order.
struct SpotterCountrySelection
{
    bool valid = false;       // the chosen band is one of the 19
    bool pass = true;         // a pass list; false: a reject list
    QStringList prefixes;
};

// What the request is built from.
struct Request
{
    QString NodeType;
    QString n;                // the text of txtGetNr(0), unchanged
    QString HistoryCommand;   // "sh/dx" or "sh/mydx"
    bool byFrequency = false; // chkBy(0) ticked and shown
    bool bySpotterCty = false;// chkBy(1)
    bool byCall = false;      // chkBy(2)
    std::array<BandRow, 15> rows;
    SpotterCountrySelection countries;
    QString call;             // txtCall(0)
};

// How the built command goes out.
struct Command
{
    enum Kind { Specific, AsIs, TooLong } kind = Specific;
    QString text;             // the command, or for TooLong the clause
};

// A request with every row at its defaults and nothing ticked.
Request defaultRequest();
// The frequency clause of the ticked rows (joined where the edges allow).
QString frequencyClause(const std::array<BandRow, 15> &rows);
// The spotter-country clause.
QString spotterCountryClause(const SpotterCountrySelection &countries);
Command build(const Request &r);

// The one-band request: the suffix after HistoryCommand for the band of the
// button's caption ("80", "MW", ...), by node type; call from txtLotw(0).
QString bandSuffix(QStringView band, QStringView NodeType, QStringView call);
// The band named by a button caption "Get 80" (no blank: less four characters).
QString bandOfCaption(const QString &caption);

// The number box's rule: above 100 gives "100", below 0 "0", otherwise the
// value's decimal text (no number gives "0"), applied until it holds.
QString normaliseGetNr(const QString &text);

} // namespace MissedSpots
