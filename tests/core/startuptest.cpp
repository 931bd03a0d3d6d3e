#include "program/core.h"
#include "core/passwordfile.h"
#include "program/program.h"
#include "ui/frmsettings.h"
#include "program/shutdownsequence.h"
#include "display/display.h"
#include "spots/spotlog.h"
#include "nodedir/nodedirectory.h"
#include "support/testprogram.h"
#include "support/waituntil.h"
#include "ui/form1.h"
#include <QCheckBox>
#include "ui/twips.h"
#include "nodelink/nodeslot.h"
#include "nodelink/nodelink.h"
#include "ui/mainshell.h"
#include "updates/updates.h"
#include "users/nodeusers.h"
#include "users/userstab.h"
#include <QGroupBox>
#include <QListWidget>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

struct TimeScale
{
    explicit TimeScale(double scale) { VbTimer::setTimeScale(scale); }
    ~TimeScale() { VbTimer::setTimeScale(1.0); }
};

QByteArray records(std::initializer_list<const char *> lines)
{
    QByteArray out;
    for (const char *l : lines)
        out += QByteArray(l) + "\r\n";
    return out;
}

bool askedTitle(const ScriptedPrompter &p, const QString &title)
{
    for (const auto &a : p.asked())
        if (a.title == title)
            return true;
    return false;
}

bool askedText(const ScriptedPrompter &p, const QString &part)
{
    for (const auto &a : p.asked())
        if (a.text.contains(part))
            return true;
    return false;
}

} // namespace

// The load as the entry routine runs it, with every module in place: what
// each step leaves behind shows that it ran, and in its order (the DX tab's
// side panel stands in place when the window first shows; the TNC port is
// opened after the window is up).
TEST(Startup, StepsRunInTheirOrderAndTheConnectComesLast)
{
    TestProgram t;
    t.temp.put(QStringLiteral("kavlo.ini"),
               records({R"("My Call","W1AW")", R"("My Name","Hiram")", R"("Gmt Offset","-5")",
                        R"("AutoStart",-1)", R"("Tnc",-1)", R"("TncKA","tx")", R"("TncKAtime","4")",
                        R"("Tnc Cluster","W1AW-1")", R"("ColourRaw","0")", R"("StartTab",9)",
                        R"("LogDxSpots",-1)", R"("LoadLogFileOnStartup",-1)"}));
    PasswordFile(t->folder(), t->secretStore()).WritePassword(QStringLiteral("kavlo.pwd"),
                                                               QStringLiteral("node pw"));
    t.temp.put(QStringLiteral("dxclusters.dat"), R"("W3LPL","w3lpl.example.net","7373","AR-Cluster")"
                                                 "\r\n");
    Core &core = t->core();
    Form1 &form = t->form1();

    // What the window holds at the moment it first shows.
    struct AtShow : QObject
    {
        Form1 &form;
        bool seen = false;
        int tab = -1;
        bool tncShown = false;
        bool portAsked = false;
        ScriptedPrompter &prompter;
        AtShow(Form1 &f, ScriptedPrompter &p) : form(f), prompter(p) {}
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() != QEvent::Show || seen)
                return false;
            seen = true;
            tab = form.SSTab1->currentIndex();
            tncShown = !form.lblTnc[0]->isHidden();
            portAsked = askedTitle(prompter, QStringLiteral("Error trying to open Comm Port 0"));
            return false;
        }
    } atShow(form, *t.prompter);
    form.installEventFilter(&atShow);

    ASSERT_TRUE(core.Main());
    ASSERT_TRUE(atShow.seen);
    EXPECT_TRUE(atShow.tncShown) << "the TNC indicator stands from the first window";
    EXPECT_FALSE(atShow.portAsked) << "the TNC port opens last";
    EXPECT_TRUE(askedTitle(*t.prompter, QStringLiteral("Error trying to open Comm Port 0")));

    // Values the load leaves behind.
    NodeLink &link = t->nodeLink();
    EXPECT_EQ(link.Slots.size(), 51u);
    EXPECT_EQ(link.slot(0).NodePromptText, u"arc >");
    EXPECT_EQ(link.slot(0).NodePromptLen, 5);
    EXPECT_EQ(link.slot(0).SlotNodeCall, u"W1AW-1");
    EXPECT_EQ(core.NodePassword, u"node pw");
    EXPECT_EQ(MainShell::backColour(form.Text2), 16777152);
    EXPECT_EQ(core.settings.ColourRaw, u"16777152");
    EXPECT_EQ(t->nodeDirectory().list.NodeListCount, 2);
    EXPECT_EQ(form.windowTitle(), u"W1AW");
    EXPECT_FLOAT_EQ(core.timeDate.GmtOffsetHours, 5.0f);
    EXPECT_EQ(core.settings.TncKA, u"Rx"); // only "Tx" exactly keeps the transmit mode
    EXPECT_TRUE(link.TncKeepAliveRx);
    EXPECT_EQ(core.settings.KeepAliveMinutes0, 4);
    EXPECT_TRUE(form.lblTnc[0]->isVisible());
    EXPECT_EQ(form.lblTnc[0]->toolTip(), u"TNC mode: Red = Disc.,  Green = Conn Normal, Blue = Conn X1J4. ");
    EXPECT_TRUE(core.AutoReconnectSuspended);
    EXPECT_EQ(core.DxSortColumn, 1);
    EXPECT_EQ(form.SSTab1->currentIndex(), 5) << "the DX tab from the end of loading";
    // The DX page's panel is laid out for the frame it stands in once the
    // page opens: the band column stands 2100 left of the frame's edge,
    // further left by what its widest caption needs beyond 600.
    QWidget *panel = form.dxPanel();
    QWidget *box = form.chkShSkm[1];
    const double bandWidth = Twips::fromPixelsX(panel, form.optBand[0]->width());
    EXPECT_NEAR(Twips::fromPixelsX(box, box->mapTo(panel, QPoint()).x()),
                Twips::fromPixelsX(panel, panel->width()) - 2100 - (bandWidth - 600) + 100, 30);
    EXPECT_FALSE(core.FormLoading);
    const int interval = core.scheduler().TimeCounter(3).Interval();
    EXPECT_GE(interval, 55000);
    EXPECT_LE(interval, 65000);
    EXPECT_EQ(form.lblclock[1]->text(), core.scheduler().utcDateText());
    EXPECT_EQ(t->updates().VersionServerPort, u"9001");
}

