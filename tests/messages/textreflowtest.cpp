/*
 * Tests the wrapping of text to a width, with CRLF between the lines. MyJustify cuts an overlong
 * line at its last blank within the width, or breaks the word with a hyphen if there is none.
 */
#include "messages/messagelinehome.h"
#include "messages/textreflow.h"
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
struct ReflowCase
{
    const char *name;
    const char *text;
    int width;
    const char *expected;
};

class Reflow : public ::testing::TestWithParam<ReflowCase>
{
};

TEST_P(Reflow, MyJustify)
{
    const ReflowCase &c = GetParam();
    EXPECT_EQ(TextReflow::MyJustify(QString::fromLatin1(c.text), c.width), QString::fromLatin1(c.expected));
}

// The hyphen counts towards the width: at 5, "abcdef gh" has no blank in its first five
// characters, so it gives "abcd-" and then "ef gh", which fits. In " abcdefg" the only blank comes
// first, so the cut leaves an empty line.
INSTANTIATE_TEST_SUITE_P(
    Table, Reflow,
    ::testing::Values(
        ReflowCase{"LongWordInPieces", "abcdefghijkl", 5, "abcd-\r\nefgh-\r\nijkl"},
        ReflowCase{"ShortLinesKeepTrailingBlanks", "abc  \r\nde", 5, "abc  \r\nde"},
        ReflowCase{"LineOfExactlyTheWidth", "abcde", 5, "abcde"},
        ReflowCase{"CutAtLastBlankDropsBlanks", "one two   three", 8, "one two\r\nthree"},
        ReflowCase{"TrailingBlanksGoBeforeWrapping", "aaa bbb         ", 5, "aaa\r\nbbb"},
        ReflowCase{"BlankAtTheWidthIsTheCut", "abcd efgh", 5, "abcd\r\nefgh"},
        ReflowCase{"BlankJustPastTheWidthBreaksTheWord", "abcdef gh", 5, "abcd-\r\nef gh"},
        ReflowCase{"EmptyLinesStay", "\r\n\r\nabcdefgh ij\r\n", 6, "\r\n\r\nabcde-\r\nfgh ij\r\n"},
        ReflowCase{"LeadingBlankCut", " abcdefg", 5, "\r\nabcd-\r\nefg"},
        ReflowCase{"WidthBelowTwoIsTwo", "abc", 0, "a-\r\nbc"}),
    [](const ::testing::TestParamInfo<ReflowCase> &info) { return std::string(info.param.name); });

TEST(Reflow, EveryOutputLineFitsTheWidth)
{
    const QString text = QStringLiteral("The quick brown fox jumps over the lazy dog, again and again, "
                                        "with averyveryveryverylongwordinthemiddle and more words after it.");
    // The 36-letter word must be hyphenated at widths 2 to 10, while at 79 and 82 it fits on a
    // line of its own.
    for (int w : {2, 3, 7, 10, 79, 82}) {
        const QStringList lines = TextReflow::MyJustify(text, w).split(QStringLiteral("\r\n"));
        for (const QString &l : lines)
            EXPECT_LE(l.size(), w) << w << " " << l.toStdString();
    }
}

TEST(Reflow, LineChainHomeUsesIt)
{
    EXPECT_EQ(MessageLines::MyJustify(QStringLiteral("abcdefghijkl"), 5), QStringLiteral("abcd-\r\nefgh-\r\nijkl"));
}

}
