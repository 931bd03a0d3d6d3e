/*
 * Checks the loading of cty.dat into the country table, the searches on it and the compact rewrite
 * of the file. Each test writes generated text into a temporary program folder, loads it through
 * ReadWLCty and compares the rows, the continent lists and the bytes left on disk. Bearings and
 * distances are worked out during the load, so a changed home or unit shows only after another
 * load. Many tests load several times on one table, because what survives from the previous load
 * is part of what they check.
 */
#include "platform/cp1252.h"
#include "spots/countrytable.h"
#include "spots/referencedata.h"
#include "spots/referencefixtures.h"
#include "support/testprogram.h"
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using Fixtures::Entity;

namespace {
const OwnLocation Home{50, 5, true}; // 50 N 5 W, kilometres

// Entities that particular tests ask for by name, put among the generated ones. The asterisk
// before IT9 marks a WAE country, FT/Z and KH4 are the pair behind CtyFileCurrent(), and having
// ZS8 here keeps the load from adding Marion Island itself. Longitudes are positive to the west.
std::vector<Entity> namedEntities()
{
    return {
        {QStringLiteral("EA8"), QStringLiteral("Canary Islands"), QStringLiteral("AF"), 28.32, 15.85},
        {QStringLiteral("*IT9"), QStringLiteral("Sicily"), QStringLiteral("EU"), 37.5, -14.0},
        {QStringLiteral("CE9"), QStringLiteral("Antarctica"), QStringLiteral("AN"), -90.0, 0.0},
        {QStringLiteral("FT/Z"), QStringLiteral("Amsterdam & St. Paul Is."), QStringLiteral("AF"), -37.85, -77.55},
        {QStringLiteral("KH4"), QStringLiteral("Midway Island"), QStringLiteral("OC"), 28.2, 177.37},
        {QStringLiteral("ZS8"), QStringLiteral("Marion Island"), QStringLiteral("AF"), -46.88, -37.72},
    };
}

// Gives each test its own program and temporary folder, so cty.dat and the table start fresh.
// put() only writes the file; nothing reaches the table until load() is called.
struct CountryFixture : ::testing::Test
{
    TestProgram tp;
    CountryTable &table() { return tp->referenceData().countries(); }
    void put(const QByteArray &bytes) { tp.temp.put(QStringLiteral("cty.dat"), bytes); }
    QByteArray file() { return tp.temp.get(QStringLiteral("cty.dat")); }
    // Ages the file, so a later write shows in its time stamp.
    QDateTime ageFile()
    {
        QFile f(tp.temp.path(QStringLiteral("cty.dat")));
        const QDateTime old = QDateTime::currentDateTimeUtc().addDays(-3);
        // setFileTime() works on an open file only.
        f.open(QIODevice::ReadWrite);
        f.setFileTime(old, QFileDevice::FileModificationTime);
        f.close();
        // Reads the stamp back instead of returning old, because a file system may store times
        // more coarsely than QDateTime holds them.
        return QFileInfo(f).lastModified();
    }
    QDateTime fileTime() { return QFileInfo(tp.temp.path(QStringLiteral("cty.dat"))).lastModified(); }
    void load(const OwnLocation &home = Home) { table().ReadWLCty(home); }
    // Every row of the table found by the search, with its own texts.
    void expectEveryRowFound()
    {
        for (const auto &row : table().EntityTable()) {
            // A copy, because FindHeading() takes the prefix by reference and may change it.
            QString prefix = row.prefix;
            // Preset to "x", so a row with empty texts still proves that the search wrote them.
            QString b = QStringLiteral("x"), d = QStringLiteral("x");
            EXPECT_TRUE(table().FindHeading(prefix, b, d)) << row.prefix.toStdString();
            EXPECT_EQ(b, row.bearing);
            EXPECT_EQ(d, row.distance);
        }
    }
};
}

