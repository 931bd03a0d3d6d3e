/*
 * Reads the node's filter reports line by line and rewrites the filter tables, captions and form
 * controls to match. DOS tries a line against families of prefixes: attempt loads one family into
 * FilterReportPrefixes, and ShowStateFilter or ShowCtyFilter searches it from FilterReportFrom to
 * FilterReportTo. The index of the matching prefix becomes the filter type, 0 to 3 for these
 * families and 4 to 6 for the needs lists. Listings that run over several lines are remembered in
 * DxsFilterListing and NeedsListState, so lines must be handed over in the order they arrive.
 */
#include "filters/filterreports.h"
#include "program/program.h"
#include "filters/nodefilters.h"
#include "nodelink/loginmodule.h"
#include "nodelink/nodelink.h"
#include "nodelink/nodelogin.h"
#include "spots/spots.h"
#include "ui/form1.h"
#include "ui/mainshell.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace {

using Prefixes = std::array<QString, 4>;

// Status lines of Corvane, AR-Cluster and the others: spotter (DX spot)
// origin, announcement origin, weather origin, DX station.
const Prefixes kS1 = {"DX Orig State Filter set to Reject: ", "Announcement Orig State Filter set to Reject: ",
                      "WX Orig State Filter set to Reject: ", "DX State Filter set to Reject: "};
const Prefixes kS2 = {"DX Spot Orig State Filter set to Reject: ",
                      "Announcement Spot Orig State Filter set to Reject: ",
                      "WX Spot Orig State Filter set to Reject: ", "DX State Filter set to Reject: "};
const Prefixes kS3 = {"DX Orig State Filter set to Pass: ", "Announcement Orig State Filter set to Pass: ",
                      "WX Orig State Filter set to Pass: ", "DX State Filter set to Pass: "};
const Prefixes kS4 = {"DX Spot Orig State Filter set to Pass: ", "Announcement Spot Orig State Filter set to Pass: ",
                      "WX Spot Orig State Filter set to Pass: ", "DX State Filter set to Pass: "};
const Prefixes kS5 = {"DX Spot Orig State Filter set Off", "Announcement Spot Orig State Filter set Off",
                      "WX Spot Orig State Filter set Off", "DX State Filter set Off"};
const Prefixes kS6 = {"DX Spot Orig State Filter set to Off", "Announcement Orig State Filter set to Off",
                      "WX Orig State Filter set to Off", "DX State Filter set Off: "};
const Prefixes kC1 = {"DX Spot Orig Cty Filter set to Pass:", "Announcement Spot Orig Cty Filter set to Pass:",
                      "WX Orig CTY Filter set to Pass:", "DX Spot CTY Filter set to Pass:"};
const Prefixes kC2 = {"DX Spot Orig CTY Filter set to Pass:", "Announcement Orig CTY Filter set to Pass:",
                      "WX Spot Orig Cty Filter set to Pass:", "DX CTY Filter set to Pass:"};
const Prefixes kC3 = {"DX Spot Orig Cty Filter set to Reject:", "Announcement Spot Orig Cty Filter set to Reject:",
                      "WX Orig CTY Filter set to Reject:", "DX Spot CTY Filter set to Reject:"};
const Prefixes kC4 = {"DX Spot Orig CTY Filter set to Reject:", "Announcement Orig CTY Filter set to Reject:",
                      "WX Spot Orig Cty Filter set to Reject:", "DX CTY Filter set to Reject:"};
const Prefixes kC5 = {"DX Spot Orig CTY Filter set to Off", "Announcement Orig CTY Filter set to Off",
                      "WX Orig CTY Filter set to Off", "DX Spot CTY Filter set to Off"};
const Prefixes kC6 = {"DX Spot Orig Cty Filter set Off", "Announcement Spot Orig Cty Filter set Off",
                      "WX Spot Orig Cty Filter set Off", "DX CTY Filter set Off"};

