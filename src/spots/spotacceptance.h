#pragma once
#include "spots/currentspot.h"
#include <QString>
#include <QStringView>

class CountryFilterView;
class RejectLists;
struct Settings;

// The rejection tests and the comment tidy of the spot acceptance. Each test
// answers true when the spot is to be dropped.
namespace SpotAcceptance {

// With the node's DX-country filter rejecting "K": a DX call whose part after
// the first "/" is three or more capital letters other than "QRP" (a county
// or mobile suffix).
bool RejectCounty(const CurrentSpot &spot, bool UsaRejectedAtNode);

// The client-side repair of the node's DX-country filter. May change the
// Enabled state of the "Correct Filtering Errors" item as the node type says.
bool LocalRejectSpot(const CurrentSpot &spot, QStringView NodeType, bool Qv11Seen,
                     bool ClassicSpotNode, CountryFilterView &filter);

// The user's reject lists, in force while the menu item "RejSpots" is ticked
// (settings.ticks.RejSpots). *toolTip receives the rejection's tool tip when
// it has one (and is left alone otherwise).
bool RejectDX(const CurrentSpot &spot, const Settings &settings, const RejectLists &lists,
              QString *toolTip);

// Every run of three or more blanks, "<", ">", "(", ")" or "." shrinks to two.
void TidyComment(QString &comment);

// The mark of a LoTW ("-"), eQSL ("+") or both ("=") member, else a blank.
QChar LotwMarkOf(bool lotw, bool eqsl);

// True when a field other than the comment holds text the daily log cannot
// carry ("," "^" "~" or a control character), or the comment a control
// character: such a spot could not be read back as it was written.
bool HasUnloggableText(const CurrentSpot &spot);

} // namespace SpotAcceptance
