/*
 * Checks how a request for missed spots becomes the command a node receives. The first tests need
 * no connection: they fill a Request and compare the kind and text that build() returns for each
 * node program. The later ones log in to a fake node on the local machine, press the real buttons
 * and wait for the line to arrive. There the clock is pinned and moved by hand, so measured times
 * come out exact. Settings have to be made before showOnPage(), which copies them to the page the
 * request is made from.
 */
#include "filters/bandrowpages.h"
#include "filters/nodefilters.h"
#include "program/core.h"
#include "program/program.h"
#include "display/display.h"
#include "nodedir/noderows.h"
#include "nodelink/nodelink.h"
#include "platform/vbtimer.h"
#include "spots/countrytable.h"
#include "spots/missedspots.h"
#include "spots/referencedata.h"
#include "spots/referencefixtures.h"
#include "spots/spots.h"
#include "support/fakenode.h"
#include "support/testprogram.h"
#include "support/waituntil.h"
#include "ui/form1.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace MissedSpots;

namespace {
Request on(const char *type, std::initializer_list<int> rows = {})
{
    // Starts from the default request, with 100 spots and no "Filter by" box on, and ticks rows by
    // index: 0 is 160 m, 1 is 80 m, 2 is 60 m and 3 is 40 m.
    Request r = defaultRequest();
    r.NodeType = QString::fromLatin1(type);
    for (int i : rows)
        r.rows[size_t(i)].ticked = true;
    return r;
}
} // namespace

TEST(MissedSpotRequest, PlainCommandsPerNodeProgram)
{
    struct Case { const char *type, *n; Command::Kind kind; const char *text; };
    // CLX is held to 99 spots where the others may ask for 100. TPZ takes the number after a blank
    // and gets its command marked AsIs instead of Specific.
    const Case cases[] = {
        {"CLX", "100", Command::Specific, "sh/dx/99"},
        {"CLX", "99", Command::Specific, "sh/dx/99"},
        {"WIN", "50", Command::Specific, "sh/dx/50"},
        {"DXN", "100", Command::Specific, "sh/dx/100"},
        {"TPZ", "30", Command::AsIs, "sh/dx 30"},
        {"ARC", "100", Command::Specific, "sh/dx/100"},
        {"DXS", "100", Command::Specific, "sh/dx/100"},
    };
    for (const Case &c : cases) {
        Request r = on(c.type, {0, 1});
        r.n = QString::fromLatin1(c.n);
        const Command cmd = build(r); // rows ticked, but no "Filter by" box
        EXPECT_EQ(cmd.kind, c.kind) << c.type << c.n;
        EXPECT_EQ(cmd.text, QString::fromLatin1(c.text)) << c.type << c.n;
    }
}

TEST(MissedSpotRequest, FrequencyRangesJoinWhereTheEdgesAreUntouched)
{
    Request r = on("ARC", {0, 1});
    r.byFrequency = true;
    // Ticked neighbours with untouched facing edges become one range, so 1800-2000 and 3500-4000
    // turn into 1800 to 4000. Row 3 stays apart below because row 2 between them is not ticked.
    EXPECT_EQ(build(r).text, QStringLiteral("sh/dx/100 where (((freq>1800and freq<4000)))"));
    r.rows[3].ticked = true;
    EXPECT_EQ(build(r).text, QStringLiteral("sh/dx/100 where (((freq>1800and freq<4000)or (freq>7000and freq<7300)))"));
    r.rows[3].ticked = false;
    r.rows[1].low = QStringLiteral("3600");
    EXPECT_EQ(build(r).text, QStringLiteral("sh/dx/100 where (((freq>1800and freq<2000)or (freq>3600and freq<4000)))"));
    // An edited high edge: the next row opens its own range.
    r = on("ARC", {0, 1, 2});
    r.byFrequency = true;
    // Only the join across the edited edge is broken: row 0 ends at 1900, while rows 1 and 2 still
    // join to 3500 to 5405.
    r.rows[0].high = QStringLiteral("1900");
    EXPECT_EQ(frequencyClause(r.rows), QStringLiteral("(freq>1800and freq<1900)or (freq>3500and freq<5405)"));
    // A hidden row takes no part.
    r.rows[1].shown = false;
    EXPECT_EQ(frequencyClause(r.rows), QStringLiteral("(freq>1800and freq<1900)or (freq>5260and freq<5405)"));
}