// DX Spider listing lines (index 2, weather, has none).
const Prefixes kDxsStateReject = {" filter8 reject by_state ", " filter8 reject by_state ", QString(),
                                  " filter9 reject call_state "};
// A pass list is reported as a rejection of whatever is not on it, so "reject not" is read as pass
// and plain "reject" as reject.
const Prefixes kDxsStatePass = {" filter8 reject not by_state ", " filter8 reject not by_state ", QString(),
                                " filter9 reject not call_state "};
const Prefixes kDxsCtyPass = {" filter7 reject not by_dxcc ", " filter7 reject not by_dxcc ", QString(),
                              " filter6 reject not call_dxcc "};
const Prefixes kDxsCtyReject = {" filter7 reject by_dxcc ", " filter7 reject by_dxcc ", QString(),
                                " filter6 reject call_dxcc "};

const std::array<QString, 3> kNeedsForm1 = {"SSB DX needs set to: ", "CW DX needs set to: ",
                                            "RTTY DX needs set to: "};
const std::array<QString, 3> kNeedsForm2 = {" needs on SSB: ", " needs on CW: ", " needs on RTTY: "};

// Strips any run of CR and LF at the end but keeps spaces. The result is a view into the caller's
// string, which must outlive it.
QStringView withoutLineEnd(QStringView line)
{
    while (line.endsWith(u'\n') || line.endsWith(u'\r'))
        line.chop(1);
    return line;
}

void setCaptionColour(QWidget *w, int colour)
{
    if (!w)
        return;
    MainShell::setForeColour(w, colour);
    w->setProperty("ForeColor", colour);
}

}

FilterReports::FilterReports(Program &program, NodeFilters &filters) : program_(program), f_(filters) {}

QString FilterReports::loginCall() const
{
    NodeLink &nl = program_.nodeLink();
    // A negative CurrentSlot becomes a huge number in the cast, so one comparison catches both
    // ends of the range. The result is then an empty string, which callers must test for: an empty
    // call would match anybody's line.
    return size_t(nl.CurrentSlot) < nl.Slots.size() ? nl.slot(nl.CurrentSlot).LoginCall : QString();
}

QString FilterReports::nodeCall() const
{
    NodeLink &nl = program_.nodeLink();
    return size_t(nl.CurrentSlot) < nl.Slots.size() ? nl.slot(nl.CurrentSlot).SlotNodeCall : QString();
}

// Overwrites entries 0 to 3 only; entries 4 to 6 belong to needsLists. The family must be loaded
// before tryRange, because the two Show methods read their prefixes from the member array and not
// from a parameter.
bool FilterReports::attempt(const Attempt &a, const QString &line)
{
    for (size_t k = 0; k < 4; ++k)
        FilterReportPrefixes[k] = (*a.prefixes)[k];
    return tryRange(a.kind, a.pass, line);
}

bool FilterReports::tryRange(Kind kind, bool pass, const QString &line)
{
    return kind == Kind::State ? ShowStateFilter(line, pass) : ShowCtyFilter(line, pass);
}

// Common end of an accepted country report. A pending CtyFilterResend is used up here: TellCty
// runs once and the flag is cleared, so the next report does not send the list again. The result
// is true throughout, so callers can return it directly.
bool FilterReports::countryTaken()
{
    if (f_.CtyFilterResend) {
        f_.TellCty();
        f_.CtyFilterResend = false;
    }
    f_.Populate();
    setCaptionColour(program_.form1().fraCtyType, 0);
    return true;
}

