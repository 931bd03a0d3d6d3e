#include "messages/listingrequests.h"
#include "messages/nodefixture.h"
#include "messages/messagepanes.h"
#include "messages/weather.h"
#include "platform/richtextpane.h"
#include "platform/textfile.h"
#include "spots/spots.h"
#include "ui/form1.h"
#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// The announcement tab on show, so its pane takes lines without the
// unseen-lines marker; a reject of the spotter "SPAM" in force.
struct ListingFixture : NodeFixture
{
    ListingRequests &lr() { return nm().listings; }
    Form1 &f() { return tp->form1(); }
    // The announcement pane's lines, the empty ones left out.
    QStringList pane() const { return nonEmpty(tp.program->form1().rtbAnnounce->plainText()); }
    QStringList weather() const { return nonEmpty(tp.program->form1().rtbWx->plainText()); }
    static QStringList nonEmpty(const QString &text)
    {
        QStringList l = text.split(QStringLiteral("\r\n"));
        l.removeAll(QString());
        return l;
    }
    void SetUp() override
    {
        NodeFixture::SetUp();
        f().show();
        f().SSTab1->setCurrentIndex(8);
        tp->core().setMenuTick(QStringLiteral("RejSpots"), true);
        tp->spots().rejects.RejectSpotters << QStringLiteral("SPAM");
    }
    void earlierLine() { nm().panes().AnnounceTxtUpdate(QStringLiteral("earlier")); }
    // Hides the WWV text pane, as the web view does while it shows a page.
    void webViewOnShow() { f().txtWWV->hide(); }
    bool webViewReset() const { return !tp.program->form1().txtWWV->isHidden(); }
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
    earlierLine();
    webViewOnShow();
    lr().cmdGet[2]->click();
    ASSERT_TRUE(node.waitForLine(QStringLiteral("sh/ann/50")));
    EXPECT_EQ(pane(), QStringList{"earlier"});
    EXPECT_TRUE(webViewReset());
    EXPECT_TRUE(lr().AnnListRequested);
    play("12-Jan 1200Z  de K1ABC: Hello all, see http://x.org/a now\r\n"
         "12-Jan 1210Z  de SPAM: buy now\r\n"
         "12-Jan 1220Z  de N2XYZ: #hidden\r\n"
         "no colon here\r\n"
         "12-Jan 1230Z  de W9LONGCALL: Meet at 1400\r\n"
         "W1AW-2 de N0ARC 12-Jan-2024 1230Z arc >\r\n");
    EXPECT_EQ(pane(), (QStringList{"12-Jan 1230Z ---   < W9LONGCALL Meet at 1400",
                                   "12-Jan 1200Z ---   < K1ABC:     Hello all, see http://x.org/a now"}));
    EXPECT_FALSE(lr().AnnListing);
    // The drawn listing's links are marked.
    const std::vector<TextLink> &links = nm().panes().PaneLinks;
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].Url.trimmed(), QStringLiteral("http://x.org/a"));
}

// DX Spider's listing: the pane is emptied at the press and each line shows
// as it arrives; a second press shows the listing once again, not twice.
TEST_F(ListingFixture, SpiderListingEmptiesThePaneAtThePressAndShowsEachLineAsItArrives)
{
    login(QStringLiteral("DXS"));
    earlierLine();
    lr().cmdGet[2]->click();
    EXPECT_TRUE(pane().isEmpty());
    EXPECT_TRUE(lr().AnnListing);
    ASSERT_TRUE(node.waitForLine(QStringLiteral("sh/ann 49")));
    node.send("12Jan2024 12:00    K1ABC -> ALL Hello there\r\n");
    ASSERT_TRUE(waitUntil([&] { return pane().size() == 1; }));
    EXPECT_EQ(pane().last(), QStringLiteral("12-Jan 1200Z ALL   < K1ABC:     Hello there"));
    const QByteArray rest = "12Jan2024 12:05    N2XYZ -> LOCAL Net tonight\r\n"
                            "W1AW-2 de GB7DJK 12-Jan-2024 1210Z dxspider >\r\n";
    play(rest);
    const QStringList listing{"12-Jan 1200Z ALL   < K1ABC:     Hello there",
                              "12-Jan 1205Z LOCAL < N2XYZ:     Net tonight"};
    EXPECT_EQ(pane(), listing);

    node.clearReceived();
    lr().cmdGet[2]->click();
    EXPECT_TRUE(pane().isEmpty());
    ASSERT_TRUE(node.waitForLine(QStringLiteral("sh/ann 49")));
    play("12Jan2024 12:00    K1ABC -> ALL Hello there\r\n" + rest);
    EXPECT_EQ(pane(), listing);
}

