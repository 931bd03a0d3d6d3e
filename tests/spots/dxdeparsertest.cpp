/*
 * Checks how a DX spot line becomes the fields of a CurrentSpot, first through the parser alone
 * and then through the handler in front of it. The parser tests pass a line, a node type and the
 * program's date, and compare the filled fields, the dropped lines and the day chosen around
 * midnight. The handler tests feed lines with a slot context and look at the effects: the spot
 * pane, the raw monitor and the requests sent to the node. A repeated spot is dropped before the
 * pane, so tests that expect a new one vary the DX call.
 */
#include "spotfixture.h"
#include "spots/dxdeparser.h"
#include "platform/winsockcontrol.h"
#include "support/fakenode.h"
#include "support/waituntil.h"

namespace {

// One input line and what the parser must make of it. The initialisers are positional: after the
// time come spotter country, DX country, origin node and CQ zone, and swapping two of these
// strings would still compile.
struct ParseCase
{
    const char *name;
    const char16_t *nodeType;
    QString line;
    // expected
    double freq;
    const char *call;
    const char *spotter;
    const char *comment;
    const char *time;
    const char *spotterCountry;
    const char *dxCountry;
    const char *originNode;
    const char *dxCqZone;
    bool skimmer;
};

// Builds a line in fixed columns: the frequency ends at column 24, then two blanks, 12 characters
// of call, 30 of comment, the time and Z, 75 in all without a token. For DL1ABC and 14025.0 the
// padding is 24 - 13 - 7 = 4 blanks. leftJustified pads but does not cut, so a longer comment
// pushes the time to the right.
QString cl(const QString &spotter, const QString &freq, const QString &call,
           const QString &comment, const QString &time, const QString &token = QString())
{
    QString s = QStringLiteral("DX de ") + spotter + u':';
    s += QString(std::max<qsizetype>(1, 24 - s.size() - freq.size()), u' ') + freq;
    s += QStringLiteral("  ") + call.leftJustified(12) + u' ' + comment.leftJustified(30) + u' '
         + time + u'Z';
    if (!token.isEmpty())
        s += u' ' + token;
    return s;
}

// The program's date and time set to a moment of 5 January 2026 (UTC).
struct Day
{
    TestProgram tp;
    // Returns a reference to the program's own TimeDate, not a copy: the next call changes what an
    // earlier reference shows, and it is good only while this Day lives.
    const TimeDate &at(int h, int m)
    {
        TimeDate &t = tp->core().timeDate;
        t.MakeTodaysDate(QDateTime(QDate(2026, 1, 5), QTime(h, m), Qt::UTC));
        return t;
    }
};

} // namespace

