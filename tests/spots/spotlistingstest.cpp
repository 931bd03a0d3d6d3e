/*
 * Tests how a node's listing of past spots is recognised, taken apart and replayed. The ShDxLine
 * tests work on single lines without a program; the ListingRoad tests send lines through
 * ShDxReplyLine, with slot 1 set up as a logged-in node. Clearing a slot's ShDxListingDone stands
 * for a request: the lines that follow are collected in a buffer the slots share, and nothing is
 * shown yet. The node's prompt then ends the listing and puts the collected spots through the
 * usual judging, so pane and log change at that point.
 */
#include "nodelink/nodelink.h"
#include "platform/textfile.h"
#include "spots/spotlistings.h"
#include "spotfixture.h"
#include "core/scheduler.h"
#include "localclients/localclients.h"
#include "platform/vbtimer.h"
#include "support/timescale.h"
#include "support/waituntil.h"
#include <QTcpSocket>
#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

// A listing line as DX Spider writes it: the frequency in columns 1-10, the
// call from column 11, the date, the time and "Z", the comment and the
// spotter in angle brackets.
QString listing(const QString &freq, const QString &call, const QString &time,
                const QString &comment, const QString &spotter,
                const QString &date = QStringLiteral(" 5-Jan-2026"))
{
    // This puts the date in columns 25-35, the time in 37-40, the comment in 43-72 and the opening
    // bracket in column 73. The date must be 11 characters wide, hence the blank before a
    // one-digit day; a shorter one would shift everything behind it.
    return freq.rightJustified(9) + u' ' + call.leftJustified(13) + u' ' + date + u' ' + time
           + QStringLiteral("Z ") + comment.leftJustified(30) + u'<' + spotter + u'>';
}

// Ends in the prompt text that ListingRoad gives slot 1, which is how the line is known as that
// node's prompt.
const QString kPrompt = QStringLiteral("W1AW de GB7DJK 05-Jan-2026 1200Z dxspider >");

} // namespace

TEST(ShDxLine, TakesTheLineApart)
{
    struct Case
    {
        const char *name;
        const char16_t *type;
        QString line;
        const char *call, *date, *time, *comment, *spotter, *cty;
    };
    // The prefix behind the plus sign goes to DxCountry, and the comment ends before it with its
    // blanks trimmed. The text has 10 + 16 + 5 = 31 characters, one more than the field, so the
    // bracket moves one column to the right.
    const QString tokenComment = QStringLiteral("CQ CQ up 2") + QString(16, u' ') + QStringLiteral("+DL  ");
    // Written out because this node type starts the call in column 10, one to the left of where
    // listing() puts it.
    const QString win = QStringLiteral(" 14025.0 VK0EK          5-Jan-2026 1150Z CQ                             <G4ABC>");
    const Case cases[] = {
        {"spider", u"DXS", listing("14025.0", "VK0EK", "1150", "CQ up 2", "DL1ABC"), "VK0EK",
         "05-Jan-2026", "1150", "CQ up 2", "DL1ABC", ""},
        {"token", u"ARC", listing("7001.5", "JA1AA", "1155", tokenComment, "W1XYZ-2"), "JA1AA",
         "05-Jan-2026", "1155", "CQ CQ up 2", "W1XYZ-2", "DL"},
        {"clx", u"CLX", listing("14025.0", "VK0EK", "1150", "CQ", "dl1abc"), "VK0EK", "05-Jan-2026",
         "1150", "CQ", "DL1ABC", ""},
        {"touching", u"DXS", listing("14025.0", "VK0EK", "1150", QString(28, u'x') + QStringLiteral(" DL"), "DL1ABC").replace(QStringLiteral("DL <"), QStringLiteral("DL<")),
         "VK0EK", "05-Jan-2026", "1150", "", "DL1ABC", ""},
        {"win", u"WIN", win, "VK0EK", "05-Jan-2026", "1150", "CQ", "G4ABC", ""},
    };
    for (const Case &c : cases) {
        CurrentSpot s;
        ASSERT_TRUE(ShDxLine::parse(c.line, c.type, s)) << c.name;
        EXPECT_EQ(s.DxCall, QString::fromLatin1(c.call)) << c.name;
        // The node pads a one-digit day with a blank; the parser returns it with a zero,
        // 05-Jan-2026.
        EXPECT_EQ(s.SpotDate, QString::fromLatin1(c.date)) << c.name;
        EXPECT_EQ(s.SpotTimeText, QString::fromLatin1(c.time)) << c.name;
        // The clx row sends dl1abc and expects DL1ABC: the spotter is put in upper case.
        EXPECT_EQ(s.Spotter, QString::fromLatin1(c.spotter)) << c.name;
        EXPECT_EQ(s.DxCountry, QString::fromLatin1(c.cty)) << c.name;
        // The table gives no expected comment for the "touching" row, so its other fields alone
        // are compared.
        if (std::string(c.name) != "touching")
            EXPECT_EQ(s.SpotComment, QString::fromLatin1(c.comment)) << c.name;
    }
    CurrentSpot s;
    // The frequency is rounded to one decimal: 7001.55 is read as 7001.6.
    ShDxLine::parse(listing("7001.55", "JA1AA", "1155", "x", "W1XYZ"), u"DXS", s);
    EXPECT_DOUBLE_EQ(s.SpotFreq, 7001.6);
    // No date from column 28 on: dropped.
    EXPECT_FALSE(ShDxLine::parse(QStringLiteral("  14025.0 VK0EK  5-Jan-2026 1150Z") + QString(50, u' '), u"DXS", s));
}

