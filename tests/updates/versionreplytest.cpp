/*
 * Exercises both sides of the exchange with the version server: the caret-separated report built
 * from a status, and the outcome worked out from a reply. One test clicks a button in a running
 * program and reads what arrives at a loopback server; the others call the report, evaluation,
 * notice and port functions directly. Replies come from reply() and the program's side from
 * local(), and each test changes just the values it is about. Fields are addressed by position, so
 * a shift of one place breaks these checks.
 */
#include "program/core.h"
#include "filters/bandrowpages.h"
#include "filters/nodefilters.h"
#include "support/testprogram.h"
#include "support/waituntil.h"
#include "ui/form1.h"
#include "updates/updates.h"
#include "updates/versionreply.h"
#include "updates/versionserver.h"
#include <QPushButton>
#include <gtest/gtest.h>

using namespace VersionReply;

// The report the running program sends to a loopback version server.
TEST(VersionReport, FieldsInTheirPlaces)
{
    // Field 9 is -1 when bearing or distance is on and 0 when neither is, which is why each is
    // switched on alone in one row. Fields 11 and 12 follow the other two flags, Y for on and a
    // dot for off.
    struct Case
    {
        bool bearing, distance, ctyFilterSeen, bandTimeOn;
        const char *f9, *f11, *f12;
    } cases[] = {
        {false, false, false, false, "0", ".", "."},
        {true, false, true, true, "-1", "Y", "Y"},
        {false, true, false, true, "-1", ".", "Y"},
        {false, false, true, false, "0", "Y", "."},
    };
    TestProgram tp;
    Settings &s = tp->core().settings;
    s.applyDefaults(9000);
    s.ShowLotw = true;
    s.VersionServerAddress = QStringLiteral("127.0.0.1");
    tp->core().ProgramVersion = QStringLiteral("3.0271");
    ScriptedVersionServer server;
    // Fifteen fields with the program's own version in field 5 and zero counts in fields 7 and 13.
    server.replyText = QStringLiteral("^^^^^3.0271^^0^^^^^^0^");
    Updates &up = tp->updates();
    for (const Case &c : cases) {
        s.ArBearing = c.bearing;
        s.ArDistance = c.distance;
        tp->nodeFilters().BandCtyFilterSeen = c.ctyFilterSeen;
        tp->nodeFilters().bandRows().AnyBandTimeRow = c.bandTimeOn;
        up.VersionServerPort = QString::number(server.port());
        // Reports pile up over the passes, so the wait is for one more than before this click;
        // otherwise the previous pass's report could be read.
        const qsizetype before = server.reports().size();
        tp->form1().Command3[0]->click();
        ASSERT_TRUE(waitUntil([&] { return server.reports().size() > before; }));
        const QStringList f = server.reports().last().split(QLatin1Char('^'));
        // The report begins with a caret, so f[0] is empty and the count is one more than the
        // number of values. It has to hold before f[16] is read.
        ASSERT_EQ(f.size(), 17);
        EXPECT_EQ(f[6], QStringLiteral("3.0271"));
        EXPECT_EQ(f[7], QStringLiteral("-1"));
        EXPECT_EQ(f[9], QString::fromLatin1(c.f9)) << c.bearing << c.distance;
        EXPECT_EQ(f[11], QString::fromLatin1(c.f11));
        EXPECT_EQ(f[12], QString::fromLatin1(c.f12));
        EXPECT_EQ(f[16], QStringLiteral("3.0271"));
    }
}

TEST(VersionReport, SlotListsEndEachItemInAComma)
{
    Status s;
    s.ownCall = QStringLiteral("W1AW");
    s.ProgramVersion = QStringLiteral("3.0271");
    s.ShowLotw = true;
    s.LotwListSize = 120000;
    s.StateCount = 65;
    s.BandTimeFilterOn = true;
    s.NodeListVersion = 2134;
    s.EqslCount = 900;
    // With no slots, fields 3 to 5 stay empty but keep their carets, so the version is still field
    // 6.
    EXPECT_EQ(VersionReport(s), QStringLiteral("^QVY^W1AW^^^^3.0271^-1^120000^0^65^.^Y^2134^900^0^3.0271"));

    // The comma follows the last item too: two calls give two commas.
    s.slotCalls = {QStringLiteral("W1AW-2"), QStringLiteral("W1AW-3")};
    s.slotNodes = {QStringLiteral("K1TTT"), QStringLiteral("W3LPL")};
    s.slotTypes = {QStringLiteral("QVZ"), QStringLiteral("DXS")};
    const QStringList f = VersionReport(s).split(QLatin1Char('^'));
    ASSERT_EQ(f.size(), 17);
    EXPECT_EQ(f[3], QStringLiteral("W1AW-2,W1AW-3,"));
    EXPECT_EQ(f[4], QStringLiteral("K1TTT,W3LPL,"));
    EXPECT_EQ(f[5], QStringLiteral("QVZ,DXS,"));
}