bool FilterReports::DOS(const QString &line)
{
    NodeLink &nl = program_.nodeLink();
    // The reports below write straight into the form's controls, so lines are left alone while the
    // slot on show is not the one being read.
    if (nl.ShownSlot != nl.CurrentSlot)
        return false;
    const QStringView bare = withoutLineEnd(line);
    // The lambda gathers the many exits into one result, so the recolouring after it runs for
    // every line taken, whichever branch took it.
    const bool taken = [&]() -> bool {
        // 2.
        if (bare.size() == 1) {
            // A line of one character, not counting its line end, closes a listing. It is not
            // claimed.
            DxsFilterListing = false;
            return false;
        }
        const bool dxs = f_.currentNodeType() == u"DXS";
        const QString call = loginCall();
        // This branch returns on every path, so a DXS line is never tried against the status
        // families or the needs lists.
        if (dxs) {
            // 3.1
            if (line.size() > 4 && program_.loginModule().login().RcvdPrompt(bare)) {
                // The prompt means the listing is over; without this reset, later lines would
                // still be tried as filter lines. The prompt itself is not claimed.
                DxsFilterListing = false;
                return false;
            }
            // 3.2
            if (line.contains(u"ann Filter 7") || line.contains(u"spots filter 7", Qt::CaseInsensitive)
                || line.contains(u"spots filter 6", Qt::CaseInsensitive)) {
                // These lines are claimed and the caption recoloured, but the tables stay as they
                // are.
                setCaptionColour(program_.form1().fraCtyType, 0);
                return true;
            }
            // 3.3 An announcement listing.
            if (!call.isEmpty() && line.contains(call + QStringLiteral(" : ann"), Qt::CaseInsensitive)) {
                f_.StateFilterCaption[1] = QStringLiteral("Filter settings used by ") + nodeCall();
                f_.CtyFilterType = 1;
                f_.ClearChecksCty();
                f_.LastCtyTypeTold = 1;
                // Old state entries for announcements go before the listing's lines are read, so a
                // listing without a state line leaves none behind. Only band 0 is touched.
                for (int e = 0; e < StateFilter::Entries; ++e)
                    f_.StateFilterTable.set(0, 1, e, 0);
                // The DXS families hold the same text at index 0 and 1, so a line alone cannot
                // tell spots from announcements. The listing's header decides it, by narrowing the
                // range to 1.
                FilterReportFrom = FilterReportTo = 1;
                DxsFilterListing = true;
                return true;
            }
            // 3.4 A spots listing.
            if (!call.isEmpty() && line.contains(call + QStringLiteral(" : spots"), Qt::CaseInsensitive)) {
                // ClearChecksCty takes no argument, so the type is set before each call: first 0
                // for the spotter's origin, then 3 for the DX station. The type is left at 3.
                f_.CtyFilterType = 0;
                f_.ClearChecksCty();
                f_.CtyFilterType = 3;
                f_.ClearChecksCty();
                for (int e = 0; e < StateFilter::Entries; ++e) {
                    f_.StateFilterTable.set(0, 0, e, 0);
                    f_.StateFilterTable.set(0, 3, e, 0);
                }
                const QString at = QStringLiteral("Filter settings @ ") + nodeCall();
                f_.StateFilterCaption[0] = at;
                f_.StateFilterCaption[3] = at;
                NodeFilters::setFrameCaption(program_.form1().fraContinent, at, 0, 8);
                f_.CtyFilterCaption[0] = QStringLiteral("Filter @ ") + nodeCall();
                f_.CtyFilterCaption[3] = at;
                // A spots listing covers types 0 and 3 but not the announcements between them,
                // which share the text of type 0. Hence two ranges of one index each, tried in
                // turn by pair.
                FilterReportFrom = FilterReportTo = 0;
                FilterReportFrom2 = FilterReportTo2 = 3;
                DxsFilterListing = true;
                return true;
            }
            // 3.5
            if (line.contains(u"ann Filter 8 ", Qt::CaseInsensitive)
                || line.contains(u"spots Filter 8", Qt::CaseInsensitive) || line.startsWith(u"No filters defined for "))
                return true;
            // 3.6
            if (!DxsFilterListing)
                return false;
            // 3.7, 5. Each pair with the first range, then the second.
            auto pair = [&](Kind kind, bool pass, const Prefixes &p) {
                // The range is saved because the second try overwrites it, and the next pair must
                // start from the first range again. In a spots listing, a line starting " filter6
                // reject not call_dxcc " fails against index 0, whose text begins " filter7", then
                // matches at index 3, and the range goes back to 0.
                const int from = FilterReportFrom, to = FilterReportTo;
                bool found = attempt({kind, pass, &p}, line);
                if (!found) {
                    FilterReportFrom = FilterReportFrom2;
                    FilterReportTo = FilterReportTo2;
                    found = attempt({kind, pass, &p}, line);
                }
                FilterReportFrom = from;
                FilterReportTo = to;
                return found;
            };
            if (pair(Kind::State, false, kDxsStateReject) || pair(Kind::State, true, kDxsStatePass))
                return true;
            if (!call.isEmpty()
                && (line.contains(QStringLiteral("ann Filter 9 deleted for ") + call, Qt::CaseInsensitive)
                    || line.contains(QStringLiteral("spots Filter 6 deleted for ") + call, Qt::CaseInsensitive))) {
                // A deletion is likewise only acknowledged by the caption colour; no table is
                // changed here.
                setCaptionColour(program_.form1().fraCtyType, 0);
                return true;
            }
            if (pair(Kind::Country, true, kDxsCtyPass) || pair(Kind::Country, false, kDxsCtyReject))
                return countryTaken();
            return false;
        }
        // 4.
        DxsFilterListing = false;
        // DXS listings leave the range narrowed to one index, so the full range is set again
        // before the status families are tried.
        FilterReportFrom = 0;
        FilterReportTo = 3;
        // 5.
        const Attempt states[] = {{Kind::State, false, &kS1}, {Kind::State, false, &kS2}, {Kind::State, true, &kS3},
                                  {Kind::State, true, &kS4},  {Kind::State, false, &kS5}, {Kind::State, false, &kS6}};
        // The first match wins. The Off families kS5 and kS6 are tried as rejects: an Off line
        // names no states, and is stored as a reject list with nothing on it.
        for (const Attempt &a : states)
            if (attempt(a, line))
                return true;
        const Attempt countries[] = {{Kind::Country, true, &kC1},  {Kind::Country, true, &kC2},
                                     {Kind::Country, false, &kC3}, {Kind::Country, false, &kC4},
                                     {Kind::Country, false, &kC5}, {Kind::Country, false, &kC6}};
        // Off lines count as rejects here too. States need no such closing step, but a country
        // match goes through countryTaken.
        for (const Attempt &a : countries)
            if (attempt(a, line))
                return countryTaken();
        return needsLists(line);
    }();
    if (taken) {
        f_.ColourCtyChecks();
        f_.ColourContinents();
    }
    return taken;
}