TEST(DxDeParser, EachNodeProgramsVariantFillsTheRightFields)
{
    const QString tokenComment = QStringLiteral("CQ CQ up 2") + QString(20, u' ')
                                 + QStringLiteral("DL  ");
    const QString plusComment = QStringLiteral("CQ CQ up 2") + QString(19, u' ')
                                + QStringLiteral("+DL  ");
    // Where a trailing token goes depends on the node type: after the time, a grid fills the
    // spotter country for DXS but is passed over for TPZ, and two digits fill the CQ zone for WIN.
    // A country token before the time goes to the DX country and is taken out of the comment.
    const ParseCase cases[] = {
        {"DX Spider with grid token", u"DXS",
         cl("DL1ABC", "14025.0", "VK0EK", "CQ up 2", "1234", "JN58"), 14025.0, "VK0EK", "DL1ABC",
         "CQ up 2", "1234", "JN58", "", "", "", false},
        {"AR-Cluster without token", u"ARC", cl("W1XYZ-2", "7001.5", "JA1AA", "tnx qso", "0007"),
         7001.5, "JA1AA", "W1XYZ-2", "tnx qso", "0007", "", "", "", "", false},
        {"skimmer server node marks its spotter", u"TPZ",
         cl("DK0XX-#", "3525.1", "OH2BH", "CW 22 dB 25 WPM CQ", "2359", "JO40"), 3525.1, "OH2BH",
         "DK0XX-#", "CW 22 dB 25 WPM CQ", "2359", "", "", "ZZ9TPZ", "", true},
        {"WinCluster: CQ zone from the last 2 characters, token ignored", u"WIN",
         cl("G4ABC", "21025.0", "ZS6XX", "loud", "1100", "38"), 21025.0, "ZS6XX", "G4ABC", "loud",
         "1100", "", "", "", "38", false},
        {"CW Skimmer server: spotter gets -#", u"SKM",
         cl("DK0XX", "14025.3", "VK0EK", "CW 12 dB 30 WPM", "1234"), 14025.3, "VK0EK", "DK0XX-#",
         "CW 12 dB 30 WPM", "1234", "", "", "", "", true},
        {"CW Skimmer server: -# is not doubled", u"SKM",
         cl("DK0XX-#", "14025.3", "VK0EK", "CW", "1234"), 14025.3, "VK0EK", "DK0XX-#", "CW",
         "1234", "", "", "", "", true},
        {"CLX upper-cases the spotter", u"CLX", cl("dl1abc", "50110.0", "EA8ZZ", "es", "0900"),
         50110.0, "EA8ZZ", "DL1ABC", "es", "0900", "", "", "", "", false},
        {"RBN comment trimmed", u"RBN",
         cl("W3LPL-#", "14025.0", "VK0EK", "  CW 20 dB", "1234"), 14025.0, "VK0EK", "W3LPL-#",
         "CW 20 dB", "1234", "", "", "", "", true},
        {"node country token in the comment area", u"ARC",
         QStringLiteral("DX de DL1ABC:    14025.0  VK0EK ") + tokenComment + QStringLiteral("1234Z"), 14025.0,
         "VK0EK", "DL1ABC", "CQ CQ up 2", "1234", "", "DL", "", "", false},
        {"leading + of the token removed", u"ARC",
         QStringLiteral("DX de DL1ABC:    14025.0  VK0EK ") + plusComment + QStringLiteral("1234Z"), 14025.0,
         "VK0EK", "DL1ABC", "CQ CQ up 2", "1234", "", "DL", "", "", false},
        {"one blank between frequency and call", u"DXS",
         QStringLiteral("DX de DL1ABC:    14025.0 VK0EK        CQ up 2                        1234Z"),
         14025.0, "VK0EK", "DL1ABC", "CQ up 2", "1234", "", "", "", "", false},
    };
    Day day;
    const TimeDate &today = day.at(12, 0);
    for (const ParseCase &c : cases) {
        SCOPED_TRACE(c.name);
        CurrentSpot s;
        // parse is called directly, without the handler that turns away lines under 50 characters,
        // so the rows have to meet that length themselves.
        ASSERT_GE(c.line.size(), 50);
        ASSERT_TRUE(DxDeParser::parse(c.line, QStringView(c.nodeType), today, s));
        EXPECT_DOUBLE_EQ(s.SpotFreq, c.freq);
        EXPECT_EQ(s.DxCall, QString::fromUtf8(c.call));
        EXPECT_EQ(s.Spotter, QString::fromUtf8(c.spotter));
        EXPECT_EQ(s.SpotComment, QString::fromUtf8(c.comment));
        EXPECT_EQ(s.SpotTimeText, QString::fromUtf8(c.time));
        EXPECT_EQ(s.SpotTimeNumber, QString::fromUtf8(c.time).toInt());
        EXPECT_EQ(s.SpotterCountry, QString::fromUtf8(c.spotterCountry));
        EXPECT_EQ(s.DxCountry, QString::fromUtf8(c.dxCountry));
        EXPECT_EQ(s.OriginNode, QString::fromUtf8(c.originNode));
        EXPECT_EQ(s.DxCqZone, QString::fromUtf8(c.dxCqZone));
        EXPECT_EQ(s.SpotterIsSkimmer, c.skimmer);
        // At 12:00 neither 0007 nor 2359 is close enough to midnight to move the date.
        EXPECT_EQ(s.SpotDate, QStringLiteral("05-Jan-2026"));
    }
}

TEST(DxDeParser, MalformedLinesAreDropped)
{
    // One or two blanks may stand between frequency and call, but not three. 12:4 puts a colon
    // among the four characters before Z. The last line is 66 characters long, so its length is
    // not what drops it.
    const struct
    {
        const char *name;
        QString line;
    } cases[] = {
        {"three blanks between frequency and call",
         QStringLiteral("DX de DL1ABC:    14025.0   VK0EK      CQ up 2                        1234Z")},
        {"time 12:4 with a trailing token",
         QStringLiteral("DX de DL1ABC:    14025.0  VK0EK        CQ up 2                        12:4Z JN58")},
        {"time 12:4 without a token",
         QStringLiteral("DX de DL1ABC:    14025.0  VK0EK        CQ up 2                         12:4Z")},
        {"two-character call", cl("DL1ABC", "14025.0", "K1", "CQ", "1234")},
        {"no blank after the spotter", QStringLiteral("DX de ") + QString(60, u'X')},
    };
    Day day;
    const TimeDate &today = day.at(12, 0);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CurrentSpot s;
        EXPECT_FALSE(DxDeParser::parse(c.line, u"DXS", today, s));
    }
}

