#include "platform/textfile.h"
#include "spots/qv11record.h"
#include "spotfixture.h"
#include <QDir>
#include <gtest/gtest.h>

namespace {

// A record of n fields (0..n-1) with the spot's fields in their places; the
// fields after 19 are given as tail.
QString record(int n, const QString &spotter = QStringLiteral("DL1ABC"),
               const QStringList &tail = {}, const QString &grid18 = QStringLiteral("QD"),
               const QString &grid19 = QStringLiteral("JN58"))
{
    QStringList f{QStringLiteral("QV11"), QStringLiteral("14025.05"), QStringLiteral("VK0EK"),
                  QStringLiteral("05-Jan-2026"), QStringLiteral("1150x"), QStringLiteral("CQ up 2"),
                  spotter, QString(), QString(), QStringLiteral("DB0XYZ"), QStringLiteral("5"),
                  QStringLiteral("05"), QString(), QStringLiteral("14"), QStringLiteral("NY"),
                  QStringLiteral("ON"), QStringLiteral("VE-K"), QStringLiteral("DL(EU)"), grid18, grid19};
    f += tail;
    while (f.size() < n)
        f << QString();
    return f.mid(0, n).join(u'^');
}

} // namespace

TEST(Qv11Record, ReadsEveryFieldOfTheRecord)
{
    CurrentSpot s;
    s.SpotterIp = QStringLiteral("left over");
    ASSERT_EQ(Qv11Record::parse(record(21), u"DXS", s), Qv11Record::Result::Parsed);
    EXPECT_DOUBLE_EQ(s.SpotFreq, 14025.1); // halves rounded up
    EXPECT_EQ(s.DxCall, QStringLiteral("VK0EK"));
    EXPECT_EQ(s.SpotDate, QStringLiteral("05-Jan-2026"));
    EXPECT_EQ(s.SpotTimeText, QStringLiteral("1150"));
    EXPECT_EQ(s.SpotTimeNumber, 1150);
    EXPECT_EQ(s.SpotComment, QStringLiteral("CQ up 2"));
    EXPECT_EQ(s.Spotter, QStringLiteral("DL1ABC"));
    EXPECT_FALSE(s.SpotterIsSkimmer);
    EXPECT_EQ(s.OriginNode, QStringLiteral("DB0XYZ"));
    // Zones: 5 and 05 alike, an empty one is 0, 14 stays.
    EXPECT_EQ(s.DxItuZone, QStringLiteral(" 5"));
    EXPECT_EQ(s.DxCqZone, QStringLiteral(" 5"));
    EXPECT_EQ(s.SpotterItuZone, QStringLiteral(" 0"));
    EXPECT_EQ(s.SpotterCqZone, QStringLiteral("14"));
    EXPECT_EQ(s.DxState, QStringLiteral("NY"));
    EXPECT_EQ(s.SpotterState, QStringLiteral("ON"));
    EXPECT_EQ(s.DxCountry, QStringLiteral("K"));
    EXPECT_EQ(s.SpotterCountry, QStringLiteral("DL"));
    EXPECT_EQ(s.DxGrid, QStringLiteral("QD"));
    EXPECT_EQ(s.SpotterGrid, QStringLiteral("JN58"));
    // The parser starts from an empty spot.
    EXPECT_TRUE(s.SpotterIp.isEmpty());
    EXPECT_TRUE(s.DxLatLon.isEmpty());
}

TEST(Qv11Record, ShortAndForeignRecords)
{
    CurrentSpot s;
    s.DxCall = QStringLiteral("KEEP");
    EXPECT_EQ(Qv11Record::parse(u"QV12^1^2^3", u"DXS", s), Qv11Record::Result::NotQv11);
    EXPECT_EQ(s.DxCall, QStringLiteral("KEEP"));
    for (int n : {14, 15, 17})
        EXPECT_EQ(Qv11Record::parse(record(n), u"DXS", s), Qv11Record::Result::Failed) << n;
    EXPECT_EQ(Qv11Record::parse(record(18), u"DXS", s), Qv11Record::Result::Parsed);
    EXPECT_TRUE(s.DxGrid.isEmpty());
}

