#include "program/core.h"
#include "program/program.h"
#include "display/display.h"
#include "display/displaywindows.h"
#include "display/frmspots.h"
#include "localclients/localclients.h"
#include "nodedir/noderows.h"
#include "nodelink/nodelink.h"
#include "platform/richtextpane.h"
#include "platform/vbtimer.h"
#include "spots/frmreject.h"
#include "spots/spots.h"
#include "support/fakenode.h"
#include "support/startedprogram.h"
#include "support/testprogram.h"
#include "support/waituntil.h"
#include "ui/form1.h"
#include <QCoreApplication>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTcpSocket>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <tuple>

namespace {

// A classic line as nodes write it: the frequency ends in column 24, the call
// takes 12 columns, the comment 30, then the time and an optional token.
QByteArray classic(const QString &spotter, const QString &freq, const QString &call,
                   const QString &comment, const QString &time, const QString &token = QString())
{
    QString s = QStringLiteral("DX de ") + spotter + u':';
    s += QString(std::max<qsizetype>(1, 24 - s.size() - freq.size()), u' ') + freq;
    s += QStringLiteral("  ") + call.leftJustified(12) + u' ' + comment.leftJustified(30) + u' '
         + time + u'Z';
    if (!token.isEmpty())
        s += u' ' + token;
    return s.toLatin1() + "\r\n";
}

// The program on the DX tab, with the settings as the reader starts them,
// spots kept in the daily log, and the clock at 5 January 2026 12:00 UTC.
struct SpotRoad : ::testing::Test
{
    TestProgram tp;
    FakeNode node;

    void SetUp() override
    {
        VbTimer::setTimeScale(0.01);
        start();
    }
    void TearDown() override { VbTimer::setTimeScale(1); }

    // What start-up does for the spot road before the first node line.
    void start()
    {
        tp.clock->pin(QDateTime(QDate(2026, 1, 5), QTime(12, 0), Qt::UTC));
        Settings &s = tp->core().settings;
        s.applyDefaults(9000);
        s.LoginCall0 = QStringLiteral("W1AW");
        s.SaveSpotsToLog = true;
        tp->nodeLink().slot(0).LoginCall = QStringLiteral("W1AW");
        tp->display().SetupBands();
        tp->display().ArPcScreenSetup();
        tp->spots().ReadReject();
        tp->form1().show();
        tp->form1().SSTab1->setCurrentIndex(5);
    }

    NodeLink &nl() { return tp->nodeLink(); }
    Form1 &f() { return tp->form1(); }

    // The node drops the link, the program starts again on the same folder
    // and replays today's log, as start-up does with the reload ticked.
    void restartAndReload()
    {
        node.closeClient();
        ASSERT_TRUE(node.waitForClosed());
        tp.restart();
        start();
        tp->core().settings.ReloadOnStart = true;
        tp->spots().ReloadSpots();
    }

    // Connects row 1 to the fake node and waits until the slot takes spots.
    void connectTo(const QByteArray &banner, const QByteArray &afterCall)
    {
        node.setBanner(banner);
        node.whenLineIs(QStringLiteral("W1AW-2"), afterCall);
        node.whenLineIs(QStringLiteral("W1AW"), afterCall);
        // AR-Cluster's answer without the record format: classic lines.
        node.whenLineIs(QStringLiteral("set/dx_arpc on"), "SET/DX_ARPC command error\r\n");
        NodeRows &rows = tp->nodeRows();
        rows.ensureRows(1);
        NodeRow &row = rows.row(1);
        row.txtAddress = QStringLiteral("127.0.0.1");
        row.txtPort = QString::number(node.port());
        row.txtMyCall = QStringLiteral("W1AW-2");
        row.txtNode = QStringLiteral("TESTNODE");
        nl().txtConn_Click(1);
        ASSERT_TRUE(waitUntil([&] {
            const NodeSlot &s = nl().slot(1);
            return s.SlotLoggedIn
                   && (s.ClassicSpotNode || s.Ar17Mode || s.NodeType == u"RBN" || s.NodeType == u"SKM");
        })) << banner.constData();
    }

