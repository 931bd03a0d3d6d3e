/*
 * Checks how a caret-separated AR17 record becomes a spot, first in the parser alone and then
 * through the spots object that receives node lines. One helper builds a good 19-field record, and
 * the tests cut it short or swap single fields to reach the edge cases. The fixture tests offer
 * such a record as a line and look at the claim, the pane, the monitor text and the error count.
 * Counts carry on from one offer to the next within a test, so the order of the offers matters.
 */
#include "spots/ar17record.h"
#include "spotfixture.h"
#include <gtest/gtest.h>

namespace {

// Counted from 0, field 2 is the frequency, 5 the time, 6 the comment, 9 the country, and 12 and
// 13 the zones. An n below 19 cuts fields off the end, so ar17(18) is one short; a larger n
// appends empty ones.
QString ar17(int n = 19, const QString &cty = QStringLiteral("+KH6"), const QString &time = QStringLiteral("1150"),
             const QString &call = QStringLiteral("KH6XX"))
{
    QStringList f{QStringLiteral("AR17"), QStringLiteral("x"), QStringLiteral("14025.05"), call,
                  QStringLiteral("05-Jan-2026"), time, QStringLiteral("CQ NA"), QStringLiteral("W1XYZ"),
                  QStringLiteral("N0ARC"), cty, QString(), QString(), QStringLiteral("5"),
                  QStringLiteral("14"), QString(), QStringLiteral("K"), QStringLiteral("MA"), QString(),
                  QString()};
    while (f.size() < n)
        f << QString();
    return f.mid(0, n).join(u'^');
}

} // namespace

TEST(Ar17Record, ReadsTheFieldsOfTheRecord)
{
    CurrentSpot s;
    s.DxLatLon = QStringLiteral("1/2");
    ASSERT_EQ(Ar17Record::parse(ar17(), s), Ar17Record::Result::Parsed);
    // The record says 14025.05; the spot keeps one decimal, rounded up.
    EXPECT_DOUBLE_EQ(s.SpotFreq, 14025.1);
    EXPECT_EQ(s.DxCall, QStringLiteral("KH6XX"));
    EXPECT_EQ(s.SpotDate, QStringLiteral("05-Jan-2026"));
    EXPECT_EQ(s.SpotTimeText, QStringLiteral("1150"));
    EXPECT_EQ(s.SpotTimeNumber, 1150);
    EXPECT_EQ(s.SpotComment, QStringLiteral("CQ NA"));
    EXPECT_EQ(s.Spotter, QStringLiteral("W1XYZ"));
    EXPECT_EQ(s.OriginNode, QStringLiteral("N0ARC"));
    // The record carries "+KH6"; the plus sign must not reach the spot.
    EXPECT_EQ(s.DxCountry, QStringLiteral("KH6"));
    // Zones are padded to two places: "5" becomes " 5", while "14" stays as it is.
    EXPECT_EQ(s.DxCqZone, QStringLiteral(" 5"));
    EXPECT_EQ(s.DxItuZone, QStringLiteral("14"));
    EXPECT_EQ(s.SpotterCountry, QStringLiteral("K"));
    EXPECT_EQ(s.SpotterState, QStringLiteral("MA"));
    EXPECT_TRUE(s.UseDxDeLine);
    EXPECT_TRUE(s.DxLatLon.isEmpty()); // nothing of the previous spot
}