TEST_F(CountryFixture, PublishedFileLoadsEveryEntityAndIsRewrittenWithEntityLinesOnly)
{
    const auto list = Fixtures::entities(334, namedEntities());
    put(Fixtures::ctyFile(list));
    load();

    // EntityLastIndex() is the zero-based index of the last row, one less than the number of
    // entities. EntityRowCount() gives the same figure, so it is not the number of rows either.
    ASSERT_EQ(table().EntityLastIndex(), int(list.size()) - 1);
    EXPECT_EQ(table().EntityRowCount(), table().EntityLastIndex());
    // The rewrite keeps just the entity lines, in capitals, each ended by CR LF, with one empty
    // line at the end.
    const QByteArray expected =
        Cp1252::encode(Fixtures::upperEntityLines(list).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\n"));
    EXPECT_EQ(file(), expected);
    expectEveryRowFound();

    // The compact file has nothing left to rewrite.
    const QDateTime aged = ageFile();
    load();
    EXPECT_EQ(fileTime(), aged);
    EXPECT_EQ(table().EntityLastIndex(), int(list.size()) - 1);
    EXPECT_EQ(file(), expected);
}

TEST_F(CountryFixture, MarionIslandIsAddedWhenMissingAndKeptOnTheNextLoad)
{
    // Without a final line end the added line could run into the last entity or replace it, so
    // both forms are tried.
    for (bool finalLineEnd : {true, false}) {
        SCOPED_TRACE(finalLineEnd ? "with final line end" : "without final line end");
        const auto list = Fixtures::entities(320); // no ZS8
        put(Fixtures::ctyFile(list, {false, finalLineEnd}));
        load();

        // The file's own last entity is kept; Marion Island follows it.
        ASSERT_EQ(table().EntityLastIndex(), int(list.size()));
        const auto &rows = table().EntityTable();
        EXPECT_EQ(rows[rows.size() - 2].prefix, list.back().prefix);
        EXPECT_EQ(rows.back().prefix, QStringLiteral("ZS8"));
        // ContinentEntityCount() is a last index too, so it can be used directly as the row of the
        // newest entry. List 2 is Africa.
        const int afLast = table().ContinentEntityCount(2);
        EXPECT_EQ(table().ContinentPrefixes(2, afLast), QStringLiteral("ZS8"));
        EXPECT_EQ(table().ContinentEntityNames(2, afLast), QStringLiteral("Marion Island"));

        QStringList lines = Fixtures::upperEntityLines(list);
        lines.append(CountryTable::MarionIslandLine);
        EXPECT_EQ(file(), Cp1252::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\n")));

        // On the second load ZS8 comes from the file, so it is neither added again nor is the file
        // written.
        const QDateTime aged = ageFile();
        load();
        EXPECT_EQ(fileTime(), aged);
        EXPECT_EQ(table().EntityLastIndex(), int(list.size()));
        EXPECT_EQ(table().DxCountryName(QStringLiteral("zs8")), QStringLiteral("MARION ISLAND"));
    }
}

TEST_F(CountryFixture, RewriteNeedsMoreThan301EntitiesAndShortFilesAreIgnored)
{
    struct Case
    {
        int entities;
        bool aliasLines;
        bool loaded;
        bool rewritten;
    };
    const Case cases[] = {
        {300, true, true, false},   // 600 lines, 301 entities with Marion Island
        {301, true, true, true},    // 302 entities
        {305, false, true, true},   // no alias lines, but Marion Island was missing
        {299, false, false, false}, // 300 lines: not a country file
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entities);
        // A fresh program for each case, so that an ignored file shows as an index of -1 and not
        // as the rows of the case before.
        TestProgram fresh;
        CountryTable &t = fresh->referenceData().countries();
        const QByteArray bytes = Fixtures::ctyFile(Fixtures::entities(c.entities), {c.aliasLines, true});
        fresh.temp.put(QStringLiteral("cty.dat"), bytes);
        t.ReadWLCty(Home);
        // Marion Island is added in each loaded case, which makes the last index equal to the
        // number of entities written: 300 entities become 301 rows, 0 to 300.
        EXPECT_EQ(t.EntityLastIndex(), c.loaded ? c.entities : -1);
        EXPECT_EQ(fresh.temp.get(QStringLiteral("cty.dat")) != bytes, c.rewritten);
        // A file that is too short is passed over silently, unlike a missing one.
        EXPECT_TRUE(fresh.prompter->asked().isEmpty());
    }
}

TEST_F(CountryFixture, EntityKindsAndContinentLists)
{
    // One entity for each special case: the WAE asterisk, Antarctica, and a continent code that
    // does not exist. ZS8 is included so that the row count is not raised by the load.
    const std::vector<Entity> extra = {
        {QStringLiteral("*IT9"), QStringLiteral("Sicily"), QStringLiteral("EU"), 37.5, -14.0},
        {QStringLiteral("CE9"), QStringLiteral("Antarctica"), QStringLiteral("AN"), -90.0, 0.0},
        {QStringLiteral("EA8"), QStringLiteral("Canary Islands"), QStringLiteral("AF"), 28.32, 15.85},
        {QStringLiteral("XX9"), QStringLiteral("Nowhere"), QStringLiteral("ZZ"), 10, 10},
        {QStringLiteral("ZS8"), QStringLiteral("Marion Island"), QStringLiteral("AF"), -46.88, -37.72},
    };
    const auto list = Fixtures::entities(310, extra);
    put(Fixtures::ctyFile(list));
    load();
    ASSERT_EQ(table().EntityLastIndex(), int(list.size()) - 1);

    // Count what each continent list must hold, in file order.
    std::array<QStringList, 6> want;
    for (const Entity &e : list) {
        // A negative index means an unknown continent such as "ZZ"; that entity goes into none of
        // the six lists.
        const int c = CountryTable::continentIndex(e.continent);
        if (c >= 0)
            want[c].append(e.prefix.startsWith(QLatin1Char('*')) ? e.prefix.mid(1) : e.prefix);
    }
    // Starts at -1, the figure that stands for an empty list.
    int max = -1;
    for (int c = 0; c < 6; ++c) {
        SCOPED_TRACE(c);
        ASSERT_EQ(table().ContinentEntityCount(c), want[c].size() - 1);
        for (int r = 0; r < want[c].size(); ++r)
            EXPECT_EQ(table().ContinentPrefixes(c, r), want[c][r]);
        max = std::max(max, table().ContinentEntityCount(c));
    }
    EXPECT_EQ(table().ContinentEntityMax(), max);

    EXPECT_TRUE(want[4].contains(QStringLiteral("CE9"))); // Antarctica in the South America list
    // The asterisk turns into a suffix on the name. The name is in capitals, but the suffix is
    // not.
    EXPECT_EQ(table().DxCountryName(QStringLiteral("it9")), QStringLiteral("SICILY (WAE Country)"));
    EXPECT_EQ(table().DxCountryName(QStringLiteral("ea8")), QStringLiteral("CANARY ISLANDS"));
    EXPECT_EQ(table().DxCountryName(QString()), QString());
    // An entity of no known continent is searchable but in no list.
    EXPECT_EQ(table().DxCountryName(QStringLiteral("XX9")), QString());
    QString prefix = QStringLiteral("XX9"), b, d;
    EXPECT_TRUE(table().FindHeading(prefix, b, d));
    // The list has no FT/Z and KH4 pair, so the file does not count as current.
    EXPECT_FALSE(table().CtyFileCurrent());
}

// A prefix filed in two continent lists names the entity of the list read
// first (North America before Oceania), whatever the file order, and the
// look-up ignores letter case.
TEST_F(CountryFixture, CountryNameOfARepeatedPrefixComesFromTheFirstList)
{
    // The result below rests on North America being list 0: the Oceania twin comes first in the
    // extra entities, yet the American name must win.
    ASSERT_EQ(CountryTable::continentIndex(u"NA"), 0);
    const std::vector<Entity> extra = {
        {QStringLiteral("ZZ1"), QStringLiteral("Oceania Twin"), QStringLiteral("OC"), 10, 10},
        {QStringLiteral("ZZ1"), QStringLiteral("America Twin"), QStringLiteral("NA"), 10, 10},
        {QStringLiteral("ZZ2"), QStringLiteral("Single"), QStringLiteral("OC"), 10, 10},
    };
    put(Fixtures::ctyFile(Fixtures::entities(310, extra)));
    load();
    for (const QString &q : {QStringLiteral("ZZ1"), QStringLiteral("zz1"), QStringLiteral("Zz1")})
        EXPECT_EQ(table().DxCountryName(q), QStringLiteral("AMERICA TWIN")) << q.toStdString();
    EXPECT_EQ(table().DxCountryName(u"zz2"), QStringLiteral("SINGLE"));
    // The look-up wants the whole prefix; neither a shorter nor a longer text matches ZZ1 or ZZ2.
    EXPECT_EQ(table().DxCountryName(u"ZZ"), QString());
    EXPECT_EQ(table().DxCountryName(u"ZZ12"), QString());
}

TEST_F(CountryFixture, FindHeadingHitsMissesAndEmptyPrefix)
{
    put(Fixtures::ctyFile(Fixtures::entities(320, namedEntities())));
    QString prefix = QStringLiteral("EA8"), b = QStringLiteral("old"), d = QStringLiteral("old");
    // Nothing loaded yet: a miss.
    EXPECT_FALSE(table().FindHeading(prefix, b, d));
    EXPECT_EQ(b, QString());
    load();

    prefix = QStringLiteral("zs8");
    EXPECT_TRUE(table().FindHeading(prefix, b, d));
    // The search writes the prefix back in capitals.
    EXPECT_EQ(prefix, QStringLiteral("ZS8"));
    const BearingTexts marion = Bearing(Home, -46.88, -37.72);
    EXPECT_EQ(b, marion.BearingText);
    EXPECT_EQ(d, marion.DistanceText);
    EXPECT_EQ(b.size(), 3);
    EXPECT_EQ(d.size(), 5);

    // An empty prefix returns before the texts are touched, whereas a real miss clears them.
    prefix.clear();
    EXPECT_FALSE(table().FindHeading(prefix, b, d));
    EXPECT_EQ(b, marion.BearingText); // untouched

    for (const char *miss : {"ZZ9", "A", "Q0005", "", "0"}) {
        prefix = QLatin1String(miss);
        b = d = QStringLiteral("old");
        EXPECT_FALSE(table().FindHeading(prefix, b, d)) << miss;
        // *miss is zero only for the empty string, the one case where the old text must stay.
        EXPECT_EQ(b, *miss ? QString() : QStringLiteral("old"));
    }

    // Without an own location every row has empty texts.
    load(OwnLocation{});
    prefix = QStringLiteral("EA8");
    b = d = QStringLiteral("old");
    EXPECT_TRUE(table().FindHeading(prefix, b, d));
    EXPECT_EQ(b, QString());
    EXPECT_EQ(d, QString());
}

TEST_F(CountryFixture, SearchFollowsEachLoadWhateverItsSize)
{
    // The number of rows searched comes from each load, not from the first
    // search: a larger and then a smaller file are both searched whole.
    for (int count : {303, 369, 310, 340}) {
        SCOPED_TRACE(count);
        put(Fixtures::ctyFile(Fixtures::entities(count)));
        load();
        ASSERT_EQ(table().EntityLastIndex(), count); // with Marion Island
        expectEveryRowFound();
        // The count is padded to three digits, so 303 asks for Q303, a prefix that must not be
        // found.
        QString gone = QStringLiteral("Q%1").arg(count, 3, 10, QLatin1Char('0')), b, d;
        EXPECT_FALSE(table().FindHeading(gone, b, d));
    }
}

TEST_F(CountryFixture, UnitAndLocationAreThoseOfTheLoad)
{
    put(Fixtures::ctyFile(Fixtures::entities(320, namedEntities())));
    QString prefix = QStringLiteral("EA8"), b, km, miles;
    // The same file is loaded twice with only the unit changed. The search takes no location, so
    // its texts come from the home given to the latest load.
    load(OwnLocation{50, 5, true});
    table().FindHeading(prefix, b, km);
    load(OwnLocation{50, 5, false});
    table().FindHeading(prefix, b, miles);
    EXPECT_EQ(km, Bearing({50, 5, true}, 28.32, 15.85).DistanceText);
    EXPECT_EQ(miles, Bearing({50, 5, false}, 28.32, 15.85).DistanceText);
    EXPECT_NE(km, miles);
}

// A load either replaces everything or nothing: rows, continent lists and file must all be as
// before, even when the fault lies deep inside the file.
TEST_F(CountryFixture, AFailedLoadLeavesThePreviousTables)
{
    const auto good = Fixtures::entities(320, namedEntities());
    put(Fixtures::ctyFile(good));
    load();
    ASSERT_EQ(table().EntityLastIndex(), int(good.size()) - 1);
    const auto rowsBefore = table().EntityTable().size();
    const int euBefore = table().ContinentEntityCount(1);
    const QString euFirst = table().ContinentPrefixes(1, 0);

    std::vector<Entity> manyEu;
    // 82 entities, E000 to E081, one more than a continent list may hold.
    for (int i = 0; i < 82; ++i)
        manyEu.push_back({QStringLiteral("E%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Euro"),
                          QStringLiteral("EU"), 50, -10});
    QString shortFields = Fixtures::ctyText(Fixtures::entities(320));
    // The replacement ends in a colon like an entity line but has too few fields. It stands at
    // index 100, so many good lines have been read before the load fails.
    shortFields.replace(Fixtures::entityLine(Fixtures::entities(320)[100]), QStringLiteral("BROKEN:LINE:"));

    const struct
    {
        const char *what;
        QByteArray bytes;
    } bad[] = {
        {"more than 370 entities", Fixtures::ctyFile(Fixtures::entities(371))},
        {"more than 81 in one continent", Fixtures::ctyFile(Fixtures::entities(250, manyEu))},
        {"an entity line of too few fields", Cp1252::encode(shortFields)},
        {"too short", Fixtures::ctyFile(Fixtures::entities(100))},
    };
    for (const auto &c : bad) {
        SCOPED_TRACE(c.what);
        put(c.bytes);
        load();
        // Compared with the good load at the top. As none of the bad files may change the table,
        // each round also starts from that state.
        EXPECT_EQ(table().EntityLastIndex(), int(good.size()) - 1);
        EXPECT_EQ(table().EntityTable().size(), rowsBefore);
        EXPECT_EQ(table().ContinentEntityCount(1), euBefore);
        EXPECT_EQ(table().ContinentPrefixes(1, 0), euFirst);
        QString prefix = QStringLiteral("EA8"), b, d;
        EXPECT_TRUE(table().FindHeading(prefix, b, d));
        EXPECT_EQ(file(), c.bytes); // not rewritten
    }
}

TEST_F(CountryFixture, MissingFileTellsTheUserAndChangesNothing)
{
    const auto good = Fixtures::entities(320, namedEntities());
    put(Fixtures::ctyFile(good));
    load();
    // The table is loaded before the file goes, so the test can tell "left alone" from "never
    // filled".
    QFile::remove(tp.temp.path(QStringLiteral("cty.dat")));
    load();
    ASSERT_EQ(tp.prompter->asked().size(), 1);
    const auto &a = tp.prompter->asked().first();
    EXPECT_EQ(a.text, QStringLiteral("The file cty.dat was not found\r\n\r\nIf you just updated this program, "
                                     "you put the update in the wrong directory."));
    EXPECT_EQ(a.buttons, MsgButtons::OK);
    EXPECT_EQ(a.icon, MsgIcon::Critical);
    EXPECT_EQ(a.title, QStringLiteral("Error #53 in Directory ") + tp->folder().root());
    EXPECT_EQ(table().EntityLastIndex(), int(good.size()) - 1);

    // An empty file is reported like a missing one, which brings the messages to two. A file with
    // some lines but too few is ignored without a message.
    put(QByteArray());
    load();
    EXPECT_EQ(tp.prompter->asked().size(), 2);
    EXPECT_EQ(table().EntityLastIndex(), int(good.size()) - 1);
}

TEST_F(CountryFixture, CountryFileIsCurrentWhenKH4FollowsFTZ)
{
    put(Fixtures::ctyFile(Fixtures::entities(320)));
    load();
    // The generated entities alone do not contain the pair, so the flag is still down after this
    // load.
    EXPECT_FALSE(table().CtyFileCurrent());
    put(Fixtures::ctyFile(Fixtures::entities(320, namedEntities())));
    load();
    EXPECT_TRUE(table().CtyFileCurrent());
    // Never cleared by a later load.
    put(Fixtures::ctyFile(Fixtures::entities(320)));
    load();
    EXPECT_TRUE(table().CtyFileCurrent());
}

// The file as a Linux package ships it (LF line ends) and as the list
// download brings it (CR LF): every entity loads, and the compact rewrite
// has CR LF line ends either way.
TEST_F(CountryFixture, RealCountryFileWhenInstalled)
{
    const QString system = QStringLiteral("/usr/share/hamradio-files/cty.dat");
    QFile f(system);
    // The package is optional on a test machine, so its absence skips the test instead of failing
    // it.
    if (!f.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "no system country file";
    QByteArray shipped = f.readAll();
    ASSERT_FALSE(shipped.contains("\r\n")) << "the packaged file is expected with LF line ends";
    QByteArray crlf = shipped;
    crlf.replace("\n", "\r\n");
    // The expected lines are picked independently of the table: after conversion to capitals, each
    // line that ends in a colon is an entity line.
    QStringList entityLines;
    for (const QByteArray &line : shipped.toUpper().split('\n'))
        if (line.endsWith(':'))
            entityLines.append(Cp1252::decode(line));
    // More than 301 entities are needed for the rewrite that is checked below.
    ASSERT_GT(entityLines.size(), 301);

    for (const QByteArray &bytes : {shipped, crlf}) {
        SCOPED_TRACE(bytes.contains('\r') ? "CR LF" : "LF");
        put(bytes);
        load();
        // No extra row is allowed for, so the shipped file must bring Marion Island itself.
        ASSERT_EQ(table().EntityLastIndex(), entityLines.size() - 1);
        const QByteArray compact = file();
        // The alias lines make up most of the file, and dropping them leaves less than a third.
        EXPECT_LT(compact.size(), bytes.size() / 3);
        EXPECT_EQ(compact, Cp1252::encode(entityLines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\n")));
        expectEveryRowFound();
        EXPECT_EQ(table().DxCountryName(QStringLiteral("dl")), QStringLiteral("FED. REP. OF GERMANY"));
        int listed = 0;
        // Each count is a last index, so 1 is added per list. The sum matching the file shows that
        // no entity has an unknown continent.
        for (int c = 0; c < 6; ++c)
            listed += table().ContinentEntityCount(c) + 1;
        EXPECT_EQ(listed, entityLines.size());
    }
    EXPECT_TRUE(tp.prompter->asked().isEmpty());
}

TEST_F(CountryFixture, LineFeedEndsReadLikeCarriageReturnLineFeed)
{
    const auto list = Fixtures::entities(320, namedEntities());
    QByteArray bytes = Fixtures::ctyFile(list, {true, true});
    bytes.replace("\r\n", "\n");
    put(bytes);
    load();
    ASSERT_EQ(table().EntityLastIndex(), int(list.size()) - 1);
    expectEveryRowFound();
    EXPECT_EQ(table().DxCountryName(QStringLiteral("ea8")), QStringLiteral("CANARY ISLANDS"));
    // Rewritten without its alias lines, with the program's own line ends.
    EXPECT_FALSE(file().contains(';'));
    // One line end for each entity and one for the empty line at the end.
    EXPECT_EQ(file().count("\r\n"), qsizetype(list.size()) + 1);
}

// A file of the right size that holds no entity line at all (an error page
// saved by a download, say) is reported like a missing one and leaves the
// tables as they were.
TEST_F(CountryFixture, FileWithoutEntityLinesTellsTheUser)
{
    const auto good = Fixtures::entities(320, namedEntities());
    put(Fixtures::ctyFile(good));
    load();
    ASSERT_TRUE(tp.prompter->asked().isEmpty());

    QByteArray page;
    // 400 lines are enough to pass the check for short files, so the load gets as far as looking
    // for entity lines.
    for (int i = 0; i < 400; ++i)
        page += "<p>Service unavailable</p>\n";
    // replace() changes its object, so the CR LF form is made from a copy and page keeps its LF
    // ends.
    for (const QByteArray &bytes : {page, QByteArray(page).replace("\n", "\r\n")}) {
        put(bytes);
        load();
        EXPECT_EQ(table().EntityLastIndex(), int(good.size()) - 1);
        EXPECT_EQ(file(), bytes); // never rewritten
    }
    // One message for each of the two loads. The good load before them was checked to be silent.
    ASSERT_EQ(tp.prompter->asked().size(), 2);
    for (const auto &a : tp.prompter->asked()) {
        EXPECT_TRUE(a.text.startsWith(QStringLiteral("The file cty.dat was not found\r\n")));
        EXPECT_EQ(a.icon, MsgIcon::Critical);
    }
    QString prefix = QStringLiteral("EA8"), b, d;
    EXPECT_TRUE(table().FindHeading(prefix, b, d));
}

TEST_F(CountryFixture, LastEntityWithoutLineEndIsKeptWhenMarionIslandIsPresent)
{
    const auto list = Fixtures::entities(320, namedEntities()); // ZS8 sorts last
    ASSERT_EQ(list.back().prefix, QStringLiteral("ZS8"));
    // No alias lines and no final line end, so the very last bytes of the file belong to ZS8. The
    // index below shows that it is neither lost nor joined by a second Marion Island.
    put(Fixtures::ctyFile(list, {false, false}));
    load();
    ASSERT_EQ(table().EntityLastIndex(), int(list.size()) - 1);
    EXPECT_EQ(table().EntityTable().back().prefix, QStringLiteral("ZS8"));
}

TEST_F(CountryFixture, EntitiesAtTheOwnStationNearAPoleDoNotAbortTheLoad)
{
    // Rounding takes the bearing's cosine just past 1 for these points.
    const OwnLocation pole{-90, 168.31, true};
    // CE9 lies 0.001 degree from the station and KC4 exactly on it. One undefined figure here
    // would spoil the load of the whole file, not just its own row.
    const auto list = Fixtures::entities(
        320, {{QStringLiteral("CE9"), QStringLiteral("Antarctica"), QStringLiteral("AN"), -89.999, 168.309},
              {QStringLiteral("KC4"), QStringLiteral("Pole Station"), QStringLiteral("AN"), -90, 168.31}});
    put(Fixtures::ctyFile(list));
    load(pole);
    ASSERT_EQ(table().EntityLastIndex(), int(list.size())); // with Marion Island
    QString prefix = QStringLiteral("CE9"), b, d;
    ASSERT_TRUE(table().FindHeading(prefix, b, d));
    // 0.001 degree of latitude is about 0.11 km, which rounds to 0 and is padded to five places.
    EXPECT_EQ(d, QStringLiteral("    0"));
}