    // The spot lines of the pane, marker lines left out.
    QStringList paneLines()
    {
        QStringList lines = f().RtbDx->plainText().split(QStringLiteral("\r\n"));
        lines.removeAll(QString());
        lines.removeIf([](const QString &l) { return l.startsWith(u'*'); });
        return lines;
    }
    bool waitForPane(qsizetype count)
    {
        return waitUntil([&] { return paneLines().size() >= count; });
    }
    QString logPath() const { return tp.temp.path(QStringLiteral("2026/dx-05-Jan-2026.txt")); }
    QStringList logRecords() const
    {
        QCoreApplication::processEvents(); // the log writes its records once per pass
        QFile file(logPath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
        lines.removeAll(QString());
        return lines;
    }
    int button(const char *caption)
    {
        for (int i : f().optBand.indexes())
            if (f().optBand[i]->text() == QLatin1String(caption))
                return i;
        return -1;
    }
    // The band counter labels follow the spots at the next pass of the event
    // loop, not with each spot: waits until every named band's total label
    // reads its count ("ALL" is the total of all bands).
    bool waitForTotals(std::initializer_list<std::pair<const char *, int>> totals)
    {
        auto shown = [&] {
            for (const auto &[caption, count] : totals) {
                const QLabel *label = f().lblBandTotal[button(caption)];
                if (!label || label->text() != QString::number(count))
                    return false;
            }
            return true;
        };
        if (waitUntil(shown))
            return true;
        for (const auto &[caption, count] : totals) {
            const QLabel *label = f().lblBandTotal[button(caption)];
            if (!label || label->text() != QString::number(count))
                ADD_FAILURE() << caption << ": " << (label ? label->text().toStdString() : "no label")
                              << ", expected " << count;
        }
        return false;
    }
    // The expanded pane line's field at a column of the layout.
    QString field(const QString &line, int column, int width)
    {
        return line.mid(column - 1, width).trimmed();
    }
};

struct NodeVariant
{
    const char *name;
    QByteArray banner, afterCall;
    // Three spots in the node's own form: 20 m, 40 m, 20 m.
    QByteArray lines;
    QStringList spotters; // as the pane shows them
};

class EveryNodeProgram : public SpotRoad, public ::testing::WithParamInterface<NodeVariant>
{
};

TEST_P(EveryNodeProgram, FillsThePaneInTimeOrderPerBandAndLogsEachSpot)
{
    const NodeVariant &v = GetParam();
    connectTo(v.banner, v.afterCall);
    node.send(v.lines);
    ASSERT_TRUE(waitForPane(3)) << v.name;
    const QStringList pane = paneLines();
    ASSERT_EQ(pane.size(), 3) << v.name;
    const SpotLineLayout &lay = tp->display().layout;
    const QString calls[] = {QStringLiteral("VK0EK"), QStringLiteral("JA1AA"), QStringLiteral("ZS6XX")};
    const QString times[] = {QStringLiteral("1150Z"), QStringLiteral("1155Z"), QStringLiteral("1159Z")};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(field(pane[i], 1, 12), v.spotters[i]) << v.name << i;
        EXPECT_EQ(field(pane[i], lay.ColumnPos[2], 14), calls[i]) << v.name << i;
        EXPECT_EQ(field(pane[i], lay.ColumnPos[1], 5), times[i]) << v.name << i;
    }
    // Band counters and the band views.
    EXPECT_TRUE(waitForTotals({{"ALL", 3}, {"20", 2}, {"40", 1}})) << v.name;
    f().optBand[button("20")]->click();
    EXPECT_EQ(paneLines(), (QStringList{pane[0], pane[2]})) << v.name;
    f().optBand[button("40")]->click();
    EXPECT_EQ(paneLines(), QStringList{pane[1]}) << v.name;
    // Every accepted spot is in the day's log with its 19 fields.
    const QStringList records = logRecords();
    ASSERT_EQ(records.size(), 3) << v.name;
    for (int i = 0; i < 3; ++i) {
        const QStringList fields = records[i].split(u',');
        EXPECT_EQ(fields.size(), 19) << records[i].toStdString();
        EXPECT_EQ(fields.value(2), calls[i]);
        EXPECT_EQ(fields.value(18), QStringLiteral("~"));
    }
}

QByteArray threeSpots(const QString &spotter, const QString &token = QString())
{
    return classic(spotter, QStringLiteral("14025.0"), QStringLiteral("VK0EK"), QStringLiteral("CQ up 2"),
                   QStringLiteral("1150"), token)
           + classic(spotter, QStringLiteral("7001.5"), QStringLiteral("JA1AA"), QStringLiteral("tnx qso"),
                     QStringLiteral("1155"), token)
           + classic(spotter, QStringLiteral("14200.0"), QStringLiteral("ZS6XX"), QStringLiteral("loud"),
                     QStringLiteral("1159"), token);
}

QStringList thrice(const char *spotter)
{
    return {QString::fromLatin1(spotter), QString::fromLatin1(spotter), QString::fromLatin1(spotter)};
}

INSTANTIATE_TEST_SUITE_P(
    Table, EveryNodeProgram,
    ::testing::Values(
        NodeVariant{"DXS", "Welcome to DXSpider\r\nlogin: ",
                    "Hello W1AW-2, this is GB7DJK running DXSpider V1.50 build 0.40\r\n"
                    "W1AW-2 de GB7DJK 05-Jan-2026 1200Z dxspider >\r\n",
                    threeSpots(QStringLiteral("DL1ABC"), QStringLiteral("JN58")), thrice("DL1ABC")},
        NodeVariant{"ARC", "Welcome to AR-Cluster Version 6\r\nPlease enter your call: ",
                    "W1AW-2 de N0ARC 05-Jan-2026 1200Z arc >\r\n", threeSpots(QStringLiteral("W1XYZ-2")),
                    thrice("W1XYZ-2")},
        NodeVariant{"CLX", "DL0XYZ CLX node\r\nlogin: ", "w1aw-2 de DL0XYZ 05-Jan-2026 1200Z clx >\r\n",
                    threeSpots(QStringLiteral("dl1abc")), thrice("DL1ABC")},
        NodeVariant{"DXN", "DL0DXN DxNet. V6.1\r\nlogin: ", "W1AW-2 de DL0DXN DxNet>\r\n",
                    threeSpots(QStringLiteral("G4ABC")), thrice("G4ABC")},
        NodeVariant{"WIN", "WinCluster 3\r\nlogin: ", "W1AW-2 de WW1WIN WinCluster>\r\n",
                    threeSpots(QStringLiteral("G4ABC"), QStringLiteral("38")), thrice("G4ABC")},
        NodeVariant{"TPZ", "TPZserver 2\r\nlogin: ", "Hello\r\nZZ9TPZ TPZ-DCS>\r\n",
                    threeSpots(QStringLiteral("DK0XX-#"), QStringLiteral("JO40")), thrice("DK0XX-#")},
        NodeVariant{"SKM", "CW Skimmer Server\r\nPlease enter your callsign: ", "W1AW de SKIMMER >\r\n",
                    threeSpots(QStringLiteral("DK0XX")), thrice("DK0XX-#")},
        NodeVariant{"RBN", "Please enter your call: ", "W1AW-2 de RELAY 05-Jan-2026 1200Z >\r\n",
                    threeSpots(QStringLiteral("W3LPL-#")), thrice("W3LPL-#")}),
    [](const ::testing::TestParamInfo<NodeVariant> &info) { return std::string(info.param.name); });

const QByteArray kSpider = "Welcome to DXSpider\r\nlogin: ";
const QByteArray kSpiderLogin = "Hello W1AW-2, this is GB7DJK running DXSpider V1.50 build 0.40\r\n"
                                "W1AW-2 de GB7DJK 05-Jan-2026 1200Z dxspider >\r\n";

TEST_F(SpotRoad, ClassicLayoutPutsTheFieldsInTheirColumns)
{
    tp->core().settings.ClassicDisplay = true;
    tp->display().ArPcScreenSetup();
    connectTo(kSpider, kSpiderLogin);
    node.send(classic(QStringLiteral("DL1ABC"), QStringLiteral("14025.0"), QStringLiteral("VK0EK"),
                      QStringLiteral("CQ up 2"), QStringLiteral("1150"), QStringLiteral("JN58")));
    ASSERT_TRUE(waitForPane(1));
    const QString l = paneLines().at(0);
    EXPECT_TRUE(l.startsWith(QStringLiteral("DX de DL1ABC:")));
    EXPECT_EQ(l.mid(17, 7), QStringLiteral("14025.0")); // ends in column 24
    EXPECT_EQ(l.mid(26, 5), QStringLiteral("VK0EK"));   // column 27
    EXPECT_EQ(l.mid(39, 7), QStringLiteral("CQ up 2")); // column 40
    EXPECT_EQ(l.mid(71, 5), QStringLiteral("1150Z"));   // columns 72 to 76
    EXPECT_EQ(l.mid(77, 2), QStringLiteral(" 5"));      // the day, 78 and 79
    EXPECT_EQ(l.size(), 79);
}

// A spot reaches a raw logging program once, as one record, whether or not a
// spot listing is awaited, a skimmer spot as much as another.
TEST_F(SpotRoad, EachSpotReachesARawLoggingProgramOnce)
{
    Settings &s = tp->core().settings;
    s.LoggerEnabled = true;
    s.CommOptions[1] = true;
    LocalClients &lc = tp->localClients();
    lc.EnableLogger(0);
    connectTo(kSpider, kSpiderLogin);
    QTcpSocket raw;
    raw.connectToHost(QStringLiteral("127.0.0.1"), quint16(lc.loggerPort()));
    QByteArray got;
    auto records = [&] {
        got += raw.readAll();
        return QString::fromLatin1(got).split(QStringLiteral("\r\n")).filter(QStringLiteral("QV11^"));
    };
    ASSERT_TRUE(waitUntil([&] { got += raw.readAll(); return got.contains("Hello >"); }, 5000));
    raw.write("SET/KAVLO\r\n");
    ASSERT_TRUE(waitUntil([&] { return lc.Clients[1].LoggerClientMode == 1; }));
    for (bool listingAwaited : {false, true}) {
        SCOPED_TRACE(listingAwaited);
        nl().ShDxReplyActive = listingAwaited;
        got.clear();
        const QString n = listingAwaited ? QStringLiteral("7") : QStringLiteral("6");
        node.send(classic(QStringLiteral("W2XYZ-#"), QStringLiteral("14025.5"), QStringLiteral("K1AB") + n,
                          QStringLiteral("CW 12 dB 22 WPM CQ"), QStringLiteral("1150")));
        node.send(classic(QStringLiteral("W3ABC"), QStringLiteral("14030.0"), QStringLiteral("K2DE") + n,
                          QStringLiteral("up 2"), QStringLiteral("1151")));
        ASSERT_TRUE(waitUntil([&] { return records().size() >= 2; }));
        spinFor(100);
        const QStringList r = records();
        ASSERT_EQ(r.size(), 2) << r.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(r[0].contains(QStringLiteral("^K1AB") + n + u'^'));
        EXPECT_TRUE(r[1].contains(QStringLiteral("^K2DE") + n + u'^'));
    }
}

// A node whose program the login does not recognise: its first classic spot
// makes the program ask for the prompt once, and every spot is shown and
// logged without waiting for an answer that may never come.
TEST_F(SpotRoad, ANodeNotRecognisedIsAskedOnceAndEverySpotGoesOn)
{
    node.setBanner("Welcome to the club node\r\nlogin: ");
    node.whenLineIs(QStringLiteral("W1AW-2"), "W1AW-2 de XX9ZZ 05-Jan-2026 1200Z >\r\n");
    tp.connectRow1(node.port());
    ASSERT_TRUE(waitUntil([&] { return nl().slot(1).SlotConnected; }));
    ASSERT_TRUE(node.waitForLine(QStringLiteral("W1AW-2")));
    ASSERT_FALSE(nl().slot(1).ClassicSpotNode || nl().slot(1).Ar17Mode) << "the node stays unknown";
    QByteArray spots;
    for (int i = 0; i < 20; ++i)
        spots += classic(QStringLiteral("DL1ABC"), QStringLiteral("14025.0"),
                         QStringLiteral("VK%1EK").arg(i), QStringLiteral("CQ"), QStringLiteral("1150"));
    node.send(spots);
    ASSERT_TRUE(waitForPane(20));
    EXPECT_EQ(logRecords().size(), 20);
    ASSERT_TRUE(waitUntil([&] { return node.received().contains(QString()); }));
    EXPECT_EQ(node.received().count(QString()), 1) << "one empty line for the whole run";
}

TEST_F(SpotRoad, RejectedSpotsAndDuplicatesAreCountedAndNeverShown)
{
    // The reject window opens from its menu item and its lists work at once.
    f().RejSpots->trigger();
    frmReject *w = tp->spots().rejectWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible());
    w->chkRej->setChecked(true);
    w->cboReject_GotFocus(2);
    w->cboReject[2]->setEditText(QStringLiteral("pirate1"));
    w->apply[0]->click();
    // A double quote would corrupt the file: refused.
    w->cboReject[2]->setEditText(QStringLiteral("AB\"C"));
    w->apply[0]->click();
    EXPECT_EQ(w->cboReject[2]->count(), 1);
    EXPECT_TRUE(tp.temp.get(QStringLiteral("reject.dat")).contains("\"Dx\",\"PIRATE1\""));
    EXPECT_FALSE(tp.temp.get(QStringLiteral("reject.dat")).contains("AB"));

