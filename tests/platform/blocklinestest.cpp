/*
 * Checks that a block-wise reader hands out the right lines wherever a block's edge falls. linesOf
 * runs a reader over bytes held in memory and collects each line's text and end flag, which the
 * first two tests compare with the wanted lists. The offset test drives the reader itself, as it
 * needs the position after each call to next.
 */
#include "platform/blocklines.h"
#include <QBuffer>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Line
{
    std::string text;
    bool ended;
    bool operator==(const Line &o) const { return text == o.text && ended == o.ended; }
};

std::ostream &operator<<(std::ostream &os, const Line &l)
{
    // Only the first 40 characters are printed, then the full length, so that a failure on the
    // 196615-byte line stays readable.
    return os << '"' << l.text.substr(0, 40) << (l.text.size() > 40 ? "..." : "") << "\" ("
              << l.text.size() << (l.ended ? ", ended)" : ", open)");
}

std::vector<Line> linesOf(const QByteArray &bytes, BlockLines::Ends ends, qint64 limit = -1)
{
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    BlockLines lines(in, ends, limit);
    std::vector<Line> out;
    QByteArrayView line;
    // The view is copied and ended() is asked before the next call, since both tell of the line
    // just read.
    while (lines.next(line))
        out.push_back({line.toByteArray().toStdString(), lines.ended()});
    return out;
}

} // namespace

TEST(BlockLines, SplitsAtTheirLineEndsAcrossBlocks)
{
    using E = BlockLines::Ends;
    constexpr int kBlock = 64 * 1024;
    const std::string a(kBlock - 1, 'a'), b(3 * kBlock + 7, 'b');
    struct Case
    {
        const char *name;
        QByteArray bytes;
        E ends;
        std::vector<Line> want;
    } cases[] = {
        {"empty", "", E::CrLf, {}},
        {"records", "one\r\ntwo\r\n", E::CrLf, {{"one", true}, {"two", true}}},
        {"a lone line feed stays in its record", "a\nb\r\nc", E::CrLf, {{"a\nb", true}, {"c", false}}},
        {"a lone return too", "a\rb\r\n", E::CrLf, {{"a\rb", true}}},
        {"line feeds end lines, a return before one goes", "a\r\nb\nc", E::Lf,
         {{"a", true}, {"b", true}, {"c", false}}},
        {"empty lines", "\r\n\r\n", E::CrLf, {{"", true}, {"", true}}},
        // The return is the first block's last byte, the line feed the
        // next block's first.
        {"a line end split between blocks", QByteArray::fromStdString(a + "\r\nz\r\n"), E::CrLf,
         {{a, true}, {"z", true}}},
        {"a line longer than blocks", QByteArray::fromStdString("x\n" + b + "\ny"), E::Lf,
         {{"x", true}, {b, true}, {"y", false}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(linesOf(c.bytes, c.ends), c.want);
    }
}

TEST(BlockLines, ReadsNoFurtherThanItsLimit)
{
    // Bytes written after the reader began are not its to read.
    EXPECT_EQ(linesOf("one\r\ntwo\r\nthree\r\n", BlockLines::Ends::CrLf, 10),
              (std::vector<Line>{{"one", true}, {"two", true}}));
    // "one\r\n" takes 5 bytes and "two\r" the other 4, so the limit falls inside a line end: the
    // return stays in the text and the line counts as open.
    EXPECT_EQ(linesOf("one\r\ntwo\r\n", BlockLines::Ends::CrLf, 9),
              (std::vector<Line>{{"one", true}, {"two\r", false}}));
    EXPECT_TRUE(linesOf("one\r\n", BlockLines::Ends::CrLf, 0).empty());
}

// Each line's offset finds it again in the file: lines of every length
// around the block's size, both kinds of line end, and a last line without
// one.
TEST(BlockLines, EachLineKnowsWhereItStarts)
{
    QByteArray bytes;
    for (int i = 0; i < 400; ++i) {
        // The lengths jump about below 3000 (0, 977, 1954, 2931, 908), so block edges fall at
        // varied places in the lines.
        bytes += QByteArray((i * 977) % 3000, char('a' + i % 26));
        bytes += i % 3 ? "\r\n" : "\n";
    }
    bytes += QByteArray(64 * 1024 + 5, 'z');
    bytes += "\r\nend";
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    BlockLines lines(in, BlockLines::Ends::Lf);
    QByteArrayView line;
    int n = 0;
    // Starts below 0 so that the first line, at offset 0, passes the strict comparison.
    qint64 last = -1;
    while (lines.next(line)) {
        ++n;
        ASSERT_GT(lines.lineOffset(), last);
        last = lines.lineOffset();
        ASSERT_EQ(QByteArrayView(bytes).sliced(lines.lineOffset(), line.size()), line) << "line " << n;
    }
    // The loop's 400 lines, the long run of z and the unended "end", whose three bytes give the
    // last offset.
    EXPECT_EQ(n, 402);
    EXPECT_EQ(last, bytes.size() - 3);
}
