/*
 * Checks the panes that show announcements, weather and login text. The first tests run the static
 * rules for cutting a pane and cleaning an address on plain strings; the others work on the main
 * form through MessageFixture. An announcement for a hidden tab also brings a marker row and a
 * count in the caption, so tests choose the tab before they add text: 8 for announcements, 9 for
 * weather, 5 for neither. PaneLinks holds the links of the pane on show, and clicks are looked up
 * there.
 */
#include "messagefixture.h"
#include <QTextEdit>

namespace {

TEST(MessagePaneRules, GrowthRuleCutsThroughTheFirstLineEndAfterPosition5000)
{
    // 19,990 characters: lines of 98 characters and CR LF.
    QString pane;
    // The loop stops at 20,000 characters, and the cut below shortens the last line to reach
    // 19,990.
    while (pane.size() < 19990)
        pane += QString(98, u'x') + QStringLiteral("\r\n");
    pane.truncate(19990);
    const qsizetype cr = pane.indexOf(u'\r', 4999);
    // Ten more characters make exactly 20,000 and need no cut; eleven pass the limit by one. Each
    // line takes 100 characters, so the first CR from position 4999 on is at 5098 and the cut is
    // 5100, just behind its LF.
    EXPECT_EQ(MessagePanes::growthCut(pane, 10), 0);
    EXPECT_EQ(MessagePanes::growthCut(pane, 11), cr + 2);
    // One line without any end past the cut start: the pane is cut back to
    // its limit instead of growing.
    const QString oneLine = QString(19990, u'y');
    // 19,990 + 500 - 20,000 = 490 characters have to go.
    EXPECT_EQ(MessagePanes::growthCut(oneLine, 500), 490);
}

TEST(MessagePaneRules, FixUrlAndLineNumbers)
{
    // Blanks in front and closing brackets, full stops and line ends go, but a closing slash
    // stays. Text made only of punctuation leaves an empty address.
    const struct
    {
        const char *in, *out;
    } cases[] = {{"http://a.b/c.", "http://a.b/c"},
                 {" www.qrz.com.", "http://www.qrz.com"},
                 {"http://x.org/p)].\r", "http://x.org/p"},
                 {".,)", ""},
                 {"https://x.org/", "https://x.org/"}};
    for (const auto &c : cases)
        EXPECT_EQ(MessagePanes::FixUrl(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
    const QString t = QStringLiteral("ab\r\ncd\r\nef");
    // Positions count from 0 and lines from 1: the two-character line end puts "c" at 4 and "e" at
    // 8.
    EXPECT_EQ(MessagePanes::LineNumber(0, t), 1);
    EXPECT_EQ(MessagePanes::LineNumber(4, t), 2);
    EXPECT_EQ(MessagePanes::LineNumber(8, t), 3);
}

using MessagePanesTest = MessageFixture;

TEST_F(MessagePanesTest, HiddenTabGetsOneMarkerAndACounterThatTheTabChangeResets)
{
    for (const char *t : {"one", "two", "three"})
        panes().AnnounceTxtUpdate(QString::fromLatin1(t));
    EXPECT_EQ(lines(ann()), (QStringList{MessagePanes::markerRow(), "one", "two", "three"}));
    EXPECT_EQ(f().SSTab1->tabText(8), QStringLiteral("Ann = 3"));
    EXPECT_EQ(sounds.size(), 3);

    f().SSTab1->setCurrentIndex(8);
    EXPECT_EQ(f().SSTab1->tabText(8), QStringLiteral("Ann"));
    EXPECT_EQ(panes().AnnUnseenCount, 0);
    f().SSTab1->setCurrentIndex(5);
    // The row is gone; its trailing blank stays at the end of the line before.
    EXPECT_EQ(ann()->plainText(), QStringLiteral(" \r\none\r\ntwo\r\nthree"));

    // A repeat is dropped: no sound, no count; after another it shows again.
    sounds.clear();
    // Only the pane's latest message counts as a repeat. "four" in between makes "three" new
    // again, which gives the count of 2 below.
    panes().AnnounceTxtUpdate(QStringLiteral("three"));
    EXPECT_EQ(panes().AnnUnseenCount, 0);
    EXPECT_TRUE(sounds.isEmpty());
    panes().AnnounceTxtUpdate(QStringLiteral("four"));
    panes().AnnounceTxtUpdate(QStringLiteral("three"));
    EXPECT_EQ(lines(ann()).last(), QStringLiteral("three"));
    EXPECT_EQ(panes().AnnUnseenCount, 2);
}

TEST_F(MessagePanesTest, TabChangeRemovesOnlyTheMarkerRowNotAMessageOfAsterisks)
{
    f().SSTab1->setCurrentIndex(8);
    const QString stars = QString(40, u'*') + QStringLiteral(" contest");
    panes().AnnounceTxtUpdate(stars);
    f().SSTab1->setCurrentIndex(5);
    // Arrives while the tab is hidden and so brings a real marker row, which the next visit must
    // remove while the asterisks stay.
    panes().AnnounceTxtUpdate(QStringLiteral("later"));
    f().SSTab1->setCurrentIndex(8);
    f().SSTab1->setCurrentIndex(5);
    EXPECT_EQ(ann()->plainText(), QStringLiteral("\r\n") + stars + QStringLiteral(" \r\nlater"));
}

TEST_F(MessagePanesTest, AnnouncementPaneStaysBounded)
{
    f().SSTab1->setCurrentIndex(8);
    // More than 39,000 characters in all, so old lines must be cut on the way. The running number
    // keeps each line different from the one before, or it would be dropped as a repeat.
    for (int i = 0; i < 600; ++i)
        panes().AnnounceTxtUpdate(QStringLiteral("%1 ").arg(i) + QString(60, u'a'));
    EXPECT_LE(ann()->plainText().size(), MessagePanes::PaneLimit);
    EXPECT_TRUE(lines(ann()).last().startsWith(QStringLiteral("599 ")));
}

TEST_F(MessagePanesTest, LinksAreBlueUnderlinedAndOpenOnlyWhenClickedOnThem)
{
    f().SSTab1->setCurrentIndex(8);
    panes().AnnounceTxtUpdate(QStringLiteral("see http://a.org/x and https://b.org/y ok"));
    panes().AnnounceTxtUpdate(QStringLiteral("visit www.qrz.com. LOCAL <node> here"));
    // Line 0 is the empty first line of the pane.
    EXPECT_EQ(formatAt(ann()->document(), 1, 4), (std::pair<int, bool>{0xFF0000, true}));
    EXPECT_EQ(formatAt(ann()->document(), 1, 0), (std::pair<int, bool>{0, false}));
    // Column 20 lies in "LOCAL", which is red and not underlined; with red in the low byte, 0xFF
    // is red and 0xFF0000 blue.
    EXPECT_EQ(formatAt(ann()->document(), 2, 20), (std::pair<int, bool>{0xFF, false}));
    ASSERT_EQ(panes().PaneLinks.size(), 3u);
    EXPECT_EQ(panes().PaneLinks[0].Line, 2);

    clickAt(ann(), 1, 1); // left of the first link: plain text
    EXPECT_TRUE(opener.opened.isEmpty());
    clickAt(ann(), 1, 8);
    clickAt(ann(), 1, 30);
    clickAt(ann(), 2, 10);
    EXPECT_EQ(opener.opened, (QList<QUrl>{QUrl(QStringLiteral("http://a.org/x")),
                                          QUrl(QStringLiteral("https://b.org/y")),
                                          QUrl(QStringLiteral("http://www.qrz.com"))}));
}

TEST_F(MessagePanesTest, LinkAsTheLastWordOfThePaneStillOpens)
{
    f().SSTab1->setCurrentIndex(8);
    // Nothing follows the address, neither a blank nor a line end, so the end of the text has to
    // end the link.
    panes().AnnounceTxtUpdate(QStringLiteral("info https://dx.example/page"));
    ASSERT_EQ(panes().PaneLinks.size(), 1u);
    clickAt(ann(), 1, 10);
    EXPECT_EQ(opener.opened, (QList<QUrl>{QUrl(QStringLiteral("https://dx.example/page"))}));
}

TEST_F(MessagePanesTest, ScanOfAHiddenPaneKeepsTheLinksOfThePaneOnShow)
{
    f().SSTab1->setCurrentIndex(9);
    panes().WxTxtUpdate(QStringLiteral("wx http://wx.example/ now"));
    panes().FindHTML(wx());
    ASSERT_EQ(panes().PaneLinks.size(), 1u);
    // This goes to the hidden pane. If its link replaced the stored one, the click on the weather
    // pane would open the wrong page or none.
    panes().AnnounceTxtUpdate(QStringLiteral("ann http://other.example/ x"));
    ASSERT_EQ(panes().PaneLinks.size(), 1u);
    clickAt(wx(), 1, 5);
    EXPECT_EQ(opener.opened, (QList<QUrl>{QUrl(QStringLiteral("http://wx.example/"))}));
}

TEST_F(MessagePanesTest, LoginTextShowsLinksAndHeadingsAndOpensOnlyWebPages)
{
    connectNode();
    nl().slot(1).SlotLoginText =
        QStringLiteral("\r\n Welcome\r\n*.  NEWS\r\n see http://node.example/a\r\n file://etc/passwd x");
    panes().LinkLoginMsg(1);
    QTextEdit *pane = f().rtbLoginMsg;
    EXPECT_EQ(pane->toPlainText(),
              QStringLiteral("\n Welcome\n*.  NEWS\n see http://node.example/a\n file://etc/passwd x"));
    QTextDocument *doc = pane->document();
    QTextCursor h(doc->findBlockByNumber(2));
    // A cursor's charFormat is that of the character before it, so the position must lie past the
    // heading's first character.
    h.setPosition(h.position() + 2);
    EXPECT_EQ(h.charFormat().fontPointSize(), 15);
    EXPECT_EQ(h.charFormat().foreground().color(), QColor(255, 0, 0));
    // The file address stays readable in the text but is not stored as a link, so no click can
    // open it.
    ASSERT_EQ(panes().LoginMsgLinks.size(), 1u);
    EXPECT_EQ(panes().LoginMsgLinks[0].Line, 4);
    EXPECT_FALSE(panes().openLoginLink(4, 2));
    EXPECT_TRUE(panes().openLoginLink(4, 10));
    EXPECT_EQ(opener.opened, (QList<QUrl>{QUrl(QStringLiteral("http://node.example/a"))}));
}

TEST_F(MessagePanesTest, ClearButtonsEmptyTheirPanes)
{
    panes().AnnounceTxtUpdate(QStringLiteral("a"));
    panes().WxTxtUpdate(QStringLiteral("b"));
    // Both panes are filled first, so that this click can also show that it leaves the weather
    // text alone.
    f().cmdClear[1]->click();
    EXPECT_TRUE(ann()->plainText().isEmpty());
    EXPECT_FALSE(wx()->plainText().isEmpty());
    f().cmdClear[2]->click();
    EXPECT_TRUE(wx()->plainText().isEmpty());
}

} // namespace
