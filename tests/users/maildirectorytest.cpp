/*
 * Runs the mail text functions on plain strings, with no program or node behind them. Directory
 * lines go through cutEntry, which cuts them into fields by the layout of the given node type;
 * further tests cover the header texts for each type and the stretches that findMailLinks marks as
 * web addresses. The lines are built with cols(), so the numbers in a case are the 1-based columns
 * in which the node would write.
 */
#include "users/maildirectory.h"
#include "users/maillinks.h"
#include "users/columns.h"
#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace MailDirectory;

namespace {
struct CutCase
{
    const char *what;
    const char *type;
    QString line;
    Cut cut;
    std::vector<const char *> fields; // Number To From Date Time Subject ReadFlag Size
};
}

TEST(MailDirectoryCut, EachNodeLayoutCutsItsColumns)
{
    // Two rows worked through. In the CLX line the size fills columns 9 to 14 and To starts in 15,
    // so a cut one column off would mix them. In the ARC line with N0-X and a-b, those dashes
    // stand in columns 15 and 24; the one in 42 has its Z in column 51, so date and time are taken
    // there. That line has no size and yields "0", while DXN leaves the field empty.
    const CutCase cases[] = {
        {"CLX fixed columns, no read flag", "CLX",
         cols({{1, "  1234"}, {9, "  1500"}, {15, "ALL"}, {24, "DL1ABC"}, {33, "12-Jan"}, {46, "1200Z"}, {51, "Contest rules"}}),
         Cut::Entry,
         {"1234", "ALL", "DL1ABC", "12-Jan", "1200Z", "Contest rules", "", "1500"}},
        {"DXN keeps no time, flag or size", "DXN",
         cols({{1, "    17"}, {10, "W1AW"}, {20, "K1ABC"}, {27, "3-Feb"}, {34, "Hello"}}),
         Cut::Entry,
         {"17", "W1AW", "K1ABC", "3-Feb", "", "Hello", "", ""}},
        {"ARC date-anchored: To ends before the first blank after column 21", "ARC",
         cols({{1, "   42"}, {8, "  350"}, {13, "W1AW"}, {30, "K1ABC"}, {40, "12-Jan 1200Z Test msg"}}),
         Cut::Entry,
         {"42", "W1AW", "K1ABC", "12-Jan", "1200Z", "Test msg", " ", "350"}},
        {"ARC anchors on the later '-' that has its Z", "ARC",
         cols({{1, "   43"}, {13, "N0-X"}, {23, "a-b"}, {30, "K1ABC"}, {40, "12-Jan 0905Z Later"}}),
         Cut::Entry,
         {"43", "N0-X", "K1ABC", "12-Jan", "0905Z", "Later", " ", "0"}},
        {"DXS: To ends one column before From, read flag kept", "DXS",
         cols({{1, "   99N"}, {9, " 2048"}, {14, "ALL-EU"}, {30, "G4XYZ"}, {40, " 5-Jan 2359Z Hi there"}}),
         Cut::Entry,
         {"99", "ALL-EU", "G4XYZ", "5-Jan", "2359Z", "Hi there", "N", "2048"}},
        {"no date and time", "ARC", cols({{1, "   44"}, {13, "W1AW"}, {30, "nothing here"}}), Cut::NoAnchor, {}},
        {"QVZ anchor before column 26 does not fit", "QVZ",
         cols({{1, "    5"}, {22, "3-Jan 1200Z"}}), Cut::Fault, {}},
    };
    for (const CutCase &c : cases) {
        SCOPED_TRACE(c.what);
        QStringList fields;
        EXPECT_EQ(cutEntry(c.line, QString::fromLatin1(c.type), fields), c.cut);
        // All the fields are there even after NoAnchor or Fault, so a caller can index the list
        // whatever the result. The loop below relies on it too.
        ASSERT_EQ(fields.size(), FieldCount);
        // Failed cuts list no expected fields, so for them just the result and the number of
        // fields are checked.
        for (size_t i = 0; i < c.fields.size(); ++i)
            EXPECT_EQ(fields[int(i)], QString::fromLatin1(c.fields[i])) << "field " << i;
    }
}

TEST(MailDirectoryCut, TimeKeepsItsBlanks)
{
    QStringList f;
    const QString line = cols({{1, "    7"}, {13, "W1AW"}, {30, "K1ABC"}, {40, "12-Jan 930 Z Odd"}});
    ASSERT_EQ(cutEntry(line, u"WIN", f), Cut::Entry);
    // The time is the five characters in columns 47 to 51, up to and including the Z. The blank
    // inside "930 Z" is therefore kept and not taken as the end of the field.
    EXPECT_EQ(f[Time], QStringLiteral("930 Z"));
}

TEST(MailDirectoryCut, HeadersPerNodeProgram)
{
    // The blanks in front are part of the header text: three for QVZ and DXN, one for DXS and ARC,
    // none for CLX.
    const std::pair<const char *, const char *> dir[] = {{"QVZ", "   Msg"}, {"DXN", "   Msg"}, {"CLX", "Msg."}, {"DXS", " Msg"}, {"ARC", " Msg"}};
    for (const auto &[type, header] : dir)
        EXPECT_EQ(headerText(QString::fromLatin1(type)), QString::fromLatin1(header)) << type;
    // For DXN the message opens with its To line, so this header gives no message number, unlike a
    // line such as "Msg: 7".
    const std::pair<const char *, const char *> msg[] = {{"QVZ", "Msg: "}, {"DXS", "Msg: "}, {"DXN", "To      :"}, {"CLX", "Message:"}, {"ARC", "Msg #"}};
    for (const auto &[type, header] : msg)
        EXPECT_EQ(messageHeaderText(QString::fromLatin1(type)), QString::fromLatin1(header)) << type;
}

TEST(MailLinks, LinksEndAtABlankOrTheLineEnd)
{
    struct Case
    {
        const char *what;
        const char *text;
        std::vector<std::pair<int, int>> links;
    };
    // Positions count from 0 and the end is one past the link. In the first case the line break is
    // 0, the blank before www is 4 and the twelve characters of the address take 5 to 16, which
    // gives 4 and 17. An http link starts at its own first letter instead.
    const Case cases[] = {
        {"a www text runs from its leading blank", "\nsee www.arrl.org today", {{4, 17}}},
        {"an http link at the line end stops there", "\nhttp://a.example/x\nmore words", {{1, 19}}},
        {"www links before the last http one are not marked", "\nx www.one.org then http://two.org and www.three.org end",
         {{20, 34}, {38, 52}}},
        {"a link at the very end gives up", "\nhello http://end.org", {}},
        {"a link at the start of the text is marked", "http://first.org rest", {{0, 16}}},
        {"no links", "\nplain text only\n", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto found = findMailLinks(QString::fromLatin1(c.text));
        ASSERT_EQ(found.size(), c.links.size());
        for (size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].start, c.links[i].first);
            EXPECT_EQ(found[i].end, c.links[i].second);
        }
    }
}