// The band rows are made while the DX page is open; the first page then
// opens, so the window's own start page comes with a full tab change.
TEST(Startup, TheBandRowsAreMadeOnTheDxPageBeforeTheFirstPageOpens)
{
    TestProgram t;
    Form1 &form = t->form1();
    struct Change
    {
        int tab, bandsLoaded;
    };
    std::vector<Change> changes;
    QObject::connect(form.SSTab1, &QTabWidget::currentChanged, form.SSTab1,
                     [&](int tab) { changes.push_back({tab, t->display().BandsLoaded}); });
    ASSERT_EQ(form.SSTab1->currentIndex(), 5);
    ASSERT_TRUE(t->core().Main());
    ASSERT_GE(changes.size(), 2u);
    EXPECT_EQ(changes[0].tab, 0);
    EXPECT_GT(changes[0].bandsLoaded, 0);
    // The default start page is the DX page: it opens with its own steps.
    EXPECT_EQ(changes[1].tab, 5);
    EXPECT_EQ(form.SSTab1->currentIndex(), 5);
    EXPECT_FALSE(form.dxPanel()->isHidden());
    // "ALL" is the band in view, with the buttons for all bands.
    EXPECT_TRUE(form.optBand[0]->isChecked());
    EXPECT_EQ(form.cmdGetSpots->text(), QStringLiteral("Get ALL"));
    EXPECT_EQ(form.cmdOpenSendFrm[3]->text(), QStringLiteral("Clear ALL"));
}

// The indicator stands only on a TNC link.
TEST(Startup, TelnetModeKeepsTheTncIndicatorHidden)
{
    TestProgram t;
    t.temp.put(QStringLiteral("kavlo.ini"), records({R"("My Call","W1AW")", R"("Tnc",0)"}));
    ASSERT_TRUE(t->core().Main());
    EXPECT_TRUE(t->form1().lblTnc[0]->isHidden());
    EXPECT_TRUE(t->nodeLink().TncKeepAliveRx);
}