TEST(Qv11Record, PositionAndAddressCountedFromTheEnd)
{
    struct Case
    {
        const char *name;
        QString spotter;
        QStringList tail; // fields 20 ..
        QString latLon, ip;
    };
    const QString pos = QStringLiteral("51.5/0.1");
    const Case cases[] = {
        // skimmer, 22 fields: position from field 20, no address
        {"skimmer22", QStringLiteral("DK0XX-#"), {pos, QString()}, pos, QString()},
        // other spotter, 25 fields: position 22, address 23
        {"other25", QStringLiteral("DL1ABC"),
         {QString(), QString(), pos, QStringLiteral("10.1.2.3"), QString()}, pos,
         QStringLiteral("10.1.2.3")},
        // skimmer, 24 fields: the position's field is never read as its address
        {"skimmer24", QStringLiteral("DK0XX-#"), {QString(), QString(), pos, QString()}, pos, QString()},
        // other spotter, 21 fields: neither
        {"other21", QStringLiteral("DL1ABC"), {pos}, QString(), QString()},
    };
    for (const Case &c : cases) {
        CurrentSpot s;
        ASSERT_EQ(Qv11Record::parse(record(20 + int(c.tail.size()), c.spotter, c.tail), u"DXS", s),
                  Qv11Record::Result::Parsed)
            << c.name;
        EXPECT_EQ(s.DxLatLon, c.latLon) << c.name;
        EXPECT_EQ(s.SpotterIp, c.ip) << c.name;
    }
}

// DX Spider leaves a "^" typed into the comment as it is: the record has a
// field more per caret than its form, with or without the position after
// field 19. Other nodes' longer records carry their own trailing fields.
TEST(Qv11Record, CaretsInASpiderCommentStayInTheComment)
{
    struct Case
    {
        const char *name;
        const char16_t *type;
        QString comment;
        QStringList tail; // fields after 19
        QString wantComment, wantSpotter;
    };
    const QString pos = QStringLiteral("51.5/0.1");
    const QString quoted = QStringLiteral("comment with ^caret and \"quotes\"");
    const Case cases[] = {
        {"oneCaret", u"DXS", quoted, {}, quoted, QStringLiteral("DL1ABC")},
        {"oneCaretAndPosition", u"DXS", quoted, {pos}, quoted, QStringLiteral("DL1ABC")},
        {"twoCarets", u"DXS", QStringLiteral("a^b^c"), {}, QStringLiteral("a^b^c"), QStringLiteral("DL1ABC")},
        {"positionAlone", u"DXS", QStringLiteral("CQ"), {pos}, QStringLiteral("CQ"), QStringLiteral("DL1ABC")},
        {"skimmerTail", u"DXS", QStringLiteral("CQ"), {pos, QString()}, QStringLiteral("CQ"), QStringLiteral("DL1ABC")},
        // A Corvane record is not of DX Spider's form: as it came.
        {"corvane", u"QVZ", QStringLiteral("a^b"), {}, QStringLiteral("a"), QStringLiteral("b")},
    };
    for (const Case &c : cases) {
        QString line = record(20, QStringLiteral("DL1ABC"), c.tail);
        line.replace(QStringLiteral("^CQ up 2^"), u'^' + c.comment + u'^');
        CurrentSpot s;
        ASSERT_EQ(Qv11Record::parse(line, c.type, s), Qv11Record::Result::Parsed) << c.name;
        EXPECT_EQ(s.SpotComment, c.wantComment) << c.name;
        EXPECT_EQ(s.Spotter, c.wantSpotter) << c.name;
        if (QStringView(c.type) == u"DXS") {
            EXPECT_EQ(s.OriginNode, QStringLiteral("DB0XYZ")) << c.name;
            EXPECT_EQ(s.SpotterCqZone, QStringLiteral("14")) << c.name;
            EXPECT_EQ(s.SpotterGrid, QStringLiteral("JN58")) << c.name;
        }
    }
}

TEST(Qv11Record, CleanFieldAndGridTest)
{
    EXPECT_EQ(Qv11Record::CleanField(u"VE-K"), u"K");
    EXPECT_EQ(Qv11Record::CleanField(u"DL(EU)"), u"DL");
    EXPECT_EQ(Qv11Record::CleanField(u"A-B-C(x)"), u"C");
    struct G { const char *in; bool ok; const char *after; };
    for (const G &g : {G{"JN58XX", true, "JN58"}, G{"jn58xx", false, "jn58"}, G{"JN5", false, "JN5"},
                       G{"SN58", false, "SN58"}, G{"RR99", true, "RR99"}, G{"AAA9", false, "AAA9"}}) {
        QString t = QString::fromLatin1(g.in);
        EXPECT_EQ(Qv11Record::IsGridSquare(t), g.ok) << g.in;
        EXPECT_EQ(t, QString::fromLatin1(g.after)) << g.in;
    }
}

class Qv11Road : public SpotFixture
{
};