TEST(DxDeParser, EveryParseStartsFromAResetSpot)
{
    // The spot line carries none of these fields, so filling in its values cannot overwrite them;
    // they come out empty only because parse resets the spot first. A caller may therefore reuse
    // one object from line to line.
    CurrentSpot s;
    s.SpotBearing = QStringLiteral("123");
    s.SpotDistance = QStringLiteral(" 4567");
    s.DxLatLon = QStringLiteral("52.1/-13.4");
    s.SpotterIp = QStringLiteral("10.0.0.1");
    s.DxState = QStringLiteral("MA");
    s.SpotLotwUser = true;
    s.LotwMark = QStringLiteral("=");
    Day day;
    ASSERT_TRUE(DxDeParser::parse(cl("DL1ABC", "14025.0", "VK0EK", "CQ", "1234"), u"DXS",
                                  day.at(12, 0), s));
    EXPECT_TRUE(s.SpotBearing.isEmpty());
    EXPECT_TRUE(s.SpotDistance.isEmpty());
    EXPECT_TRUE(s.DxLatLon.isEmpty());
    EXPECT_TRUE(s.SpotterIp.isEmpty());
    EXPECT_TRUE(s.DxState.isEmpty());
    EXPECT_FALSE(s.SpotLotwUser);
    EXPECT_TRUE(s.LotwMark.isEmpty());
}

// The texts a spot line always carries are written over in place, the
// others emptied: whatever the line before filled, the next one shows only
// its own fields, and a line given up on leaves none of the last spot's.
TEST(DxDeParser, ASpotLineKeepsNothingOfTheLineBefore)
{
    const QString plain = cl("DL1ABC", "14025.0", "K1ABC", "", "1234");
    // Each line fills an optional field that the plain line lacks, and the TPZ line also sets the
    // skimmer flag.
    const struct
    {
        const char *name;
        const char16_t *nodeType;
        QString line;
    } before[] = {
        {"WinCluster's CQ zone", u"WIN", cl("G4ABC", "21025.0", "ZS6XX", "loud", "1100", "38")},
        {"skimmer node's origin", u"TPZ", cl("DK0XX-#", "3525.1", "OH2BH", "CW 22 dB", "2359", "JO40")},
        {"spotter's grid token", u"DXS", cl("DL1ABC", "14025.0", "VK0EK", "CQ up 2", "1234", "JN58")},
        {"node's country token", u"ARC",
         QStringLiteral("DX de DL1ABC:    14025.0  VK0EK CQ CQ up 2") + QString(20, u' ')
             + QStringLiteral("DL  1234Z")},
    };
    Day day;
    const TimeDate &today = day.at(12, 0);
    for (const auto &b : before) {
        SCOPED_TRACE(b.name);
        CurrentSpot s;
        ASSERT_TRUE(DxDeParser::parse(b.line, QStringView(b.nodeType), today, s));
        ASSERT_TRUE(DxDeParser::parse(plain, u"DXS", today, s));
        EXPECT_EQ(s.DxCall, QStringLiteral("K1ABC"));
        EXPECT_EQ(s.Spotter, QStringLiteral("DL1ABC"));
        EXPECT_EQ(s.SpotComment, QString());
        EXPECT_EQ(s.SpotTimeText, QStringLiteral("1234"));
        EXPECT_EQ(s.SpotDate, QStringLiteral("05-Jan-2026"));
        EXPECT_EQ(s.DxCqZone, QString());
        EXPECT_EQ(s.OriginNode, QString());
        EXPECT_EQ(s.SpotterCountry, QString());
        EXPECT_EQ(s.DxCountry, QString());
        EXPECT_FALSE(s.SpotterIsSkimmer);

        // The plain line has emptied the optional fields, so they are filled again before the
        // rejected line. That line has a good spotter and frequency and fails at the call K1, yet
        // its own spotter, time and date must not stay behind either.
        ASSERT_TRUE(DxDeParser::parse(b.line, QStringView(b.nodeType), today, s));
        EXPECT_FALSE(DxDeParser::parse(cl("DL1ABC", "14025.0", "K1", "CQ", "1234"), u"DXS", today, s));
        for (const QString *f : {&s.DxCall, &s.Spotter, &s.SpotComment, &s.SpotTimeText, &s.SpotDate,
                                 &s.DxCqZone, &s.OriginNode, &s.SpotterCountry, &s.DxCountry})
            EXPECT_EQ(*f, QString());
        EXPECT_EQ(s.SpotTimeNumber, 0);
    }
}

