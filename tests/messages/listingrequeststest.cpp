#include "messages/listingrequests.h"
#include "messages/nodefixture.h"
#include "platform/textfile.h"
#include <QPushButton>

namespace {

struct ListingFixture : NodeFixture
{
    QStringList pane;  // what the announcement pane got, in order
    int cleared = 0;
    int linkScans = 0;
    int webResets = 0;
    QStringList weather;
    bool wx = false, wcy = false, webBusy = false;

    ListingRequests &lr() { return nm().listings; }
    void SetUp() override
    {
        NodeFixture::SetUp();
        ListingRequests::Hooks &h = lr().hooks;
        h.AnnounceTxtUpdate = [this](const QString &l) { pane << l; };
        h.WxTxtUpdate = [this](const QString &l) { weather << l; };
        h.clearAnnouncePane = [this] {
            pane.clear();
            ++cleared;
        };
        h.FindHTML = [this] { ++linkScans; };
        h.RejectAnn = [](const QString &, const QString &from, const QString &) {
            return from == QLatin1String("SPAM");
        };
        h.resetWeb1 = [this] { ++webResets; };
        h.web1Blocked = [this] { return webBusy; };
        h.WxListing = [this] { return wx; };
        h.wcyChosen = [this] { return wcy; };
    }
    // Plays listing lines from the node and waits until the reader is done.
    void play(const QByteArray &lines)
    {
        node.send(lines);
        ASSERT_TRUE(waitUntil([&] { return !lr().AnnListRequested; }));
    }
};

TEST_F(ListingFixture, ArcListingIsDrawnAtThePromptNewestReceivedFirst)
{
    login(QStringLiteral("ARC"));
    pane << QStringLiteral("earlier");
    lr().cmdGet[2]->click();
    ASSERT_TRUE(node.waitForLine(QStringLiteral("sh/ann/50")));
    EXPECT_EQ(cleared, 0);
    EXPECT_EQ(webResets, 1);
    EXPECT_TRUE(lr().AnnListRequested);
    play("12-Jan 1200Z  de K1ABC: Hello all\r\n"
         "12-Jan 1210Z  de SPAM: buy now\r\n"
         "12-Jan 1220Z  de N2XYZ: #hidden\r\n"
         "no colon here\r\n"
         "12-Jan 1230Z  de W9LONGCALL: Meet at 1400\r\n"
         "W1AW-2 de N0ARC 12-Jan-2024 1230Z arc >\r\n");
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(pane, (QStringList{"12-Jan 1230Z ---   < W9LONGCALL Meet at 1400",
                                 "12-Jan 1200Z ---   < K1ABC:     Hello all"}));
    EXPECT_FALSE(lr().AnnListing);
    EXPECT_GE(linkScans, 1);
}

TEST_F(ListingFixture, SpiderListingIsAppendedAsItArrives)
{
    login(QStringLiteral("DXS"));
    pane << QStringLiteral("earlier");
    lr().cmdGet[2]->click();
    EXPECT_EQ(cleared, 1);
    EXPECT_TRUE(lr().AnnListing);
    ASSERT_TRUE(node.waitForLine(QStringLiteral("sh/ann 49")));
    node.send("12Jan2024 12:00    K1ABC -> ALL Hello there\r\n");
    ASSERT_TRUE(waitUntil([&] { return pane.size() == 1; }));
    EXPECT_EQ(pane.first(), QStringLiteral("12-Jan 1200Z ALL   < K1ABC:     Hello there"));
    play("12Jan2024 12:05    N2XYZ -> LOCAL Net tonight\r\n"
         "W1AW-2 de GB7DJK 12-Jan-2024 1210Z dxspider >\r\n");
    EXPECT_EQ(pane, (QStringList{"12-Jan 1200Z ALL   < K1ABC:     Hello there",
                                 "12-Jan 1205Z LOCAL < N2XYZ:     Net tonight"}));
    EXPECT_EQ(linkScans, 1);
}

TEST_F(ListingFixture, DxNetEntriesOfTwoLinesBecomeOne)
{
    login(QStringLiteral("DXN"));
    lr().cmdGet[2]->click();
    ASSERT_TRUE(node.waitForLine(QStringLiteral("sh/ann")));
    EXPECT_EQ(cleared, 1);
    play("ALL      de K1ABC     12-Jan <1200Z>\r\n"
         ": Hello from DxNet\r\n"
         "ALL      de N2XYZ     12-Jan <1300Z>\r\n"
         ": Second\r\n"
         "W1AW-2 de DL0DXN DxNet>\r\n");
    EXPECT_EQ(pane, (QStringList{"12-Jan 1300Z ALL   < N2XYZ:     Second",
                                 "12-Jan 1200Z ALL   < K1ABC:     Hello from DxNet"}));
}

TEST_F(ListingFixture, CorvaneLinesAreShownUnchangedAsTheyArrive)
{
    login(QStringLiteral("QVZ"));
    lr().cmdGet[3]->click();
    ASSERT_TRUE(node.waitForLine(QStringLiteral("sh/myann/50")));
    const QByteArray entry = "12-Jan 1200  ALL     K1ABC:     Hello from Corvane";
    node.send(" Date  Time  To      From       Announcement\r\n" + entry + "\r\n");
    ASSERT_TRUE(waitUntil([&] { return pane.size() == 1; }));
    EXPECT_EQ(pane.first(), QString::fromLatin1(entry));
    play("W1AW-2 de KAVLO-1 12-Jan-2024 1200Z QVZ >\r\n");
    EXPECT_EQ(pane.size(), 1);
}

TEST_F(ListingFixture, EmptyDatabaseEndsTheRequestWithoutEmptyingThePane)
{
    login(QStringLiteral("ARC"));
    pane << QStringLiteral("earlier");
    lr().cmdGet[2]->click();
    play("Announcement database is empty.\r\n");
    EXPECT_FALSE(lr().AnnListing);
    EXPECT_EQ(pane, QStringList{"earlier"});
}

TEST_F(ListingFixture, LinesOfAnotherConnectionPassBy)
{
    login(QStringLiteral("ARC"));
    lr().AnnListRequested = true;
    nl().CurrentSlot = 2;
    EXPECT_FALSE(lr().GettingAnn(QStringLiteral("12-Jan 1200Z  de K1ABC: Hello all")));
    EXPECT_FALSE(lr().AnnListing);
    nl().CurrentSlot = 1;
    EXPECT_TRUE(lr().GettingAnn(QStringLiteral("12-Jan 1200Z  de K1ABC: Hello all")));
    EXPECT_TRUE(lr().AnnListing);
}

TEST_F(ListingFixture, ALongListingKeepsTheBufferBoundAndLogsOnce)
{
    login(QStringLiteral("ARC"));
    lr().cmdGet[2]->click();
    QByteArray lines;
    for (int i = 0; i < 110; ++i)
        lines += "12-Jan 1200Z  de K1ABC: line " + QByteArray::number(i) + "\r\n";
    play(lines + "W1AW-2 de N0ARC 12-Jan-2024 1230Z arc >\r\n");
    // Positions 100 down to 1 are drawn: the 100th line received first.
    ASSERT_EQ(pane.size(), 100);
    EXPECT_TRUE(pane.first().endsWith(QLatin1String("line 99")));
    EXPECT_TRUE(pane.last().endsWith(QLatin1String("line 0")));
    const QString log = TextFile::read(tp.temp.path(QStringLiteral("error.log")));
    EXPECT_EQ(log.count(QStringLiteral("GettingAnn")), 1);
}

TEST_F(ListingFixture, SpiderWeatherLinesGoToTheWeatherPaneOnlyWhileItsListingRuns)
{
    const QString line = QStringLiteral("12Jan2024 12:00    K1ABC -> WX Sunny and warm");
    EXPECT_FALSE(lr().SpiderAnnWx(line));
    wx = true;
    EXPECT_TRUE(lr().SpiderAnnWx(line));
    EXPECT_EQ(weather, QStringList{"12-Jan 1200Z WX K1ABC:    Sunny and warm"});
    // An announcement line outside a listing is not this reader's.
    EXPECT_FALSE(lr().SpiderAnnWx(QStringLiteral("12Jan2024 12:00    K1ABC -> ALL Hi")));
    EXPECT_TRUE(pane.isEmpty());
    // Lines too short for the layout are not handled.
    for (const char *s : {"", "->", "12Jan2024 12:00 ->", "12Jan2024 12:00  K1 -> ALL"})
        EXPECT_FALSE(lr().SpiderAnnWx(QString::fromLatin1(s))) << s;
}

TEST(ListingCommands, PerButtonNodeProgramAndChoice)
{
    const struct
    {
        int index;
        const char *type;
        bool wcy;
        const char *command;
    } cases[] = {
        {0, "ARC", false, "sh/wwv/5"},  {0, "QVZ", false, "sh/wwv/5"},  {0, "DXS", false, "sh/wwv"},
        {0, "QVZ", true, "sh/wcy/5"},   {0, "DXS", true, "sh/wcy 5"},   {0, "ARC", true, "sh/wcy 5"},
        {1, "DXS", false, "sh/wwv/25"}, {1, "DXS", true, "sh/wcy 25"},  {1, "CLX", true, "sh/wcy/25"},
        {5, "ARC", false, "sh/wwv/100"}, {5, "DXS", true, "sh/wcy 100"}, {5, "QVZ", true, "sh/wcy/100"},
        {2, "QVZ", false, "sh/ann/50"}, {2, "ARC", false, "sh/ann/50"}, {2, "DXS", false, "sh/ann 49"},
        {2, "WIN", false, "sh/ann"},    {3, "DXN", false, "sh/myann/50"}, {4, "DXS", false, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ListingRequests::getCommand(c.index, QString::fromLatin1(c.type), c.wcy),
                  QString::fromLatin1(c.command))
            << c.index << c.type << c.wcy;
}

TEST_F(ListingFixture, PropagationButtonEmptiesTheHistoryAndAsksTheNode)
{
    login(QStringLiteral("DXS"));
    nm().WwvRing[3] = QStringLiteral("old row");
    wcy = true;
    lr().cmdGet[5]->click();
    ASSERT_TRUE(node.waitForLine(QStringLiteral("sh/wcy 100")));
    EXPECT_TRUE(nm().WwvRing[3].isEmpty());
    EXPECT_EQ(webResets, 1);
    // The sun button asks the node of the shown connection.
    nl().CurrentSlot = 0;
    lr().cmdGet_Click(4);
    ASSERT_TRUE(node.waitForLine(QStringLiteral("sh/sun W1AW-2")));
    EXPECT_EQ(nl().CurrentSlot, 0);
}

TEST_F(ListingFixture, ButtonsDoNothingWhileTheWebViewIsBusyOrTheLinkIsDown)
{
    login(QStringLiteral("ARC"));
    nm().WwvRing[3] = QStringLiteral("old row");
    nl().slot(1).SlotConnected = false;
    lr().cmdGet_Click(0);
    EXPECT_EQ(webResets, 0);
    EXPECT_EQ(nm().WwvRing[3], QStringLiteral("old row"));
    nl().slot(1).SlotConnected = true;
    webBusy = true;
    lr().cmdGet_Click(2);
    EXPECT_FALSE(lr().AnnListRequested);
    EXPECT_EQ(webResets, 0);
    spinFor(100);
    EXPECT_TRUE(node.received(0).isEmpty());
}

}