    connectTo(kSpider, kSpiderLogin);
    const QByteArray first = classic(QStringLiteral("DL1ABC"), QStringLiteral("14025.0"),
                                     QStringLiteral("VK0EK"), QStringLiteral("CQ"), QStringLiteral("1150"));
    node.send(first);
    node.send(classic(QStringLiteral("DL1ABC"), QStringLiteral("14026.0"), QStringLiteral("PIRATE1"),
                      QStringLiteral("CQ"), QStringLiteral("1151")));
    node.send(first); // the same spot again: a duplicate
    node.send(classic(QStringLiteral("DL1ABC"), QStringLiteral("14027.0"), QStringLiteral("LAST1"),
                      QStringLiteral("CQ"), QStringLiteral("1152")));
    ASSERT_TRUE(waitForPane(2));
    spinFor(50);
    const QStringList pane = paneLines();
    ASSERT_EQ(pane.size(), 2);
    EXPECT_TRUE(pane[0].contains(QStringLiteral("VK0EK")));
    EXPECT_TRUE(pane[1].contains(QStringLiteral("LAST1")));
    EXPECT_EQ(tp->spots().RejectedCount, 1);
    QLabel *rejected = f().lblTech[2];
    EXPECT_FALSE(rejected->isHidden());
    EXPECT_EQ(rejected->text(), QStringLiteral("Dx Spots Rejected = 1"));
    EXPECT_EQ(rejected->toolTip(), QStringLiteral("Rejected by DX Call (\"PIRATE1\") = "));
    EXPECT_TRUE(waitForTotals({{"ALL", 2}}));
    EXPECT_EQ(logRecords().size(), 2);

