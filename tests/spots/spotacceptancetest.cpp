/*
 * Puts spots one at a time through DisplayDx and checks the verdict together with what the spot
 * leaves behind: pane lines, counters, labels, tool tips and the daily log. judge() from the
 * fixture resets the current spot, fills it and judges it; two tests fill it by hand because they
 * need an origin node or countries, which judge() does not set. Within a test, counters and
 * remembered spots carry over from one spot to the next. Calls, spotters or times therefore vary
 * where a case must not be taken for a duplicate.
 */
#include "spotfixture.h"
#include "spots/spotacceptance.h"
#include "filters/countryfilterview.h"
#include "filters/nodefilters.h"
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

using V = Spots::Verdict;

namespace {
// The day the fixture pins its clock to, and judge()'s default date. The tests that fill the
// current spot by hand use it too.
const QString kDay = QStringLiteral("05-Jan-2026");
}

class Acceptance : public SpotFixture
{
protected:
    // Reads the file of 5 January alone, so a spot dated otherwise would not turn up here. The
    // events must run before the file is read.
    QString logText()
    {
        QCoreApplication::processEvents(); // the log writes its records once per pass
        return QString::fromLatin1(tp.temp.get(QStringLiteral("2026/dx-05-Jan-2026.txt")));
    }
};

TEST_F(Acceptance, ZeroFrequencyAndShortCallsAreDroppedWithoutCounting)
{
    EXPECT_EQ(judge("VK0EK", 0.0, "DL1ABC", "1234", "", node(u"DXS")), V::Dropped);
    EXPECT_EQ(judge("VK0EK", 0.1, "DL1ABC", "1234", "", node(u"DXS")), V::Shown);
    // K1 is long enough for a DX call and K is not. The spotter is held to a stricter rule: DL is
    // dropped although it has as many characters as K1.
    EXPECT_EQ(judge("K1", 14025.0, "DL1ABC", "1234", "", node(u"DXS")), V::Shown);
    EXPECT_EQ(judge("K2", 14025.0, "DL", "1234", "", node(u"DXS")), V::Dropped);
    EXPECT_EQ(judge("K", 14025.0, "DL1ABC", "1234", "", node(u"DXS")), V::Dropped);
    // A drop is not a rejection: three of the spots above were dropped and the counter still reads
    // 0.
    EXPECT_EQ(spots().RejectedCount, 0);
    // The display files the 0.1 kHz spot under no band.
    EXPECT_EQ(paneLines().size(), 1);
}

TEST_F(Acceptance, CountySuffixesAreRejectedPerSlotWhileTheNodeRejectsK)
{
    // The flag is set for slot 1 alone. The last check uses the same node type on slot 2, so it
    // shows that the flag is looked up by slot.
    spots().setUsaRejectedAtNode(1, true);
    // ESX and QRP both have three letters and the first alone is dropped, so the length of the
    // suffix does not decide. A K call behind a foreign prefix passes as well.
    const struct
    {
        const char *call;
        V verdict;
    } cases[] = {{"K1XYZ/ESX", V::Dropped}, {"K1XYZ/QRP", V::Shown}, {"K2XYZ/P", V::Shown},
                 {"DL/K1XYZ", V::Shown},    {"K3XYZ/VE3", V::Shown}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.call);
        EXPECT_EQ(judge(c.call, 14025.0, "DL1ABC", "1234", "", node(u"ARC", 1)), c.verdict);
    }
    // Another node whose filter does not hold "K": the same spot passes.
    EXPECT_EQ(judge("K1XYZ/ESX", 14025.0, "DL1ABC", "1234", "", node(u"ARC", 2)), V::Shown);
}