// A first start and its answers, through the entry routine.
TEST(Startup, FirstStartAsksAndItsAnswersDecideWhetherTheProgramRuns)
{
    const TimeScale fast(0.001);
    const QString create = QStringLiteral("Configuration File Not Found - Create One?");
    const QString backup = QStringLiteral("Configuration File Not Found - Use Backup?");
    struct Case
    {
        const char *label;
        bool bakOnly;
        MsgAnswer answer;
        QString title;
        bool runs;
    } cases[] = {
        {"empty folder, Yes", false, MsgAnswer::Yes, create, true},
        {"empty folder, No", false, MsgAnswer::No, create, false},
        {"backup only, Yes", true, MsgAnswer::Yes, backup, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        TestProgram t;
        if (c.bakOnly)
            t.temp.put(QStringLiteral("kavlo.ini.bak"), records({R"("My Call","K1ABC")"}));
        t.prompter->answer(c.answer);
        const bool runs = t->core().Main();
        EXPECT_EQ(runs, c.runs);
        ASSERT_FALSE(t.prompter->asked().isEmpty());
        EXPECT_EQ(t.prompter->asked().first().title, c.title);
        EXPECT_EQ(t->form1().isVisible(), c.runs) << "no window when the program ends";
        EXPECT_EQ(t->core().QuitRequested, !c.runs);
        EXPECT_FALSE(t.temp.has(QStringLiteral("kavlo.ini"))) << "nothing written at start";
        if (!c.runs)
            continue;
        if (c.bakOnly)
            EXPECT_EQ(t->core().settings.LoginCall0, u"K1ABC");
        else
            EXPECT_FALSE(askedTitle(*t.prompter, backup));
        // The next save creates the file, two (scaled) seconds after the change.
        t->core().DelayedWriteCfg();
        EXPECT_TRUE(waitUntil([&] { return t.temp.has(QStringLiteral("kavlo.ini")); }));
    }
}

TEST(Startup, ColourRestoreRule)
{
    struct Case
    {
        const char *setting;
        int designDefault;
        bool writeBack;
        int colour;
        const char *after;
    } cases[] = {
        {"0", 16777152, true, 16777152, "16777152"},
        {"-1", 16777152, true, 16777152, "16777152"},
        {"", 16777152, true, 16777152, "16777152"},
        {"blue", 16777152, true, 16777152, "16777152"},
        {"0", 16777152, false, 16777152, "0"}, // ColourDx stays unset
        {"255", 16777152, true, 255, "255"},
        {"12648384x", 1, true, 12648384, "12648384x"},
    };
    for (const Case &c : cases) {
        QString setting = QString::fromLatin1(c.setting);
        EXPECT_EQ(Core::restoreColour(setting, c.designDefault, c.writeBack), c.colour) << c.setting;
        EXPECT_EQ(setting, QString::fromLatin1(c.after)) << c.setting;
    }
    for (auto [in, colour, after] : {std::tuple{"-5", 0, "0"}, {"0", 0, "0"}, {"255", 255, "255"}}) {
        QString setting = QString::fromLatin1(in);
        EXPECT_EQ(Core::restoreTextColour(setting), colour) << in;
        EXPECT_EQ(setting, QString::fromLatin1(after)) << in;
    }

    // At start-up: the controls that exist get the colours, and every unset
    // setting that is written back is, whether its control exists yet or not.
    TestProgram t;
    t.temp.put(QStringLiteral("kavlo.ini"),
               records({R"("My Call","W1AW")", R"("ColourRaw","255")", R"("ColourRawText","-5")",
                        R"("ColourDx","0")", R"("ColourWWV","-1")", R"("ColourTalkMsg","")"}));
    ASSERT_TRUE(t->core().Main());
    const Settings &s = t->core().settings;
    for (QWidget *w : {static_cast<QWidget *>(t->form1().Text2),
                       static_cast<QWidget *>(t->form1().txtCmdLine)}) {
        EXPECT_EQ(MainShell::backColour(w), 255) << w->objectName().toStdString();
        EXPECT_EQ(MainShell::foreColour(w), 0) << w->objectName().toStdString();
    }
    EXPECT_EQ(s.ColourRawText, u"0");
    EXPECT_EQ(s.ColourDx, u"0");
    EXPECT_EQ(s.ColourWWV, u"16777152");
    EXPECT_EQ(s.ColourTalkMsg, u"12648384");
    EXPECT_EQ(s.NodeTryingColour, u"65535");
    EXPECT_EQ(s.NodeDiscColour, u"255");
}

TEST(Startup, AFailingStatementIsLoggedAsTheLoadsOwnAndTheLoadGoesOn)
{
    TestProgram t;
    Core &core = t->core();
    bool after = false;
    core.runLoadStatement([] { throw Core::Failure{75, QStringLiteral("Path/File access error")}; });
    core.runLoadStatement([] { throw std::runtime_error("layout failed"); });
    core.runLoadStatement([&] { after = true; });
    EXPECT_TRUE(after);
    const QByteArray log = t.temp.get(QStringLiteral("error.log"));
    EXPECT_TRUE(log.contains("load form1 - Error # 75 Path/File access error")) << log.constData();
    EXPECT_TRUE(log.contains("load form1 - Error # 51 layout failed")) << log.constData();
    EXPECT_EQ(log.count("load form1"), 2);
}

TEST(Startup, AutoStartRunsTheConnectStartAtTheEndOfTheLoad)
{
    // Without a name and QTH the connect start asks for them in the identity
    // dialog; without AutoStart nothing starts.
    for (const bool autoStart : {true, false}) {
        TestProgram t;
        t.temp.put(QStringLiteral("kavlo.ini"),
                   autoStart ? records({R"("My Call","W1AW")", R"("AutoStart",-1)"})
                             : records({R"("My Call","W1AW")"}));
        ASSERT_TRUE(t->core().Main());
        EXPECT_TRUE(t->form1().isVisible());
        EXPECT_EQ(t->core().settings.LoginCall0, u"W1AW");
        EXPECT_EQ(t->nodeLink().CurrentSlot, autoStart ? 1 : 0) << autoStart;
        EXPECT_EQ(t.modalsShown.contains(QStringLiteral("frmSettings")), autoStart) << autoStart;
        EXPECT_FALSE(t.temp.get(QStringLiteral("error.log")).contains("load form1"))
            << t.temp.get(QStringLiteral("error.log")).constData();
    }
}

TEST(Startup, TheMakersNodeAndTheOffsetOfTheSystem)
{
    TestProgram t;
    t.clock->pin(QDateTime(QDate(2026, 6, 1), QTime(12, 0), Qt::UTC), -4 * 3600);
    t.temp.put(QStringLiteral("kavlo.ini"), records({R"("My Call","W1AW")", R"("Gmt Offset","Ok")"}));
    // The legacy single node is never filled by the reader: what a run held.
    t->core().settings.SlotAddress1 = QStringLiteral("DXC.VELMORA.NET");
    ASSERT_TRUE(t->core().Main());
    EXPECT_EQ(t->core().settings.SlotPort1, u"23");
    EXPECT_EQ(t->core().settings.SlotNodeName1, u"KAVLO-1");
    EXPECT_FLOAT_EQ(t->core().timeDate.GmtOffsetHours, 4.0f);
    EXPECT_EQ(t->core().settings.KeepAliveMinutes0, 5); // telnet: the default minutes
}

// The identity menu entry opens the real dialog modally; OK stores the
// boxes, writes the protected password file and the settings file.
TEST(Startup, TheIdentityEntryOpensTheDialogAndOkSavesEverything)
{
    // A save waits for the quiet period that follows a reading.
    const TimeScale fast(0.001);
    TestProgram t;
    t.realModals = true;
    t.temp.put(QStringLiteral("kavlo.ini"), records({R"("My Call","W1AW")"}));
    ASSERT_TRUE(t->core().Main());
    t.prompter->clear();
    t->core().AutoReconnectSuspended = false;
    bool sawDialog = false;
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<frmSettings *>(QApplication::activeModalWidget());
        if (!d)
            return;
        sawDialog = true;
        const QStringList texts = {"k1abc-2", "Ann", "Boston", "KAVLO-1", "ann@example.org",
                                   "-5",      "secret pw", "FN42"};
        for (int i = 0; i < 8; ++i)
            d->txtUserInfo[size_t(i)]->setText(texts[i]);
        const QStringList position = {"42", "21", "N", "71", "3", "W"};
        for (int i = 0; i < 6; ++i)
            d->txtLatLong[size_t(i)]->setText(position[i]);
        d->txtUserInfo[5]->setFocus();
        t->core().userInfo().txtUserInfo_MouseDown(5); // the offset box was touched
        d->cmdOk[0]->click();
    });
    t->form1().CS->trigger();
    ASSERT_TRUE(sawDialog);
    // The link was down: reconnection is suspended and its menu entry greyed.
    EXPECT_TRUE(t->core().AutoReconnectSuspended);
    EXPECT_FALSE(t->form1().AutoReconnect->isEnabled());

    const Settings &s = t->core().settings;
    EXPECT_EQ(s.LoginCall0, u"K1ABC");
    EXPECT_EQ(s.MyName, u"Ann");
    EXPECT_EQ(s.MyQTH, u"Boston");
    EXPECT_EQ(s.HomeCluster, u"KAVLO-1");
    EXPECT_EQ(s.MyEmail, u"ann@example.org");
    EXPECT_EQ(s.MyGrid, u"FN42");
    EXPECT_EQ(s.MyLocation, u"42 21 N 71 3 W");
    EXPECT_EQ(s.GmtOffsetText, u"-5");
    EXPECT_EQ(t->core().NodePassword, u"secret pw");
    const QByteArray ini = t.temp.get(QStringLiteral("kavlo.ini"));
    for (const char *record : {R"("My Call","K1ABC")", R"("My Name","Ann")", R"("My QTH","Boston")",
                               R"("Home Cluster","KAVLO-1")", R"("My Email","ann@example.org")",
                               R"("My Grid","FN42")", R"("My Location","42 21 N 71 3 W")",
                               R"("Gmt Offset","-5")"})
        EXPECT_TRUE(ini.contains(record)) << record;
    EXPECT_FALSE(ini.contains("secret pw"));
    const QByteArray pwd = t.temp.get(QStringLiteral("kavlo.pwd"));
    EXPECT_FALSE(pwd.contains("secret pw"));
    EXPECT_EQ(QFile(t.temp.path(QStringLiteral("kavlo.pwd"))).permissions()
                  & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                     | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    EXPECT_TRUE(t.prompter->asked().isEmpty()) << t.prompter->texts().join(u'|').toStdString();
}