    // Unticking "Enabled" lifts the lists at once.
    w->chkRej->setChecked(false);
    node.send(classic(QStringLiteral("DL1ABC"), QStringLiteral("14028.0"), QStringLiteral("PIRATE1"),
                      QStringLiteral("CQ"), QStringLiteral("1153")));
    ASSERT_TRUE(waitForPane(3));
}

TEST_F(SpotRoad, DuplicatesDuringARequestedListingGoOnButAreNeverLogged)
{
    // The duplicate of a requested listing goes on to the local clients; the
    // pane keeps one copy, and the log one record.
    Settings &o = tp->core().settings;
    o.LoggerEnabled = true;
    o.CommOptions[1] = true;
    // A plain logging program: the spot lines it reads.
    LocalClients &lc = tp->localClients();
    lc.EnableLogger(0);
    tp->core().scheduler().TimeCounter(27).setEnabled(true); // the logger queue drains
    connectTo(kSpider, kSpiderLogin);
    QTcpSocket logger;
    logger.connectToHost(QStringLiteral("127.0.0.1"), quint16(lc.loggerPort()));
    QByteArray got;
    auto local = [&] {
        got += logger.readAll();
        return QString::fromLatin1(got).split(QStringLiteral("\r\n")).filter(QStringLiteral("VK0EK"));
    };
    ASSERT_TRUE(waitUntil([&] { got += logger.readAll(); return got.contains("Hello >"); }, 5000));
    const QByteArray spot = classic(QStringLiteral("DL1ABC"), QStringLiteral("14025.0"),
                                    QStringLiteral("VK0EK"), QStringLiteral("CQ"), QStringLiteral("1150"));
    node.send(spot);
    ASSERT_TRUE(waitForPane(1));
    // The live spot reaches the logger from the display.
    ASSERT_TRUE(waitUntil([&] { return local().size() == 1; }));
    nl().ShDxReplyActive = true;
    node.send(spot);
    ASSERT_TRUE(waitUntil([&] { return local().size() == 2; }));
    EXPECT_TRUE(local().at(1).contains(QStringLiteral("<DL1ABC>")));
    EXPECT_EQ(paneLines().size(), 1);
    EXPECT_EQ(logRecords().size(), 1);
    nl().ShDxReplyActive = false;
    node.send(spot);
    spinFor(100);
    EXPECT_EQ(local().size(), 2);
    EXPECT_EQ(paneLines().size(), 1);
    EXPECT_EQ(logRecords().size(), 1);
}

TEST_F(SpotRoad, RecordRequestedNodeFallsBackToClassicLines)
{
    // A DX Spider new enough for records is asked for them; its classic
    // lines are dropped and the request is repeated.
    connectTo(kSpider, "Hello W1AW-2, this is GB7DJK running DXSpider V1.55 build 60.1\r\n"
                       "W1AW-2 de GB7DJK 05-Jan-2026 1200Z dxspider >\r\n");
    ASSERT_TRUE(nl().slot(1).Qv11Wanted);
    node.clearReceived();
    node.send(classic(QStringLiteral("DL1ABC"), QStringLiteral("14025.0"), QStringLiteral("VK0EK"),
                      QStringLiteral("CQ"), QStringLiteral("1150")));
    ASSERT_TRUE(node.waitForLine(QStringLiteral("set/kavlo")));
    EXPECT_TRUE(paneLines().isEmpty());
    EXPECT_TRUE(logRecords().isEmpty());
}

