/*
 * Re-dresses the main window and, for some programs, the slot's stored values for one node program
 * at a time. apply() and applyForType() lead to a profile; take() records its code in
 * ProfileNodeType and ends the profile early when that code is already there. No profile first
 * restores a neutral window, so a control it does not mention keeps what an earlier profile gave
 * it. When a profile starts to hide, move or re-caption a control, the others that need it
 * differently must set it back. Window changes pass through show, hide, visible and caption, slot
 * values through link_.
 */
#include "nodesettings/nodeprofiles.h"
#include "program/core.h"
#include "program/program.h"
#include "display/displaywindows.h"
#include "filters/bandmodepage.h"
#include "filters/bandrowpages.h"
#include "filters/nodefilters.h"
#include "messages/messagepanes.h"
#include "messages/nodemessages.h"
#include "nodelink/nodelogin.h"
#include "nodesettings/profilewindow.h"
#include "spots/spots.h"
#include "ui/mainshell.h"

namespace {
// Each code serves twice: take() compares it with the profile in force, and applyForType() matches
// it against a slot's node type. SetupDxNet and SetupTpz also write theirs into the slot's
// NodeType.
const QString kQvz = QStringLiteral("QVZ");
const QString kArc = QStringLiteral("ARC");
const QString kDxs = QStringLiteral("DXS");
const QString kDxn = QStringLiteral("DXN");
const QString kSkm = QStringLiteral("SKM");
const QString kWin = QStringLiteral("WIN");
const QString kTpz = QStringLiteral("TPZ");
const QString kClx = QStringLiteral("CLX");
}

// The identity boxes of a program that keeps a location and a grid but no
// e-mail address.
void NodeProfiles::showLocationAndGrid()
{
    // ArcSetup makes the opposite choice, e-mail without grid, so both sides name all six
    // controls; otherwise a change between them would leave a mixed set on show.
    hide("lblEmail", 0);
    hide("txtMyEmail", 0);
    show("lblLocation", 0);
    show("txtMyLocation", 0);
    show("lblMyQRA", 0);
    show("txtMyQRA", 0);
    if (window_)
        window_->setIdentityLabelVisible(1, true);
}

// One code is kept for the whole window, not one per slot. After SetupTpz(1), a call of
// SetupTpz(2) returns here at once, so whatever must happen for each slot has to stand before this
// guard, as in SetupClx.
bool NodeProfiles::take(const QString &code)
{
    if (ProfileNodeType == code)
        return false;
    // Stored before the profile's own changes run, so a nested request for the same profile ends
    // at the test above.
    ProfileNodeType = code;
    program_.nodeFilters().profileApplied(code);
    return true;
}

// Text and length must change together, which is why the profiles come here instead of setting the
// fields. Spaces count: " clx >" gives 6, " >" gives 2.
void NodeProfiles::storePrompt(int slot, const QString &prompt)
{
    NodeSlot &sl = link_.slot(slot);
    sl.NodePromptText = prompt;
    sl.NodePromptLen = int(prompt.size());
}

// The link count belongs to the pane's text, so both are reset in one go; a count left over would
// speak of links in text that is gone.
void NodeProfiles::emptyLoginPane()
{
    program_.nodeMessages().panes().LoginPaneLinkCount = 0;
    link_.setLoginPaneText(QString());
}

// The default index -1 goes with controls named without an index, such as fraSettings; members of
// a control array need their own index, 0 included.
void NodeProfiles::show(const char *name, int index)
{
    if (window_)
        window_->setVisible(name, index, true);
}

void NodeProfiles::hide(const char *name, int index)
{
    if (window_)
        window_->setVisible(name, index, false);
}

// Sets one state for several members of a control array; members not in the list stay as they are.
void NodeProfiles::visible(const char *name, std::initializer_list<int> indexes, bool on)
{
    if (window_)
        for (int i : indexes)
            window_->setVisible(name, i, on);
}

void NodeProfiles::caption(const char *name, int index, const QString &text)
{
    if (window_)
        window_->setCaption(name, index, text);
}

// The mail-tab buttons send their captions: the list commands of the
// programs that share them.
void NodeProfiles::dirCaptionsDir()
{
    // Full profiles call this because SetupDxNet puts its own commands on the same buttons: after
    // DxNet, cmdDir(0) reads "LL 10" until "Dir" is set here. Index 3 is left out in both places.
    caption("cmdDir", 0, QStringLiteral("Dir"));
    caption("cmdDir", 5, QStringLiteral("Dir/500"));
    caption("cmdDir", 2, QStringLiteral("Dir/Bulletin"));
    caption("cmdDir", 4, QStringLiteral("Dir/New"));
    caption("cmdDir", 1, QStringLiteral("Dir/Own"));
}