// The places the load gives controls of other pages before their own
// layout passes run.
TEST(Startup, LoadPlacesTheUsersListCountryButtonsAndFrames)
{
    TestProgram t;
    t.temp.put(QStringLiteral("kavlo.ini"), records({R"("My Call","W1AW")"}));
    ASSERT_TRUE(t->core().Main());
    Form1 &f = t->form1();
    auto twips = [](const QWidget *w) {
        return QRectF(Twips::fromPixelsX(w, w->x()), Twips::fromPixelsY(w, w->y()),
                      Twips::fromPixelsX(w, w->width()), Twips::fromPixelsY(w, w->height()));
    };
    const QWidget *users = t->nodeUsers().tab().lstLocalUsers;
    EXPECT_NEAR(twips(users).left(), 120, 15);
    // At its design top, or below the view buttons where their captions
    // need more room.
    EXPECT_GE(twips(users).top(), 480 - 15);
    EXPECT_GE(users->y(), t->nodeUsers().tab().cmdUpdate[0]->geometry().bottom());
    for (int i : {1, 2, 3})
        EXPECT_EQ(f.cmdCty[i]->y(), f.cmdCty[0]->y()) << i;
    // Down beside the button row, no lower than its top.
    const QRectF continent = twips(f.fraContinent);
    EXPECT_NEAR(twips(f.fraPR).top(),
                std::min(continent.top() + continent.height() - 130, twips(f.cmdCty[0]).top()), 15);
    EXPECT_NEAR(twips(f.fraTalk).left(), 100, 15);
    EXPECT_TRUE(t->nodeUsers().tab().Frame4->isFlat());
}

