#include "platform/vbrecords.h"
#include "platform/vbruntime.h"
#include <QLocale>
#include <gtest/gtest.h>

TEST(VbRecords, NumbersUseAPointWhateverTheLocale)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(VbRecords::decimal(2000.0f), QStringLiteral("2000"));
    EXPECT_EQ(VbRecords::decimal(1.001f), QStringLiteral("1.001"));
    EXPECT_EQ(VbRecords::decimal(-0.5f), QStringLiteral("-0.5"));
    EXPECT_EQ(VbRecords::numberText(9.75), QStringLiteral("9.75"));
    EXPECT_EQ(VbRecords::numberText(21000000), QStringLiteral("21000000"));
    EXPECT_DOUBLE_EQ(Vb::Val(QStringLiteral("9,75")), 9.0);
    QLocale::setDefault(before);
}

// Records read their numbers with the runtime's Val (blanks inside a number
// are skipped, as the runtime does); a strict number is the whole text.
TEST(VbRecords, ValTakesTheLeadingNumberAndStrictTakesOnlyWholeNumbers)
{
    struct Case
    {
        const char *text;
        double val;
        bool strict;
    };
    for (const Case &c : {Case{"  -12.5abc", -12.5, false}, Case{"abc", 0, false}, Case{"", 0, false},
                          Case{" 79", 79, true}, Case{"+3", 3, true}, Case{"1.", 1, true},
                          Case{"1 2", 12, false}, Case{".5", 0.5, true}}) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(Vb::Val(QString::fromLatin1(c.text)), c.val);
        EXPECT_EQ(VbRecords::strictNumber(QString::fromLatin1(c.text)).has_value(), c.strict);
    }
}

TEST(VbRecords, WriteAndInputRecords)
{
    const QString rec = VbRecords::record({VbRecords::quoted(QStringLiteral("Node")),
                                           VbRecords::whole(-1), VbRecords::flagWord(true)});
    EXPECT_EQ(rec, QStringLiteral("\"Node\",-1,#TRUE#\r\n"));
    // A quoted field runs to its closing quote (commas inside kept); the rest
    // up to the separator is dropped; bare fields are trimmed.
    const QStringList f = VbRecords::readFields(
        QStringLiteral("\"Node\",\"a, b\"x , bare \r\n\"second\",\"\"\r\n"));
    EXPECT_EQ(f, (QStringList{QStringLiteral("Node"), QStringLiteral("a, b"), QStringLiteral("bare"),
                              QStringLiteral("second"), QString()}));
}