TEST_F(SpotRoad, RestartReloadsTodaysSpotsThroughTheDuplicateStores)
{
    Settings &s = tp->core().settings;
    s.ReloadOnStart = true;
    s.DeleteDxLogs = true;
    s.KeepSpotsDays = 2;
    connectTo(kSpider, kSpiderLogin);
    node.send(classic(QStringLiteral("DL1ABC"), QStringLiteral("14025.0"), QStringLiteral("VK0EK"),
                      QStringLiteral("tnx \"QSO\", 73"), QStringLiteral("1150")));
    node.send(classic(QStringLiteral("DL1ABC"), QStringLiteral("7001.5"), QStringLiteral("JA1AA"),
                      QStringLiteral("CQ"), QStringLiteral("1155")));
    ASSERT_TRUE(waitForPane(2));
    const QStringList before = paneLines();
    ASSERT_EQ(tp->core().WriteCfg(), Core::CfgResult::Done);
    // Old logs: three days back goes, two days back stays; a user's own file
    // of a similar name stays.
    QDir(tp.temp.root()).mkpath(QStringLiteral("2026"));
    tp.temp.put(QStringLiteral("2026/dx-02-Jan-2026.txt"), "old\r\n");
    tp.temp.put(QStringLiteral("2026/dx-03-Jan-2026.txt"), "kept\r\n");
    tp.temp.put(QStringLiteral("2026/dx-notes.txt"), "mine\r\n");
    node.closeClient();

    tp.restart();
    tp.clock->pin(QDateTime(QDate(2026, 1, 5), QTime(12, 30), Qt::UTC));
    ASSERT_EQ(tp->core().ReadCfg(), Core::CfgResult::Done);
    ASSERT_TRUE(tp->core().settings.SaveSpotsToLog);
    ASSERT_TRUE(tp->core().settings.ReloadOnStart);
    tp->display().SetupBands();
    tp->display().ArPcScreenSetup();
    tp->form1().show();
    tp->form1().SSTab1->setCurrentIndex(5);
    // As start-up calls them.
    Spots &road = tp->spots();
    if (tp->core().settings.SaveSpotsToLog && tp->core().settings.ReloadOnStart)
        road.ReloadSpots();
    road.DeleteLogFiles();

    EXPECT_EQ(paneLines(), before);
    EXPECT_TRUE(paneLines().at(0).contains(QStringLiteral("tnx \"QSO\", 73")));
    EXPECT_FALSE(f().RtbDx->isHidden());
    EXPECT_TRUE(waitForTotals({{"ALL", 2}, {"20", 1}, {"40", 1}}));
    EXPECT_FALSE(road.ReloadBusy);
    EXPECT_FALSE(nl().ReloadBusy);
    EXPECT_FALSE(tp.temp.has(QStringLiteral("2026/dx-02-Jan-2026.txt")));
    EXPECT_TRUE(tp.temp.has(QStringLiteral("2026/dx-03-Jan-2026.txt")));
    EXPECT_TRUE(tp.temp.has(QStringLiteral("2026/dx-notes.txt")));
    EXPECT_TRUE(tp.temp.has(QStringLiteral("2026/dx-05-Jan-2026.txt")));

    // The reloaded spots filled the duplicate stores: the node repeating one
    // adds nothing.
    FakeNode again;
    node.clearRules();
    tp->nodeLink().slot(0).LoginCall = QStringLiteral("W1AW");
    tp->core().settings.LoginCall0 = QStringLiteral("W1AW");
    again.setBanner(kSpider);
    again.whenLineIs(QStringLiteral("W1AW-2"), kSpiderLogin);
    tp->nodeRows().ensureRows(1);
    tp->nodeRows().row(1).txtAddress = QStringLiteral("127.0.0.1");
    tp->nodeRows().row(1).txtPort = QString::number(again.port());
    tp->nodeRows().row(1).txtMyCall = QStringLiteral("W1AW-2");
    tp->nodeLink().txtConn_Click(1);
    ASSERT_TRUE(waitUntil([&] { return nl().slot(1).SlotLoggedIn && nl().slot(1).ClassicSpotNode; }));
    again.send(classic(QStringLiteral("DL1ABC"), QStringLiteral("7001.5"), QStringLiteral("JA1AA"),
                       QStringLiteral("CQ"), QStringLiteral("1155")));
    again.send(classic(QStringLiteral("DL1ABC"), QStringLiteral("21001.5"), QStringLiteral("NEW1"),
                       QStringLiteral("CQ"), QStringLiteral("1229")));
    ASSERT_TRUE(waitForPane(3));
    EXPECT_TRUE(paneLines().at(2).contains(QStringLiteral("NEW1")));
    EXPECT_EQ(logRecords().size(), 3);
}

// A DX Spider "sh/dx" listing line: the frequency in columns 1-10, the call
// from column 11, the date, the time and "Z", the comment and the spotter.
QByteArray listingLine(const QString &freq, const QString &call, const QString &time, const QString &comment,
                       const QString &spotter)
{
    return (freq.rightJustified(9) + u' ' + call.leftJustified(13) + QStringLiteral("  5-Jan-2026 ") + time
            + QStringLiteral("Z ") + comment.leftJustified(30) + u'<' + spotter + u'>')
               .toLatin1()
           + "\r\n";
}

// Every start replays today's log and then fetches the node's history, which
// repeats what the log holds, its comments shorter than the live lines had
// them: each spot is logged once.
TEST_F(SpotRoad, FourStartsOnOneDayLogEachSpotOnce)
{
    const QString comment = QStringLiteral("UP 2 PSE QRZ.COM TNX QSO");
    // What the first start hears live, whole, the node lists later cut.
    QByteArray history;
    for (const auto &[freq, call, time, spotter] :
         {std::tuple{"14025.0", "VK0EK", "1001", "DL1ABC"}, std::tuple{"7001.5", "JA1AA", "1002", "G4XYZ"},
          std::tuple{"21010.0", "ZS6AA", "1003", "K1TTT"}}) {
        history += listingLine(freq, call, time, comment.left(12), spotter);
    }
    const QByteArray prompt = kSpiderLogin.mid(kSpiderLogin.indexOf("W1AW-2 de"));
    for (int run = 0; run < 4; ++run) {
        SCOPED_TRACE(run);
        if (run > 0) {
            restartAndReload();
            if (HasFatalFailure())
                return;
            // The node has heard one more spot since the last start.
            history = listingLine("14001.0", QStringLiteral("NEW%1").arg(run), QStringLiteral("110%1").arg(run),
                                  QStringLiteral("CQ"), QStringLiteral("W3LPL"))
                      + history;
            // The user ticks "Auto Get Missed Spots".
            if (!tp->form1().GetMissedOnes->isChecked())
                tp->form1().GetMissedOnes->trigger();
        }
        node.clearRules();
        node.whenLineStartsWith(QStringLiteral("sh/dx"), history + prompt);
        node.whenLineStartsWith(QStringLiteral("sh/mydx"), history + prompt);
        connectTo(kSpider, kSpiderLogin);
        if (run == 0) {
            node.send(classic(QStringLiteral("DL1ABC"), QStringLiteral("14025.0"), QStringLiteral("VK0EK"), comment,
                              QStringLiteral("1001")));
            node.send(classic(QStringLiteral("G4XYZ"), QStringLiteral("7001.5"), QStringLiteral("JA1AA"), comment,
                              QStringLiteral("1002")));
            node.send(classic(QStringLiteral("K1TTT"), QStringLiteral("21010.0"), QStringLiteral("ZS6AA"), comment,
                              QStringLiteral("1003")));
            ASSERT_TRUE(waitForPane(3));
        } else {
            const QString fresh = QStringLiteral("NEW%1").arg(run);
            ASSERT_TRUE(waitUntil([&] { return paneLines().filter(fresh).size() == 1; }));
            ASSERT_TRUE(waitUntil([&] { return nl().slot(1).ShDxListingDone; }));
        }
        EXPECT_EQ(logRecords().size(), 3 + run);
    }
    QStringList calls;
    for (const QString &r : logRecords())
        calls << r.section(u',', 2, 2);
    calls.sort();
    EXPECT_EQ(calls, (QStringList{"JA1AA", "NEW1", "NEW2", "NEW3", "VK0EK", "ZS6AA"}));
}

