/*
 * Checks the node profiles, the routines that adapt the main window and a slot's data to the type
 * of node connected. Most tests put a recording window behind the ProfileWindow interface, run one
 * or more routines and read back what was done to which control; the later ones use the real
 * window and the identity dialog. ProfileNodeType names the profile in force, and a routine whose
 * profile is in force leaves the window alone. A test that runs the same routine again therefore
 * clears that field first, and the order of routines within a test matters.
 */
#include "program/core.h"
#include "ui/frmsettings.h"
#include "messages/messagepanes.h"
#include "messages/nodemessages.h"
#include "nodelink/loginmodule.h"
#include "nodelink/nodelink.h"
#include "nodesettings/formprofilewindow.h"
#include "nodesettings/nodeprofiles.h"
#include "nodesettings/nodesettings.h"
#include "nodesettings/profilewindow.h"
#include "nodesettings/settingslinehome.h"
#include "spots/spots.h"
#include "support/testprogram.h"
#include "ui/form1.h"
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTextEdit>
#include <gtest/gtest.h>
#include <map>

namespace {

// A window that only remembers what the profiles did to each control.
struct RecordingWindow : ProfileWindow
{
    struct Control
    {
        // An empty optional means that nothing was set, which is different from a recorded false.
        std::optional<bool> visible, enabled, ticked, tickedUnderLock;
        QString caption, tip;
        std::optional<int> left, width, height;
        bool chosen = false;
    };
    std::map<QString, Control> controls;
    // Kept apart from controls because these labels belong to the identity dialog, not to the main
    // window.
    std::map<int, bool> identity;
    // Counts writes, not differences: setting the same value twice adds two.
    int changes = 0;
    // Points at the profiles' ChkByLock, so that setTicked can note its state; null means there is
    // no lock to look at.
    const bool *lock = nullptr;

    // Index 5 of cmdDir becomes "cmdDir(5)", while a negative index stands for a single control
    // and gives the bare name.
    static QString key(const char *n, int i)
    {
        return i < 0 ? QString::fromLatin1(n) : QStringLiteral("%1(%2)").arg(QLatin1String(n)).arg(i);
    }
    // Creates the entry on first use and counts a change, so it is for writes alone; the reads go
    // through get().
    Control &at(const char *n, int i)
    {
        ++changes;
        return controls[key(n, i)];
    }
    // Returns null for a control nobody has written to. The pointer holds until controls is
    // cleared.
    const Control *get(const char *n, int i = -1) const
    {
        auto it = controls.find(key(n, i));
        return it == controls.end() ? nullptr : &it->second;
    }
    std::optional<bool> visible(const char *n, int i = -1) const
    {
        // Empty both for a control never touched and for one touched in some other way.
        const Control *c = get(n, i);
        return c ? c->visible : std::nullopt;
    }

    void setVisible(const char *n, int i, bool v) override { at(n, i).visible = v; }
    void setCaption(const char *n, int i, const QString &c) override { at(n, i).caption = c; }
    void setToolTip(const char *n, int i, const QString &t) override { at(n, i).tip = t; }
    void setEnabled(const char *n, int i, bool e) override { at(n, i).enabled = e; }
    void setLeft(const char *n, int i, int t) override { at(n, i).left = t; }
    void setWidth(const char *n, int i, int t) override { at(n, i).width = t; }
    void setHeight(const char *n, int i, int t) override { at(n, i).height = t; }
    // Knows only what was set before, so a test must seed the positions a profile calculates from.
    std::optional<int> left(const char *n, int i) const override
    {
        const Control *c = get(n, i);
        return c ? c->left : std::nullopt;
    }
    std::optional<int> width(const char *n, int i) const override
    {
        const Control *c = get(n, i);
        return c ? c->width : std::nullopt;
    }
    void setTicked(const char *n, int i, bool t) override
    {
        Control &c = at(n, i);
        c.ticked = t;
        // Sampled at the moment of the tick, because the profile has released the lock by the time
        // a test can look.
        c.tickedUnderLock = lock && *lock;
    }
    bool ticked(const char *n, int i) const override
    {
        const Control *c = get(n, i);
        return c && c->ticked.value_or(false);
    }
    void choose(const char *n, int i) override { at(n, i).chosen = true; }
    void setIdentityLabelVisible(int i, bool v) override
    {
        ++changes;
        identity[i] = v;
    }
};

class NodeProfilesTest : public ::testing::Test
{
protected:
    NodeProfilesTest()
    {
        tp->nodeLink().SizeNodeSlots(5);
        // The lock and the window have to be connected before a profile runs; otherwise the
        // changes would not reach the recorder.
        window.lock = &profiles.ChkByLock;
        profiles.setWindow(&window);
        tp->core().settings.applyDefaults(9000);
    }
    NodeSlot &slot(int s) { return tp->nodeLink().slot(s); }