void FilterReports::takeCountryItems(const QString &list)
{
    // Pieces go to CompareCty untrimmed, and an empty list still yields one empty piece.
    for (const QString &item : list.split(QLatin1Char(',')))
        f_.CompareCty(item);
}

// Reads needs lists, which may run on over lines starting with three spaces. NeedsListState is 0
// outside a list, 1 after a header of the first form and 2 after one of the second, which starts
// with the login call.
bool FilterReports::needsLists(const QString &line)
{
    const QStringView bare = withoutLineEnd(line);
    // 1, 2.
    for (size_t k = 0; k < 3; ++k)
        FilterReportPrefixes[4 + k] = kNeedsForm1[k];
    if (NeedsListState == 1) {
        if (line.startsWith(u"   ")) {
            // Four characters are dropped although three spaces are tested for; the minimum keeps
            // the cut inside a line of just three. The checks are not cleared, so these items add
            // to those already read.
            takeCountryItems(bare.mid(std::min<qsizetype>(4, bare.size())).toString());
            return countryTaken();
        }
        // Any other line ends the list, but it may itself be a new header, so the tests below
        // still run on it.
        NeedsListState = 0;
    }
    // 3.
    for (int k = 4; k <= 6; ++k) {
        const QString &p = FilterReportPrefixes[size_t(k)];
        if (line.startsWith(p)) {
            NeedsListState = 1;
            // The type must be set before the clearing, and the clearing must come before the
            // items, or the new list would be wiped or mixed with the old one.
            f_.CtyFilterType = k;
            f_.ClearChecksCty();
            takeCountryItems(bare.mid(p.size()).toString());
            return countryTaken();
        }
    }
    // 4. The login call followed by " needs on SSB: " and so on.
    const QString call = loginCall();
    if (NeedsListState == 2) {
        if (line.startsWith(u"   ")) {
            takeCountryItems(bare.trimmed().toString());
            return countryTaken();
        }
        // As above, the line goes on to the header tests. Continuations of this form are trimmed
        // at both ends instead of cut at a fixed column.
        NeedsListState = 0;
    }
    // 5.
    if (call.isEmpty() || !line.startsWith(call))
        return false;
    // With the login call N0CALL, the line "N0CALL needs on CW: G,F" leaves " needs on CW: G,F"
    // here. That matches kNeedsForm2[1], so the type is 5 and the list handed on is "G,F".
    const QStringView afterCall = QStringView(line).mid(call.size());
    for (int k = 4; k <= 6; ++k) {
        const QString &form2 = kNeedsForm2[size_t(k - 4)];
        if (afterCall.startsWith(form2)) {
            FilterReportPrefixes[size_t(k)] = call + form2;
            f_.CtyFilterType = k;
            NeedsListState = 2;
            f_.ClearChecksCty();
            const QString list = bare.mid(call.size() + form2.size()).toString();
            if (list.contains(u"(none listed)", Qt::CaseInsensitive)) {
                // The checks were cleared above, so nothing is left to compare. This path does not
                // go through countryTaken, so a pending CtyFilterResend stays pending.
                f_.Populate();
                setCaptionColour(program_.form1().fraCtyType, 0);
                return true;
            }
            takeCountryItems(list);
            return countryTaken();
        }
    }
    return false;
}