TEST(DxDeParser, MidnightRuleDatesTheSpot)
{
    // The clock and the stamp on the line together pick the day. Stamp 2346 belongs to 4 January
    // at 00:14 but to 5 January at 00:15; 0003 moves on to 6 January at 23:55 and stays on the 5th
    // at 23:40.
    const struct
    {
        int h, m;
        const char *time;
        const char *date;
    } cases[] = {
        {0, 5, "2350", "04-Jan-2026"},  // made before midnight, arrives after it
        {23, 55, "0003", "06-Jan-2026"}, // stamped after midnight, clock just before
        {23, 40, "0003", "05-Jan-2026"},
        {0, 14, "2346", "04-Jan-2026"},
        {0, 15, "2346", "05-Jan-2026"},
    };
    Day day;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.time);
        const TimeDate &t = day.at(c.h, c.m);
        CurrentSpot s;
        ASSERT_TRUE(DxDeParser::parse(cl("DL1ABC", "14025.0", "VK0EK", "CQ", c.time), u"DXS", t, s));
        EXPECT_EQ(s.SpotDate, QString::fromUtf8(c.date));
    }
}

TEST(DxDeParser, TrailingTokenNeedsAGapOfTwoBlanks)
{
    // These 11 characters have the gap but are too short to hold a token. Where one is found, it
    // keeps its trailing blanks, and parse trims them, as DxCountry is plain DL above. The
    // returned QStringView owns no text, so the string passed in must outlive it.
    EXPECT_EQ(DxDeParser::TrailingToken(QStringLiteral("short  DL  ")), QStringView());
    const QString area = QString(20, u'x');
    EXPECT_EQ(DxDeParser::TrailingToken(area + QStringLiteral("  DL  ")), QStringView(u"DL  "));
    EXPECT_EQ(DxDeParser::TrailingToken(area + QStringLiteral("  VP2E ")), QStringView(u"VP2E "));
    EXPECT_EQ(DxDeParser::TrailingToken(area + QStringLiteral(" DL  ")).toString(), QString());
    EXPECT_EQ(DxDeParser::TrailingToken(area + QStringLiteral("xxxxxxxx")).toString(), QString());
    // A padded comment column, and a token just before its last blanks.
    EXPECT_EQ(DxDeParser::TrailingToken(area + QString(8, u' ')).toString(), QString());
    EXPECT_EQ(DxDeParser::TrailingToken(area + QStringLiteral("  DL") + QString(4, u' ')),
              QStringView(u"DL    "));
}

using DxHandler = SpotFixture;

TEST_F(DxHandler, ClaimsOnlyClassicLinesOfFiftyCharacters)
{
    // The two cut lines differ by one blank: 44 + 5 = 49 characters are refused, 44 + 6 = 50 are
    // taken. The last line is long enough but starts with Dx instead of DX.
    QString line = classic(QStringLiteral("DL1ABC"), QStringLiteral("14025.0"),
                           QStringLiteral("VK0EK"), QString(), QStringLiteral("1234"));
    line = line.left(44) + QStringLiteral("1234Z");
    ASSERT_EQ(line.size(), 49);
    EXPECT_FALSE(feed(line, node(u"DXS")));
    line = line.left(44) + QStringLiteral(" 1234Z");
    ASSERT_EQ(line.size(), 50);
    EXPECT_TRUE(feed(line, node(u"DXS")));
    EXPECT_EQ(paneLines().size(), 1);
    EXPECT_FALSE(feed(QStringLiteral("Dx de ") + QString(60, u'x'), node(u"DXS")));
}

// The raw monitor echoes a spot line taken in only in its "DX Spots" mode;
// in every other mode the echo leaves nothing behind, and the node's next
// line shows as that mode shows it.
TEST_F(DxHandler, TheRawMonitorEchoesSpotsOnlyInItsDxSpotsMode)
{
    // echo tells whether the monitor shows the spot line, next whether it shows an ordinary line
    // after it. Mode 4 shows only the spot, modes 0 and 1 only the ordinary line, and mode 3
    // neither.
    const struct
    {
        int mode;
        bool echo, next;
    } cases[] = {{0, false, true}, {1, false, true}, {3, false, false}, {4, true, false}};
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        NodeLink &link = tp->nodeLink();
        link.monitor.clear();
        link.monitor.RawDisplayMode = c.mode;
        link.SlotCount = 1;
        link.ShownSlot = 1;
        link.CurrentSlot = 1;
        // A new spot each time: a repeat would be no spot taken in.
        const QString line = classic(QStringLiteral("DL1ABC"), QStringLiteral("14025.0"),
                                     QStringLiteral("VK%1EK").arg(n++), QStringLiteral("CQ"),
                                     QStringLiteral("1234"));
        ASSERT_TRUE(feed(line, node(u"DXS")));
        EXPECT_EQ(monitorText(), c.echo ? QStringLiteral("\r\n") + line : QString());
        link.monitor.clear();
        link.updateText2(QStringLiteral("next"), 1);
        EXPECT_EQ(monitorText(), c.next ? QStringLiteral("\r\nnext") : QString());
    }
}