TEST(ShDxLine, SkimmerServerLines)
{
    CurrentSpot s;
    // The gaps here are two or three blanks wide and the columns differ from listing()'s, so this
    // type needs a reading of its own.
    const QString tpz = QStringLiteral("   14025.1  VK0EK   5-Jan-2026  1150Z  CQ  24  dB  <DK0XX-#>");
    ASSERT_TRUE(ShDxLine::parse(tpz, u"TPZ", s));
    EXPECT_DOUBLE_EQ(s.SpotFreq, 14025.1);
    EXPECT_EQ(s.DxCall, QStringLiteral("VK0EK"));
    EXPECT_EQ(s.SpotTimeText, QStringLiteral("1150"));
    EXPECT_EQ(s.SpotTimeNumber, 1150);
    // The word CQ is not part of the comment, and the double blank inside "24  dB" comes out as
    // one.
    EXPECT_EQ(s.SpotComment, QStringLiteral("24 dB"));
    EXPECT_EQ(s.Spotter, QStringLiteral("DK0XX-#"));
    // The line names no origin node; the parser supplies this one for the type.
    EXPECT_EQ(s.OriginNode, QStringLiteral("ZZ9TPZ"));
    // CQ is required at its place: the same line with DX there is refused.
    EXPECT_FALSE(ShDxLine::parse(QString(tpz).replace(QStringLiteral("CQ"), QStringLiteral("DX")), u"TPZ", s));
    EXPECT_FALSE(ShDxLine::parse(QStringLiteral("   14025.1  VK0EK  CQ"), u"TPZ", s));
}