// A DX Spider QV11 record of a live spot.
QByteArray liveRecord(const QString &freq, const QString &call, const QString &time, const QString &spotter)
{
    QStringList f{QStringLiteral("QV11"), freq, call, QStringLiteral("05-Jan-2026"), time,
                  QStringLiteral("CQ"), spotter, QString(), QString(), QStringLiteral("GB7DJK"),
                  QStringLiteral("5"), QStringLiteral("05"), QString(), QStringLiteral("14"), QString(),
                  QString(), QString(), QString(), QStringLiteral("QD"), QStringLiteral("JN58"), QString()};
    return f.join(u'^').toLatin1() + "\r\n";
}

struct SpiderHistory : SpotRoad
{
    // The login asks the history; the node's answer to it is the rule set here.
    void answerHistory(const QByteArray &now, const QByteArray &later, int afterMs)
    {
        // The user ticks "Auto Get Missed Spots".
        if (!tp->form1().GetMissedOnes->isChecked())
            tp->form1().GetMissedOnes->trigger();
        for (const char *command : {"sh/dx", "sh/mydx"})
            node.whenLineStartsWith(QString::fromLatin1(command), now, later, afterMs);
    }
    QStringList paneCalls()
    {
        QStringList calls;
        for (const QString &l : paneLines())
            calls << field(l, tp->display().layout.ColumnPos[2], 14);
        return calls;
    }
    const QByteArray prompt = kSpiderLogin.mid(kSpiderLogin.indexOf("W1AW-2 de"));
};

// A node without stored spots answers the history with its prompt alone:
// the live spots that follow are shown and logged as they come.
TEST_F(SpiderHistory, AnEmptyHistoryHoldsNoLiveSpotBack)
{
    answerHistory(prompt,
                  liveRecord("14025.0", "VK0EK", "1150", "DL1ABC") + liveRecord("7001.5", "JA1AA", "1155", "DL1ABC")
                      + liveRecord("14200.0", "ZS6XX", "1159", "DL1ABC"),
                  1000);
    connectTo(kSpider, kSpiderLogin);
    ASSERT_TRUE(waitUntil([&] { return paneLines().size() == 3; }, 2500)) << paneLines().size();
    EXPECT_EQ(paneCalls(), (QStringList{"VK0EK", "JA1AA", "ZS6XX"}));
    EXPECT_EQ(logRecords().size(), 3);
    // The request is over: a live classic line later is shown at once, too.
    node.send(classic(QStringLiteral("DL1ABC"), QStringLiteral("21001.0"), QStringLiteral("PY2AA"),
                      QStringLiteral("CQ"), QStringLiteral("1200")));
    ASSERT_TRUE(waitForPane(4));
    EXPECT_EQ(paneCalls().last(), QStringLiteral("PY2AA"));
}

// DX Spider sends its prompt first and the listing a moment later; the
// listing still reaches the pane, oldest spot first.
TEST_F(SpiderHistory, AListingThatFollowsItsPromptIsStillShown)
{
    // The node's pause is real time; the program's wait for the lines runs
    // at half its time, still well past that pause.
    VbTimer::setTimeScale(0.5);
    answerHistory(prompt,
                  listingLine("14200.0", "ZS6XX", "1159", "CQ", "G4ABC")
                      + listingLine("7001.5", "JA1AA", "1155", "CQ", "G4ABC")
                      + listingLine("14025.0", "VK0EK", "1150", "CQ", "G4ABC"),
                  1500);
    connectTo(kSpider, kSpiderLogin);
    ASSERT_TRUE(waitUntil([&] { return paneLines().size() == 3; }, 8000)) << paneLines().size();
    EXPECT_EQ(paneCalls(), (QStringList{"VK0EK", "JA1AA", "ZS6XX"}));
    EXPECT_EQ(logRecords().size(), 3);
    EXPECT_TRUE(nl().slot(1).ShDxListingDone);
    EXPECT_FALSE(nl().slot(1).ShDxListingActive);
}

TEST_F(SpotRoad, AFailedRecordShowsInTheTechnicalPagesToolTipAsText)
{
    connectTo(kSpider, kSpiderLogin);
    // An AR17 record needs 19 fields: this one fails and is counted.
    const QString bad = QStringLiteral("AR17^<b>X</b>^14025.0");
    node.send(bad.toLatin1() + "\r\n");
    QLabel *errors = f().lblTech[10];
    ASSERT_TRUE(waitUntil([&] { return errors->text() == QStringLiteral("AR17 Errors = 1"); }))
        << errors->text().toStdString();
    EXPECT_FALSE(errors->isHidden());
    // The tool tip, rendered as Qt renders tool tips, reads the record with
    // its tags.
    const QString tip = errors->toolTip();
    QTextDocument shown;
    if (Qt::mightBeRichText(tip))
        shown.setHtml(tip);
    else
        shown.setPlainText(tip);
    EXPECT_EQ(shown.toPlainText(), bad) << tip.toStdString();
}

TEST_F(SpotRoad, TheTechnicalPageShowsTheSkimmerDuplicateRate)
{
    connectTo("CW Skimmer Server\r\nPlease enter your callsign: ", "W1AW de SKIMMER >\r\n");
    QLabel *rate = f().lblTech[4];
    const QString design = rate->text();
    // The same spot a minute later is a skimmer duplicate: one of two.
    node.send(classic(QStringLiteral("DK0XX"), QStringLiteral("14025.0"), QStringLiteral("VK0EK"),
                      QStringLiteral("CQ"), QStringLiteral("1159")));
    node.send(classic(QStringLiteral("DK0XX"), QStringLiteral("14025.1"), QStringLiteral("VK0EK"),
                      QStringLiteral("CQ"), QStringLiteral("1200")));
    ASSERT_TRUE(waitUntil([&] { return tp->spots().skimmer.SkimmerSpotCount == 2; }));
    EXPECT_EQ(paneLines().size(), 1);
    // The rate is refreshed by the clock's tick only while the technical
    // page is shown.
    spinFor(1500);
    EXPECT_EQ(rate->text(), design);
    f().SSTab1->setCurrentIndex(0);
    EXPECT_TRUE(waitUntil([&] { return rate->text() == QStringLiteral("Skimmer Dupes =  50.00%"); }))
        << rate->text().toStdString();
}