// chkBy(1) as "My Filter", ticked unless the user last unticked it; the
// filter-by click handler does not react to this change.
void NodeProfiles::myFilterBox()
{
    // ArcSetup shows this box and captions chkBy(1) "Spotter Cty"; the three lines here turn that
    // round.
    hide("chkBy", 0);
    show("chkBy", 1);
    caption("chkBy", 1, QStringLiteral("My Filter"));
    ChkByLock = true;
    // The setting is the negative of the tick: true leaves the box blank, false ticks it.
    const bool dontUse = program_.core().settings.DontUseMyFilter;
    if (window_)
        window_->setTicked("chkBy", 1, !dontUse);
    // The lock is a plain flag, not a count. Calling this routine inside another locked stretch,
    // such as the start of ArcSetup, would end that lock too early.
    ChkByLock = false;
}

// ---- full profiles

void NodeProfiles::QvzSetup(int slot)
{
    if (!take(kQvz))
        return;
    show("cmdGet", 0);
    // The caption has to be set again because SetupTpz turns the same button into "Get WWV".
    caption("cmdGet", 0, QStringLiteral("5 Spots"));
    visible("cmdGet", {1, 2, 3, 4, 5}, true);
    visible("cmdDir", {1, 2, 3, 4, 5}, true);

    show("Frame11");
    show("fraFilterBands");
    visible("fraBandTime", {0, 1, 2}, true);
    show("Frame7");
    show("fraUserInfo", 0);
    show("chkSettings", 15);

    hide("cmdWx", 1);
    show("cmdWx", 2);
    dirCaptionsDir();
    program_.displayWindows().ClearAr17Labels();
    program_.nodeFilters().bandMode().FreqsARC();

    show("cmdUpdate", 3);
    hide("cmdUpdate", 7);
    show("cmdUpdate", 9);
    caption("cmdUpdate", 4, QStringLiteral("All Users"));

    myFilterBox();
    if (window_)
        window_->setEnabled("CorrectErrors", -1, false);

    // The hidden frame and the width 1465 belong together: ArcSetup widens fraFreq(0) to 3980 when
    // it shows fraFrequencies. Change one without the other and the frame has the wrong size for
    // what it shows.
    hide("fraFrequencies", 0);
    if (window_)
        window_->setWidth("fraFreq", 0, 1465);
    hide("fraMacros");
    hide("cmdMacro", 0);

    // The only slot value this profile changes. It lies behind the guard, so it is reset on a
    // change of profile, not on each call.
    link_.slot(slot).ShTncUnsupported = false;
    hide("SysopEnabled");

    caption("chkSettings", 2, QStringLiteral("State"));
    caption("chkSettings", 3, QStringLiteral("Grid"));
    visible("chkSettings", {10, 11, 12, 14, 17, 18, 19}, true);

    showLocationAndGrid();

    program_.mainShell().CaptionSetup();

    show("OptWWV", 1);
    show("OptWWV", 0);
    show("optfilter", 2);
    visible("optfilter", {4, 5, 6}, false);
    visible("optStateFilter", {2, 3}, true);
    visible("chkSettings", {1, 2, 3, 4, 6, 7, 12}, true);

    program_.nodeFilters().ResetStateFilter();
    program_.nodeFilters().ResetCtyFilter();

    // Needed after a WinCluster, TPZ, or skimmer profile, which hide the whole settings frame.
    show("fraSettings");
    program_.mainShell().ResizeLocalUsers();
    program_.nodeFilters().bandRows().ArrangeFreqFrames();
}

