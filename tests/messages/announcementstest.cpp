/*
 * Feeds node lines to the announcement code and compares the exact text that lands in the
 * announcement pane. The first test calls the layout helpers directly. The others log in to a fake
 * node and, where the pane is read, switch SSTab1 to tab 8; they then send bytes from the node and
 * wait, or hand a line to slot 1 and read the pane at once. Lines without a time of their own are
 * expected under the stamp 20-Dec 1234Z.
 */
#include "messagefixture.h"
#include <QAction>

namespace {

TEST(AnnouncementLayout, ColumnsAndFolding)
{
    // The addressee is cut to six columns and followed by two blanks. The sender with its colon is
    // padded to eleven columns but not cut: VE3/DL1ABCDE: takes thirteen, so the text follows it
    // directly.
    EXPECT_EQ(Announcements::announcementLine("20-Dec", "1234Z", "ALL", "DL1ABC", "hello"),
              QStringLiteral("20-Dec 1234Z ALL     DL1ABC:    hello"));
    EXPECT_EQ(Announcements::announcementLine("20-Dec", "1234Z", "LOCALNODE", "VE3/DL1ABCDE", "hi"),
              QStringLiteral("20-Dec 1234Z LOCALN  VE3/DL1ABCDE:hi"));
    EXPECT_EQ(Announcements::foldBlanks(QStringLiteral("a    b     c  d")), QStringLiteral("a  b  c  d"));
    const struct
    {
        // The number alone can make an edge, as 14000.0 does with an empty line, and so can the
        // text. In the text the frequency must not be the tail of a longer number (150000.0) or
        // open the line (24890.0), and an earlier point, as in X1.0, must not end the search.
        double freq;
        const char *line;
        bool edge;
    } cases[] = {{14000.0, "", true},   {1800.0, "", true},    {7000.0, "", false},
                 {14000.1, "", false},  {21000.0, "DX de X:  21000.0  K1A", true},
                 {18068.5, "DX de X: 18068.5", false},
                 {144000.0, "DX de X1.0: 144000.0 K1A", true},
                 {50000.0, "DX de X: 150000.0 K1A", false},
                 {28000.0, "DX de X: 7.0 28000.07 K1A", true},
                 {24890.0, "24890.0 at the start", false}};
    for (const auto &c : cases)
        EXPECT_EQ(Announcements::isBandEdge(c.freq, QString::fromLatin1(c.line)), c.edge) << c.freq << " " << c.line;
    // A character that is not a point but holds the point's byte (U+2E2E,
    // U+002E's byte twice) neither hides a band edge after it nor makes one.
    const struct
    {
        const char16_t *line;
        bool edge;
    } wide[] = {{u"DX de X: \u2e2e 21000.0 K1A", true},
                {u"DX de X:  21000\u2e2e0 K1A", false},
                {u"\u2e00\u2e2e\u002e 50000.0", true}};
    // The table above shows that 7000.0 is no edge as a number, so here the result rests on the
    // text alone.
    for (const auto &c : wide)
        EXPECT_EQ(Announcements::isBandEdge(7000.0, QStringView(c.line)), c.edge) << QStringView(c.line).toString().toStdString();
}

using AnnouncementsTest = MessageFixture;

TEST_F(AnnouncementsTest, SpiderAnnouncementIsShownOnceWithArrivalTime)
{
    connectNode();
    f().SSTab1->setCurrentIndex(8);
    node.send("To ALL de DL1ABC: hello\r\n");
    ASSERT_TRUE(waitUntil([&] { return !lines(ann()).isEmpty(); }));
    EXPECT_EQ(lines(ann()), QStringList{QStringLiteral("20-Dec 1234Z ALL     DL1ABC:    hello")});
    EXPECT_EQ(sounds.records(), QStringList{QStringLiteral("AnnAlert^DL1ABC")});
    // The first line repeats the one already shown and is dropped. The last has the same text
    // again but is shown, because K1XX's line now stands between them: a repeat is judged against
    // the latest announcement, not the whole pane.
    node.send("To ALL de DL1ABC: hello\r\nTo LOCAL de K1XX-2: two    spaces\r\nTo ALL de DL1ABC: hello\r\n");
    ASSERT_TRUE(waitUntil([&] { return lines(ann()).size() == 3; }));
    EXPECT_EQ(lines(ann()).at(1), QStringLiteral("20-Dec 1234Z LOCAL   K1XX:      two  spaces"));
    EXPECT_EQ(lines(ann()).at(2), lines(ann()).at(0));
}

// A repeat is the same sender, cleaned, with the same text once its runs of
// blanks are folded: the addressee and the sender's SSID do not count, a
// text that is one character longer or shorter does.
TEST_F(AnnouncementsTest, ARepeatIsTheSameCleanedSenderWithTheSameFoldedText)
{
    connectNode();
    f().SSTab1->setCurrentIndex(8);
    // Seven lines go in and five come out. The second and third fold to the first one's text and
    // vanish; the fourth has single blanks, which folding leaves alone, so it differs.
    node.send("To ALL de G4ABC: contest   at  0000Z\r\n"
              "To ALL de G4ABC-2: contest    at  0000Z\r\n"
              "To LOCAL de G4ABC: contest  at   0000Z\r\n"
              "To ALL de G4ABC: contest at 0000Z\r\n"
              "To ALL de G4XYZ: contest at 0000Z\r\n"
              "To ALL de G4XYZ: contest at 0000Z!\r\n"
              "To ALL de G4XYZ: contest at 0000Z\r\n");
    const QString head = QStringLiteral("20-Dec 1234Z ALL     ");
    const QStringList expected{head + QStringLiteral("G4ABC:     contest  at  0000Z"),
                               head + QStringLiteral("G4ABC:     contest at 0000Z"),
                               head + QStringLiteral("G4XYZ:     contest at 0000Z"),
                               head + QStringLiteral("G4XYZ:     contest at 0000Z!"),
                               head + QStringLiteral("G4XYZ:     contest at 0000Z")};
    // Waiting for at least the expected number lets a surplus line fail in the comparison below,
    // which prints the texts.
    ASSERT_TRUE(waitUntil([&] { return lines(ann()).size() >= expected.size(); }));
    EXPECT_EQ(lines(ann()), expected);
}

TEST_F(AnnouncementsTest, ShapesPerNodeTypeAndLinesThatAreNone)
{
    connectNode();
    f().SSTab1->setCurrentIndex(8);
    nl().slot(1).NodeType = QStringLiteral("DXN");
    lineFromSlot1(QStringLiteral("ALL de W9XYZ: from dxnet"));
    nl().slot(1).NodeType = QStringLiteral("ARC");
    // The time in angle brackets replaces the arrival time, so this line is shown with 2211Z
    // instead of 1234Z.
    lineFromSlot1(QStringLiteral("To ALL de N0ARC <2211Z> : from arc"));
    // Not announcements: no "de", no colon.
    lineFromSlot1(QStringLiteral("To ALL from N0ARC: x"));
    lineFromSlot1(QStringLiteral("To ALL de N0ARC no colon"));
    EXPECT_EQ(lines(ann()), (QStringList{QStringLiteral("20-Dec 1234Z ALL     W9XYZ:     from dxnet"),
                                         QStringLiteral("20-Dec 2211Z ALL     N0ARC:     from arc")}));
}

TEST_F(AnnouncementsTest, RejectListsDropAnnouncementsWhileTheMenuIsTicked)
{
    connectNode();
    f().SSTab1->setCurrentIndex(8);
    RejectLists &r = tp->spots().rejects;
    // For an announcement the DX call list is matched against the addressee, the spotter list
    // against the sender, and the comment list anywhere in the text regardless of case.
    r.RejectDxCalls << QStringLiteral("LOCAL");
    r.RejectSpotters << QStringLiteral("BAD1");
    r.RejectComments << QStringLiteral("pirate");
    f().RejSpots->setChecked(true);
    tp->core().settings.ticks.RejSpots = true;
    lineFromSlot1(QStringLiteral("To LOCAL de K1AA: a"));
    lineFromSlot1(QStringLiteral("To ALL de BAD1: b"));
    lineFromSlot1(QStringLiteral("To ALL de K1BB: a PIRATE here"));
    EXPECT_TRUE(lines(ann()).isEmpty());
    f().RejSpots->setChecked(false);
    tp->core().settings.ticks.RejSpots = false;
    lineFromSlot1(QStringLiteral("To LOCAL de K1CC: shown"));
    EXPECT_EQ(lines(ann()).size(), 1);
}

TEST_F(AnnouncementsTest, Ar19RecordsAreShownAndPassOn)
{
    connectNode();
    f().SSTab1->setCurrentIndex(8);
    lineFromSlot1(QStringLiteral("AR19^ALL^K1ABC^hello"));
    EXPECT_EQ(lines(ann()), QStringList{QStringLiteral("AR19^ALL^K1ABC^hello")});
}

TEST_F(AnnouncementsTest, TalkThruModeIsLeftWithAnUpperCaseEx)
{
    connectNode();
    node.send("Entering Talk-Thru mode.\r\n");
    EXPECT_TRUE(node.waitForLine(QStringLiteral("/EX")));
}

// Builds a spot in fixed columns, the frequency ending at column 24. The head DX de DL1ABC: has 13
// characters and 14000.0 has 7, which leaves 4 blanks between them; 7000.0 gets 5.
QByteArray classicSpot(const char *freq, const char *call)
{
    QString s = QStringLiteral("DX de DL1ABC:");
    const QString fq = QString::fromLatin1(freq);
    s += QString(std::max<qsizetype>(1, 24 - s.size() - fq.size()), u' ') + fq;
    s += QStringLiteral("  ") + QString::fromLatin1(call).leftJustified(12) + u' '
         + QStringLiteral("band edge").leftJustified(30) + QStringLiteral(" 1230Z");
    return s.toLatin1() + "\r\n";
}

TEST_F(AnnouncementsTest, BandEdgeSpotsBecomeNoticesAndStayOutOfTheDxPane)
{
    connectNode();
    f().SSTab1->setCurrentIndex(8);
    // The band edge spot goes first, so once K1SEVEN is in the pane, the absence of K1EDGE means
    // it was kept out and is not merely late.
    node.send(classicSpot("14000.0", "K1EDGE"));
    node.send(classicSpot("7000.0", "K1SEVEN"));
    ASSERT_TRUE(waitUntil([&] { return f().RtbDx->plainText().contains(QStringLiteral("K1SEVEN")); }));
    EXPECT_FALSE(f().RtbDx->plainText().contains(QStringLiteral("K1EDGE")));
    ASSERT_EQ(lines(ann()).size(), 1);
    EXPECT_EQ(lines(ann()).at(0), QStringLiteral("20-Dec 1230Z BoB Dx< DL1ABC:    K1EDGE 14000 band edge"));
    // The notice's sound, and the DX sound of the one spot the pane shows.
    EXPECT_EQ(sounds.records(), (QStringList{QStringLiteral("AnnAlert^DL1ABC"), QStringLiteral("DxAlert^^^40^")}));
}

} // namespace