TEST(MissedSpotRequest, CountriesAndCallClauses)
{
    Request r = on("ARC");
    r.bySpotterCty = true;
    r.countries = {true, true, {QStringLiteral("DL"), QStringLiteral("F")}};
    EXPECT_EQ(build(r).text, QStringLiteral("sh/dx/100 where (((spottercty='DL')or (spottercty='F')))"));
    r.countries.pass = false;
    // Excluded countries have to be joined with "and". With "or" every spotter would pass, since
    // one from DL is not from F. Countries to let through need "or" for the opposite reason.
    EXPECT_EQ(build(r).text, QStringLiteral("sh/dx/100 where (((spottercty<>'DL')and (spottercty<>'F')))"));
    // A prefix that would change the command's shape is left out.
    r.countries.prefixes << QStringLiteral("X')or(1=1");
    EXPECT_EQ(spotterCountryClause(r.countries), QStringLiteral("(spottercty<>'DL')and (spottercty<>'F')"));

    Request c = on("ARC");
    c.byCall = true;
    c.call = QStringLiteral("VK0EK");
    // The blank before dx belongs to a call clause standing alone; after another clause it gets
    // its own brackets and no blank.
    EXPECT_EQ(build(c).text, QStringLiteral("sh/dx/100 where (( dx='VK0EK'))"));
    c.byFrequency = true;
    c.rows[0].ticked = true;
    EXPECT_EQ(build(c).text, QStringLiteral("sh/dx/100 where (((freq>1800and freq<2000))and (dx='VK0EK'))"));
    // Ticked boxes with nothing under them.
    Request none = on("ARC");
    none.byFrequency = none.bySpotterCty = none.byCall = true;
    EXPECT_EQ(build(none).text, QStringLiteral("sh/dx/100"));
}

TEST(MissedSpotRequest, SpiderAndCorvaneSendNoClause)
{
    Request r = on("DXS", {0});
    r.HistoryCommand = QStringLiteral("sh/mydx");
    r.byFrequency = r.bySpotterCty = r.byCall = true;
    r.call = QStringLiteral("VK0EK");
    // All three boxes are ticked, yet only the call goes out, as a bare word after the number.
    // HistoryCommand replaces sh/dx for DXS but not for QVZ below.
    EXPECT_EQ(build(r).text, QStringLiteral("sh/mydx/100 VK0EK"));
    r.bySpotterCty = false;
    r.NodeType = QStringLiteral("QVZ");
    EXPECT_EQ(build(r).text, QStringLiteral("sh/dx/100 VK0EK"));
}

TEST(MissedSpotRequest, ClauseOf245CharactersIsTooLong)
{
    Request r = on("ARC");
    r.byCall = true;
    // " dx='" + call + "'" is 6 characters more than the call.
    r.call = QString(238, u'K');
    EXPECT_EQ(build(r).kind, Command::Specific);
    // 239 + 6 = 245 is the first length refused, and 238 gives 244, which still goes. When
    // refused, the text holds the clause alone, not the whole command.
    r.call = QString(239, u'K');
    const Command c = build(r);
    EXPECT_EQ(c.kind, Command::TooLong);
    EXPECT_EQ(c.text.size(), 245);
}