namespace {
// A reply with the given number of fields; field 5 the version, 7 the LoTW
// count, 11/12 node list, 13 the eQSL count.
QString reply(int fields, const QString &version = QStringLiteral("3.0271"), int lotw = 0, int eqsl = 0)
{
    // Starts as empty strings. At least 8 fields are needed, since f[7] is written whatever the
    // length.
    QStringList f(fields);
    f[5] = version;
    f[7] = QString::number(lotw);
    // The node list version moves with the length: field 11 in a reply of 13, field 12 from 14 on,
    // where the address takes field 11. Shorter replies carry none.
    if (fields == 13)
        f[11] = QStringLiteral("2200");
    if (fields >= 14) {
        f[11] = QStringLiteral("http://nodes.example/list");
        f[12] = QStringLiteral("2300");
        f[13] = QString::number(eqsl);
    }
    return f.join(QLatin1Char('^'));
}
// Holds the same version as the default reply, so a test sees a difference only where it makes
// one. The clock is a plain number that tests move by adding seconds.
Local local()
{
    Local l;
    l.ProgramVersion = QStringLiteral("3.0271");
    l.StateCount = 65;
    l.nowSeconds = 40000;
    return l;
}
} // namespace

TEST(VersionReplyRules, ProgramVersionComparesAsANumber)
{
    // Compared part by part, 3.03 would lose to 3.0271, as 3 is less than 271; as decimals 3.03 is
    // the larger. An older server version is shown alone, without an arrow.
    struct Case
    {
        const char *server;
        bool newer;
        const char *text;
    } cases[] = {{"3.03", true, "3.0271  -> 3.03"}, {"3.0271", false, "3.0271"}, {"3.1", true, "3.0271  -> 3.1"},
                 {"2.9", false, "2.9"}};
    for (const Case &c : cases) {
        const Outcome o = evaluate(reply(11, QString::fromLatin1(c.server)), local());
        EXPECT_EQ(o.newerProgram, c.newer) << c.server;
        EXPECT_EQ(o.programVersionText, QString::fromLatin1(c.text));
    }
    // Ten fields are too few to be accepted as a reply.
    EXPECT_TRUE(evaluate(reply(10), local()).refused);
}

TEST(VersionReplyRules, NodeListFieldsDependOnTheReplyLength)
{
    Outcome o13 = evaluate(reply(13), local());
    // The fallback of -1 makes a missing value fail differently from a wrong one.
    EXPECT_EQ(o13.ServerNodeListVersion.value_or(-1), 2200);
    EXPECT_FALSE(o13.NodeListUrl.has_value());
    EXPECT_FALSE(o13.ServerEqslCount.has_value()); // no eQSL count: the held one stays
    Outcome o14 = evaluate(reply(14), local());
    EXPECT_EQ(o14.ServerNodeListVersion.value_or(-1), 2300);
    EXPECT_EQ(o14.NodeListUrl.value_or(QString()), QStringLiteral("http://nodes.example/list"));
    EXPECT_FALSE(evaluate(reply(12), local()).ServerNodeListVersion.has_value());
}

TEST(VersionReplyRules, StatesAndCountryFile)
{
    Local l = local();
    // reply() fills in no state count, so the 65 expected below does not come from the reply but
    // from the program's own side.
    l.StateCount = 64;
    l.CtyDatCurrent = false;
    Outcome o = evaluate(reply(11), l);
    EXPECT_TRUE(o.statesOutOfDate);
    EXPECT_TRUE(o.ctyDatOutOfDate);
    EXPECT_EQ(o.stateText, QStringLiteral("64  ->  65"));
    l.StateCount = 65;
    EXPECT_EQ(evaluate(reply(11), l).stateText, QStringLiteral("65"));
}

