#include "messagefixture.h"

namespace {

TEST(WeatherLayout, LiveReportLines)
{
    const struct
    {
        const char *line;
        bool spider;
        const char *shown;
    } cases[] = {
        {"WX de K1ABC: sunny", true, "20 Dec 1234Z WX K1ABC:    sunny"},
        {"WX de k1abc <0915Z>: rain", false, "20 Dec 0915Z WX K1ABC:    rain"},
        // A long sender pushes the colon past column 25, where the prefix ends.
        {"WX de VE3/DL1ABCD: fog", true, "20 Dec 1234Z WX VE3/DL1AB fog"},
        {"WX de K1ABC sunny", true, ""},  // no colon
        {"WX de K1ABC: sunny", false, ""}, // no time on a node that always sends one
        {"Wx de K1ABC: x", true, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Weather::liveReportLine(QString::fromLatin1(c.line), c.spider, QStringLiteral("20 Dec"),
                                          QStringLiteral("1234")),
                  QString::fromLatin1(c.shown))
            << c.line;
    EXPECT_EQ(Weather::alignEntry(QStringLiteral("20 Dec 1234Z WX K1A: hi")),
              QStringLiteral("20 Dec 1234Z WX K1A:      hi"));
    EXPECT_EQ(Weather::alignEntry(QStringLiteral("nocolon")), QString(25, u' ') + QStringLiteral("nocolon"));
}

using WeatherTest = MessageFixture;

TEST_F(WeatherTest, LiveReportFromTheNodeReachesTheWeatherPane)
{
    connectNode();
    node.send("WX de K1ABC: sunny and warm\r\n");
    ASSERT_TRUE(waitUntil([&] { return lines(wx()).size() == 2; }));
    // The weather tab is hidden: the marker row first.
    EXPECT_EQ(lines(wx()), (QStringList{MessagePanes::markerRow(),
                                        QStringLiteral("20 Dec 1234Z WX K1ABC:    sunny and warm")}));
    EXPECT_EQ(sounds.records(), QStringList{QStringLiteral("WxAlert")});
}

TEST_F(WeatherTest, ArClusterListingKeepsTheHeaderAnd98LinesNewestFirst)
{
    connectNode();
    f().SSTab1->setCurrentIndex(9);
    nl().slot(1).NodeType = QStringLiteral("ARC");
    tp->nodeMessages().weather().WxListRequested = true;
    lineFromSlot1(QStringLiteral("20-Dec 1200Z de K1HDR: header"));
    for (int i = 1; i <= 120; ++i)
        lineFromSlot1(QStringLiteral("20-Dec 1200Z de K%1: line %1").arg(i, 3, 10, QChar(u'0')));
    lineFromSlot1(QString::fromLatin1(kSpiderPrompt).trimmed());
    const QStringList shown = lines(wx());
    ASSERT_EQ(shown.size(), 99);
    EXPECT_EQ(shown.first(), QStringLiteral("20-Dec 1200Z WX K098:     line 098"));
    EXPECT_EQ(shown.at(97), QStringLiteral("20-Dec 1200Z WX K001:     line 001"));
    EXPECT_EQ(shown.last(), QStringLiteral("20-Dec 1200Z de K1HDR:    header"));
    EXPECT_FALSE(tp->nodeMessages().weather().WxListRequested);
    EXPECT_FALSE(tp->nodeMessages().weather().WxListing);
    EXPECT_TRUE(sounds.isEmpty());
}

TEST_F(WeatherTest, ListingLinesOfAnotherConnectionOrUnrequestedAreLeftAlone)
{
    connectNode();
    Weather &w = tp->nodeMessages().weather();
    nl().slot(1).NodeType = QStringLiteral("ARC");
    lineFromSlot1(QStringLiteral("20-Dec 1200Z de K1HDR: header"));
    EXPECT_FALSE(w.WxListing);
    w.WxListRequested = true;
    nl().ShownSlot = 2;
    lineFromSlot1(QStringLiteral("20-Dec 1200Z de K1HDR: header"));
    EXPECT_FALSE(w.WxListing);
    nl().ShownSlot = 1;
    lineFromSlot1(QStringLiteral("Announcement database is empty."));
    EXPECT_FALSE(w.WxListRequested);
}

TEST_F(WeatherTest, ButtonsSendTheirRequestsToTheShownNode)
{
    connectNode();
    f().cmdWx[0]->click();
    EXPECT_TRUE(node.waitForLine(QStringLiteral("sh/ann 100 wx")));
    EXPECT_TRUE(tp->nodeMessages().weather().WxListing);
    f().cmdWx[1]->click();
    EXPECT_TRUE(node.waitForLine(QStringLiteral("SH/CONTEST")));
    EXPECT_TRUE(nl().WxReplyPending);
    f().cmdWx[2]->click();
    EXPECT_TRUE(node.waitForLine(QStringLiteral("SH/MYWX/50")));
    nl().slot(1).NodeType = QStringLiteral("ARC");
    tp->nodeMessages().weather().WxListing = false;
    f().cmdWx[0]->click();
    EXPECT_TRUE(node.waitForLine(QStringLiteral("SH/WX/50")));
}

TEST_F(WeatherTest, TypedCommandReplyReplacesThePreliminaryOneEvenWhenThatIsShort)
{
    connectNode();
    f().SSTab1->setCurrentIndex(9);
    node.whenLineIs(QStringLiteral("unset/kavlo"), "ok\r\n" + kSpiderPrompt);
    QByteArray reply;
    for (int i = 0; i < 5; ++i)
        reply += "Contest " + QByteArray::number(i) + " http://contest.example/" + QByteArray::number(i)
                 + " details\r\n";
    node.whenLineIs(QStringLiteral("sh/contest"), reply + kSpiderPrompt);
    f().txtCmdLine->setText(QStringLiteral("sh/contest"));
    nl().txtCmdLine_KeyPress(13);
    ASSERT_TRUE(waitUntil([&] { return !nl().WxReplyPending; }));
    const QString text = wx()->plainText();
    EXPECT_FALSE(text.contains(QStringLiteral("ok")));
    EXPECT_TRUE(text.startsWith(QStringLiteral("Contest 0 ")));
    EXPECT_EQ(panes().PaneLinks.size(), 5u);
}

TEST_F(WeatherTest, CommandReplyStaysBounded)
{
    connectNode();
    f().SSTab1->setCurrentIndex(9);
    nl().WxReplyPending = true;
    for (int i = 0; i < 1000; ++i)
        lineFromSlot1(QStringLiteral("reply line %1 ").arg(i) + QString(40, u'r'));
    EXPECT_LE(wx()->plainText().size(), MessagePanes::PaneLimit);
    // Another tab ends the capture.
    f().SSTab1->setCurrentIndex(5);
    lineFromSlot1(QStringLiteral("more"));
    EXPECT_FALSE(nl().WxReplyPending);
}

} // namespace