    TestProgram tp;
    // Refers into tp and so has to be declared after it.
    NodeProfiles &profiles = tp->loginModule().profiles();
    RecordingWindow window;
};

TEST_F(NodeProfilesTest, AProfileInForceChangesNothingTheSecondTime)
{
    using Routine = void (NodeProfiles::*)(int);
    for (Routine r : {&NodeProfiles::QvzSetup, &NodeProfiles::ArcSetup, &NodeProfiles::DxsSetup,
                      &NodeProfiles::SetupDxNet, &NodeProfiles::SetupWinCluster, &NodeProfiles::SetupTpz,
                      &NodeProfiles::SetupSkimmer, &NodeProfiles::SetupClx}) {
        (profiles.*r)(1);
        // The first call must change something, or the comparison would hold for a routine that
        // does nothing. The second call names another slot and still must not touch the window.
        const int after = window.changes;
        EXPECT_GT(after, 0);
        (profiles.*r)(2);
        EXPECT_EQ(window.changes, after) << profiles.ProfileNodeType.toStdString();
    }
}

TEST_F(NodeProfilesTest, DxNetBannerOnAnUntypedSlotGivesItTheDxNetData)
{
    // Ties row 1 of the slot list to slot 1, whose label and colour are checked below.
    tp->nodeLink().slot(1).SlotRow = 1;
    tp->form1().rtbLoginMsg->setPlainText(QStringLiteral("banner"));
    // The count and the banner text start non-empty, so that their reset can be seen.
    tp->nodeMessages().panes().LoginPaneLinkCount = 3;
    profiles.SetupDxNet(1);
    EXPECT_EQ(slot(1).NodeType, QStringLiteral("DXN"));
    EXPECT_EQ(slot(1).HistoryCommand, QStringLiteral("sh/dx"));
    EXPECT_EQ(slot(1).NodePromptText, QStringLiteral("DxNet>"));
    // The length of "DxNet>", kept beside the text.
    EXPECT_EQ(slot(1).NodePromptLen, 6);
    EXPECT_EQ(tp->nodeLink().slotRowLink(1).lblType, QStringLiteral("DXN"));
    EXPECT_EQ(tp->nodeLink().slotRowLink(1).lblTypeColour, tp->nodeLink().NodeConnColour());
    EXPECT_TRUE(tp->form1().rtbLoginMsg->toPlainText().isEmpty());
    EXPECT_EQ(tp->nodeMessages().panes().LoginPaneLinkCount, 0);
    EXPECT_EQ(window.get("cmdDir", 0)->caption, QStringLiteral("LL 10"));
    EXPECT_EQ(window.get("cmdDir", 5)->caption, QStringLiteral("LL 40"));
    // Null here means that the profile never touched the button, not that it hid it.
    EXPECT_EQ(window.get("cmdDir", 3), nullptr);
}

TEST_F(NodeProfilesTest, DxNetBannerOnATypedSlotChangesOnlyTheWindow)
{
    // A slot that already has a type keeps it and gets no prompt, while the window still takes on
    // the DxNet look.
    slot(2).NodeType = QStringLiteral("KA");
    profiles.SetupDxNet(2);
    EXPECT_EQ(slot(2).NodeType, QStringLiteral("KA"));
    EXPECT_TRUE(slot(2).NodePromptText.isEmpty());
    EXPECT_EQ(window.visible("lblMyQRA", 0), true);
    EXPECT_EQ(window.identity[0], false);
    EXPECT_EQ(window.identity[4], true);
}

TEST_F(NodeProfilesTest, TheWindowFollowsTheSequenceOfProfiles)
{
    profiles.QvzSetup(1);
    EXPECT_EQ(window.visible("Frame11"), true);
    profiles.SetupWinCluster(2);
    // The recorder keeps the last value written, so this holds whether SetupWinCluster shows the
    // frame or leaves it as it was.
    EXPECT_EQ(window.visible("Frame11"), true);
    EXPECT_EQ(window.visible("fraSettings"), false);
    profiles.SetupSkimmer(3);
    EXPECT_EQ(window.visible("Frame11"), false);
}

TEST_F(NodeProfilesTest, ClxSlotGetsItsProfileOnATabChangeOnly)
{
    slot(1).NodeType = QStringLiteral("QVZ");
    slot(2).NodeType = QStringLiteral("CLX");
    EXPECT_TRUE(SettingsLines::applyProfile(*tp, slot(1).NodeType, 1, false));
    // The last argument tells whether a tab change is the cause. Without one, the CLX slot is
    // refused and the QVZ profile stays in force.
    EXPECT_FALSE(SettingsLines::applyProfile(*tp, slot(2).NodeType, 2, false));
    EXPECT_EQ(profiles.ProfileNodeType, QStringLiteral("QVZ"));
    EXPECT_TRUE(SettingsLines::applyProfile(*tp, slot(2).NodeType, 2, true));
    EXPECT_EQ(profiles.ProfileNodeType, QStringLiteral("CLX"));
    EXPECT_EQ(slot(2).NodePromptText, QStringLiteral(" clx >"));
    // These types, and an empty one, have no profile even on a tab change.
    for (const char *t : {"RBN", "KA", ""})
        EXPECT_FALSE(SettingsLines::applyProfile(*tp, QString::fromLatin1(t), 1, true)) << t;
}

TEST_F(NodeProfilesTest, ClxPromptGoesToEveryClxSlotNotYetLoggedIn)
{
    for (int s : {1, 2, 3})
        slot(s).NodeType = QStringLiteral("CLX");
    slot(3).SlotLoggedIn = true;
    profiles.SetupClx(1);
    profiles.SetupClx(2); // profile already in force
    // Makes the next call run in full again, so that slot 3 shows the logged-in rule and not
    // merely a skipped routine.
    profiles.ProfileNodeType.clear();
    profiles.SetupClx(3);
    EXPECT_EQ(slot(1).NodePromptText, QStringLiteral(" clx >"));
    // Slot 2 got its prompt although the profile was already in force: for CLX the slot's part
    // runs even when the window's part is skipped.
    EXPECT_EQ(slot(2).NodePromptText, QStringLiteral(" clx >"));
    EXPECT_EQ(slot(2).HistoryCommand, QStringLiteral("sh/dx"));
    EXPECT_TRUE(slot(3).NodePromptText.isEmpty());
    EXPECT_EQ(window.visible("chkSettings", 1), false); // the window changed all the same
}

TEST_F(NodeProfilesTest, TpzProfileTypesTheSlotAndShowsTheWwvButton)
{
    // Seeded as hidden, so that a profile showing this button would be noticed below.
    window.setVisible("cmdGet", 2, false);
    profiles.SetupTpz(1);
    EXPECT_EQ(slot(1).NodeType, QStringLiteral("TPZ"));
    EXPECT_EQ(slot(1).NodePromptText, QStringLiteral("TPZ-DCS>"));
    EXPECT_EQ(slot(1).NodePromptLen, 8);
    EXPECT_EQ(window.visible("cmdGet", 0), true);
    EXPECT_EQ(window.get("cmdGet", 0)->caption, QStringLiteral("Get WWV"));
    for (int i : {1, 3, 4, 5})
        EXPECT_EQ(window.visible("cmdGet", i), false) << i;
    EXPECT_EQ(window.visible("cmdGet", 2), false); // as it was
}

TEST_F(NodeProfilesTest, SecondSkimmerGetsNoPromptAndTheSpotterIpIsEmptied)
{
    tp->spots().current.SpotterIp = QStringLiteral("10.0.0.1");
    profiles.SetupSkimmer(1);
    profiles.SetupSkimmer(2);
    EXPECT_EQ(slot(1).NodePromptText, QStringLiteral(" >"));
    EXPECT_EQ(slot(1).NodePromptLen, 2);
    // The profile was in force by the second call, which therefore did nothing for slot 2, unlike
    // SetupClx.
    EXPECT_TRUE(slot(2).NodePromptText.isEmpty());
    EXPECT_TRUE(tp->spots().current.SpotterIp.isEmpty());
}

TEST_F(NodeProfilesTest, MyFilterBoxFollowsTheSettingUnderTheLock)
{
    using Routine = void (NodeProfiles::*)(int);
    for (Routine r : {&NodeProfiles::QvzSetup, &NodeProfiles::DxsSetup})
        for (bool dontUse : {false, true}) {
            // Both resets are needed: the first lets the routine run in full again, the second
            // keeps the last pass's values from passing for new ones.
            profiles.ProfileNodeType.clear();
            window.controls.clear();
            tp->core().settings.DontUseMyFilter = dontUse;
            (profiles.*r)(1);
            const auto *box = window.get("chkBy", 1);
            ASSERT_NE(box, nullptr);
            // The box is ticked when the setting is off, since the setting says not to use the
            // filter.
            EXPECT_EQ(box->ticked, !dontUse);
            // The lock has to be held at the moment of the tick and be free again once the routine
            // returns.
            EXPECT_EQ(box->tickedUnderLock, true);
            EXPECT_EQ(box->caption, QStringLiteral("My Filter"));
            EXPECT_EQ(window.visible("chkBy", 0), false);
            EXPECT_FALSE(profiles.ChkByLock);
        }
}

TEST_F(NodeProfilesTest, ArClusterTicksTheFilterByBoxesFromTheSetting)
{
    struct Case
    {
        int filterBy;
        bool by0, by1, by2, frequencies;
    };
    // The setting works as bits: 5 is 1 + 4 and ticks boxes 0 and 2, while 2 ticks box 1 alone.
    for (const Case c : {Case{5, true, false, true, true}, Case{2, false, true, false, false}}) {
        SCOPED_TRACE(c.filterBy);
        profiles.ProfileNodeType.clear();
        window.controls.clear();
        // Comes after the clear, which would wipe it. This is the width expected when the
        // frequencies stay hidden; with them it is 3980.
        window.setWidth("fraFreq", 0, 1465);
        tp->core().settings.FilterBy = c.filterBy;
        profiles.ArcSetup(1);
        EXPECT_EQ(window.get("chkBy", 0)->ticked, c.by0);
        EXPECT_EQ(window.get("chkBy", 1)->ticked, c.by1);
        EXPECT_EQ(window.get("chkBy", 2)->ticked, c.by2);
        EXPECT_EQ(window.get("chkBy", 0)->tickedUnderLock, true);
        // Comparing with true lets a frame that was never touched count as not shown.
        EXPECT_EQ(window.visible("fraFrequencies", 0) == true, c.frequencies);
        EXPECT_EQ(window.width("fraFreq", 0), c.frequencies ? 3980 : 1465);
        EXPECT_EQ(window.get("chkBy", 1)->caption, QStringLiteral("Spotter Cty"));
    }
}

TEST_F(NodeProfilesTest, ArClusterMovesTheMacrosOnlyForTheShownSlot)
{
    window.setLeft("fraUserInfo", 0, 5400);
    window.setWidth("fraUserInfo", 0, 5040);
    tp->nodeLink().ShownSlot = 2;
    profiles.ArcSetup(1);
    // Slot 1 is not the shown one, so the macro frame is not touched at all.
    EXPECT_EQ(window.get("fraMacros"), nullptr);
    // ARC is in force after the first call; without this the second would skip the window.
    profiles.ProfileNodeType.clear();
    profiles.ArcSetup(2);
    // The frame goes 90 to the right of the user frame's edge: 5400 + 5040 + 90 = 10530.
    EXPECT_EQ(window.left("fraMacros", -1), 5400 + 5040 + 90);
    EXPECT_EQ(window.visible("fraMacros"), true);
}

TEST_F(NodeProfilesTest, ArClusterClearsTheSpotDataAndReArmsTheBanner)
{
    // A reference to the shared spot data, so the checks below read what the profile left there.
    CurrentSpot &c = tp->spots().current;
    c.SpotterItuZone = QStringLiteral("8");
    c.SpotterCqZone = QStringLiteral("5");
    c.DxState = QStringLiteral("MA");
    tp->nodeMessages().panes().LoginPaneLinkCount = 2;
    tp->form1().rtbLoginMsg->setPlainText(QStringLiteral("banner"));
    profiles.ArcSetup(1);
    EXPECT_TRUE(c.SpotterItuZone.isEmpty());
    EXPECT_TRUE(c.SpotterCqZone.isEmpty());
    EXPECT_TRUE(c.DxState.isEmpty());
    EXPECT_TRUE(slot(1).BannerPending);
    EXPECT_EQ(tp->nodeMessages().panes().LoginPaneLinkCount, 0);
    EXPECT_TRUE(tp->form1().rtbLoginMsg->toPlainText().isEmpty());
    // The choice is made although the button itself is hidden.
    EXPECT_TRUE(window.get("OptWWV", 0)->chosen);
    EXPECT_EQ(window.visible("OptWWV", 0), false);
}

TEST_F(NodeProfilesTest, DxSpiderPlacesTheBandFrameAndItsChatButtonOutlivesArCluster)
{
    // Frame 3 is seeded because frame 0 is placed from it: 120 + 3000 plus a gap of 120 gives
    // 3240.
    window.setLeft("fraFreq", 3, 120);
    window.setWidth("fraFreq", 3, 3000);
    profiles.DxsSetup(1);
    EXPECT_EQ(window.left("fraFreq", 0), 120 + 3000 + 120);
    profiles.ArcSetup(1);
    // Nothing is cleared between the two profiles, so these values show that ArcSetup leaves the
    // DX Spider button in place.
    const auto *chat = window.get("cmdMacro", 0);
    EXPECT_EQ(chat->caption, QStringLiteral("Chat"));
    EXPECT_EQ(chat->tip, QStringLiteral("Show Chat Form"));
    EXPECT_EQ(chat->width, 500);
    EXPECT_EQ(chat->visible, true);
    EXPECT_EQ(window.visible("cmdUpdate", 9), false);
}

TEST_F(NodeProfilesTest, BeaconBoxIsLeftAloneByCorvaneOnly)
{
    window.setVisible("chkSettings", 16, true);
    profiles.QvzSetup(1);
    EXPECT_EQ(window.visible("chkSettings", 16), true);
    profiles.ArcSetup(1);
    EXPECT_EQ(window.visible("chkSettings", 16), false);
    // Shown again, so that the false below is DxsSetup's doing and not a leftover of ArcSetup.
    window.setVisible("chkSettings", 16, true);
    profiles.DxsSetup(1);
    EXPECT_EQ(window.visible("chkSettings", 16), false);
}

TEST_F(NodeProfilesTest, CorvaneClearsTheTncRefusalOfItsSlot)
{
    slot(1).ShTncUnsupported = true;
    profiles.QvzSetup(1);
    EXPECT_FALSE(slot(1).ShTncUnsupported);
}

// The real window: controls found by name, menus, and the identity dialog's
// labels whether it is open or built later.
class FormProfileTest : public ::testing::Test
{
protected:
    // No window is set here, so the profiles work on the program's own one.
    FormProfileTest() { tp->nodeLink().SizeNodeSlots(3); }
    TestProgram tp;
    NodeProfiles &profiles = tp->loginModule().profiles();
    Form1 &f = tp->form1();
};

TEST_F(FormProfileTest, ProfilesChangeTheMainWindowsControlsAndMenus)
{
    profiles.QvzSetup(1);
    // isHidden tells whether the control itself was hidden. isVisible would be false for every
    // control as long as the main window is not on screen.
    EXPECT_FALSE(f.fraUserInfo[0]->isHidden());
    EXPECT_TRUE(f.txtMyEmail[0]->isHidden());
    EXPECT_TRUE(f.lblEmail[0]->isHidden());
    EXPECT_FALSE(f.txtMyQRA[0]->isHidden());
    ASSERT_NE(f.cmdWx[1], nullptr);
    EXPECT_TRUE(f.cmdWx[1]->isHidden());
    EXPECT_FALSE(f.CorrectErrors->isEnabled());
    EXPECT_FALSE(f.SysopEnabled->menuAction()->isVisible());

    ASSERT_NE(f.lblCall[4], nullptr);
    profiles.ArcSetup(1);
    EXPECT_FALSE(f.txtMyEmail[0]->isHidden());
    EXPECT_TRUE(f.txtMyQRA[0]->isHidden());
    EXPECT_FALSE(f.lblCall[4]->isHidden());

    profiles.SetupWinCluster(2);
    EXPECT_TRUE(f.fraUserInfo[0]->isHidden());
}

// The real window behind a check of every name a profile touches: a name
// the main window does not hold is a change that never happens.
struct CheckedWindow : ProfileWindow
{
    // Each call is checked and then passed on, so the real window behaves as it would without the
    // check.
    explicit CheckedWindow(FormProfileWindow &real) : real(real) {}
    FormProfileWindow &real;
    QStringList missing;