// DX Spider runs "sh/ann" in a subprocess: the prompt comes first, the lines
// a moment later, and no prompt after them. The listing still lands; a live
// announcement meanwhile is kept and shown after it.
TEST_F(ListingFixture, SpiderListingAfterItsPromptIsShownAndLiveOnesFollowIt)
{
    // The node's pause is real time; the reader's waits run at half theirs.
    VbTimer::setTimeScale(0.5);
    node.whenLineIs(QStringLiteral("sh/ann 49"), "W1AW-2 de GB7DJK 12-Jan-2024 1210Z dxspider >\r\n",
                    "12Jan2024 12:00    K1ABC -> ALL Hello there\r\n"
                    "12Jan2024 12:05    N2XYZ -> LOCAL Net tonight\r\n",
                    1500);
    login(QStringLiteral("DXS"));
    earlierLine();
    lr().cmdGet[2]->click();
    ASSERT_TRUE(node.waitForLine(QStringLiteral("sh/ann 49")));
    node.send("To ALL de G4ABC: live while asking\r\n");
    // The listing fills the emptied pane first.
    ASSERT_TRUE(waitUntil([&] { return !pane().isEmpty(); }));
    EXPECT_EQ(pane().first(), QStringLiteral("12-Jan 1200Z ALL   < K1ABC:     Hello there"));
    ASSERT_TRUE(waitUntil([&] { return !lr().AnnListRequested; }, 10000));
    ASSERT_EQ(pane().size(), 3);
    EXPECT_EQ(pane().mid(0, 2), (QStringList{"12-Jan 1200Z ALL   < K1ABC:     Hello there",
                                             "12-Jan 1205Z LOCAL < N2XYZ:     Net tonight"}));
    EXPECT_TRUE(pane().last().contains(QStringLiteral("live while asking"))) << pane().last().toStdString();
    // Over: the next live one is shown as usual.
    node.send("To ALL de G4ABC: after it\r\n");
    ASSERT_TRUE(waitUntil([&] { return pane().size() == 4; }));
    EXPECT_TRUE(pane().last().contains(QStringLiteral("after it")));
}

TEST_F(ListingFixture, DxNetEntriesOfTwoLinesBecomeOne)
{
    login(QStringLiteral("DXN"));
    earlierLine();
    lr().cmdGet[2]->click();
    ASSERT_TRUE(node.waitForLine(QStringLiteral("sh/ann")));
    EXPECT_TRUE(pane().isEmpty());
    play("ALL      de K1ABC     12-Jan <1200Z>\r\n"
         ": Hello from DxNet\r\n"
         "ALL      de N2XYZ     12-Jan <1300Z>\r\n"
         ": Second\r\n"
         "W1AW-2 de DL0DXN DxNet>\r\n");
    EXPECT_EQ(pane(), (QStringList{"12-Jan 1300Z ALL   < N2XYZ:     Second",
                                   "12-Jan 1200Z ALL   < K1ABC:     Hello from DxNet"}));
}

TEST_F(ListingFixture, CorvaneLinesAreShownUnchangedAsTheyArrive)
{
    login(QStringLiteral("QVZ"));
    lr().cmdGet[3]->click();
    ASSERT_TRUE(node.waitForLine(QStringLiteral("sh/myann/50")));
    const QByteArray entry = "12-Jan 1200  ALL     K1ABC:     Hello from Corvane";
    node.send(" Date  Time  To      From       Announcement\r\n" + entry + "\r\n");
    ASSERT_TRUE(waitUntil([&] { return pane().size() == 1; }));
    EXPECT_EQ(pane().first(), QString::fromLatin1(entry));
    play("W1AW-2 de KAVLO-1 12-Jan-2024 1200Z QVZ >\r\n");
    EXPECT_EQ(pane().size(), 1);
}