TEST_F(Acceptance, RejectListsCountAndTellWhy)
{
    Spots &s = spots();
    settings().ticks.RejSpots = true;
    s.rejects.RejectDxCalls = {QStringLiteral("DL1ABC"), QStringLiteral("*/P"), QStringLiteral("VK0*")};
    s.rejects.RejectSpotters = {QStringLiteral("W1BAD")};
    s.rejects.RejectComments = {QStringLiteral("pirate")};
    const struct
    {
        const char *call;
        const char *spotter;
        const char *comment;
        const char *origin;
        V verdict;
        // The tip is checked after shown spots too. A shown spot leaves it alone, so the second
        // row expects the text the first one set.
        const char *tip; // expected tool tip after the spot
    } cases[] = {
        {"DL1ABC", "G4ABC", "", "", V::Rejected, "Rejected by DX Call (\"DL1ABC\") = "},
        {"dl1abc", "G4ABD", "", "", V::Shown, "Rejected by DX Call (\"DL1ABC\") = "},
        {"OH2BH/P", "G4ABE", "", "", V::Rejected, "Rejected by DX Call (\"DL1ABC\") = "},
        {"VK0ABC", "G4ABF", "", "", V::Rejected, "Rejected by DX Call (\"DL1ABC\") = "},
        {"JA1AA", "W1BAD", "", "", V::Rejected, "Rejected by Call (\"W1BAD\")"},
        {"JA1AB", "G4ABG", "", "W1BAD-7", V::Rejected, "Rejected by Call (\"W1BAD\")"},
        {"JA1AC", "G4ABH", "a PIRATE here", "", V::Rejected, "Rejected by Comment (\"pirate\")"},
    };
    int rejected = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.call);
        CurrentSpot &sp = s.current;
        // Without the reset, a field set for the previous row, such as its origin node, could
        // decide this one.
        sp.reset();
        sp.DxCall = c.call;
        sp.SpotFreq = 14025.0;
        sp.Spotter = c.spotter;
        sp.OriginNode = c.origin;
        sp.SpotComment = c.comment;
        sp.SpotTimeText = QStringLiteral("1234");
        sp.SpotTimeNumber = 1234;
        sp.SpotDate = kDay;
        // Cleared for each row, or the true left by a rejected row would make a shown one after it
        // look claimed.
        tp->nodeLink().LineHandled = false;
        EXPECT_EQ(s.DisplayDx(node(u"ARC")), c.verdict);
        // A rejected spot's line is neither shown nor relayed.
        EXPECT_EQ(tp->nodeLink().LineHandled, c.verdict == V::Rejected);
        if (c.verdict == V::Rejected)
            ++rejected;
        EXPECT_EQ(tip(2), QString::fromUtf8(c.tip));
    }
    // Six of the seven rows are rejected, so the counter and the label must both read 6.
    EXPECT_EQ(s.RejectedCount, rejected);
    EXPECT_EQ(label(2), QStringLiteral("Dx Spots Rejected = %1").arg(rejected));

    // EA8ZZ is on none of the lists and judge() gives it no country, so the missing country is
    // what rejects it.
    settings().RejectInvalidCountry = true;
    EXPECT_EQ(judge("EA8ZZ", 14025.0, "G4ABC", "1234", "", node(u"ARC")), V::Rejected);
    // RejSpots is the master switch: with it off, neither the lists nor the country check, which
    // is still set, rejects. The spot below equals the first row's, so its being shown also proves
    // that a rejected spot is not remembered as a duplicate.
    settings().ticks.RejSpots = false;
    EXPECT_EQ(judge("DL1ABC", 14025.0, "G4ABC", "1234", "", node(u"ARC")), V::Shown);
}

namespace {
// The program's own view of the country page, with a DX country pass list
// that holds Germany only.
class PassListDl : public NodeCountryFilterView
{
public:
    using NodeCountryFilterView::NodeCountryFilterView;
    // With a pass list, the node should have sent nothing but the countries it holds. A VK0 spot
    // is then a filter error, and a DL spot is not.
    bool dxCtyFilterIsPassList() const override { return true; }
    bool dxCtyFilterHolds(QStringView prefix) const override { return prefix == u"DL"; }
};
} // namespace

TEST_F(Acceptance, NodeFilterErrorsAreRepairedAndCounted)
{
    spots().setCountryFilter(std::make_unique<PassListDl>(tp->nodeFilters()));
    // The user ticks "Correct Filtering Errors"; the item is greyed as a
    // DX Spider node left it.
    QAction *item = tp->form1().CorrectErrors;
    tp->core().setMenuTick(QStringLiteral("AutoFilter"), true);
    // The item must be ticked before it is disabled, because a disabled QAction ignores trigger().
    item->trigger();
    ASSERT_TRUE(item->isChecked());
    item->setEnabled(false);
    // Does what judge() does but also sets the two countries, since the filter goes by the DX
    // country and not by the call.
    const auto spot = [this](const char *call, const char *dxCty, const SpotSlotContext &ctx) {
        CurrentSpot &sp = spots().current;
        sp.reset();
        sp.DxCall = call;
        sp.SpotFreq = 14025.0;
        sp.Spotter = QStringLiteral("W1XYZ");
        sp.SpotterCountry = QStringLiteral("K");
        sp.DxCountry = dxCty;
        sp.SpotTimeText = QStringLiteral("1234");
        sp.SpotDate = kDay;
        return spots().DisplayDx(ctx);
    };
    SpotSlotContext arc = node(u"ARC");
    arc.ClassicSpotNode = false;
    // The item is still disabled when this spot arrives, yet the spot is rejected: an AR-Cluster
    // spot enables the item before the item is consulted.
    EXPECT_EQ(spot("VK0EK", "VK0", arc), V::Rejected);
    EXPECT_TRUE(item->isEnabled());
    EXPECT_EQ(spot("DL1ABC", "DL", arc), V::Shown);
    EXPECT_EQ(spots().CtyFilterErrorCount, 1);
    EXPECT_EQ(label(5), QStringLiteral("Cluster Filter Errors (DxCty) = 1"));
    EXPECT_EQ(tip(5), QStringLiteral("VK0"));
    // DX Spider spots are never rejected here; after a QV11 record the item
    // is made unavailable.
    SpotSlotContext dxs = node(u"DXS");
    dxs.Qv11Seen = true;
    EXPECT_EQ(spot("VK0EL", "VK0", dxs), V::Shown);
    EXPECT_FALSE(item->isEnabled());
    EXPECT_EQ(spot("VK0EM", "VK0", node(u"CLX")), V::Shown); // item unavailable: passes
    // An AR-Cluster spot makes the item available again; unticked, it lets
    // the node's slips through.
    EXPECT_EQ(spot("VK0EN", "VK0", arc), V::Rejected);
    item->trigger();
    EXPECT_EQ(spot("VK0EO", "VK0", arc), V::Shown);
    // The two errors are VK0EK and VK0EN. The VK0 spots that were shown, VK0EL, VK0EM and VK0EO,
    // do not count.
    EXPECT_EQ(spots().CtyFilterErrorCount, 2);
}