void NodeProfiles::ArcSetup(int slot)
{
    if (!take(kArc))
        return;
    // Taken before the first tick and held until all three boxes are set, so the click handler
    // does not act on a half-filled set.
    ChkByLock = true;
    hide("fraBandTime", 0);
    // Bit i of FilterBy belongs to chkBy(i). With FilterBy = 5, boxes 0 and 2 are ticked and box 1
    // is cleared, which also removes a tick left there by "My Filter".
    const int filterBy = program_.core().settings.FilterBy;
    for (int i = 0; i <= 2; ++i)
        if (window_)
            window_->setTicked("chkBy", i, (filterBy & (1 << i)) != 0);

    // The macro frame is placed and shown only when the profile is applied for the slot on screen;
    // a slot in the background leaves it as it was.
    if (link_.ShownSlot() == slot && window_) {
        const auto l = window_->left("fraUserInfo", 0);
        const auto w = window_->width("fraUserInfo", 0);
        // Both measurements are optional, and without either the frame keeps its place but is
        // still shown. Left 100 and width 2000 put it at 2190, a gap of 90.
        if (l && w)
            window_->setLeft("fraMacros", -1, *l + *w + 90);
        show("fraMacros");
    }

    hide("fraFilterBandsState");
    show("fraSettings");
    visible("fraBandTime", {1, 2}, false);
    ChkByLock = false;

    hide("fraFilterBands");
    show("Frame7");

    visible("cmdGet", {1, 4, 5}, true);
    hide("cmdGet", 3);
    visible("cmdWx", {1, 2}, false);
    dirCaptionsDir();

    visible("chkSettings", {15, 16, 17, 18, 19}, false);
    program_.nodeFilters().bandMode().FreqsARC();

    // Height and neighbour go together: here lblCall(0) is low and lblCall(4) shows, while
    // DxsSetup makes it 555 high and hides lblCall(4).
    if (window_)
        window_->setHeight("lblCall", 0, 255);
    show("lblCall", 4);

    show("chkBy", 0);
    show("chkBy", 1);
    caption("chkBy", 1, QStringLiteral("Spotter Cty"));
    // chkBy(0) was ticked from the same bit above, under the lock.
    if ((filterBy & 1) != 0) {
        show("fraFrequencies", 0);
        if (window_)
            window_->setWidth("fraFreq", 0, 3980);
    }

    hide("cmdUpdate", 7);
    caption("cmdUpdate", 4, QStringLiteral("All Users"));

    // The current spot outlives a change of node, so these three fields are emptied lest it carry
    // values read under the earlier profile.
    CurrentSpot &spot = program_.spots().current;
    spot.SpotterItuZone.clear();
    spot.SpotterCqZone.clear();
    spot.DxState.clear();

    caption("chkSettings", 2, QStringLiteral("DX Spotter QTH"));
    caption("chkSettings", 3, QStringLiteral("Spot Country"));
    visible("chkSettings", {10, 11, 14}, false);

    // The reverse of showLocationAndGrid() for e-mail and grid; the location stays visible in
    // both.
    show("lblEmail", 0);
    show("txtMyEmail", 0);
    show("lblLocation", 0);
    show("txtMyLocation", 0);
    hide("lblMyQRA", 0);
    hide("txtMyQRA", 0);
    if (window_)
        window_->setIdentityLabelVisible(4, true);

    program_.mainShell().CaptionSetup();

    // The choice is made before both buttons are hidden, because the user cannot change it on the
    // window afterwards.
    if (window_)
        window_->choose("OptWWV", 0);
    visible("OptWWV", {0, 1}, false);

    link_.slot(slot).BannerPending = true;
    emptyLoginPane();

    program_.nodeFilters().bandRows().ArrangeFreqFrames();

    show("fraFreq", 0);
    show("fraFreq", 3);
    show("fraUserInfo", 0);
    show("cmdMacro", 0);

    show("optStateFilter", 2);
    hide("optStateFilter", 3);
    visible("optfilter", {2, 3, 4, 5, 6}, true);

    if (window_)
        window_->setEnabled("CorrectErrors", -1, true);
    visible("chkSettings", {1, 2, 3, 4, 6, 7}, true);
    hide("chkSettings", 12);
}