TEST_F(Qv11Road, ShownRecordAndCountedFailure)
{
    EXPECT_TRUE(spots().ParseQv11Spot(record(21), node(u"DXS")));
    EXPECT_EQ(paneLines().size(), 1);
    // The ten extended fields are empty again after the spot.
    EXPECT_TRUE(spots().current.DxCountry.isEmpty());

    const QString bad = record(14);
    EXPECT_FALSE(spots().ParseQv11Spot(bad, node(u"DXS")));
    EXPECT_EQ(spots().Qv11ErrorCount, 1);
    EXPECT_EQ(label(10), QStringLiteral("QV11 Errors = 1"));
    EXPECT_EQ(tip(10), bad);
    EXPECT_EQ(paneLines().size(), 1);

    // No QV11 record: neither counted nor shown.
    EXPECT_FALSE(spots().ParseQv11Spot(QStringLiteral("QV12^x^y"), node(u"DXS")));
    EXPECT_EQ(spots().Qv11ErrorCount, 1);
}

TEST_F(Qv11Road, CorvaneLastFieldChoosesTheLineFormAndChecksTheClock)
{
    settings().GmtOffsetText = QStringLiteral("Ok");
    // 12:00 UTC; a record stamped 1100 with an empty last field.
    QString hourOff = record(21);
    hourOff.replace(QStringLiteral("1150x"), QStringLiteral("1100"));
    EXPECT_TRUE(spots().ParseQv11Spot(hourOff, node(u"QVZ")));
    EXPECT_EQ(spots().OffsetRenewals, 1);
    EXPECT_TRUE(spots().current.UseDxDeLine);
    // A typed offset is the user's: not renewed.
    settings().GmtOffsetText = QStringLiteral("-5");
    hourOff.replace(QStringLiteral("VK0EK"), QStringLiteral("VK0EL"));
    EXPECT_TRUE(spots().ParseQv11Spot(hourOff, node(u"QVZ")));
    EXPECT_EQ(spots().OffsetRenewals, 1);
    // On other nodes the clock is not checked.
    settings().GmtOffsetText = QStringLiteral("Ok");
    hourOff.replace(QStringLiteral("VK0EL"), QStringLiteral("VK0EM"));
    EXPECT_TRUE(spots().ParseQv11Spot(hourOff, node(u"DXS")));
    EXPECT_EQ(spots().OffsetRenewals, 1);
    // A non-empty last field: the record line form.
    EXPECT_TRUE(spots().ParseQv11Spot(record(21) + QStringLiteral("^x"), node(u"QVZ")));
    EXPECT_FALSE(spots().current.UseDxDeLine);
}

TEST_F(Qv11Road, SpiderGridsMissingFromTheDatabaseAreRecordedOnce)
{
    const QString folder = tp.temp.path(QStringLiteral("grids"));
    QDir().mkpath(folder + QStringLiteral("/data/grid"));
    ASSERT_TRUE(TextFile::write(folder + QStringLiteral("/data/grid/grid.dat"),
                                QStringLiteral("AA1AA FN42\r\nVK0EK QD95\r\n")));
    settings().GridFile = folder + u'\\';
    const QString gridTxt = folder + QStringLiteral("/grid.txt");

    // Lower case fails the test: nothing recorded, the field kept whole.
    QString lower = record(21, QStringLiteral("DL1ABC"), {}, QStringLiteral("QD95"), QStringLiteral("jn58xx"));
    spots().current.reset();
    Qv11Record::parse(lower, u"DXS", spots().current);
    EXPECT_EQ(spots().current.SpotterGrid, QStringLiteral("jn58xx"));
    EXPECT_TRUE(spots().ParseQv11Spot(lower, node(u"DXS")));
    EXPECT_FALSE(QFileInfo::exists(gridTxt));

    // JN58XX: recorded for the spotter the database lacks; VK0EK is listed.
    const QString upper = record(21, QStringLiteral("DL1ABC"), {}, QStringLiteral("QD95"), QStringLiteral("JN58XX"));
    EXPECT_TRUE(spots().ParseQv11Spot(upper, node(u"DXS")));
    EXPECT_TRUE(spots().ParseQv11Spot(QString(upper).replace(QStringLiteral("1150x"), QStringLiteral("1152")), node(u"DXS")));
    EXPECT_EQ(TextFile::read(gridTxt), QStringLiteral("DL1ABC JN58 260105\r\n"));

    // A record without grid fields is no error on such a node.
    EXPECT_TRUE(spots().ParseQv11Spot(record(18), node(u"DXS")));
    EXPECT_EQ(spots().Qv11ErrorCount, 0);
    // Other nodes record nothing.
    EXPECT_TRUE(spots().ParseQv11Spot(record(21, QStringLiteral("G4XYZ"), {}, QStringLiteral("QD95"),
                                             QStringLiteral("IO91")),
                                      node(u"QVZ")));
    EXPECT_EQ(TextFile::read(gridTxt), QStringLiteral("DL1ABC JN58 260105\r\n"));
}