TEST_F(Acceptance, CommentIsTidiedExceptOnSkimmerNodes)
{
    QString c = QStringLiteral("CQ    TEST...!!!  <<<< ((( )))>>>");
    // Works in place. Longer runs of blanks, dots, angle brackets and round brackets shrink to
    // two, so "..." becomes "..", while "!!!" stays as it is.
    SpotAcceptance::TidyComment(c);
    EXPECT_EQ(c, QStringLiteral("CQ  TEST..!!!  << (( ))>>"));
    // Runs at the very start and end are shortened like those inside; the four trailing blanks
    // become two and are not trimmed away.
    c = QStringLiteral(">>>>((((    ....xxx    ");
    SpotAcceptance::TidyComment(c);
    EXPECT_EQ(c, QStringLiteral(">>((  ..xxx  "));
    judge("VK0EK", 14025.0, "DL1ABC", "1234", "CQ    TEST...!!!", node(u"ARC"));
    EXPECT_TRUE(paneLines().last().endsWith(QStringLiteral("CQ  TEST..!!!")));
    judge("VK0EL", 14025.0, "DL1ABC-#", "1234", "CQ    TEST...!!!", node(u"SKM"));
    EXPECT_TRUE(paneLines().last().endsWith(QStringLiteral("CQ    TEST...!!!")));
}

namespace {
class LotwOnly : public SpotReferences
{
public:
    // Covers the four combinations: VK0EK has LotW alone, ZS6XX eQSL alone, P5DX both and other
    // calls neither. Both results are written on each call, so no older value remains.
    void FindLotw(QStringView call, bool *lotw, bool *eqsl) override
    {
        *lotw = call == u"VK0EK" || call == u"P5DX";
        *eqsl = call == u"P5DX" || call == u"ZS6XX";
    }
};
} // namespace

TEST_F(Acceptance, LotwMarkAndTheMembersOnlyDrop)
{
    Spots &s = spots();
    s.setReferences(std::make_unique<LotwOnly>());
    settings().ShowLotw = true;
    // In this mode a spot is dropped when its call has neither service; one of the two is enough.
    // The marks are "-" for LotW alone, "+" for eQSL alone and "=" for both.
    settings().RejectNotQslMode = 1;
    EXPECT_EQ(judge("JA1AA", 14025.0, "DL1ABC", "1234", "", node(u"DXS")), V::Dropped);
    EXPECT_EQ(judge("VK0EK", 14025.0, "DL1ABC", "1234", "", node(u"DXS")), V::Shown);
    EXPECT_EQ(s.current.LotwMark, QStringLiteral("-"));
    EXPECT_EQ(judge("P5DX", 14025.0, "DL1ABC", "1234", "", node(u"DXS")), V::Shown);
    EXPECT_EQ(s.current.LotwMark, QStringLiteral("="));
    EXPECT_EQ(judge("ZS6XX", 14025.0, "DL1ABC", "1234", "", node(u"DXS")), V::Shown);
    EXPECT_EQ(s.current.LotwMark, QStringLiteral("+"));
    // The mode is still 1, but it has no effect while ShowLotw is off: JA1AB has neither service
    // and passes. Its mark is a blank, not an empty string.
    settings().ShowLotw = false;
    EXPECT_EQ(judge("JA1AB", 14025.0, "DL1ABC", "1234", "", node(u"DXS")), V::Shown);
    EXPECT_EQ(s.current.LotwMark, QStringLiteral(" "));
}