TEST_F(SpotRoad, AfterReloadNowEachBandCounterMatchesItsView)
{
    // The smallest spot memory keeps about a dozen lines per view, so the
    // counters, which count every spot filed, run ahead of the views.
    tp->core().settings.SpotMemory = {1, 1};
    connectTo(kSpider, kSpiderLogin);
    QByteArray burst;
    for (int i = 0; i < 30; ++i)
        burst += classic(QStringLiteral("DL1ABC"), QString::number(14001 + i) + QStringLiteral(".0"),
                         QStringLiteral("K%1AA").arg(i), QStringLiteral("CQ"),
                         QStringLiteral("11%1").arg(30 + i / 2));
    burst += classic(QStringLiteral("DL1ABC"), QStringLiteral("7001.0"), QStringLiteral("JA1AA"),
                     QStringLiteral("CQ"), QStringLiteral("1159"));
    node.send(burst);
    ASSERT_TRUE(waitForTotals({{"ALL", 31}, {"20", 30}, {"40", 1}}));
    ASSERT_LT(paneLines().size(), 31);

    tp->displayWindows().showFrmSpots();
    frmSpots *w = tp->displayWindows().spotsWindow();
    ASSERT_NE(w, nullptr);
    w->cmdSpots[0]->click(); // "Reload Now"
    EXPECT_TRUE(waitForTotals({{"ALL", int(paneLines().size())}, {"40", 1}}));
    f().optBand[button("20")]->click();
    EXPECT_TRUE(waitForTotals({{"20", int(paneLines().size())}}));
    EXPECT_LT(paneLines().size(), 30);
    tp->displayWindows().unloadFrmSpots();
}

} // namespace

namespace {

// A QV11 record with the fields the tests vary; the rest as nodes send them.
QByteArray qv11(const QString &freq, const QString &call, const QString &date, const QString &time,
                const QString &dxItu = QStringLiteral("32"))
{
    const QStringList f = {QStringLiteral("QV11"), freq, call, date, time, QStringLiteral("cq up"),
                           QStringLiteral("DL1ABC"), QString(), QString(), QStringLiteral("GB7DJK"), dxItu,
                           QStringLiteral("30"), QStringLiteral("28"), QStringLiteral("14"), QString(),
                           QString(), QString(), QString(), QString()};
    return f.join(u'^').toLatin1() + "\r\n";
}

} // namespace

// Numbers from a node far outside their range: each hostile spot is dropped
// or keeps its field as text, the program goes on, and the next good spot is
// shown and logged as usual.
TEST_F(SpotRoad, NumbersOutsideTheirRangeNeverReachTheArithmetic)
{
    connectTo(kSpider, kSpiderLogin);
    const QString longFreq = QStringLiteral("1") + QString(69, u'4') + QStringLiteral(".0");
    node.send(classic(QStringLiteral("DL1ABC"), QStringLiteral("702e302"), QStringLiteral("T1FRQ"),
                      QStringLiteral("exponent"), QStringLiteral("1150")));
    node.send(classic(QStringLiteral("DL1ABC"), longFreq, QStringLiteral("T2FRQ"), QStringLiteral("digits"),
                      QStringLiteral("1151")));
    node.send(qv11(QStringLiteral("702e302"), QStringLiteral("T3FRQ"), QStringLiteral("05-Jan-2026"),
                   QStringLiteral("1152Z")));
    node.send(qv11(QStringLiteral("14010.0"), QStringLiteral("T4YR"), QStringLiteral("05-Jan-6089"),
                   QStringLiteral("1153Z")));
    node.send(qv11(QStringLiteral("14011.0"), QStringLiteral("T5ZN"), QStringLiteral("05-Jan-2026"),
                   QStringLiteral("1154Z"), QStringLiteral("-3000000000")));
    node.send(qv11(QStringLiteral("14012.0"), QStringLiteral("T6ZN"), QStringLiteral("05-Jan-2026"),
                   QStringLiteral("1155Z"), QStringLiteral("-1E300")));
    node.send(qv11(QStringLiteral("14013.0"), QStringLiteral("T7TM"), QStringLiteral("05-Jan-2026"),
                   QStringLiteral("1E40Z")));
    node.send(classic(QStringLiteral("DL1ABC"), QStringLiteral("14025.0"), QStringLiteral("VK0EK"),
                      QStringLiteral("good"), QStringLiteral("1159")));
    ASSERT_TRUE(waitUntil([&] { return paneLines().join(u'\n').contains(QStringLiteral("VK0EK")); }));
    const QString pane = paneLines().join(u'\n');
    // No frequency: no spot.
    for (const char *call : {"T1FRQ", "T2FRQ", "T3FRQ"})
        EXPECT_FALSE(pane.contains(QLatin1String(call))) << call;
    // The good spot is in the day's log with a sane frequency.
    const QStringList records = logRecords();
    ASSERT_FALSE(records.isEmpty());
    EXPECT_TRUE(records.last().contains(QStringLiteral("VK0EK")));
    for (const QString &r : records) {
        EXPECT_EQ(r.split(u',').size(), 19) << r.toStdString();
        EXPECT_LT(r.section(u',', 1, 1).size(), 16) << r.toStdString();
    }
}

namespace {

// The call of burst spot n: "K", a digit and three letters, unique per n.
QString burstCall(int n)
{
    QString call = QStringLiteral("K") + QString::number(n % 10);
    for (int v = n / 10, i = 0; i < 3; ++i, v /= 26)
        call += QChar(u'A' + v % 26);
    return call;
}

// A logging program's end of the feed: the spot numbers it has read, and
// how often it has read.
struct BurstReader
{
    QTcpSocket socket;
    QByteArray rest;
    QList<int> spots;
    QHash<QString, int> numberOf;
    void read()
    {
        rest += socket.readAll();
        qsizetype from = 0, end;
        while ((end = rest.indexOf("\r\n", from)) >= 0) {
            const QString line = QString::fromLatin1(rest.mid(from, end - from));
            from = end + 2;
            const qsizetype at = line.indexOf(QStringLiteral(" K"));
            if (line.contains(QStringLiteral("burst")) && at >= 0)
                spots << numberOf.value(line.mid(at + 1, 5), -1);
        }
        rest.remove(0, from);
    }
};

} // namespace