TEST(Ar17Record, NineteenFieldsAndCaretsInTheComment)
{
    CurrentSpot s;
    // A marker value: a failed parse must leave the spot as it was.
    s.DxCall = QStringLiteral("KEEP");
    EXPECT_EQ(Ar17Record::parse(ar17(18), s), Ar17Record::Result::Failed);
    EXPECT_EQ(s.DxCall, QStringLiteral("KEEP"));
    // The node does not escape a "^" typed into the comment: the fields
    // after it are still all there, counted from the end.
    for (const QString comment : {QStringLiteral("up ^2"), QStringLiteral("a^b^c \"quoted\"")}) {
        QString line = ar17();
        line.replace(QStringLiteral("^CQ NA^"), u'^' + comment + u'^');
        ASSERT_EQ(Ar17Record::parse(line, s), Ar17Record::Result::Parsed) << comment.toStdString();
        EXPECT_EQ(s.SpotComment, comment);
        EXPECT_EQ(s.Spotter, QStringLiteral("W1XYZ"));
        EXPECT_EQ(s.OriginNode, QStringLiteral("N0ARC"));
        EXPECT_EQ(s.DxCountry, QStringLiteral("KH6"));
        EXPECT_EQ(s.SpotterState, QStringLiteral("MA"));
    }
    QString empty = ar17();
    // All three carets stay, so the record still has 19 fields, two of them now empty. An empty
    // zone comes out as a single space.
    empty.replace(QStringLiteral("^5^14^"), QStringLiteral("^^^"));
    ASSERT_EQ(Ar17Record::parse(empty, s), Ar17Record::Result::Parsed);
    EXPECT_EQ(s.DxCqZone, QStringLiteral(" "));
}

class Ar17Road : public SpotFixture
{
protected:
    bool offer(const QString &line, const char16_t *type = u"ARC")
    {
        // Starts false, so a true result means that ar17() itself claimed the line.
        bool handled = false;
        SpotSlotContext c = node(type);
        c.Ar17Mode = true;
        spots().ar17(line, handled, c);
        return handled;
    }
};

TEST_F(Ar17Road, ClaimsShowsAndCountsFailures)
{
    // In its "DX Spots" mode the raw monitor shows the records taken in.
    tp->nodeLink().monitor.RawDisplayMode = 4;
    EXPECT_TRUE(offer(ar17()));
    EXPECT_EQ(paneLines().size(), 1);
    EXPECT_EQ(monitorText(), QStringLiteral("\r\n") + ar17());

    // Records that are too short are still claimed, and each replaces the text of tip 10, but they
    // add no line to the pane.
    for (int n : {17, 18}) {
        const QString bad = ar17(n);
        EXPECT_TRUE(offer(bad)) << n;
        EXPECT_EQ(tip(10), bad);
    }
    EXPECT_EQ(spots().Ar17ErrorCount, 2);
    EXPECT_EQ(label(10), QStringLiteral("AR17 Errors = 2"));
    EXPECT_EQ(paneLines().size(), 1);
    EXPECT_EQ(monitorText(), QStringLiteral("\r\n") + ar17()) << "failed records are not echoed";

    // mid(5) drops "AR17^", so this line differs from a good record only in the case of its
    // marker, and that is enough to leave it unclaimed.
    EXPECT_FALSE(offer(QStringLiteral("ar17^") + ar17().mid(5)));
    EXPECT_FALSE(offer(QStringLiteral("DX de W1XYZ: ...")));
}

TEST_F(Ar17Road, HourOffRecordRenewsTheOffsetOnlyWhenTakenFromTheSystem)
{
    // Only the 1300 record, offered while the text is "Ok", moves the count. The 1130 record
    // leaves it at 1, and so does the 1100 record once the text is "5".
    settings().GmtOffsetText = QStringLiteral("Ok");
    EXPECT_TRUE(offer(ar17(19, QStringLiteral("KH6"), QStringLiteral("1300"))));
    EXPECT_EQ(spots().OffsetRenewals, 1);
    EXPECT_TRUE(offer(ar17(19, QStringLiteral("KH6"), QStringLiteral("1130"))));
    EXPECT_EQ(spots().OffsetRenewals, 1);
    settings().GmtOffsetText = QStringLiteral("5");
    EXPECT_TRUE(offer(ar17(19, QStringLiteral("KH6"), QStringLiteral("1100"), QStringLiteral("KH6YY"))));
    EXPECT_EQ(spots().OffsetRenewals, 1);
}