TEST(ShDxLine, WhichLinesAreListingLines)
{
    struct Case { QString line; const char16_t *type; bool listing; };
    // The lower limit acts on the rounded frequency: 1799.5 counts as 1800 and passes, 1799.4 does
    // not. For DXS the year 2002 is too early, 2003 is accepted and 2050 is too late, whereas a
    // TPZ line passes with 2050.
    const Case cases[] = {
        {listing("1800.0", "VK0EK", "1150", "CQ", "DL1ABC"), u"DXS", true},
        {listing("1799.4", "VK0EK", "1150", "CQ", "DL1ABC"), u"DXS", false},
        {listing("1799.5", "VK0EK", "1150", "CQ", "DL1ABC"), u"DXS", true},
        {listing("14025.0", "VK0EK", "1150", "CQ", "DL1ABC", " 5-Jan-2002"), u"DXS", false},
        {listing("14025.0", "VK0EK", "1150", "CQ", "DL1ABC", " 5-Jan-2050"), u"DXS", false},
        {listing("14025.0", "VK0EK", "1150", "CQ", "DL1ABC", " 5-Jan-2003"), u"DXS", true},
        {listing("14025.0", "VK0EK", "1150", "CQ", "DL1ABC", " 5-Jan-2050"), u"TPZ", true},
        {QStringLiteral("  14025.0 hello there, no zulu time on this line at all"), u"DXS", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ShDxLine::isListingLine(c.line, c.type), c.listing) << c.line.toStdString();
}

class ListingRoad : public SpotFixture
{
protected:
    // Leaves ShDxListingDone alone, so a test starts with no request open and must clear the flag
    // itself to have lines collected.
    ListingRoad()
    {
        settings().SaveSpotsToLog = true;
        settings().ClassicDisplay = true;
        NodeSlot &s = link().slot(1);
        s.NodeType = QStringLiteral("DXS");
        s.SlotConnected = s.SlotLoggedIn = s.ClassicSpotNode = true;
        s.NodePromptText = QStringLiteral("dxspider >");
        // The length is stored beside the text, so a test that changes the prompt must set both.
        s.NodePromptLen = int(s.NodePromptText.size());
        link().CurrentSlot = link().QuerySlot = link().ShownSlot = 1;
    }
    NodeLink &link() { return tp->nodeLink(); }
    // Built anew for each line, because it copies the node type and ShDxReplyActive as they are at
    // that moment. A context kept across a prompt would still carry the old reply flag.
    SpotSlotContext ctx(int slot = 1)
    {
        SpotSlotContext c = node(u"DXS", slot);
        c.NodeType = link().slot(slot).NodeType;
        c.ShDxReplyActive = link().ShDxReplyActive;
        return c;
    }
    // Clears LineHandled first, so that a true seen afterwards was set by this line. The return
    // value tells whether the line was claimed.
    bool line(const QString &l, int slot = 1)
    {
        link().LineHandled = false;
        return spots().ShDxReplyLine(l, ctx(slot));
    }
    QStringList logRecords()
    {
        QCoreApplication::processEvents(); // the log writes its records once per pass
        QStringList r = TextFile::read(spots().log().logFilePath(QDate(2026, 1, 5))).split(QStringLiteral("\r\n"));
        // The last record's CR LF leaves an empty piece behind the split, which would count as a
        // record.
        r.removeAll(QString());
        return r;
    }
    // Gives the calls in pane order, but it knows just these four: a line with another call is
    // silently left out, so a test with a new call has to add it here.
    QStringList paneCalls()
    {
        QStringList calls;
        for (const QString &l : paneLines())
            for (const char *c : {"VK0EK", "JA1AA", "ZS6XX", "KH6XX"})
                if (l.contains(QLatin1String(c)))
                    calls << QString::fromLatin1(c);
        return calls;
    }
};

TEST_F(ListingRoad, ListingIsCollectedAndReplayedAtThePromptOldestFirst)
{
    link().slot(1).ShDxListingDone = false; // a request went out
    // The node lists the newest spot first.
    const QString newest = listing("14025.0", "VK0EK", "1159", "CQ up 2", "DL1ABC");
    const QString older = listing("7001.5", "JA1AA", "1155", "tnx", "G4XYZ");
    // Character 73 is the opening bracket, so a cut at 74 leaves a single letter of the spotter.
    const QString shortLine = listing("14200.0", "ZS6XX", "1150", "x", "W1AB").left(74);
    for (const QString &l : {newest, older, shortLine}) {
        EXPECT_TRUE(line(l));
        EXPECT_TRUE(link().LineHandled);
    }
    EXPECT_TRUE(paneLines().isEmpty()); // nothing shown while collecting
    EXPECT_TRUE(link().slot(1).ShDxListingActive);
    EXPECT_EQ(spots().listing.ShDxLineTotal, 3);

    // The prompt starts the replay, which runs from the last collected line back to the first.
    // JA1AA of 1155 therefore comes before VK0EK of 1159.
    EXPECT_TRUE(line(kPrompt));
    // The 74-character line is collected but never replayed.
    EXPECT_EQ(paneCalls(), (QStringList{"JA1AA", "VK0EK"}));
    EXPECT_EQ(logRecords().size(), 2);
    EXPECT_FALSE(link().slot(1).ShDxListingActive);
    EXPECT_TRUE(link().slot(1).ShDxListingDone);
    EXPECT_FALSE(link().ShDxReplyActive);
}

TEST_F(ListingRoad, UnrequestedListingLinesAreClaimedAndDropped)
{
    EXPECT_TRUE(line(listing("14025.0", "VK0EK", "1159", "CQ", "DL1ABC")));
    EXPECT_TRUE(link().LineHandled);
    // Nothing was collected, so this prompt ends no listing and is left to the other handlers.
    EXPECT_FALSE(line(kPrompt));
    EXPECT_TRUE(paneLines().isEmpty());
    // Other lines are left to the other handlers.
    EXPECT_FALSE(line(QStringLiteral("QV11^14025.0^VK0EK")));
    EXPECT_FALSE(line(QStringLiteral("WWV de W1AW <12>:   SFI=150, A=5, K=2")));
}

TEST_F(ListingRoad, DuplicatesOfARequestedListingGoToTheLoggerButNeverToTheLog)
{
    settings().LoggerEnabled = true;
    settings().CommOptions[1] = true;
    const TimeScale fast(0.01); // the logger queue sends a line a tick
    // A logging program on the logger port: the spot lines it reads.
    LocalClients &lc = tp->localClients();
    lc.EnableLogger(0);
    tp->core().scheduler().TimeCounter(27).setEnabled(true); // the logger queue drains
    QTcpSocket logger;
    logger.connectToHost(QStringLiteral("127.0.0.1"), quint16(lc.loggerPort()));
    // Lines go only to a client that has had its whole greeting.
    ASSERT_TRUE(waitUntil([&] { return lc.LoggersConnected() >= 1 && lc.fedClient(1); }));
    QByteArray received;
    // readAll() returns just what came in since the last call, so the bytes are gathered and the
    // count is taken over everything received so far.
    auto spotLines = [&] {
        received += logger.readAll();
        return int(QString::fromLatin1(received).count(QStringLiteral("VK0EK")));
    };
    // The feed starts once the greeting has ended: a spot shown while the
    // client is still being greeted is not meant for it.
    ASSERT_TRUE(waitUntil([&] { spotLines(); return received.contains("Hello >"); }));
    const QString l = listing("14025.0", "VK0EK", "1159", "CQ up 2", "DL1ABC");
    // Goes past the buffer and shows the spot at once, which makes the same line a duplicate when
    // it comes again in a listing.
    spots().ParseShDxLine(l, ctx());
    ASSERT_EQ(paneLines().size(), 1);
    ASSERT_EQ(logRecords().size(), 1);
    // A shown spot reaches the logger from the display.
    ASSERT_TRUE(waitUntil([&] { return spotLines() == 1; }));
    // The band request: a listing reply is active.
    link().ShDxReplyActive = true;
    // Both flags matter: this one lets the line be collected, and the active reply lets the
    // replayed duplicate through to the logger. The logger's count rises to 2 while pane and log
    // stay at 1.
    link().slot(1).ShDxListingDone = false;
    EXPECT_TRUE(line(l));
    EXPECT_TRUE(line(kPrompt));
    EXPECT_TRUE(waitUntil([&] { return spotLines() == 2; }));
    EXPECT_EQ(paneLines().size(), 1);
    EXPECT_EQ(logRecords().size(), 1);
    // Without an active reply the duplicate vanishes.
    link().slot(1).ShDxListingDone = false;
    // The prompt above ended the active reply, so this listing is collected and replayed without
    // one.
    EXPECT_TRUE(line(l));
    EXPECT_TRUE(line(kPrompt));
    // That nothing arrives cannot be waited for, so the queue is given time in which it would have
    // sent a line.
    spinFor(100);
    EXPECT_EQ(spotLines(), 2);
    EXPECT_EQ(paneLines().size(), 1);
}

TEST_F(ListingRoad, NoRecordsFoundEndsAnEmptyListing)
{
    link().slot(1).ShDxListingDone = false;
    link().ShDxReplyActive = true;
    // The text is left to other handlers, yet the next prompt is claimed although no line was
    // collected, and it clears the active reply.
    EXPECT_FALSE(line(QStringLiteral("*** no records found")));
    EXPECT_TRUE(line(kPrompt));
    EXPECT_TRUE(paneLines().isEmpty());
    EXPECT_FALSE(link().ShDxReplyActive);
    EXPECT_TRUE(link().slot(1).ShDxListingDone);
}

TEST_F(ListingRoad, TheBufferKeepsTheFirstHundredLines)
{
    link().slot(1).ShDxListingDone = false;
    // The times step back within an hour and then jump to the one before: i = 59 gives 1100 and i
    // = 60 gives 1059. Subtracting i alone would give 1099, which is no time.
    for (int i = 0; i < 105; ++i) {
        // Distinct calls, one minute apart, the newest first.
        const int minute = 1159 - (i % 60) - (i / 60) * 100;
        EXPECT_TRUE(line(listing("14025.0", QStringLiteral("K%1AA").arg(i), QString::number(minute), "CQ", "DL1ABC")));
    }
    // ListingLineCount stops one past the hundred lines that are replayed, while ShDxLineTotal
    // goes on counting. As the newest spots come first, the oldest are the ones lost.
    EXPECT_EQ(spots().listing.ListingLineCount, 101);
    EXPECT_EQ(spots().listing.ShDxLineTotal, 105);
    EXPECT_TRUE(line(kPrompt));
    ASSERT_EQ(paneLines().size(), 100);
    // The 101st line (index 0) and the surplus are not replayed.
    for (const QString &l : paneLines()) {
        EXPECT_FALSE(l.contains(QLatin1String("K100AA")));
        EXPECT_FALSE(l.contains(QLatin1String("K104AA")));
    }
}

TEST_F(ListingRoad, CorvaneListingIsReplayedInArrivalOrder)
{
    NodeSlot &s = link().slot(1);
    s.NodeType = QStringLiteral("QVZ");
    s.NodePromptText = QStringLiteral("QVZ >");
    s.NodePromptLen = 5;
    s.ShDxListingDone = false;
    // One caret-separated record of this node type; the call and the time are the parts that vary.
    const auto rec = [](const char *call, const char *time) {
        return QStringLiteral("QV11^14025.0^%1^05-Jan-2026^%2^CQ^DL1ABC^^^DB0XYZ^28^28^14^14^^^VK0^DL^^^")
            .arg(QLatin1String(call), QLatin1String(time));
    };
    // The records go straight to their own handler and arrive oldest first, so the replay must not
    // turn them round as it does with a DX Spider listing.
    for (auto [c, t] : {std::pair{"VK0EK", "1150"}, {"JA1AA", "1155"}, {"ZS6XX", "1159"}})
        spots().QV11_SpotsOthers(rec(c, t), ctx());
    EXPECT_TRUE(paneLines().isEmpty());
    EXPECT_EQ(spots().listing.ListingLineCount, 3);
    EXPECT_TRUE(line(QStringLiteral("W1AW de QVZ >")));
    EXPECT_EQ(paneCalls(), (QStringList{"VK0EK", "JA1AA", "ZS6XX"}));
}

TEST_F(ListingRoad, AListingOnAnotherSlotTakesTheBufferWithoutMixing)
{
    NodeSlot &two = link().slot(2);
    // Copies the whole slot, prompt text included, so that kPrompt ends a listing on slot 2 as
    // well. The requests are opened after the copy, one for each slot.
    two = link().slot(1);
    link().slot(1).ShDxListingDone = false;
    two.ShDxListingDone = false;
    EXPECT_TRUE(line(listing("14025.0", "VK0EK", "1159", "CQ", "DL1ABC"), 1));
    // The first line on slot 2 takes the buffer over, and the VK0EK line collected for slot 1 is
    // gone.
    EXPECT_TRUE(line(listing("7001.5", "JA1AA", "1155", "CQ", "DL1ABC"), 2));
    // Slot 1 goes on: its line must not land in slot 2's listing.
    EXPECT_TRUE(line(listing("14200.0", "ZS6XX", "1150", "CQ", "DL1ABC"), 1));
    EXPECT_TRUE(line(kPrompt, 2));
    EXPECT_EQ(paneCalls(), QStringList{"JA1AA"});
    // Slot 1's prompt is still claimed, but it has nothing left to replay, so the pane stays as it
    // was.
    EXPECT_TRUE(line(kPrompt, 1));
    EXPECT_EQ(paneCalls(), QStringList{"JA1AA"});
}