namespace {

// Start-up replays today's log with the spot-log window on show; the window
// must not stay in front of the main window, where the user's first close
// request would close it instead of the program.
TEST(Startup, AfterTheReloadOneCloseRequestEndsTheProgram)
{
    const TimeScale fast(0.01);
    for (const bool withLog : {false, true}) {
        SCOPED_TRACE(withLog);
        TestProgram t;
        t.temp.put(QStringLiteral("kavlo.ini"), records({R"("My Call","W1AW")", R"("LogDxSpots",#TRUE#)",
                                                         R"("LoadLogFileOnStartup",#TRUE#)"}));
        const QDate today = t->clock().nowUtc().date();
        if (withLog)
            t.temp.put(QString::number(today.year()) + QStringLiteral("/") + SpotLog::logFileName(today),
                       "0001,14025,VK0EK,DL1ABC,GB7DJK,CQ, ,,,,,,,,,,,,~\r\n");
        ASSERT_TRUE(t->core().Main());
        ASSERT_TRUE(t->core().settings.SaveSpotsToLog);
        Form1 &form = t->form1();
        ASSERT_TRUE(waitUntil([&] { return QApplication::activeWindow() == &form; }))
            << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "none");
        // The window system's close goes to the window in front.
        t.prompter->answer(MsgAnswer::OK);
        QApplication::activeWindow()->windowHandle()->close();
        EXPECT_TRUE(t->core().shutDown.ProgramClosing);
        EXPECT_FALSE(form.isVisible());
    }
}

} // namespace