// Takes one country report: finds the band, then the type from the matching prefix, and replaces
// that type's ticks. A false result means no match, an unknown band name, or an empty list
// answered by sending the program's own.
bool FilterReports::ShowCtyFilter(const QString &input, bool pass)
{
    Form1 &f = program_.form1();
    QString line = input;
    const QString queryType = f_.queryNodeType();
    int band = 0;
    // 1. Corvane reports may name a band.
    if (queryType == u"QVZ") {
        NodeFilters::setValue(f.optFilterBand[0], true);
        const int at = line.indexOf(u"Cty Filter/", 0, Qt::CaseInsensitive);
        if (at >= 0) {
            // The name is cut out so that the line fits the plain prefixes. In "DX CTY Filter/20M
            // set to Pass:" the text "CTY Filter/" starts at 3 and is 11 long, so the name starts
            // at 14 and is "20M"; removing four characters from 13 leaves "DX CTY Filter set to
            // Pass:", which is in kC2.
            const int start = at + 11;
            const int end = line.indexOf(u" set", start);
            const QString name = end >= 0 ? line.mid(start, end - start) : QString();
            int option = -1;
            for (int b = 0; b <= f_.filterBandsLoaded(); ++b)
                if (f.optFilterBand[b] && f.optFilterBand[b]->text() == name) {
                    option = b;
                    break;
                }
            // A name that is on none of the option buttons leaves the line unclaimed. A line
            // without " set" gives an empty name.
            if (option < 0)
                return false;
            NodeFilters::setValue(f.optFilterBand[option], true);
            if (QLabel *mark = f.lblFilterCty[option])
                mark->show();
            if (option != 0)
                f_.BandCtyFilterSeen = true;
            line.remove(start - 1, name.size() + 1);
        } else if (line.contains(u"Cty Filter")) {
            // A report with no band name stands for all bands, so the marks of the single bands go
            // and only option 0 is marked.
            for (int b = 1; b <= f_.filterBandsLoaded(); ++b)
                if (QLabel *mark = f.lblFilterCty[b])
                    mark->hide();
            NodeFilters::setValue(f.optFilterBand[0], true);
            if (QLabel *mark = f.lblFilterCty[0])
                mark->show();
        }
        // Read only after the option buttons are set, so a band change they bring about is seen.
        // For other node types the band stays 0.
        band = f_.CtyFilterBand;
    }
    // 2.
    for (int k = FilterReportFrom; k <= FilterReportTo; ++k) {
        const QString &prefix = FilterReportPrefixes[size_t(k)];
        // Empty prefixes must be skipped, since every string starts with an empty one; the DXS
        // families have one at index 2.
        if (prefix.isEmpty() || !line.startsWith(prefix))
            continue;
        f_.CtyFilterType = k;
        if (band >= 0 && band < NodeFilters::Bands)
            f_.CtyFilterDefined[size_t(band)][size_t(k)] = true;
        const QString list = withoutLineEnd(QStringView(line).mid(prefix.size())).toString().toUpper().trimmed();
        // 3. An empty pass or reject list: the node lost the list, so the
        // program tells its own again. Only a list of its own is told: an
        // empty one would draw the same empty report back without end.
        if ((queryType == u"QVZ" || queryType == u"ARC") && list.isEmpty() && !prefix.endsWith(u" Off")
            && f_.CtyFilterTable.anyTicked(f_.CtyFilterBand, k)) {
            f_.TellCty();
            // Leaving before ClearChecksCty keeps the ticks that were just told to the node. Off
            // lines do not come here, because for them an empty list is the expected answer.
            return false;
        }
        // 4.
        NodeFilters::setValue(f.optCty[0], pass);
        NodeFilters::setValue(f.optCty[1], !pass);
        if (band >= 0 && band < NodeFilters::Bands)
            f_.CtyFilterPass[size_t(band)][size_t(k)] = pass;
        // 5.
        f_.ClearChecksCty();
        // 6.
        const QString at = QStringLiteral("Filter settings @ ") + nodeCall();
        f_.CtyFilterCaption[size_t(k)] = at;
        NodeFilters::setFrameCaption(f.fraContinent, at, 0, 8);
        // 7.
        const QStringList items = list.split(QLatin1Char(','));
        if (k == 3) {
            // True only for a reject list with "K" as a whole item: "K,VE" sets it, "KH6,VE" does
            // not, and a pass list gives false. The result is handed on even when false, so an
            // earlier rejection is withdrawn.
            f_.UsaDxRejected = !pass && items.contains(QStringLiteral("K"));
            program_.spots().setUsaRejectedAtNode(program_.nodeLink().CurrentSlot, f_.UsaDxRejected);
        }
        for (const QString &item : items)
            f_.CompareCty(item);
        return true;
    }
    return false;
}