TEST(VersionReplyRules, ListOffersAndAutomaticDownloads)
{
    Local l = local();
    l.ShowLotw = l.ShowEqsl = true;
    l.LotwListSize = 100;
    l.EqslCount = 50;
    // Larger, but the stamp says this count was loaded already.
    l.LotwListStamp = 200;
    Outcome o = evaluate(reply(15, QStringLiteral("3.0271"), 200, 60), l);
    EXPECT_FALSE(o.lotwOffered);
    EXPECT_EQ(o.lotwText, QStringLiteral("200"));
    EXPECT_TRUE(o.eqslOffered);
    EXPECT_EQ(o.eqslText, QStringLiteral("50  -> 60"));

    // Both offered and both automatic: only the eQSL download starts, and a
    // second reply within 300 seconds starts none.
    l.LotwListStamp = 0;
    l.AutoLotw = l.AutoEqsl = true;
    o = evaluate(reply(15, QStringLiteral("3.0271"), 300, 60), l);
    EXPECT_TRUE(o.lotwOffered);
    EXPECT_EQ(o.autoDownload, AutoDownload::Eqsl);
    // The try times travel by hand from one outcome into the next input; without these copies the
    // second reply would not know that a download had just been started.
    l.LotwAutoTryTime = o.LotwAutoTryTime;
    l.EqslAutoTryTime = o.EqslAutoTryTime;
    l.nowSeconds += 200;
    EXPECT_EQ(evaluate(reply(15, QStringLiteral("3.0271"), 300, 60), l).autoDownload, AutoDownload::None);
    // With the eQSL switch off the LoTW one goes, once its time has come.
    l.ShowEqsl = false;
    // Now 400 seconds after the first reply, past the 300-second wait that still held at 200.
    l.nowSeconds += 200;
    EXPECT_EQ(evaluate(reply(15, QStringLiteral("3.0271"), 300, 60), l).autoDownload, AutoDownload::Lotw);
    // A 14-field reply carries the count but is not compared.
    l.ShowEqsl = true;
    o = evaluate(reply(14, QStringLiteral("3.0271"), 0, 60), l);
    EXPECT_EQ(o.ServerEqslCount.value_or(-1), 60);
    EXPECT_FALSE(o.eqslCompared);
}

TEST(VersionReplyRules, AServerCountThatIsNoNumberReadsAsZero)
{
    Local l = local();
    l.ShowLotw = true;
    QStringList f = reply(11).split(QLatin1Char('^'));
    // Valid as a floating-point number but far beyond an integer count. The result must be a
    // present 0, not an absent value, which would show as -1.
    f[7] = QStringLiteral("1e30");
    EXPECT_EQ(evaluate(f.join(QLatin1Char('^')), l).ServerLotwCount.value_or(-1), 0);
    f[7] = QStringLiteral("-5");
    EXPECT_EQ(evaluate(f.join(QLatin1Char('^')), l).ServerLotwCount.value_or(-1), 0);
}

TEST(VersionReplyRules, NewVersionNoticeLines)
{
    struct Case
    {
        // A word between "ver." and the number is skipped, while the opening text must match in
        // case: the lower-case q makes the third line no notice.
        const char *line;
        bool claimed;
        const char *version;
    } cases[] = {
        {"Quessel program now at ver. 3.10", true, "3.10"},
        {"Quessel program now at ver. Beta 3.10", true, "3.10"},
        {"quessel program now at ver. 3.10", false, ""},
        {"Welcome to the node", false, ""},
    };
    for (const Case &c : cases) {
        const auto v = noticeVersion(QString::fromLatin1(c.line));
        EXPECT_EQ(v.has_value(), c.claimed) << c.line;
        if (v)
            EXPECT_EQ(*v, QString::fromLatin1(c.version));
    }
    // The two ports alternate, each leading back to the other.
    EXPECT_EQ(nextPort(QStringLiteral("9001")), QStringLiteral("7388"));
    EXPECT_EQ(nextPort(QStringLiteral("7388")), QStringLiteral("9001"));
}