// The slot is unnamed because nothing here is stored per slot; the parameter keeps the call the
// same as for the other profiles.
void NodeProfiles::DxsSetup(int)
{
    if (!take(kDxs))
        return;
    hide("fraFilterBandsState");
    hide("fraMacros");
    show("fraSettings");
    hide("fraBandTime", 0);

    // Puts fraFreq(0) to the right of fraFreq(3) with a gap of 120: left 100 and width 1500 give
    // 1720. If either measurement is missing it stays where it is.
    if (window_) {
        const auto l = window_->left("fraFreq", 3);
        const auto w = window_->width("fraFreq", 3);
        if (l && w)
            window_->setLeft("fraFreq", 0, *l + *w + 120);
    }

    visible("fraBandTime", {1, 2}, false);
    show("cmdWx", 1);
    show("fraUserInfo", 0);
    hide("fraFilterBands");
    show("Frame7");

    caption("cmdGet", 0, QStringLiteral("5 Spots"));
    visible("cmdGet", {1, 4, 5}, true);
    hide("cmdGet", 3);
    hide("cmdWx", 2);
    dirCaptionsDir();

    visible("chkSettings", {15, 16}, false);
    show("chkSettings", 17);
    visible("chkSettings", {18, 19}, false);

    program_.displayWindows().ClearAr17Labels();
    program_.nodeFilters().bandMode().SetBandModeDefaults();

    if (window_)
        window_->setHeight("lblCall", 0, 555);
    hide("lblCall", 4);

    // The first macro button opens the chat window on a DX Spider node.
    if (window_) {
        window_->setWidth("fraSendMacro", -1, 700);
        window_->setVisible("fraSendMacro", -1, true);
        window_->setCaption("cmdMacro", 0, QStringLiteral("Chat"));
        window_->setVisible("cmdMacro", 0, true);
        window_->setWidth("cmdMacro", 0, 500);
        window_->setToolTip("cmdMacro", 0, QStringLiteral("Show Chat Form"));
    }
    hide("cmdMacro", 1);

    // Captions and visibility of the cmdUpdate buttons differ by program: QvzSetup gives button 4
    // "All Users", hides 7 and shows 9, so all three are set here.
    caption("cmdUpdate", 4, QStringLiteral("Locals +"));
    show("cmdUpdate", 7);
    hide("cmdUpdate", 9);

    myFilterBox();

    hide("fraFrequencies", 0);
    if (window_)
        window_->setWidth("fraFreq", 0, 1465);
    hide("SysopEnabled");

    caption("chkSettings", 2, QStringLiteral("State"));
    caption("chkSettings", 3, QStringLiteral("Grid"));
    visible("chkSettings", {10, 11, 12}, true);
    hide("chkSettings", 14);

    showLocationAndGrid();

    program_.mainShell().CaptionSetup();

    show("OptWWV", 1);
    show("OptWWV", 0);
    visible("optfilter", {2, 4, 5, 6}, false);
    hide("optStateFilter", 2);
    show("optStateFilter", 3);

    if (window_)
        window_->setEnabled("CorrectErrors", -1, true);
    visible("chkSettings", {1, 2, 3, 4, 6, 7, 12}, true);
}

// ---- short profiles

// What DxNet and CLX nodes share: the frequency-range filter page, the WWV
// and WCY listings and the spot listings, without macros, filter bands and
// times.
void NodeProfiles::dxNetAndClxWindow()
{
    // Holds only what both callers want alike. The settings boxes and identity boxes differ
    // between them and are set by each caller.
    hide("fraMacros");
    hide("fraFilterBands");
    visible("fraBandTime", {0, 1}, false);
    visible("fraFreq", {0, 3}, true);
    show("optStateFilter", 2);
    visible("cmdGet", {1, 5}, true);
    hide("cmdGet", 3);
    visible("OptWWV", {0, 1}, true);
    visible("cmdWx", {1, 2}, false);
}

void NodeProfiles::SetupDxNet(int slot)
{
    if (!take(kDxn))
        return;
    NodeSlot &sl = link_.slot(slot);
    // A slot the node link has already typed (a "KA" slot) keeps its type and
    // prompt; the window changes are made all the same.
    if (sl.NodeType.isEmpty()) {
        sl.NodeType = kDxn;
        sl.HistoryCommand = QStringLiteral("sh/dx");
        sl.Qv11Wanted = false;
        storePrompt(slot, QStringLiteral("DxNet>"));
        // Comes after NodeType is filled, since the row is given the type from the slot itself.
        link_.setRowType(slot, sl.NodeType);
        // Inside the block, so a slot that arrived with a type keeps its login text.
        emptyLoginPane();
    }

    show("chkSettings", 1);
    visible("chkSettings", {2, 3}, false);
    visible("chkSettings", {4, 6, 7, 12}, true);
    visible("chkSettings", {14, 15, 16}, false);
    // A third combination of the identity boxes: grid alone, without e-mail or location.
    hide("lblEmail", 0);
    hide("txtMyEmail", 0);
    hide("lblLocation", 0);
    hide("txtMyLocation", 0);
    show("lblMyQRA", 0);
    show("txtMyQRA", 0);
    if (window_) {
        window_->setIdentityLabelVisible(0, false);
        window_->setIdentityLabelVisible(4, true);
    }
    hide("Frame7");
    dxNetAndClxWindow();
    // The mail-tab buttons then send DxNet's list commands; cmdDir(3) stays "Send".
    caption("cmdDir", 0, QStringLiteral("LL 10"));
    caption("cmdDir", 1, QStringLiteral("LM"));
    caption("cmdDir", 2, QStringLiteral("LL 500"));
    caption("cmdDir", 4, QStringLiteral("LN"));
    caption("cmdDir", 5, QStringLiteral("LL 40"));
    program_.nodeFilters().bandMode().FreqsARC();
    program_.mainShell().CaptionSetup();
}

