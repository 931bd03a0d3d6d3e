/*
 * Loads a state.dat through the state table and compares the bearing and distance texts looked up
 * by abbreviation with fresh results of Bearing for the same home and coordinates. So loading,
 * lookup and reloading are tested here, not the bearing formula. A test first puts the file into
 * the temporary directory, then calls ReadState, then looks rows up. GoogleTest builds a new
 * fixture for each test, so no table carries over from one to the next.
 */
#include "platform/cp1252.h"
#include "spots/referencedata.h"
#include "spots/referencefixtures.h"
#include "support/testprogram.h"
#include <QFile>
#include <gtest/gtest.h>

namespace {
struct Row
{
    const char *abbr;
    const char *name;
    double lat, lon;
};
// Longitudes count west as positive: Texas is 99.9, not -99.9.
const Row Rows[] = {
    {"AB", "ALBERTA", 54.5, 115.0},     {"AK", "ALASKA", 61.2, 149.9},     {"AL", "ALABAMA", 32.8, 86.8},
    {"AZ", "ARIZONA", 34.2, 111.6},     {"BC", "BRITISH COLUMBIA", 53.7, 127.6},
    {"CA", "CALIFORNIA", 36.8, 119.4},  {"MA", "MASSACHUSETTS", 42.3, 71.8}, {"NY", "NEW YORK", 42.9, 75.5},
    {"TX", "TEXAS", 31.0, 99.9},        {"WY", "WYOMING", 43.0, 107.5},
};
const OwnLocation Home{50, 5, true};

// "28 FEB 2006" header, the rows quoted as the download step writes them.
QByteArray stateFile(const QStringList &rows, bool trailingEmptyLine, bool firstRowAlabama = true)
{
    QStringList lines{QStringLiteral("\"28 FEB 2006\"")};
    QStringList body = rows;
    if (firstRowAlabama)
        body.prepend(Fixtures::stateRow(QStringLiteral("AA"), QStringLiteral("ALABAMA LIST"), 32.8, 86.8));
    for (const QString &r : body)
        lines.append(QLatin1Char('"') + r + QLatin1Char('"'));
    // The empty last element makes the join end in a line break, and one more is added below, so
    // the file ends in two.
    if (trailingEmptyLine)
        lines.append(QString());
    return Cp1252::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

QStringList rowLines()
{
    QStringList out;
    for (const Row &r : Rows)
        out.append(Fixtures::stateRow(QLatin1String(r.abbr), QLatin1String(r.name), r.lat, r.lon));
    return out;
}

struct StateFixture : ::testing::Test
{
    TestProgram tp;
    StateTable &table() { return tp->referenceData().states(); }
    void put(const QByteArray &b) { tp.temp.put(QStringLiteral("state.dat"), b); }
    void expect(const char *abbr, double lat, double lon, const OwnLocation &home = Home)
    {
        QString b, d;
        // A failed ASSERT leaves only this helper; the calling test goes on with its next row.
        ASSERT_TRUE(table().FindHeadingState(QString::fromLatin1(abbr), b, d)) << abbr;
        const BearingTexts want = Bearing(home, lat, lon);
        EXPECT_EQ(b, want.BearingText) << abbr;
        EXPECT_EQ(d, want.DistanceText) << abbr;
    }
};
}

TEST_F(StateFixture, EveryRowIsLoadedTheLastOneIncluded)
{
    // Both passes load into the same table, so the second also shows that a reload starts over: 12
    // rows, not 11 + 12.
    for (bool trailingEmpty : {false, true}) {
        SCOPED_TRACE(trailingEmpty ? "trailing empty line" : "no trailing empty line");
        put(stateFile(rowLines(), trailingEmpty));
        table().ReadState(Home);
        const int rows = int(std::size(Rows)) + 1;
        EXPECT_EQ(table().StateCount(), rows + (trailingEmpty ? 1 : 0));
        EXPECT_EQ(int(table().rows().size()), rows + (trailingEmpty ? 1 : 0));
        for (const Row &r : Rows)
            expect(r.abbr, r.lat, r.lon);
        expect("AA", 32.8, 86.8);
    }
}

TEST_F(StateFixture, LookUpMissesAndEmptyArgument)
{
    put(stateFile(rowLines(), true));
    table().ReadState(Home);
    // The file ends in an empty line, which counts as a row, yet the empty argument must not find
    // it. The others check that case and full length matter.
    for (const char *miss : {"", "ZZ", "A", "al", "ALA"}) {
        QString b = QStringLiteral("old"), d = QStringLiteral("old");
        EXPECT_FALSE(table().FindHeadingState(QString::fromLatin1(miss), b, d)) << miss;
        EXPECT_EQ(b, QString());
        EXPECT_EQ(d, QString());
    }
}

TEST_F(StateFixture, ARowWithAZeroCoordinateHasNoTexts)
{
    QStringList rows = rowLines();
    rows.insert(5, Fixtures::stateRow(QStringLiteral("BD"), QStringLiteral("NO LATITUDE"), 0, 100));
    rows.insert(6, Fixtures::stateRow(QStringLiteral("BE"), QStringLiteral("NO LONGITUDE"), 40, 0));
    put(stateFile(rows, false));
    table().ReadState(Home);
    for (const char *abbr : {"BD", "BE"}) {
        QString b = QStringLiteral("old"), d = QStringLiteral("old");
        // The row is found although its texts are empty, so a true result does not promise a
        // bearing.
        EXPECT_TRUE(table().FindHeadingState(QString::fromLatin1(abbr), b, d));
        EXPECT_EQ(b, QString()) << abbr;
        EXPECT_EQ(d, QString()) << abbr;
    }
    expect("CA", 36.8, 119.4);
}

TEST_F(StateFixture, RejectedOrMissingFilesChangeNoRow)
{
    put(stateFile(rowLines(), false));
    table().ReadState(Home);
    const int count = table().StateCount();

    put(stateFile(rowLines(), false, false)); // line 2 is not Alabama's
    table().ReadState(Home);
    EXPECT_EQ(table().StateCount(), count);
    EXPECT_TRUE(table().cboState().isEmpty());
    expect("TX", 31.0, 99.9);

    QFile::remove(tp.temp.path(QStringLiteral("state.dat")));
    // The home differs here, but the texts expected below are still those for Home: without a file
    // nothing is recalculated.
    table().ReadState(OwnLocation{10, 10, false});
    expect("TX", 31.0, 99.9);
}

TEST_F(StateFixture, AtMost65RowsAreStored)
{
    QStringList rows;
    // Abbreviations run BA to BZ, then CA and on; i = 63 gives 63 / 26 = 2 and 63 % 26 = 11, hence
    // DL.
    for (int i = 0; i < 80; ++i)
        rows.append(Fixtures::stateRow(QStringLiteral("%1%2").arg(QChar(u'B' + i / 26)).arg(QChar(u'A' + i % 26)),
                                       QStringLiteral("ROW"), 30 + i * 0.1, 90));
    put(stateFile(rows, false));
    table().ReadState(Home);
    // StateCount goes on counting past the limit (80 rows plus AA), so it is no bound for indexing
    // rows().
    EXPECT_EQ(table().StateCount(), 81);
    EXPECT_EQ(int(table().rows().size()), StateTable::MaxRows);
    QString b, d;
    EXPECT_TRUE(table().FindHeadingState(QStringLiteral("DL"), b, d));  // row 64 (after AA)
    EXPECT_FALSE(table().FindHeadingState(QStringLiteral("DM"), b, d)); // row 65
}

TEST_F(StateFixture, AChangeOfUnitReloadsTheStateTableWithTheCountryTable)
{
    put(stateFile(rowLines(), false));
    tp.temp.put(QStringLiteral("cty.dat"), Fixtures::ctyFile(Fixtures::entities(320)));
    ReferenceData &ref = tp->referenceData();
    ref.ReadWLCty(Home);
    ref.ReadState(Home);
    expect("NY", 42.9, 75.5);

    const OwnLocation miles{50, 5, false};
    ref.ReadWLCty(miles); // what the display-format window's Apply does
    expect("NY", 42.9, 75.5, miles);

    // The unit stays as it was, so only the new position can change the texts.
    const OwnLocation moved{40, 80, false};
    ref.ReadWLCty(moved);
    expect("NY", 42.9, 75.5, moved);
}