TEST_F(Acceptance, UndatedOrBadlyDatedSpotsAreDatedFromTheClock)
{
    // An undated spot gets the day that puts its time nearest the clock: at 00:10 on the 5th, 2345
    // belongs to the 4th, and at 23:50, 0010 belongs to the 6th. A text that is no real date in
    // the two-digit-day form is replaced the same way, while a well-formed one is kept even if it
    // is months old.
    const struct
    {
        int h, m;
        const char *time;
        const char *date; // as the node gave it
        const char *expected;
    } cases[] = {
        {0, 10, "2345", "", "04-Jan-2026"},
        {23, 50, "0010", "", "06-Jan-2026"},
        {12, 0, "1159", "", "05-Jan-2026"},
        {0, 10, "2345", "../../etc", "04-Jan-2026"},
        {12, 0, "1158", "31-Feb-2026", "05-Jan-2026"},
        {12, 0, "1157", "5-Jan-2026", "05-Jan-2026"},
        {12, 0, "1156", "01-Mar-2025", "01-Mar-2025"},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.date);
        pin(2026, 1, 5, c.h, c.m);
        // A new call per row, VK0EA, VK0EB and so on, keeps rows from being duplicates; the first
        // and fourth share the time 2345.
        const QString call = QStringLiteral("VK0E%1").arg(QChar(u'A' + n++));
        judge(call, 14025.0, "DL1ABC", c.time, "", node(u"DXS"), QString::fromUtf8(c.date));
        EXPECT_EQ(spots().current.SpotDate, QString::fromUtf8(c.expected));
    }
}

TEST_F(Acceptance, DuplicatesPassOnlyDuringAListingAndAreNeverLogged)
{
    Spots &s = spots();
    settings().SaveSpotsToLog = true;
    EXPECT_EQ(judge("VK0EK", 14025.0, "DL1ABC", "1200", "CQ", node(u"DXS")), V::Shown);
    // Still the same spot although it is 0.1 kHz off, two minutes later and from a spotter with a
    // suffix.
    EXPECT_EQ(judge("VK0EK", 14025.1, "DL1ABC-2", "1202", "CQ", node(u"DXS")), V::Duplicate);
    SpotSlotContext listing = node(u"DXS");
    listing.ShDxReplyActive = true;
    EXPECT_EQ(judge("VK0EK", 14025.2, "DL1ABC", "1203", "CQ", listing), V::ShownDuplicate);
    EXPECT_TRUE(s.current.SpotIsDupe);
    EXPECT_EQ(paneLines().size(), 1); // a duplicate during a listing goes to the local clients only
    // Each record ends in CR LF, so one line end means that the first spot alone was logged.
    EXPECT_EQ(logText().count(QStringLiteral("\r\n")), 1);
}

TEST_F(Acceptance, SpotsTheLogCouldNotCarryAreDropped)
{
    settings().SaveSpotsToLog = true;
    // Commas separate the record's fields, the log's reader accepts carets as well, and a tilde
    // ends the record. In a call they would shift the fields behind them, and calls are not
    // escaped.
    EXPECT_EQ(judge("VK0,EK", 14025.0, "DL1ABC", "1200", "", node(u"DXS")), V::Dropped);
    EXPECT_EQ(judge("VK0EK", 14025.0, "DL^1ABC", "1200", "", node(u"DXS")), V::Dropped);
    spots().current.reset();
    EXPECT_EQ(judge("VK0EK", 14025.0, "DL1A~C", "1200", "", node(u"DXS")), V::Dropped);
    EXPECT_EQ(judge("VK0E\x07", 14025.0, "DL1ABC", "1200", "", node(u"DXS")), V::Dropped);
    // Control characters are refused even in the comment, where a CR would break the record's
    // line.
    EXPECT_EQ(judge("VK0EK", 14025.0, "DL1ABC", "1200", "a\rb", node(u"DXS")), V::Dropped);
    // The literal is split because a hex escape takes in as many hex digits as follow, and b is
    // one of them.
    EXPECT_EQ(judge("VK0EK", 14025.0, "DL1ABC", "1200", "a\x7f" "b", node(u"DXS")), V::Dropped);
    // The comment may hold them: it is escaped.
    EXPECT_EQ(judge("VK0EK", 14025.0, "DL1ABC", "1200", "5^9, \"loud\"", node(u"DXS")), V::Shown);
    EXPECT_TRUE(logText().contains(QStringLiteral(",5%5E9%2C %22loud%22,")));
    EXPECT_TRUE(paneLines().last().endsWith(QStringLiteral("5^9, \"loud\"")));
    // Logging does not change what the pane shows.
    EXPECT_EQ(judge("VK0EL", 14025.0, "DL1ABC", "1201", "100% sure, ok", node(u"DXS")), V::Shown);
    EXPECT_TRUE(paneLines().last().endsWith(QStringLiteral("100% sure, ok")));
    // A percent sign is left as it is; in this comment the comma alone is escaped.
    EXPECT_TRUE(logText().contains(QStringLiteral(",100% sure%2C ok,")));
}
