// Spots on the road annotated from real reference tables: country files,
// member lists and the user's position written to the program folder and
// loaded as at start-up.
#include "platform/cp1252.h"
#include "spotfixture.h"
#include "spots/referencedata.h"
#include "spots/referencefixtures.h"

namespace {

// Columns of the expanded line used here (1-based): spotter 1-12, frequency
// 13-20, LoTW/eQSL mark 22, country 24-40 (right-aligned), call 42-55,
// bearing 57-59, distance 61-65, time 67-71, comment from 73.
constexpr int kMarkCol = 22, kCountryCol = 24, kBearingCol = 57, kDistanceCol = 61;

QString lotwText(const QStringList &calls)
{
    QStringList lines{QStringLiteral("Logbook of The World users")};
    QString line;
    for (const QString &c : calls)
        line += c.leftJustified(14);
    lines.append(line);
    // Enough filler lines for a real list.
    for (int i = 0; i < 1000; ++i) {
        QString filler;
        for (int c = 0; c < 5; ++c)
            filler += QStringLiteral("W%1X%2").arg(i * 5 + c).arg(c).leftJustified(14);
        lines.append(filler);
    }
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

class ReferenceRoad : public SpotFixture
{
protected:
    ReferenceRoad()
    {
        // At 1N 0E, distances in km.
        Settings &o = settings();
        o.MyLocation = QStringLiteral("1 0 N 0 0 E");
        o.HomeLatitude = 1;
        o.HomeLongitude = 0;
        o.ArKm = true;
        o.ArCty = o.ArBearing = o.ArDistance = true;
        o.ShowLotw = o.ShowEqsl = true;
        o.ShowCountryName = true;
        o.ArDate = false;

        // 300 filler entities and one at 1N 5E, with alias lines, sorted.
        const Fixtures::Entity east{QStringLiteral("EQ5"), QStringLiteral("Equator Five East"),
                                    QStringLiteral("AF"), 1, -5};
        tp.temp.put(QStringLiteral("cty.dat"), Fixtures::ctyFile(Fixtures::entities(300, {east})));
        tp.temp.put(QStringLiteral("lotw.txt"),
                    Cp1252::encode(lotwText({QStringLiteral("EQ5AA"), QStringLiteral("EQ5LW")})));
        tp.temp.put(QStringLiteral("eqsl.txt"),
                    QByteArray("List of AG Members as of 01-Jan-2026\r\nEQ5EQ\r\nEQ5AA\r\n"));
        ReferenceData &r = tp->referenceData();
        r.ReadWLCty();
        r.members().ReadLotw(0);
        r.members().ReadeQSL(0);

        SpotLineLayout &l = spots().layout;
        l.ColumnPos[0] = 13;
        l.FreqFieldWidth = 8;
        l.ColumnPos[5] = 35;
        l.ColumnPos[2] = 42;
        l.ColumnPos[16] = kBearingCol;
        l.ColumnPos[18] = kDistanceCol;
        l.ColumnPos[1] = 67;
        l.DxLineWidth = 73;
    }

    // An AR-Cluster line whose comment area ends with the node's country
    // token; returns the pane line it gave.
    QString spot(const QString &call, const QString &token, const QString &time = QStringLiteral("1234"),
                 const QString &freq = QStringLiteral("14025.0"))
    {
        const QString comment = QStringLiteral("CQ up 2").leftJustified(25) + token.leftJustified(5);
        clearPane();
        EXPECT_TRUE(feed(classic(QStringLiteral("DL1ABC"), freq, call, comment, time), node(u"ARC")));
        return paneLines().isEmpty() ? QString() : paneLines().last();
    }
    static QString at(const QString &line, int col, int width) { return line.mid(col - 1, width); }
};

} // namespace

TEST_F(ReferenceRoad, SpotShowsCountryBearingDistanceAndName)
{
    // 301 entities of the file and the built-in Marion Island line.
    ASSERT_EQ(tp->referenceData().countries().EntityLastIndex(), 301);
    const QString line = spot(QStringLiteral("EQ5XYZ"), QStringLiteral("EQ5"));
    ASSERT_FALSE(line.isEmpty());
    EXPECT_EQ(at(line, kCountryCol, 17), QStringLiteral("EQ5").rightJustified(17));
    EXPECT_EQ(at(line, kBearingCol, 3), QStringLiteral(" 90"));
    EXPECT_EQ(at(line, kDistanceCol, 5), QStringLiteral("  555"));
    // The compact rewrite keeps the entity lines upper-cased.
    EXPECT_EQ(at(line, 73, 30), QStringLiteral("EQUATOR FIVE EAST: CQ up 2"));
    EXPECT_EQ(spots().current.SpotBearing, QStringLiteral(" 90"));

    // A country the file does not hold, and a line without a token: no
    // bearing, no distance, no name.
    const struct
    {
        const char *call, *token, *time;
    } others[] = {{"ZZ9AA", "ZZ9", "1235"}, {"ZZ9BB", "", "1236"}};
    for (const auto &o : others) {
        SCOPED_TRACE(o.call);
        const QString other = spot(QString::fromLatin1(o.call), QString::fromLatin1(o.token),
                                   QString::fromLatin1(o.time));
        ASSERT_FALSE(other.isEmpty());
        EXPECT_EQ(at(other, kBearingCol, 9), QString(9, u' '));
        EXPECT_EQ(at(other, 73, 30), QStringLiteral("CQ up 2"));
    }
}

TEST_F(ReferenceRoad, DistanceUnitAndPositionComeFromTheSettingsOfTheLastLoad)
{
    // The display-format window's Apply reloads the country table after a
    // change of the unit.
    settings().ArKm = false;
    tp->referenceData().ReadWLCty();
    EXPECT_EQ(at(spot(QStringLiteral("EQ5XYZ"), QStringLiteral("EQ5")), kDistanceCol, 5),
              QStringLiteral("  345"));

    // A move to 1N 10E shows once the table is loaded again.
    settings().HomeLongitude = -10;
    settings().ArKm = true;
    QString line = spot(QStringLiteral("EQ5ABC"), QStringLiteral("EQ5"), QStringLiteral("1236"));
    EXPECT_EQ(at(line, kBearingCol, 3), QStringLiteral(" 90"));
    tp->referenceData().ReadWLCty();
    line = spot(QStringLiteral("EQ5DEF"), QStringLiteral("EQ5"), QStringLiteral("1237"));
    EXPECT_EQ(at(line, kBearingCol, 3), QStringLiteral("270"));
    EXPECT_EQ(at(line, kDistanceCol, 5), QStringLiteral("  557"));
}

TEST_F(ReferenceRoad, LotwAndEqslMarksAppearOnSpots)
{
    const struct
    {
        const char *call;
        bool showLotw, showEqsl;
        char16_t mark;
    } cases[] = {
        {"EQ5AA", true, true, u'='}, {"EQ5LW", true, true, u'-'}, {"EQ5EQ", true, true, u'+'},
        {"EQ5NO", true, true, u' '}, {"EQ5AA", false, true, u'+'}, {"EQ5AA", true, false, u'-'},
        {"EQ5EQ", true, false, u' '},
    };
    int band = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.call);
        settings().ShowLotw = c.showLotw;
        settings().ShowEqsl = c.showEqsl;
        // Another frequency each time, so no spot is a duplicate of one before.
        const QString line = spot(QString::fromLatin1(c.call), QStringLiteral("EQ5"), QStringLiteral("1300"),
                                  QString::number(14010 + 10 * band++) + QStringLiteral(".0"));
        ASSERT_FALSE(line.isEmpty());
        EXPECT_EQ(line.at(kMarkCol - 1), QChar(c.mark));
        // With the LoTW switch on the mark leads the country column too.
        const QString country = (c.showLotw ? QString(QChar(c.mark)) : QString()) + QStringLiteral("EQ5");
        EXPECT_EQ(at(line, kCountryCol, 17), country.rightJustified(17));
    }
}

TEST_F(ReferenceRoad, OnlyMembersPassWhenTheRejectAllExceptSwitchIsOn)
{
    settings().RejectNotQslMode = 1;
    EXPECT_FALSE(spot(QStringLiteral("EQ5AA"), QStringLiteral("EQ5")).isEmpty());
    EXPECT_TRUE(spot(QStringLiteral("EQ5NO"), QStringLiteral("EQ5"), QStringLiteral("1235")).isEmpty());
}