TEST_F(ListingFixture, EmptyDatabaseEndsTheRequestWithoutEmptyingThePane)
{
    login(QStringLiteral("ARC"));
    earlierLine();
    lr().cmdGet[2]->click();
    play("Announcement database is empty.\r\n");
    EXPECT_FALSE(lr().AnnListing);
    EXPECT_EQ(pane(), QStringList{"earlier"});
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
    const QStringList shown = pane();
    ASSERT_EQ(shown.size(), 100);
    EXPECT_TRUE(shown.first().endsWith(QLatin1String("line 99")));
    EXPECT_TRUE(shown.last().endsWith(QLatin1String("line 0")));
    const QString log = TextFile::read(tp.temp.path(QStringLiteral("error.log")));
    EXPECT_EQ(log.count(QStringLiteral("GettingAnn")), 1);
}

TEST_F(ListingFixture, SpiderWeatherLinesGoToTheWeatherPaneOnlyWhileItsListingRuns)
{
    const QString line = QStringLiteral("12Jan2024 12:00    K1ABC -> WX Sunny and warm");
    EXPECT_FALSE(lr().SpiderAnnWx(line));
    nm().weather().WxListing = true;
    EXPECT_TRUE(lr().SpiderAnnWx(line));
    EXPECT_EQ(weather().last(), QStringLiteral("12-Jan 1200Z WX K1ABC:    Sunny and warm"));
    // An announcement line outside a listing is not this reader's.
    EXPECT_FALSE(lr().SpiderAnnWx(QStringLiteral("12Jan2024 12:00    K1ABC -> ALL Hi")));
    EXPECT_TRUE(pane().isEmpty());
    // Lines too short for the layout are not handled.
    for (const char *s : {"", "->", "12Jan2024 12:00 ->", "12Jan2024 12:00  K1 -> ALL"})
        EXPECT_FALSE(lr().SpiderAnnWx(QString::fromLatin1(s))) << s;
}

// A live announcement while a request is open goes to the listing reader;
// a request the node never answers must not hold live announcements back
// for the rest of the run.
TEST_F(ListingFixture, ARequestWithoutAnswerEndsWhenItsLinkDropsOrAfterTheTimeLimit)
{
    login(QStringLiteral("ARC"));
    lr().cmdGet[2]->click();
    ASSERT_TRUE(node.waitForLine(QStringLiteral("sh/ann/50")));
    ASSERT_TRUE(lr().AnnListRequested);
    // The limit (60 s, shortened here like every timer) passes without a
    // line of the listing.
    ASSERT_TRUE(waitUntil([&] { return !lr().AnnListRequested; }, 5000));
    node.send("To ALL de K1ABC <1200Z> : Live one\r\n");
    ASSERT_TRUE(waitUntil([&] { return pane().join(u'|').contains(QLatin1String("Live one")); }));

    lr().cmdGet[2]->click();
    ASSERT_TRUE(lr().AnnListRequested);
    node.closeClient();
    ASSERT_TRUE(waitUntil([&] { return !nl().slot(1).SlotConnected; }));
    EXPECT_FALSE(lr().AnnListRequested);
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
    f().OptWWV[1]->setChecked(true);
    webViewOnShow();
    lr().cmdGet[5]->click();
    ASSERT_TRUE(node.waitForLine(QStringLiteral("sh/wcy 100")));
    EXPECT_TRUE(nm().WwvRing[3].isEmpty());
    EXPECT_TRUE(webViewReset());
    // The sun button asks the node of the shown connection.
    nl().CurrentSlot = 0;
    lr().cmdGet[4]->click();
    ASSERT_TRUE(node.waitForLine(QStringLiteral("sh/sun W1AW-2")));
    EXPECT_EQ(nl().CurrentSlot, 0);
}

TEST_F(ListingFixture, ButtonsDoNothingWhileTheLinkIsDown)
{
    login(QStringLiteral("ARC"));
    nm().WwvRing[3] = QStringLiteral("old row");
    webViewOnShow();
    nl().slot(1).SlotConnected = false;
    for (int i : {0, 2}) {
        lr().cmdGet[i]->click();
        EXPECT_FALSE(webViewReset());
        EXPECT_EQ(nm().WwvRing[3], QStringLiteral("old row"));
        EXPECT_FALSE(lr().AnnListRequested);
    }
    spinFor(100);
    EXPECT_TRUE(node.received(0).isEmpty());
}

}