// Takes one state report: settles the band, then the kind from the matching prefix, clears old
// lists if the report is for all bands, and ticks the codes. A kind or band that cannot be settled
// gives false.
bool FilterReports::ShowStateFilter(const QString &input, bool pass)
{
    Form1 &f = program_.form1();
    QString line = input;
    const bool dxs = f_.currentNodeType() == u"DXS";
    // 1. Corvane reports may name a band.
    if (f_.currentNodeType() == u"QVZ") {
        f_.StateFilterBand = 0;
        const int at = line.indexOf(u"State Filter/");
        if (at >= 0) {
            // The same cut as for countries, with 13 as the length of "State Filter/"; here the
            // search heeds upper and lower case.
            const int start = at + 13;
            const int end = line.indexOf(u" set", start);
            const QString name = end >= 0 ? line.mid(start, end - start) : QString();
            int option = -1;
            for (int b = 0; b <= f_.filterBandsLoaded(); ++b)
                if (f.optFilterBandState[b] && f.optFilterBandState[b]->text() == name) {
                    option = b;
                    break;
                }
            if (option < 0)
                return false;
            f_.StateFilterBand = option;
            if (QLabel *mark = f.lblFilterState[option])
                mark->show();
            NodeFilters::setValue(f.optFilterBandState[option], true);
            line.remove(start - 1, name.size() + 1);
        } else if (line.contains(u"State Filter")) {
            NodeFilters::setValue(f.optFilterBandState[0], true);
            if (QLabel *mark = f.lblFilterState[0])
                mark->show();
        }
    }
    // 2.
    int k = -1;
    // States have kinds 0 to 3 only; the second bound keeps out the needs prefixes stored from 4
    // up.
    for (int i = FilterReportFrom; i <= FilterReportTo && i < 4; ++i) {
        const QString &prefix = FilterReportPrefixes[size_t(i)];
        if (!prefix.isEmpty() && line.startsWith(prefix)) {
            k = i;
            break;
        }
    }
    if (k < 0)
        return false;
    // 3.
    f_.StateFilterKind = k;
    // filterBandsLoaded is used as a highest index, not a count, so it is capped at the table's
    // last band.
    const int bands = std::min(f_.filterBandsLoaded(), StateFilter::Bands - 1);
    // 4. A report for all bands replaces the kind's lists on every band.
    if (f_.StateFilterBand == 0) {
        for (int b = 0; b <= bands; ++b) {
            f_.StateFilterDefined[size_t(b)][size_t(k)] = false;
            if (QLabel *mark = f.lblFilterState[b])
                mark->hide();
            // Entry 0 of a kind holds pass (-1) or reject (0), and entries 1 to LastBox hold the
            // boxes. The table is cleared even where a box does not exist on the form.
            f_.StateFilterTable.set(b, k, 0, 0);
            for (int e = 1; e <= StateFilter::LastBox; ++e) {
                f_.StateFilterTable.set(b, k, e, 0);
                if (QCheckBox *box = f.chkState[e]) {
                    box->setChecked(false);
                    NodeFilters::paint(box, NodeFilters::ButtonFace);
                }
            }
        }
    }
    // 5, 6.
    const int band = f_.StateFilterBand;
    // The band is used as an index from here on, and a band without a label is refused as well.
    if (band < 0 || band >= StateFilter::Bands || !f.lblFilterState[band])
        return false;
    f.lblFilterState[band]->show();
    f_.StateFilterDefined[size_t(band)][size_t(k)] = true;
    // 7.
    QString list = withoutLineEnd(QStringView(line).mid(FilterReportPrefixes[size_t(k)].size() - 1)).toString();
    // The list still begins with the prefix's last character, because the cut is one short: "DX
    // State Filter set to Pass: NY" gives " NY", and an Off line may give "f". reportedCodes
    // receives that character too.
    if (dxs)
        list = list.toUpper();
    // 8.
    f_.StateFilterTable.set(band, k, 0, pass ? -1 : 0);
    // 9.
    const QString at = QStringLiteral("Filter settings @ ") + nodeCall();
    f_.StateFilterCaption[size_t(k)] = at;
    NodeFilters::setFrameCaption(f.fraStatesProvinces, at, 0, 8);
    // 10.
    NodeFilters::setValue(f.optPassReject[1], !pass);
    NodeFilters::setValue(f.optPassReject[0], pass);
    if (QRadioButton *kind = f.optStateFilter[k]) {
        // Setting a radio button that is already checked emits no signal, so its handler is called
        // directly in that case.
        if (kind->isChecked())
            f_.optStateFilter_Click(k);
        else
            kind->setChecked(true);
    }
    // The kind's page handling may have moved the kind; the report's stands.
    f_.StateFilterKind = k;
    // The band is put back for the same reason, so that SetChk runs with the report's own kind and
    // band.
    f_.StateFilterBand = band;
    // 11.
    for (const QString &code : StateFilter::reportedCodes(list))
        f_.SetChk(code);
    return true;
}