    // Notes a name once however often it is used. It is const because the const reads use it too,
    // hence the cast to write missing; that is legal as long as the object itself is not const.
    FormProfileWindow &at(const char *n, int i) const
    {
        if (!real.find(n, i)) {
            const QString name = RecordingWindow::key(n, i);
            if (!missing.contains(name))
                const_cast<QStringList &>(missing) << name;
        }
        return real;
    }
    void setVisible(const char *n, int i, bool v) override { at(n, i).setVisible(n, i, v); }
    void setCaption(const char *n, int i, const QString &c) override { at(n, i).setCaption(n, i, c); }
    void setToolTip(const char *n, int i, const QString &t) override { at(n, i).setToolTip(n, i, t); }
    void setEnabled(const char *n, int i, bool e) override { at(n, i).setEnabled(n, i, e); }
    void setLeft(const char *n, int i, int t) override { at(n, i).setLeft(n, i, t); }
    void setWidth(const char *n, int i, int t) override { at(n, i).setWidth(n, i, t); }
    void setHeight(const char *n, int i, int t) override { at(n, i).setHeight(n, i, t); }
    std::optional<int> left(const char *n, int i) const override { return at(n, i).left(n, i); }
    std::optional<int> width(const char *n, int i) const override { return at(n, i).width(n, i); }
    void setTicked(const char *n, int i, bool t) override { at(n, i).setTicked(n, i, t); }
    bool ticked(const char *n, int i) const override { return at(n, i).ticked(n, i); }
    void choose(const char *n, int i) override { at(n, i).choose(n, i); }
    // Goes past the check, because these labels belong to the identity dialog and are not looked
    // up by name on the main window.
    void setIdentityLabelVisible(int i, bool v) override { real.setIdentityLabelVisible(i, v); }
};

TEST_F(FormProfileTest, EveryControlAProfileNamesIsOnTheWindow)
{
    CheckedWindow checked(tp->nodeSettings().profileWindow());
    profiles.setWindow(&checked);
    using Routine = void (NodeProfiles::*)(int);
    const std::pair<const char *, Routine> routines[] = {
        {"QvzSetup", &NodeProfiles::QvzSetup},           {"ArcSetup", &NodeProfiles::ArcSetup},
        {"DxsSetup", &NodeProfiles::DxsSetup},           {"SetupDxNet", &NodeProfiles::SetupDxNet},
        {"SetupSkimmer", &NodeProfiles::SetupSkimmer},   {"SetupWinCluster", &NodeProfiles::SetupWinCluster},
        {"SetupTpz", &NodeProfiles::SetupTpz},           {"SetupClx", &NodeProfiles::SetupClx},
    };
    for (const auto &[name, routine] : routines) {
        // Emptied for each routine, so that a failure lists just the names that routine uses.
        checked.missing.clear();
        tp->nodeLink().slot(1).NodeType = QStringLiteral("CLX"); // SetupClx's slot step reads it
        (profiles.*routine)(1);
        EXPECT_TRUE(checked.missing.isEmpty()) << name << ": " << checked.missing.join(u' ').toStdString();
    }
    // The checked window is a local of this test, so the profiles must not keep pointing at it.
    profiles.setWindow(&tp->nodeSettings().profileWindow());
}

TEST_F(FormProfileTest, DxNetHidesTheFilterByFrameAndCorvaneShowsItAgain)
{
    auto *filterBy = f.findChild<QGroupBox *>(QStringLiteral("Frame7"));
    ASSERT_NE(filterBy, nullptr);
    // Confirms that the frame found by its bare name is the one meant, before its visibility is
    // tested.
    ASSERT_EQ(filterBy->title(), QStringLiteral("Filter by"));
    ASSERT_FALSE(filterBy->isHidden());
    profiles.SetupDxNet(1);
    EXPECT_TRUE(filterBy->isHidden());
    profiles.QvzSetup(1);
    EXPECT_FALSE(filterBy->isHidden());
}

TEST_F(FormProfileTest, IdentityDialogLabelsFollowTheProfileOpenOrNot)
{
    profiles.SetupDxNet(1); // hides "Cluster", shows "E-Mail Address"
    {
        // Built after the profile ran, so the labels take their state from what was remembered
        // while no dialog existed.
        frmSettings dialog(*tp);
        EXPECT_TRUE(dialog.lblUserInfo[0]->isHidden());
        EXPECT_FALSE(dialog.lblUserInfo[4]->isHidden());
        // While it is open, a new profile changes it at once.
        tp->loginModule().profiles().ProfileNodeType.clear();
        FormProfileWindow &w = tp->nodeSettings().profileWindow();
        w.setIdentityLabelVisible(4, false);
        EXPECT_TRUE(dialog.lblUserInfo[4]->isHidden());
        // The main window's own lblLocation(0) is not the dialog's.
        w.setVisible("lblLocation", 0, false);
        EXPECT_TRUE(f.lblLocation[0]->isHidden());
        EXPECT_FALSE(dialog.lblLocation[0]->isHidden());
    }
    // Label 4 was hidden through the dialog that is now closed; a new one must still start with
    // that.
    frmSettings again(*tp);
    EXPECT_TRUE(again.lblUserInfo[4]->isHidden());
}

}

namespace {

TEST_F(FormProfileTest, ATabChangeAppliesTheShownSlotsProfile)
{
    NodeLink &nl = tp->nodeLink();
    nl.slot(2).NodeType = QStringLiteral("CLX");
    nl.ShownSlot = 2;
    // Differs from the shown slot, so that the tab change can be seen to move it to 2.
    nl.QuerySlot = 1;
    profiles.QvzSetup(1);
    // Picks a tab other than the current one, because Qt signals a change only when the index
    // really changes.
    f.SSTab1->setCurrentIndex(f.SSTab1->currentIndex() == 0 ? 1 : 0);
    EXPECT_EQ(nl.QuerySlot, 2);
    EXPECT_EQ(profiles.ProfileNodeType, QStringLiteral("CLX"));
    EXPECT_EQ(nl.slot(2).NodePromptText, QStringLiteral(" clx >"));
}

}
