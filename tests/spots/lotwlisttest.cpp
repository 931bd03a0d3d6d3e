/*
 * Puts member lists into a temporary folder, has LotwList read them, and checks the counts, the
 * stored calls, the menu captions and the rewritten files. Lookups bisect the stored calls, so a
 * list must be read and in order before FindLotw can answer. Entry 0 is not a call in either list:
 * it is empty for LoTW and the marker line for eQSL. A file that is missing, too short or of the
 * wrong kind must leave the list already in use as it was.
 */
#include "program/core.h"
#include "platform/cp1252.h"
#include "spots/lotwlist.h"
#include "spots/referencedata.h"
#include "support/testprogram.h"
#include "ui/form1.h"
#include <QAction>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <algorithm>

namespace {
QString col(const QString &entry)
{
    // Padding puts the next entry on a column boundary when entries are joined. Longer text is not
    // cut, so an entry must fit within ColumnWidth.
    return entry.leftJustified(LotwList::ColumnWidth);
}

// Calls of the filler rows, not in order, five to a line.
QStringList fillerLines(int lines, int start = 0)
{
    QStringList out;
    for (int i = 0; i < lines; ++i) {
        QString line;
        // 7919 and 100000 have no common factor, so the numbers do not repeat below 100000
        // entries, yet they come out of order: entry 1 is W7919X1 and entry 13 is W2947X3.
        for (int c = 0; c < 5; ++c)
            line += col(QStringLiteral("W%1X%2").arg((start + i * 5 + c) * 7919 % 100000).arg(c));
        out.append(line);
    }
    return out;
}

QByteArray textForm(const QStringList &body)
{
    QStringList lines{QStringLiteral("Logbook of The World users")};
    lines += body;
    // The line end after the last line matters to the length tests: splitting the text at line
    // ends gives one more, empty piece.
    return Cp1252::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

struct LotwFixture : ::testing::Test
{
    TestProgram tp;
    LotwList &list() { return tp->referenceData().members(); }
    void putLotw(const QByteArray &b) { tp.temp.put(QStringLiteral("lotw.txt"), b); }
    void putEqsl(const QByteArray &b) { tp.temp.put(QStringLiteral("eqsl.txt"), b); }
    // Skips entry 0, which is no call, and so needs a list with at least that one entry.
    bool sorted(const QStringList &l) { return std::is_sorted(l.begin() + 1, l.end()); }
    // The main window's menu items that show the list sizes.
    QString lotwItem() { return tp->form1().showlotw->text(); }
    QString eqslItem() { return tp->form1().showeqsl->text(); }
};
}

TEST_F(LotwFixture, TextFormEntriesNotesAndEnd)
{
    QStringList body;
    body.append(col(QStringLiteral("K1ABC")) + col(QStringLiteral("DL1XYZ")));
    // A bracket with a plus sign leaves the call a member, while any other note, as for G4ZZZ,
    // takes it out of the searchable calls.
    body.append(col(QStringLiteral("G4ZZZ (note)")) + col(QStringLiteral("VK2AAA(x +)")) + col(QStringLiteral("JA1B (+)")));
    body.append(QStringLiteral("& a comment line, skipped"));
    body += fillerLines(1000);
    // A single & skips one line, but && ends the reading, so AFTER1END below must not be found.
    body.append(QStringLiteral("&& end of list"));
    body.append(col(QStringLiteral("AFTER1END")));
    putLotw(textForm(body));
    list().ReadLotw(1234);

    const int fillers = 5000;
    EXPECT_EQ(list().LotwCount(), fillers + 4);
    EXPECT_EQ(list().LotwListSize(), fillers + 5); // the note counts
    EXPECT_EQ(list().LotwListStamp(), 1234);
    EXPECT_EQ(lotwItem(), QStringLiteral("Show LoTW ( %1 users)").arg(fillers + 5));
    // The 5004 calls and the empty entry 0 make 5005. The list size above reaches the same number
    // another way, by counting the G4ZZZ note.
    EXPECT_EQ(list().LotwCalls().size(), fillers + 5);
    EXPECT_EQ(list().LotwCalls().at(0), QString());
    EXPECT_TRUE(sorted(list().LotwCalls()));

    const struct
    {
        const char *call;
        int result;
    } cases[] = {
        {"K1ABC", 1}, {"DL1XYZ", 1}, {"VK2AAA", 1}, {"JA1B ", 1}, // the blank before "(" stays
        {"JA1B", 0},  {"G4ZZZ", 0},  {"AFTER1END", 0}, {"k1abc", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(list().FindLotw(QString::fromLatin1(c.call), true, true), c.result) << c.call;
    // Every stored call is found by the bisection.
    for (qsizetype i = 1; i < list().LotwCalls().size(); ++i)
        ASSERT_EQ(list().FindLotw(list().LotwCalls().at(i), true, false), 1) << i;
}

TEST_F(LotwFixture, ShortOrMissingFilesLeaveTheListInUse)
{
    putLotw(textForm(fillerLines(1000)));
    list().ReadLotw(1);
    ASSERT_EQ(list().LotwCount(), 5000);
    const QString caption = lotwItem();

    // The order matters: 1000 pieces are still refused and must leave the 5000 calls in use, then
    // 1001 pieces are accepted and replace them with 999 * 5 = 4995. The start of 50000 gives
    // calls that differ from the first list.
    for (int lines : {998, 999}) { // with the header and the last piece: 1000 and 1001 pieces
        putLotw(textForm(fillerLines(lines, 50000)));
        list().ReadLotw(2);
        if (lines == 998) {
            EXPECT_EQ(list().LotwCount(), 5000);
            EXPECT_EQ(lotwItem(), caption);
            EXPECT_EQ(list().LotwListStamp(), 1);
        } else {
            EXPECT_EQ(list().LotwCount(), 999 * 5);
        }
    }
    QFile::remove(tp.temp.path(QStringLiteral("lotw.txt")));
    list().ReadLotw(3);
    EXPECT_EQ(list().LotwCount(), 999 * 5);
    // An empty file is a case of its own beside the missing one, and it too leaves the 4995 calls
    // in place.
    putLotw(QByteArray());
    list().ReadLotw(3);
    EXPECT_EQ(list().LotwCount(), 999 * 5);
}

TEST_F(LotwFixture, CommaSeparatedListIsConvertedAndInUseAtOnce)
{
    const int n = LotwList::MinCsvLines - 1; // plus the empty piece after the last LF
    QByteArray csv;
    // The numbers stay from 0 to n - 1, which is why the lookups below expect n - 1 to be found
    // and n to be missing.
    for (int i = 0; i < n; ++i)
        csv += QStringLiteral("N%1ZZ,2024-%2-01,12:00:00\n").arg((i * 7919) % n).arg(1 + i % 12, 2, 10, QLatin1Char('0')).toLatin1();
    const QByteArray first = "N0ZZ";
    putLotw(csv);
    list().ReadLotw(777);

    // Converted to the text form, with a header line before the calls.
    const QByteArray converted = tp.temp.get(QStringLiteral("lotw.txt"));
    // The file keeps the order of the downloaded rows and only the list in memory is sorted, so
    // N7919ZZ follows N0ZZ here.
    EXPECT_TRUE(converted.startsWith(Cp1252::encode(LotwList::ConvertedHeader) + "\r\nN0ZZ\r\nN7919ZZ\r\n"));
    EXPECT_EQ(converted.count("\r\n"), n + 1);

    EXPECT_EQ(list().LotwCount(), n);
    EXPECT_EQ(list().LotwListSize(), n);
    EXPECT_EQ(list().LotwListStamp(), 777);
    EXPECT_TRUE(sorted(list().LotwCalls()));
    EXPECT_EQ(list().FindLotw(QString::fromLatin1(first), true, false), 1);
    EXPECT_EQ(list().FindLotw(QStringLiteral("N%1ZZ").arg(n - 1), true, false), 1);
    EXPECT_EQ(list().FindLotw(QStringLiteral("N%1ZZ").arg(n), true, false), 0);

    // One line short of the form: ignored.
    TestProgram other;
    LotwList &l2 = other->referenceData().members();
    // The search starts before the final LF and finds the N that opens the last row, so exactly
    // one whole row is cut off. A second program is used because its empty list shows that nothing
    // was taken in.
    other.temp.put(QStringLiteral("lotw.txt"), csv.left(csv.lastIndexOf("N", csv.size() - 2)));
    l2.ReadLotw(1);
    EXPECT_EQ(l2.LotwCount(), 0);
    EXPECT_EQ(other->form1().showlotw->text(), QStringLiteral("Show LoTW")); // the design caption stays
}

TEST_F(LotwFixture, DownloadedEqslListIsSortedOnceWithItsMarkerLine)
{
    const QByteArray downloaded =
        "List of AG Members as of 01-Jan-2024\r\n"
        "W1AW\r\n"
        "  dl1abc\r\n"
        "\r\n"
        "AA1A\r\n"
        "W1AW\r\n"
        "   K2XX\r\n"
        "AA1A\r\n"
        "0A0A\r\n";
    putEqsl(downloaded);
    list().ReadeQSL(42);
    // Calls are trimmed, put in upper case, sorted and stored once each. The 9 counts the lines of
    // the downloaded file, with its header, the blank line and the repeated calls, although only
    // five calls remain.
    const QByteArray rewritten = " 9 KAVLO SORTED LIST OF AG MEMBERS AS OF 01-JAN-2024\r\n"
                                 "0A0A\r\nAA1A\r\nDL1ABC\r\nK2XX\r\nW1AW\r\n";
    EXPECT_EQ(tp.temp.get(QStringLiteral("eqsl.txt")), rewritten);
    EXPECT_EQ(list().EqslCount(), 9);
    EXPECT_EQ(list().EqslListStamp(), 42);
    EXPECT_EQ(eqslItem(), QStringLiteral("Show eQSL ( 9 users)"));
    EXPECT_EQ(list().EqslCalls(), (QStringList{QStringLiteral(" 9 KAVLO SORTED LIST OF AG MEMBERS AS OF 01-JAN-2024"),
                                               QStringLiteral("0A0A"), QStringLiteral("AA1A"), QStringLiteral("DL1ABC"),
                                               QStringLiteral("K2XX"), QStringLiteral("W1AW")}));

    // Read again: the count comes from the marker line and nothing is written.
    QFile f(tp.temp.path(QStringLiteral("eqsl.txt")));
    f.open(QIODevice::ReadWrite);
    // Two days back is far enough for a rewrite to show in the modification time. The stamp is
    // read back from the file, because a file system may round the time that was set.
    const QDateTime aged = QDateTime::currentDateTimeUtc().addDays(-2);
    f.setFileTime(aged, QFileDevice::FileModificationTime);
    f.close();
    const QDateTime stamp = QFileInfo(f).lastModified();
    list().ReadeQSL(99);
    EXPECT_EQ(QFileInfo(f).lastModified(), stamp);
    EXPECT_EQ(list().EqslCount(), 9);
    // Reading a file that is already sorted keeps the stamp of the first reading, 42, and does not
    // take the 99.
    EXPECT_EQ(list().EqslListStamp(), 42);
    EXPECT_EQ(list().EqslCalls().size(), 6);
    for (const char *call : {"0A0A", "AA1A", "DL1ABC", "K2XX", "W1AW"})
        EXPECT_EQ(list().FindLotw(QString::fromLatin1(call), true, true), 2) << call;
    EXPECT_EQ(list().FindLotw(QStringLiteral("dl1abc"), true, true), 0);
}

TEST_F(LotwFixture, EqslFileThatIsNoMemberListLeavesTheListInUse)
{
    putEqsl("List of AG Members as of 01-Jan-2024\r\nK2XX\r\nW1AW\r\n");
    list().ReadeQSL(1);
    const QStringList before = list().EqslCalls();
    // The second text does mention an AG list, so those words alone must not be enough for a file
    // to be accepted.
    for (const QByteArray &bad : {QByteArray("Something else entirely\r\nZZ9ZZ\r\n"),
                                  QByteArray("An AG list of some other kind\r\nZZ9ZZ\r\n")}) {
        putEqsl(bad);
        list().ReadeQSL(2);
        EXPECT_EQ(list().EqslCalls(), before);
        EXPECT_EQ(list().FindLotw(QStringLiteral("W1AW"), false, true), 2);
        EXPECT_EQ(list().FindLotw(QStringLiteral("ZZ9ZZ"), false, true), 0);
    }
    EXPECT_EQ(list().EqslListStamp(), 1);
}

TEST_F(LotwFixture, FindLotwAnswersByListAndSwitch)
{
    QStringList body = fillerLines(1000);
    body.append(col(QStringLiteral("BOTH1")) + col(QStringLiteral("LOTW1")));
    putLotw(textForm(body));
    putEqsl("List of AG Members as of 01-Jan-2024\r\nBOTH1\r\nEQSL1\r\n");
    list().ReadLotw(0);
    list().ReadeQSL(0);

    // The result adds 1 for LoTW and 2 for eQSL, and a switch that is off removes its part, so
    // BOTH1 gives 3, 2, 1 or 0. An empty call must give 0 even though entry 0 of the LoTW list is
    // an empty string.
    const struct
    {
        const char *call;
        bool showLotw, showEqsl;
        int result;
    } cases[] = {
        {"BOTH1", true, true, 3},  {"BOTH1", false, true, 2}, {"BOTH1", true, false, 1},
        {"BOTH1", false, false, 0}, {"LOTW1", true, true, 1}, {"EQSL1", true, true, 2},
        {"NONE1", true, true, 0},  {"", true, true, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.call);
        const int r = list().FindLotw(QString::fromLatin1(c.call), c.showLotw, c.showEqsl);
        EXPECT_EQ(r, c.result);
        // Each lookup also leaves its answer in these two flags, so they describe the last call
        // asked for.
        EXPECT_EQ(list().SpotLotwUser(), (r & 1) != 0);
        EXPECT_EQ(list().SpotEqslUser(), (r & 2) != 0);
    }
}

TEST_F(LotwFixture, SortedEqslFileOutOfOrderOrWithoutFinalLineEndIsStillSearchedRight)
{
    // A marker file edited by hand: out of order, and no line end after the last call.
    putEqsl(" 4 KAVLO SORTED LIST OF AG MEMBERS AS OF 01-JAN-2024\r\nW1AW\r\nAA1A\r\nK2XX\r\nDL1ABC");
    // The count is taken from the marker line, while the calls are put in order after reading, as
    // the bisection would otherwise miss some.
    list().ReadeQSL(0);
    EXPECT_EQ(list().EqslCount(), 4);
    EXPECT_TRUE(sorted(list().EqslCalls()));
    for (const char *call : {"AA1A", "DL1ABC", "K2XX", "W1AW"})
        EXPECT_EQ(list().FindLotw(QString::fromLatin1(call), false, true), 2) << call;
}

TEST(LotwMenu, StartUpPutsBothListSizesOnTheMenuItems)
{
    TestProgram tp;
    tp.temp.put(QStringLiteral("kavlo.ini"), "\"My Call\",\"W1AW\"\r\n");
    tp.temp.put(QStringLiteral("lotw.txt"), textForm(fillerLines(1000)));
    tp.temp.put(QStringLiteral("eqsl.txt"), "List of AG Members as of 01-Jan-2024\r\nW1AW\r\nK1ABC\r\n");
    Form1 &f = tp->form1();
    EXPECT_EQ(f.showlotw->text(), QStringLiteral("Show LoTW"));
    // Main() reads the settings and both lists, so the files have to be in place before it. The 3
    // for eQSL is the header line plus two calls.
    ASSERT_TRUE(tp->core().Main());
    EXPECT_EQ(f.showlotw->text(), QStringLiteral("Show LoTW ( 5000 users)"));
    EXPECT_EQ(f.showeqsl->text(), QStringLiteral("Show eQSL ( 3 users)"));
}