TEST_F(DxHandler, UnknownSpotFormatAsksTheLinkAndTheSpotGoesOn)
{
    // Only DXS and ARC nodes are asked, and only while the slot is connected and neither
    // ClassicSpotNode nor Ar17Mode settles the format. RBN and SKM are not asked in the same open
    // state.
    struct Case
    {
        const char16_t *type;
        bool classicKnown, ar17, connected, asks;
    } cases[] = {
        {u"DXS", false, false, true, true},
        {u"ARC", false, false, true, true},
        {u"DXS", true, false, true, false},
        {u"ARC", false, true, true, false},
        {u"DXS", false, false, false, false},
        {u"RBN", false, false, true, false},
        {u"SKM", false, false, true, false},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.type).toStdString() + " case " + std::to_string(n));
        SpotSlotContext ctx = node(c.type, 3);
        ctx.ClassicSpotNode = c.classicKnown;
        ctx.Ar17Mode = c.ar17;
        ctx.SlotConnected = c.connected;
        NodeSlot &asked = tp->nodeLink().slot(3);
        // The slot belongs to the program and outlives a round, so a true left by one case would
        // spoil the next one that expects false.
        asked.SpotFormatAsked = false;
        clearPane();
        // A DX call of its own per case: the duplicate ring would drop a repeat.
        const QString line = classic(QStringLiteral("DL1ABC"), QStringLiteral("14025.0"),
                                     QStringLiteral("VK%1EK").arg(n++), QStringLiteral("CQ"),
                                     QStringLiteral("1234"));
        EXPECT_TRUE(feed(line, ctx));
        EXPECT_EQ(asked.SpotFormatAsked, c.asks);
        EXPECT_EQ(paneLines().size(), 1) << "the spot is shown whatever the format question";
    }
}

TEST_F(DxHandler, ClassicLinesOnAQv11SlotAskForRecordsOnceInFiveSeconds)
{
    // Slot 2's socket is up to a node that records what it is sent.
    FakeNode fake;
    fake.setMode(FakeNode::Mode::Silent);
    WinsockControl *sock = tp->nodeLink().WinsockOut(2);
    ASSERT_NE(sock, nullptr);
    sock->Connect(QStringLiteral("127.0.0.1"), fake.port());
    ASSERT_TRUE(waitUntil([sock] { return sock->State() == WinsockControl::sckConnected; }));
    // Counts the requests in what the node has received so far, so the checks below compare
    // running totals.
    auto requests = [&fake] { return fake.received().count(QStringLiteral("set/kavlo")); };
    SpotSlotContext ctx = node(u"QVZ", 2);
    ctx.Qv11Wanted = true;
    const QString line = classic(QStringLiteral("DL1ABC"), QStringLiteral("14025.0"),
                                 QStringLiteral("VK0EK"), QStringLiteral("CQ"), QStringLiteral("1234"));
    // On the test clock the lines arrive at 0, 4, 8 and 13 seconds. The first sends a request. The
    // third comes 8 seconds after it but only 4 after the line before, so it sends none; the
    // fourth follows 5 seconds without a line and sends the second.
    EXPECT_TRUE(feed(line, ctx));
    tp.clock->advance(4000);
    EXPECT_TRUE(feed(line, ctx));
    tp.clock->advance(4000); // 4 s after the last one: the window was restarted
    EXPECT_TRUE(feed(line, ctx));
    ASSERT_TRUE(fake.waitForLine(QStringLiteral("set/kavlo")));
    // waitForLine is satisfied by the first request; this pause gives an unwanted second one time
    // to arrive before the count.
    spinFor(50);
    EXPECT_EQ(requests(), 1);
    tp.clock->advance(5000);
    EXPECT_TRUE(feed(line, ctx));
    EXPECT_TRUE(waitUntil([&] { return requests() == 2; }));
    // feed claimed the lines, yet none is shown: with Qv11Wanted set, classic lines do not reach
    // the pane.
    EXPECT_TRUE(paneLines().isEmpty());
}