TEST(MissedSpotRequest, BandSuffixes)
{
    struct Case { const char *band, *type, *call, *suffix; };
    // The same band is written differently for each node program: for 1, QVZ gets a single number,
    // ARC a range in MHz and DXS one in kHz. The number asked for is 20 throughout. A call is
    // added for QVZ and left out for DXS.
    const Case cases[] = {
        {"80", "ARC", "", "/20 3"}, {"80", "DXS", "", "/20 on 80m"}, {"80", "QVZ", "", "/20 80"},
        {"1", "QVZ", "", "/20 220"}, {"1", "DXS", "", "/20 on 218000-230000"}, {"1", "ARC", "", "/20 218-230"},
        {"MW", "CLX", "", "/20 900000-11000000"}, {"60", "DXS", "", "/20 on 5200-5500"},
        {"70", "ARC", "", "/20 70"}, {"4", "ARC", "", "/20 70000-70650"},
        {"20", "QVZ", "VK0EK", "/20 VK0EK 20"}, {"20", "DXS", "VK0EK", "/20 on 20m"}, {"20", "ARC", "", "/20 20"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(bandSuffix(QString::fromLatin1(c.band), QString::fromLatin1(c.type), QString::fromLatin1(c.call)),
                  QString::fromLatin1(c.suffix))
            << c.band << c.type;
    EXPECT_EQ(bandOfCaption(QStringLiteral("Get 80")), QStringLiteral("80"));
    EXPECT_EQ(bandOfCaption(QStringLiteral("Get:80")), QStringLiteral("80"));
}

TEST(MissedSpotRequest, NumberBox)
{
    struct Case { const char *in, *out; };
    // The number is held between 0 and 100, loses leading zeros, and becomes 0 when the text is no
    // number.
    for (const Case &c : {Case{"150", "100"}, Case{"-5", "0"}, Case{"abc", "0"}, Case{"050", "50"},
                          Case{"100", "100"}, Case{"", "0"}})
        EXPECT_EQ(normaliseGetNr(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

// ---------------------------------------------------------------------------
// What the node receives

struct MissedSpotsOnANode : ::testing::Test
{
    TestProgram tp;
    FakeNode node;

    void SetUp() override { VbTimer::setTimeScale(0.01); }
    // The time scale is static and outlives the test, so it has to go back to 1 for the tests that
    // follow.
    void TearDown() override { VbTimer::setTimeScale(1); }

    NodeLink &nl() { return tp->nodeLink(); }

    void connectTo(const QByteArray &banner, const QByteArray &afterCall)
    {
        // Pinned to the minute shown in the nodes' prompts; from here on time passes only when a
        // test calls advance().
        tp.clock->pin(QDateTime(QDate(2026, 1, 5), QTime(12, 0), Qt::UTC));
        Settings &s = tp->core().settings;
        s.applyDefaults(9000);
        s.LoginCall0 = QStringLiteral("W1AW");
        nl().slot(0).LoginCall = QStringLiteral("W1AW");
        node.setBanner(banner);
        // The answers must be set up before the connection is opened, because the node replies as
        // soon as a line arrives.
        node.whenLineIs(QStringLiteral("W1AW-2"), afterCall);
        node.whenLineIs(QStringLiteral("set/dx_arpc on"), "SET/DX_ARPC command error\r\n");
        NodeRows &rows = tp->nodeRows();
        rows.ensureRows(1);
        NodeRow &row = rows.row(1);
        row.txtAddress = QStringLiteral("127.0.0.1");
        row.txtPort = QString::number(node.port());
        row.txtMyCall = QStringLiteral("W1AW-2");
        row.txtNode = QStringLiteral("TESTNODE");
        nl().txtConn_Click(1);
        // Being logged in is not enough: the form of the command depends on the kind of node, so
        // this also waits until the slot has been classed. A fatal assertion needs a function
        // returning void, so the helper returns nothing.
        ASSERT_TRUE(waitUntil([&] {
            const NodeSlot &sl = nl().slot(1);
            return sl.SlotLoggedIn && (sl.ClassicSpotNode || sl.Ar17Mode);
        })) << banner.constData();
        nl().ShownSlot = 1;
    }
    bool received(const QString &line) { return node.waitForLine(line); }
    // The missed-spots frame's controls, found as a test finds any control.
    QPushButton *button(const char *name) { return tp->form1().findChild<QPushButton *>(QString::fromLatin1(name)); }
    QLineEdit *box(int i) { return tp->form1().findChild<QLineEdit *>(QStringLiteral("Text3(%1)").arg(i)); }
    // The missed-spot page shows the settings, as start-up makes it.
    void showOnPage()
    {
        tp->nodeFilters().bandRows().loadFilterBy(tp->core().settings.FilterBy);
        tp->nodeFilters().SetupFreqRanges();
    }
};

TEST_F(MissedSpotsOnANode, TestAndExecuteMeasureTheNodesAnsweringAndCommandTimes)
{
    const QByteArray prompt = "W1AW-2 de N0ARC 05-Jan-2026 1200Z arc >\r\n";
    connectTo("Welcome to AR-Cluster Version 6\r\nPlease enter your call: ", prompt);
    Settings &s = tp->core().settings;
    s.GetNr = 50;
    s.MissedOn = 0b11; // 160 and 80
    s.FilterBy = 1;    // by frequency
    showOnPage();
    QPushButton *test = button("cmdMissed(0)");
    QPushButton *execute = button("cmdMissed(1)");
    ASSERT_TRUE(test && execute);
    EXPECT_EQ(test->text(), QStringLiteral("Test"));
    EXPECT_EQ(execute->text(), QStringLiteral("Execute"));
    QLineEdit *latency = box(0), *lines = box(1), *command = box(2), *net = box(3);
    ASSERT_TRUE(latency && lines && command && net);
    const QString processing = QStringLiteral("Time for Cluster to Process the Missed Spots");
    EXPECT_EQ(latency->toolTip(), processing);
    EXPECT_EQ(lines->toolTip(), QStringLiteral("Number of spots received"));
    EXPECT_EQ(command->toolTip(), processing);
    EXPECT_EQ(net->toolTip(), processing);

    // "Execute" sends an empty line only; the node's prompt 1.25 s later is
    // its command time.
    node.clearReceived();
    execute->click();
    // The empty line must have reached the node before the clock moves, or the start time would be
    // taken too late and the result would not be 1.25.
    ASSERT_TRUE(node.waitForBytes(2));
    EXPECT_EQ(node.receivedBytes(), QByteArray("\r\n"));
    tp.clock->advance(1250);
    node.send(prompt);
    ASSERT_TRUE(waitUntil([&] { return command->text() == QStringLiteral("1.25"); })) << command->text().toStdString();

    // "Test" empties the boxes of the last listing and asks the shown slot.
    latency->setText(QStringLiteral("old"));
    lines->setText(QStringLiteral("old"));
    node.clearReceived();
    test->click();
    EXPECT_TRUE(latency->text().isEmpty());
    EXPECT_TRUE(lines->text().isEmpty());
    // The 50 comes from GetNr, and the two bits of MissedOn give one joined range. Waiting for the
    // line also makes sure the request is timed before the clock advances.
    EXPECT_TRUE(received(QStringLiteral("sh/dx/50 where (((freq>1800and freq<4000)))")));
    EXPECT_FALSE(nl().slot(1).ShDxListingDone);

    // The node's listing, its first line 2.5 s after the request, and the
    // prompt end it: the answering time, the line count and the answering
    // time less the command time.
    tp.clock->advance(2500);
    node.send("  14025.0 VK0EK          5-Jan-2026 1150Z CQ up 2                       <DL1ABC>\r\n"
              "   7001.0 JA1AA          5-Jan-2026 1151Z tnx                           <DL1ABC>\r\n"
              + prompt);
    ASSERT_TRUE(waitUntil([&] { return nl().slot(1).ShDxListingDone; }));
    EXPECT_EQ(latency->text(), QStringLiteral("2.5"));
    EXPECT_EQ(lines->text(), QStringLiteral("2"));
    // 2.5 s to the first line less the command time of 1.25 s. It equals the command box only
    // because of the times chosen here.
    EXPECT_EQ(net->text(), QStringLiteral("1.25"));
    EXPECT_EQ(command->text(), QStringLiteral("1.25"));
}

TEST_F(MissedSpotsOnANode, GetButtonAsksForTheChosenBandOrTheMissedSpots)
{
    connectTo("Welcome to DXSpider\r\nlogin: ",
              "Hello W1AW-2, this is GB7DJK running DXSpider V1.50 build 0.40\r\n"
              "W1AW-2 de GB7DJK 05-Jan-2026 1200Z dxspider >\r\n");
    tp->core().settings.GetNr = 40;
    showOnPage();
    tp->display().SetupBands();
    Form1 &f = tp->form1();
    QPushButton *get = f.cmdGetSpots;
    // Finds a band by its caption, so SetupBands() must have run before; it gives null when no
    // button carries that text.
    auto band = [&](const char *caption) -> QRadioButton * {
        for (int i : f.optBand.indexes())
            if (f.optBand[i]->text() == QLatin1String(caption))
                return f.optBand[i];
        return nullptr;
    };
    ASSERT_TRUE(band("80"));
    band("80")->click();
    EXPECT_EQ(get->text(), QStringLiteral("Get 80"));
    node.clearReceived();
    get->click();
    // A single band asks for a fixed 20 spots. GetNr, 40 here, counts only for "Get ALL", and a
    // call in the checker box turns that into a request for 99.
    EXPECT_TRUE(received(QStringLiteral("sh/dx/20 on 80m")));
    EXPECT_TRUE(nl().ShDxReplyActive);
    EXPECT_FALSE(nl().slot(1).ShDxListingDone);

    // "Get ALL": the missed-spots request, or with a call in the checker box
    // the last spots of that call.
    band("ALL")->click();
    EXPECT_EQ(get->text(), QStringLiteral("Get ALL"));
    get->click();
    EXPECT_TRUE(received(QStringLiteral("sh/dx/40")));
    f.txtLotw[0]->setText(QStringLiteral("VK0EK"));
    get->click();
    EXPECT_TRUE(received(QStringLiteral("sh/DX/99 VK0EK")));
}

TEST_F(MissedSpotsOnANode, SkimmerServerGetsTheNumberAfterABlank)
{
    connectTo("TPZserver 2\r\nlogin: ", "Hello\r\nZZ9TPZ TPZ-DCS>\r\n");
    tp->core().settings.GetNr = 30;
    showOnPage();
    node.clearReceived();
    // Calls GetEm() directly instead of pressing a button; it asks the slot that connectTo() made
    // the shown one.
    tp->spots().GetEm();
    EXPECT_TRUE(received(QStringLiteral("sh/dx 30")));
}

TEST(MissedSpotsOffline, NothingIsSentOrStampedWithoutAConnection)
{
    TestProgram tp;
    tp->nodeLink().ShownSlot = 1;
    // A value no real request would leave behind, so finding it unchanged shows that GetEm() gave
    // up before noting a time. Slot 1 is shown here but was never connected.
    tp->spots().listing.ShDxRequestTime = -1;
    tp->spots().GetEm();
    EXPECT_EQ(tp->spots().listing.ShDxRequestTime, -1);
}