// A node that pours out a burst far above the restricted pace (on in a new
// settings file): a logging program that reads keeps up and gets every spot,
// in order; only one that stops reading is dropped.
TEST(LoggerBurst, AReadingLoggingProgramGetsEverySpotOfABurstWithTheDefaultOptions)
{
    FakeNode node;
    node.setBanner(kSpider);
    node.whenLineIs(QStringLiteral("W1AW-2"), kSpiderLogin);
    StartedProgram tp({"\"LoggingProgram\",#TRUE#", "\"LoggerPort\",0"});
    ASSERT_TRUE(tp.running);
    tp.holdAutoConnectWalk();
    LocalClients &lc = tp->localClients();
    ASSERT_TRUE(lc.loggerListening());
    ASSERT_TRUE(tp->core().settings.CommOptions[13]); // "Restrict Data Speed"
    tp.connectRow1(node.port());
    ASSERT_TRUE(waitUntil([&] { return tp->nodeLink().slot(1).ClassicSpotNode; }, 10000));

    BurstReader reader, stuck;
    for (BurstReader *r : {&reader, &stuck}) {
        r->socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(lc.loggerPort()));
        ASSERT_TRUE(waitUntil([&] { r->rest += r->socket.readAll(); return r->rest.contains("Hello >"); }));
        r->rest.clear();
    }
    // Takes nothing more from the system once the kernel's buffers are full.
    stuck.socket.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4096);
    stuck.socket.setReadBufferSize(1);

    const int total = 150000;
    const QString time = tp.clock->nowUtc().toString(QStringLiteral("hhmm"));
    QByteArray burst;
    for (int n = 1; n <= total; ++n) {
        const QString call = burstCall(n);
        reader.numberOf.insert(call, n);
        burst += classic(QStringLiteral("W3ABC"), QString::number(14001 + n % 300) + QStringLiteral(".0"), call,
                         QStringLiteral("burst"), time);
    }
    node.send(burst);
    ASSERT_TRUE(waitUntil([&] { reader.read(); return reader.spots.size() >= total; }, 120000))
        << reader.spots.size() << " of " << total;
    QList<int> expected;
    for (int n = 1; n <= total; ++n)
        expected << n;
    EXPECT_EQ(reader.spots, expected);
    EXPECT_TRUE(waitUntil([&] { return lc.LoggersConnected() == 1; }));
    EXPECT_EQ(tp.temp.get(QStringLiteral("error.log")).count("disconnected"), 1);
}

// A DX Spider node in QV11 mode answers the login's history with its prompt
// and then its records, newest first. The pane and the day's log read in
// time order, after the listing and after a restart that replays the log,
// and a listing that brings nothing new adds no marker row.
TEST_F(SpiderHistory, AHistoryNewestFirstIsShownAndLoggedInTimeOrderAcrossARestart)
{
    const QStringList times{"1033", "1034", "1035", "1036", "1037"};
    const QStringList calls{"VK0EK", "JA1AA", "ZS6XX", "PY2AA", "VU2AB"};
    QByteArray history;
    for (qsizetype i = times.size() - 1; i >= 0; --i)
        history += liveRecord("14025.0", calls[i], times[i], "DL1ABC").replace("14025.0", QByteArray::number(14001 + i) + ".0");
    const QByteArray live = liveRecord("21001.0", "A61AA", "1046", "G4ABC");
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        if (run == 1) {
            restartAndReload();
            if (HasFatalFailure())
                return;
            EXPECT_EQ(paneCalls().join(u' ').toStdString(), (calls + QStringList{"A61AA"}).join(u' ').toStdString()) << f().RtbDx->plainText().toStdString();
        }
        // The node's pause is real time; the program waits for what follows
        // its prompt at half its time.
        VbTimer::setTimeScale(0.5);
        node.clearRules();
        answerHistory(prompt, history, 300);
        connectTo(kSpider, kSpiderLogin);
        ASSERT_TRUE(waitUntil([&] { return nl().slot(1).ShDxListingDone && !nl().slot(1).ShDxPromptFirst; }, 8000));
        node.send(live);
        ASSERT_TRUE(waitUntil([&] { return paneCalls().contains(QStringLiteral("A61AA")); }));
        EXPECT_EQ(paneCalls().join(u' ').toStdString(), (calls + QStringList{"A61AA"}).join(u' ').toStdString()) << f().RtbDx->plainText().toStdString();
        EXPECT_FALSE(f().RtbDx->plainText().contains(QStringLiteral("*****")));
        QStringList logged;
        for (const QString &r : logRecords())
            logged << r.section(u',', 0, 0);
        EXPECT_EQ(logged.join(u' ').toStdString(), (times + QStringList{"1046"}).join(u' ').toStdString());
    }
}

// What DX Spider sends for "dx 10105.0 JA1AAA comment with ^caret and
// "quotes"": the caret unescaped, so the record has a field more than its
// form. The pane, the day's log and the reload after a restart keep the
// spotter and the whole comment.
TEST_F(SpotRoad, ACaretInASpiderCommentKeepsTheSpotterAndTheCommentThroughLogAndReload)
{
    const QByteArray record = "QV11^10105.0^JA1AAA^05-Jan-2026^1050Z^comment with ^caret and \"quotes\"^W1XYZ^95^226^"
                              "GB7DJK^25^25^8^5^^MA^JA^K^PM95^FN42\r\n";
    connectTo(kSpider, kSpiderLogin);
    node.send(record);
    ASSERT_TRUE(waitForPane(1));
    const QString line = paneLines().at(0);
    const SpotLineLayout &lay = tp->display().layout;
    EXPECT_EQ(field(line, 1, 12), QStringLiteral("W1XYZ"));
    EXPECT_EQ(field(line, lay.ColumnPos[2], 14), QStringLiteral("JA1AAA"));
    EXPECT_TRUE(line.contains(QStringLiteral("comment with ^caret and \"quotes\""))) << line.toStdString();
    const QStringList records = logRecords();
    ASSERT_EQ(records.size(), 1);
    const QStringList fields = records[0].split(u',');
    ASSERT_EQ(fields.size(), 19) << records[0].toStdString();
    EXPECT_EQ(fields[3], QStringLiteral("W1XYZ"));
    EXPECT_EQ(fields[4], QStringLiteral("GB7DJK"));
    EXPECT_EQ(fields[5], QStringLiteral("comment with %5Ecaret and %22quotes%22"));

    restartAndReload();
    if (HasFatalFailure())
        return;
    EXPECT_EQ(paneLines(), QStringList{line});
}