void NodeProfiles::SetupClx(int slot)
{
    // Every CLX slot not yet logged in gets the CLX prompt, whatever profile
    // is in force.
    NodeSlot &sl = link_.slot(slot);
    // Stands before take() on purpose: with the CLX profile already in force for slot 1, slot 2
    // still gets its prompt here. The type must be set beforehand, and a slot already logged in
    // keeps the prompt it has.
    if (sl.NodeType == kClx && !sl.SlotLoggedIn) {
        sl.Qv11Wanted = false;
        storePrompt(slot, QStringLiteral(" clx >"));
        sl.HistoryCommand = QStringLiteral("sh/dx");
    }
    if (!take(kClx))
        return;
    visible("chkSettings", {1, 2, 3, 4, 6, 7, 10, 11, 12, 14, 15, 16}, false);
    hide("lblMyQRA", 0);
    hide("txtMyQRA", 0);
    dxNetAndClxWindow();
    program_.mainShell().CaptionSetup();
}

// What the WinCluster, TPZ and skimmer servers lack: node settings, user
// information, filter bands and times, and most listing buttons.
void NodeProfiles::hideForSmallCommandSets()
{
    // Leaves cmdGet(0), cmdGet(2) and fraBandTime(2) alone, so a caller that wants those changed
    // does it after this call, as SetupTpz does.
    hide("fraSettings");
    visible("chkSettings", {14, 15, 16}, false);
    hide("fraUserInfo", 0);
    hide("fraFilterBands");
    visible("fraBandTime", {0, 1}, false);
    visible("cmdGet", {1, 3, 4, 5}, false);
    visible("cmdWx", {1, 2}, false);
}

void NodeProfiles::SetupWinCluster(int slot)
{
    if (!take(kWin))
        return;
    storePrompt(slot, QStringLiteral("WinCluster>"));
    hideForSmallCommandSets();
}

void NodeProfiles::SetupTpz(int slot)
{
    if (!take(kTpz))
        return;
    storePrompt(slot, QStringLiteral("TPZ-DCS>"));
    // Written whatever the slot held before, unlike SetupDxNet, which fills only an empty type.
    link_.slot(slot).NodeType = kTpz;
    hideForSmallCommandSets();
    hide("fraMacros");
    hide("fraBandTime", 2);
    show("cmdGet", 0);
    // The one listing button given a new command here; QvzSetup and DxsSetup caption it "5 Spots"
    // again.
    caption("cmdGet", 0, QStringLiteral("Get WWV"));
}

void NodeProfiles::SetupSkimmer(int slot)
{
    if (!take(kSkm))
        return;
    storePrompt(slot, QStringLiteral(" >"));
    hideForSmallCommandSets();
    hide("Frame11");
    hide("fraMacros");
    program_.spots().current.SpotterIp.clear();
}

// Names are compared exactly, capitals included, so "dxssetup" would match nothing. No result
// tells the caller whether a profile ran.
void NodeProfiles::apply(const QString &routine, int slot)
{
    if (routine == u"QvzSetup") QvzSetup(slot);
    else if (routine == u"DxsSetup") DxsSetup(slot);
    else if (routine == u"ArcSetup") ArcSetup(slot);
    else if (routine == u"SetupDxNet") SetupDxNet(slot);
    else if (routine == u"SetupClx") SetupClx(slot);
    else if (routine == u"SetupWinCluster") SetupWinCluster(slot);
    else if (routine == u"SetupTpz") SetupTpz(slot);
    else if (routine == u"SetupSkimmer") SetupSkimmer(slot);
}

// The result says that the type has a profile, not that the window changed: "DXS" returns true
// even when take() stopped DxsSetup. CLX counts only on a tab change; picked by a node button it
// returns false and the profile in force stays.
bool NodeProfiles::applyForType(const QString &t, int slot, bool tabChange)
{
    if (t == kQvz) QvzSetup(slot);
    else if (t == kDxs) DxsSetup(slot);
    else if (t == kArc) ArcSetup(slot);
    else if (t == kDxn) SetupDxNet(slot);
    else if (t == kWin) SetupWinCluster(slot);
    else if (t == kSkm) SetupSkimmer(slot);
    else if (t == kTpz) SetupTpz(slot);
    else if (t == kClx && tabChange) SetupClx(slot);
    else
        return false; // "RBN", "KA", an unknown or empty type keep the profile in force
    return true;
}
