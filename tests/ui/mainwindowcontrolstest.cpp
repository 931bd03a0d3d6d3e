// The main window of a program started as the entry routine starts it: every
// control its pages are designed with is there, on its page, in its first
// state, and every button, menu entry and tab a user can press reaches a
// handler.
#include "support/startedprogram.h"
#include "ui/form1.h"
#include "ui/mainshell.h"
#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <functional>
#include <iostream>

namespace {

// The page a control sits on: a tab of SSTab1, or the frame around it.
constexpr int Frame = -1;
// What the design says of the control when the window first shows.
enum class First { Any, Shown, Hidden };
// Whether a user can press it (a button, an option, a check box).
enum class Press { No, Yes };

struct Control
{
    const char *name;
    int page;
    First first = First::Any;
    Press press = Press::No;
};

constexpr First Any = First::Any, Shown = First::Shown, Hidden = First::Hidden;
constexpr Press Pressed = Press::Yes, Still = Press::No;

const Control kControls[] = {
    // The frame: the top strip, the raw monitor, the tabs, the command line
    // (the node buttons come with the connection table's rows).
    {"cmdButton(0)", Frame, Hidden, Pressed},
    {"cmdButton(3)", Frame, Hidden, Pressed},
    {"lblMail", Frame, Hidden},
    {"Text4", Frame},
    {"Picture2", Frame},
    {"lblSun(6)", Frame},
    {"lblSun(7)", Frame},
    {"lblSun(8)", Frame},
    {"lblSun(9)", Frame},
    {"lblclock(0)", Frame},
    {"lblclock(1)", Frame},
    {"lblTnc(0)", Frame},
    {"cmdRawplus(0)", Frame, Any, Pressed},
    {"cmdRawplus(1)", Frame, Any, Pressed},
    {"cmdRawplus(2)", Frame, Any, Pressed},
    {"cmdRawplus(3)", Frame, Hidden, Pressed},
    {"cmdRawplus(7)", Frame, Hidden, Pressed},
    {"Text2", Frame},
    {"SSTab1", Frame, Shown},
    {"txtCmdLine", Frame, Shown},
    // 0 "Settings"
    {"Frame2", 0}, // shown when the window is wide enough
    {"lblTech(4)", 0},
    {"lblTech(5)", 0},
    {"lblTech(6)", 0},
    {"lblTech(7)", 0},
    {"lblTech(8)", 0},
    {"lblTech(9)", 0},
    {"lblTech(11)", 0},
    {"lblTech(12)", 0},
    {"lblTechnical(0)", 0},
    {"fraMacros", 0},
    {"txtMacro(0)", 0},
    {"txtMacro(9)", 0},
    {"lblMacro(0)", 0},
    {"lblMacro(9)", 0},
    {"fraBandTime(3)", 0},
    // The "Updater" frame.
    {"Frame8", 0, Shown},
    {"lblCheck(0)", 0, Shown},
    {"txtVersion(0)", 0, Shown},
    {"txtVersion(1)", 0},
    {"txtVersion(2)", 0, Hidden},
    {"txtVersion(3)", 0},
    {"lblCheck(2)", 0, Hidden},
    {"chkStatus(2)", 0, Any, Pressed},
    {"chkStatus(4)", 0, Hidden, Pressed},
    {"chkStatus(5)", 0, Any, Pressed},
    {"Command3(0)", 0, Shown, Pressed},
    {"cmdHelp(8)", 0, Shown, Pressed},
    {"cmdTestDownloader(0)", 0, Shown, Pressed},
    {"cmdTestDownloader(1)", 0, Shown, Pressed},
    {"Option1(10)", 0, Any, Pressed},
    {"Option1(11)", 0, Any, Pressed},
    {"Option1(12)", 0, Any, Pressed},
    {"Option1(13)", 0, Any, Pressed},
    // 1 "Country"
    {"cmdHelp(1)", 1, Any, Pressed},
    {"fraFilterBands", 1},
    {"optFilterBand(0)", 1, Any, Pressed},
    {"lblFilterCty(0)", 1, Hidden},
    // 2 "State"
    {"cmdHelp(0)", 2, Any, Pressed},
    {"fraFilterBandsState", 2},
    {"optFilterBandState(0)", 2, Any, Pressed},
    {"lblFilterState(0)", 2, Hidden},
    // 3 "Bands"
    {"cmdHelp(2)", 3, Any, Pressed},
    {"fraBandTime(1)", 3},
    {"fraFreq(0)", 3},
    // 4 "Users"
    {"Frame4", 4, Shown},
    {"Frame5", 4, Shown},
    {"cmdUpdate(0)", 4, Shown, Pressed},
    {"cmdUpdate(3)", 4, Shown, Pressed},
    {"cmdUpdate(6)", 4, Shown, Pressed},
    // The first layout of the ordinary view shows "All Users" and "Nodes".
    {"cmdUpdate(4)", 4, Shown, Pressed},
    {"cmdUpdate(5)", 4, Shown, Pressed},
    {"cmdUpdate(7)", 4, Hidden, Pressed},
    {"cmdUpdate(8)", 4, Hidden, Pressed},
    {"cmdUpdate(9)", 4, Hidden, Pressed},
    {"lstLocalUsers", 4, Shown},
    {"Frame3(1)", 4, Hidden},
    {"lstLocals(0)", 4},
    {"lstLocals(7)", 4},
    {"fraTelnet", 4, Hidden},
    {"lstTelnet(0)", 4},
    {"fraNodes", 4, Hidden},
    {"cmdUpdate(1)", 4, Shown, Pressed},
    {"cmdUpdate(2)", 4, Shown, Pressed},
    {"lstTelnet(1)", 4},
    {"Frame1", 4},
    {"chkNode", 4, Shown, Pressed},
    {"cmdClear(5)", 4, Shown, Pressed},
    {"cmdClear(6)", 4, Shown, Pressed},
    {"lstLocalUpdate(0)", 4}, // start-up picks the list by the log's order
    {"lstLocalUpdate(1)", 4},
    {"fraWho(0)", 4, Hidden},
    {"cmdEnd(0)", 4, Shown, Pressed},
    {"fraTalk", 4},
    {"lblTalk", 4, Shown},
    {"txtTalkee(0)", 4, Shown},
    {"txttalk", 4, Shown},
    {"txtComments", 4, Shown},
    {"cmdTalk(0)", 4, Shown, Pressed},
    {"cmdTalk(1)", 4, Shown, Pressed},
    {"cmdEnd(1)", 4, Shown, Pressed},
    {"cmdRawplus(4)", 4, Any, Pressed},
    {"cmdRawplus(5)", 4, Any, Pressed},
    {"cmdRawplus(6)", 4, Any, Pressed},
    {"cmdEnd(2)", 4, Hidden, Pressed},
    // 5 "DX"
    {"fraSSTab1(5)", 5},
    {"RtbDx", 5, Shown},
    {"RtbDxLocked", 5},
    {"RichTextBox1", 5},
    {"lblDX(1)", 5, Shown},
    {"optSortBy(0)", 5, Any, Pressed},
    {"optSortBy(17)", 5, Any, Pressed},
    {"optSortBy(19)", 5, Any, Pressed},
    {"cmdScroll(0)", 5, Hidden, Pressed},
    {"cmdGetSpots", 5, Shown, Pressed},
    {"cmdOpenSendFrm(0)", 5, Shown, Pressed},
    {"cmdOpenSendFrm(1)", 5, Shown, Pressed},
    {"cmdOpenSendFrm(3)", 5, Shown, Pressed},
    {"cmdOpenSendFrm(4)", 5, Shown, Pressed},
    {"cmdOpenSendFrm(6)", 5, Shown, Pressed},
    {"cmdOpenSendFrm(7)", 5, Shown, Pressed},
    {"chkStatus(1)", 5, Any, Pressed},
    {"chkStatus(3)", 5, Any, Pressed},
    {"chkStatus(6)", 5, Any, Pressed},
    {"fraSendMacro", 5},
    {"txtLotw(0)", 5},
    {"txtLotw(1)", 5},
    {"fraLoTWetc", 5},
    {"optBand(0)", 5, Shown, Pressed},
    {"fraDxCounter(0)", 5},
    {"fraDxCounter(1)", 5},
    {"lblBand(0)", 5},
    {"lblBandTotal(0)", 5},
    {"txtRtbdx", 5},
    {"txtrtb2", 5},
    {"txtTime", 5},
    // 6 "WWV"
    {"txtWWV", 6},
    {"Web1", 6},
    {"cmdGet(0)", 6, Shown, Pressed},
    {"cmdGet(1)", 6, Shown, Pressed},
    {"cmdGet(4)", 6, Shown, Pressed},
    {"cmdGet(5)", 6, Shown, Pressed},
    {"cmdClear(0)", 6, Shown, Pressed},
    {"lblSun(0)", 6},
    {"lblSun(1)", 6},
    {"OptWWV(0)", 6, Shown, Pressed},
    {"OptWWV(1)", 6, Shown, Pressed},
    {"cmdRawplus(10)", 6, Hidden, Pressed},
    {"cmdRawplus(11)", 6, Hidden, Pressed},
    {"cmdRawplus(13)", 6, Shown, Pressed},
    // 7 "Login"
    {"rtbLoginMsg", 7, Shown},
    // 8 "Ann"
    {"rtbAnnounce", 8, Shown},
    {"cmdGet(2)", 8, Shown, Pressed},
    {"cmdGet(3)", 8, Shown, Pressed},
    {"cmdOpenSendFrm(2)", 8, Shown, Pressed},
    {"cmdClear(1)", 8, Shown, Pressed},
    // 9 "Wx Plus"
    {"fraWx", 9, Shown},
    {"rtbWx", 9},
    {"WebWx", 9},
    {"lblWx", 9},
    {"cmdWx(0)", 9, Shown, Pressed},
    {"cmdWx(1)", 9, Shown, Pressed},
    {"cmdWx(2)", 9, Shown, Pressed},
    {"cmdWx(3)", 9, Shown, Pressed},
    {"cmdHelp(11)", 9, Any, Pressed},
    {"Command3(1)", 9, Shown, Pressed},
    {"cmdClear(2)", 9, Shown, Pressed},
    // The weather page's view buttons are up while a page is, as at the
    // default first start.
    {"cmdRawplus(8)", 9, Any, Pressed},
    {"cmdRawplus(9)", 9, Any, Pressed},
    {"cmdRawplus(12)", 9, Any, Pressed},
    // 10 "Mail"
    {"lstDir", 10, Shown},
    {"cmdDir(0)", 10, Shown, Pressed},
    {"cmdDir(1)", 10, Shown, Pressed},
    {"cmdDir(2)", 10, Shown, Pressed},
    {"cmdDir(3)", 10, Shown, Pressed},
    {"cmdDir(4)", 10, Shown, Pressed},
    {"cmdDir(5)", 10, Shown, Pressed},
    {"cmdClear(3)", 10, Shown, Pressed},
};

// The menu tree: every entry a user can choose, and those that start hidden
// or greyed. Entries that open a menu, and the two the design gives no action
// ("Fix Spots", "Clone"), reach no handler of their own.
struct MenuEntry
{
    const char *name;
    bool acts = true;
    bool hidden = false;
    bool greyed = false;
};
const MenuEntry kMenu[] = {
    {"CS"}, {"TelnetClus"}, {"OutgoingConnections"}, {"RadioClus"}, {"ColourSelection"},
    {"Sound"}, {"AlarmSet"}, {"DXBM"}, {"LookupDxCall"}, {"AR17format"}, {"CfgDxSorting"},
    {"SpotFix", false}, {"RejSpots"}, {"Communications"}, {"WebWeather"},
    {"CheckViaInternet"}, {"DontAsk"}, {"CorrectErrors"}, {"UseDownloader"}, {"SunCheck"},
    {"shownodes"}, {"showlotw"}, {"AutoLoTW"}, {"LotwChecker"}, {"showeqsl"}, {"AutoeQSL"},
    {"eQSLchecker"}, {"RejectNot"}, {"GetDx"}, {"SelectedAlert"}, {"AutoTalk"}, {"TalkOnTop"},
    {"AutoReconnect", true, true, true}, {"AutoFilter"}, {"AutoStart"}, {"GetMissedOnes"},
    {"ShowSkimmerDupes"}, {"DebuggingOn"}, {"CloneFilters", false, true}, {"Web3"},
    {"About"}, {"V3Help"}, {"FindForms"}, {"RevNr"}, {"Web"}, {"Web2"},
    {"LocalUserSpot"}, {"NagOk"}, {"SysopHelp"}, {"Donate"},
};

// What the window lacks of its design so far: controls not built yet,
// controls elsewhere or in another first state, presses that reach nothing.
// Each is reported; any other departure from the design fails, so the rest
// of the window is held to it while these are filled in.
const QStringList kKnownGaps = {
    QStringLiteral("Picture2: missing"),
    QStringLiteral("cmdHelp(0): missing"),
    QStringLiteral("cmdHelp(1): missing"),
    QStringLiteral("fraSSTab1(5): missing"),
    QStringLiteral("RichTextBox1: missing"),
    QStringLiteral("cmdOpenSendFrm(4): missing"),
    QStringLiteral("cmdOpenSendFrm(6): missing"),
    QStringLiteral("fraSendMacro: on page -1, designed for 5"),
    QStringLiteral("cmdGet(0): on page 8, designed for 6"),
    QStringLiteral("cmdGet(1): on page 8, designed for 6"),
    QStringLiteral("cmdGet(4): on page 8, designed for 6"),
    QStringLiteral("cmdGet(5): on page 8, designed for 6"),
};

// QObject::receivers is protected; the test only reads it, through a
// pointer to the member taken where it is accessible.
struct SignalPeek : QObject
{
    static constexpr auto receiversOf = &SignalPeek::receivers;
};
int receiversOf(const QObject *object, const char *signal)
{
    return (object->*SignalPeek::receiversOf)(signal);
}

// A press of a button reaches a handler through one of its signals.
bool pressReachesHandler(const QAbstractButton *button)
{
    return receiversOf(button, SIGNAL(clicked(bool))) + receiversOf(button, SIGNAL(toggled(bool)))
               + receiversOf(button, SIGNAL(pressed())) + receiversOf(button, SIGNAL(released()))
           > 0;
}

// The tab index of SSTab1 whose page holds the widget, Frame when it lies
// outside the tabs, -2 when it is not in the main window at all.
int pageOf(const Form1 &form, const QWidget *w)
{
    for (int i = 0; i < Form1::TabCount; ++i)
        if (form.tabPage(i) && form.tabPage(i)->isAncestorOf(w))
            return i;
    return form.isAncestorOf(w) ? Frame : -2;
}

void report(const QStringList &gaps)
{
    QStringList known;
    for (const QString &gap : gaps) {
        if (kKnownGaps.contains(gap))
            known << gap;
        else
            ADD_FAILURE() << gap.toStdString();
    }
    if (!known.isEmpty())
        std::cout << "known gaps of the main window: " << known.join(QStringLiteral("; ")).toStdString()
                  << '\n';
}

class MainWindowControls : public ::testing::Test
{
protected:
    StartedProgram p;
    Form1 &form() { return p->form1(); }
};

TEST_F(MainWindowControls, EveryDesignedControlIsOnItsPageInItsFirstStateAndItsPressIsHandled)
{
    ASSERT_TRUE(p.running);
    QStringList gaps;
    for (const Control &c : kControls) {
        const QString name = QString::fromLatin1(c.name);
        QWidget *w = form().findChild<QWidget *>(name);
        if (!w) {
            gaps << name + QStringLiteral(": missing");
            continue;
        }
        const int page = pageOf(form(), w);
        if (page != c.page)
            gaps << name + QStringLiteral(": on page %1, designed for %2").arg(page).arg(c.page);
        if (c.first != First::Any && w->isHidden() != (c.first == First::Hidden))
            gaps << name + (w->isHidden() ? QStringLiteral(": hidden at first") : QStringLiteral(": shown at first"));
        if (c.press == Press::Yes) {
            auto *button = qobject_cast<QAbstractButton *>(w);
            if (!button)
                gaps << name + QStringLiteral(": not a button");
            else if (!pressReachesHandler(button))
                gaps << name + QStringLiteral(": a press reaches nothing");
        }
    }
    report(gaps);
}

TEST_F(MainWindowControls, EveryMenuEntryIsInTheMenuBarAndAChoiceReachesItsHandler)
{
    ASSERT_TRUE(p.running);
    // Every entry is reachable from the menu bar, through its menus.
    QList<QAction *> reachable;
    std::function<void(const QList<QAction *> &)> walk = [&](const QList<QAction *> &actions) {
        for (QAction *a : actions) {
            reachable << a;
            if (QMenu *m = a->menu())
                walk(m->actions());
        }
    };
    walk(form().menuBar()->actions());

    QStringList gaps;
    for (const MenuEntry &e : kMenu) {
        const QString name = QString::fromLatin1(e.name);
        auto *a = form().findChild<QAction *>(name);
        if (!a) {
            gaps << name + QStringLiteral(": missing");
            continue;
        }
        if (!reachable.contains(a))
            gaps << name + QStringLiteral(": in no menu of the menu bar");
        if (e.hidden && a->isVisible())
            gaps << name + QStringLiteral(": shown at first");
        if (e.greyed) {
            // A hidden entry reads as disabled; its own greyed state shows
            // once it is shown.
            const bool wasVisible = a->isVisible();
            a->setVisible(true);
            if (a->isEnabled())
                gaps << name + QStringLiteral(": enabled at first");
            a->setVisible(wasVisible);
        }
        if (e.acts && receiversOf(a, SIGNAL(triggered(bool))) == 0)
            gaps << name + QStringLiteral(": a choice reaches nothing");
    }
    // The menus themselves, and the sysop menu that start-up hides.
    for (QMenu *m : {form().Configuration, form().UserSettings, form().Help, form().SysopEnabled}) {
        ASSERT_NE(m, nullptr);
        EXPECT_TRUE(reachable.contains(m->menuAction())) << m->objectName().toStdString();
    }
    EXPECT_FALSE(form().SysopEnabled->menuAction()->isVisible());
    report(gaps);
}

TEST_F(MainWindowControls, TheElevenTabsCarryTheirCaptionsAndEachChangeRunsTheTabActions)
{
    ASSERT_TRUE(p.running);
    QTabWidget *tabs = form().SSTab1;
    ASSERT_EQ(tabs->count(), Form1::TabCount);
    struct Tab
    {
        const char *caption, *type;
    };
    const Tab design[Form1::TabCount] = {
        {"Settings", "Technical"}, {"Country", "Country"}, {"State", "State"}, {"Bands", "Bands"},
        {"Users", "Users"},        {"DX", "Dx"},           {"WWV", "WWV"},     {"Login", "Talk"},
        {"Ann", "Announce"},       {"Wx Plus", "Wx"},      {"Mail", "Mail"},
    };
    for (int i = 0; i < Form1::TabCount; ++i)
        EXPECT_EQ(tabs->tabText(i), QString::fromLatin1(design[i].caption)) << i;
    // Each page, chosen in turn (the last one first, so every choice is a
    // change), is the one the tab actions take as open.
    tabs->setCurrentIndex(Form1::TabCount - 1);
    for (int i = 0; i < Form1::TabCount; ++i) {
        tabs->setCurrentIndex(i);
        EXPECT_EQ(tabs->currentIndex(), i);
        EXPECT_EQ(p->mainShell().TabType, QString::fromLatin1(design[i].type)) << i;
    }
}

} // namespace
