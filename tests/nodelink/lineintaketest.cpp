/*
 * Feeds raw bytes to the link and checks the lines that come out, which the fixture collects in
 * lines. prepare() sets the login state and the blank filler of slot 1's buffer, then feed()
 * passes bytes singly through InputCharacter. Fixed cases cover blanks, control bytes, login
 * prompts, percent escapes and the length limit. Two seeded random tests then check that line
 * length stays bounded and that InputBytes gives the same lines and buffer as single bytes.
 */
#include "linkfixture.h"
#include "platform/cp1252.h"
#include "ui/form1.h"
#include <QLabel>
#include <QRandomGenerator>
#include <tuple>
#include <vector>

namespace {

struct IntakeCase
{
    const char *name;
    QByteArray bytes;
    bool loggedIn;
    // A prompt found before login hands over the whole buffer, filler included. With 80 here,
    // "Password" comes out followed by 72 blanks. A line ended by a carriage return loses its
    // trailing blanks, so there the filler does not show.
    int bufferSize; // LineBufferSize before the bytes (filler blanks)
    QStringList expected;
};

class LineIntakeTest : public LinkFixture
{
protected:
    void feed(const QByteArray &bytes)
    {
        for (char c : bytes) {
            link.CurrentSlot = 1;
            // Plain char may be signed; without the cast a byte such as 0xE9 would arrive as a
            // negative number.
            link.InputCharacter(static_cast<unsigned char>(c));
        }
    }
    void prepare(bool loggedIn, int size)
    {
        NodeSlot &s = link.slot(1);
        s.SlotLoggedIn = loggedIn;
        // The size goes in before the reset, so that the slot starts with a buffer of that many
        // blanks and the write position at its start.
        s.LineBufferSize = size;
        s.resetLineBuffer();
    }
};

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

TEST_F(LineIntakeTest, BytesBecomeLinesAsTheNodeLinkReadsThem)
{
    // Adjacent literals such as "\x02" "A" are split because a hex escape would otherwise swallow
    // the following A or B as another digit. The NUL case gives its length, as the array would
    // else end at the NUL. In the repair cases "%2541" first becomes "%41" and then "A", while in
    // "100% sure %41" the first percent is followed by a blank and nothing is changed.
    const IntakeCase cases[] = {
        {"trailing blanks go", "ABC  \r", true, 0, {"ABC"}},
        {"blank line is empty", "   \r", true, 0, {""}},
        {"line feeds and 1..10 dropped, 11 and 12 kept", QByteArray("\x01\x02" "A\n\x0b" "B\x0c\r\n"), true, 0,
         {QStringLiteral("A\x0b" "B\x0c")}},
        {"NUL enters nothing", QByteArray("A\0B\r", 4), true, 0, {"AB"}},
        {"8-bit text", "\xe9t\xe9\r", true, 0, {QStringLiteral("\u00e9t\u00e9")}},
        {"password prompt ends the line with its filler", "Password: \r", false, 80,
         {QStringLiteral("Password") + blanks(72), ":"}},
        // The prompt's own blank, matched by filler before it came, is the
        // prompt's: the next line begins with what follows it.
        {"callsign prompt matches on a filler blank", "Callsign : x\r", false, 80,
         {QStringLiteral("Callsign :") + blanks(70), "x"}},
        {"login prompt", "login: W\r", false, 0, {"login:", "W"}},
        {"blanks after a prompt are the prompt's", "login:   W1AW de GB7DJK\r", false, 0,
         {"login:", "W1AW de GB7DJK"}},
        {"a blank line after a prompt stays", "login: \r", false, 0, {"login:", ""}},
        {"only the first blanks after a prompt go", "login: W  X\r", false, 0, {"login:", "W  X"}},
        {"a prompt after a longer line has only blanks for filler",
         "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\rCallsign : W\r", false, 0,
         {QStringLiteral("xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"), QStringLiteral("Callsign :") + blanks(20), "W"}},
        {"after login no prompt ends a line", "login: W\r", true, 0, {"login: W"}},
        {"two escapes", "%41%42\r", true, 0, {"AB"}},
        {"a repaired percent is repaired again", "%2541\r", true, 0, {"A"}},
        {"a first percent that is no escape stops the repair", "100% sure %41\r", true, 0, {"100% sure %41"}},
        {"control escapes stay", "%0D%1F\r", true, 0, {"%0D%1F"}},
        {"lower-case hex", "%7e\r", true, 0, {"~"}},
        {"a percent at the end", "50%\r", true, 0, {"50%"}},
    };
    for (const IntakeCase &c : cases) {
        SCOPED_TRACE(c.name);
        lines.clear();
        prepare(c.loggedIn, c.bufferSize);
        feed(c.bytes);
        EXPECT_EQ(lines, c.expected);
    }
}

TEST_F(LineIntakeTest, NulCountsAndSwitchesTheNulElementOn)
{
    Scheduler &sch = tp->core().scheduler();
    // Switched off first, so that finding it on afterwards shows the NUL did it. The NUL leaves
    // IdleTicks at 7 until TncKeepAliveRx is set; from then on it counts as a sign of life and
    // resets it to 0.
    sch.TimeCounter(6).setEnabled(false);
    link.slot(1).IdleTicks = 7;
    feed(QByteArray(1, '\0'));
    EXPECT_EQ(link.NulCount, 1);
    EXPECT_TRUE(sch.TimeCounter(6).Enabled());
    EXPECT_EQ(link.slot(1).IdleTicks, 7);
    link.TncKeepAliveRx = true;
    feed(QByteArray(1, '\0'));
    EXPECT_EQ(link.slot(1).IdleTicks, 0);
}

TEST_F(LineIntakeTest, EscapeRepairsAreCountedOnTheTechnicalLabel)
{
    prepare(true, 0);
    feed("%41%42\r");
    EXPECT_EQ(link.EscapedErrorCount, 2);
    EXPECT_EQ(tp->form1().lblTech[10]->text(), QStringLiteral("Escaped Errors = 2"));
}

TEST_F(LineIntakeTest, PacketRadioEndsALineOnCmdInAnyCase)
{
    tp->core().settings.TncMode = true;
    // Logged in on purpose: unlike the login prompts, which stop splitting lines after login, the
    // cmd: prompt still ends one in this mode.
    prepare(true, 0);
    feed("abc Cmd:x\r");
    EXPECT_EQ(lines, (QStringList{"abc Cmd:", "x"}));
}

TEST_F(LineIntakeTest, ALineWithoutEndIsCutAt16KiB)
{
    prepare(true, 0);
    feed(QByteArray(20000, 'x'));
    // Must stop the test on failure, since the next line indexes into the list. With a limit of
    // 16384, the 20000 bytes give one full line at once and keep 3616 until the carriage return.
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].size(), NodeLink::kMaxLineLength);
    feed("\r");
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1].size(), 20000 - NodeLink::kMaxLineLength);
    EXPECT_LE(link.slot(1).LineBufferSize, NodeLink::kMaxLineLength);
}

TEST_F(LineIntakeTest, ATeardownStartsAFreshLine)
{
    prepare(true, 40);
    feed("half a li");
    link.Disconnected(1);
    // Set again so that the next line is read by the after-login rules, whatever the teardown did
    // to the flag. The half line must not show up, alone or in front of the new one.
    link.slot(1).SlotLoggedIn = true;
    feed("DX de K1ABC\r");
    EXPECT_EQ(lines, QStringList{"DX de K1ABC"});
}

TEST_F(LineIntakeTest, AnyBytesInAnySplitWithClosesMidLine)
{
    // A fixed seed repeats the same bytes and teardowns on each run, so a failure can be
    // reproduced.
    QRandomGenerator rng(4711);
    for (int round = 0; round < 200; ++round) {
        prepare(rng.bounded(2) == 1, int(rng.bounded(100)));
        const int n = int(rng.bounded(3000));
        for (int i = 0; i < n; ++i) {
            link.CurrentSlot = 1;
            link.InputCharacter(static_cast<unsigned char>(rng.bounded(256)));
            if (rng.bounded(500) == 0)
                link.Disconnected(1);
        }
    }
    // lines is not cleared between rounds, so this covers the output of all 200. The content is
    // random and only its length can be checked.
    for (const QString &l : lines)
        EXPECT_LE(l.size(), NodeLink::kMaxLineLength);
}

// What a socket read hands over in one piece becomes the same lines, and
// leaves the same line buffer, as the same bytes taken one by one: random
// traffic (ordinary text, blanks, line ends, NULs, escapes, over-long lines)
// in random splits, before and after login, with teardowns between reads.
TEST_F(LineIntakeTest, AReadInOnePieceGivesWhatByteByByteGives)
{
    QRandomGenerator rng(1213);
    // 13 and 14 either side of what ends a run of ordinary characters; the
    // 8-bit bytes too, as the run is scanned several bytes at a time.
    const char alphabet[] = "DX de K1ABC: 14025.0 CQ %41%2 \r\r\n\n\t\x01\x0b\x0e\xe9\x8e\xff";
    for (int round = 0; round < 60; ++round) {
        const bool loggedIn = rng.bounded(4) != 0;
        const int size = int(rng.bounded(120));
        QByteArray bytes;
        const int n = int(rng.bounded(40000));
        for (int i = 0; i < n; ++i) {
            if (rng.bounded(3000) == 0) // now and then a line far past the cut
                bytes += QByteArray(NodeLink::kMaxLineLength + int(rng.bounded(100)), 'x');
            // The array's size includes its terminating NUL, so one is taken off; NULs are added
            // separately and far more rarely below.
            bytes += alphabet[rng.bounded(int(sizeof alphabet) - 1)];
            if (rng.bounded(7000) == 0)
                bytes += '\0';
        }
        // Rising offsets that begin at 0 and end at the total size, with steps of 1 to 5000. Piece
        // k runs from splits[k] to splits[k + 1]; 7000 bytes might give 0, 4200, 7000, which is
        // two pieces. Empty input leaves just the 0 and so no piece.
        std::vector<qsizetype> splits{0};
        while (splits.back() < bytes.size())
            splits.push_back(std::min(bytes.size(), splits.back() + qsizetype(rng.bounded(5000)) + 1));
        // Drawn before either run, like the bytes and splits, so that both runs meet the same
        // teardowns after the same pieces.
        std::vector<bool> teardown(splits.size());
        for (size_t i = 0; i < teardown.size(); ++i)
            teardown[i] = rng.bounded(10) == 0;

        // Plays the prepared traffic once and returns the lines with the final buffer state. Both
        // runs use the same slot, so each starts by clearing lines and calling prepare().
        auto run = [&](bool onePiece) {
            lines.clear();
            prepare(loggedIn, size);
            for (size_t k = 0; k + 1 < splits.size(); ++k) {
                const QByteArray piece = bytes.mid(splits[k], splits[k + 1] - splits[k]);
                if (onePiece) {
                    link.CurrentSlot = 1;
                    link.InputBytes(piece.constData(), piece.size());
                } else {
                    feed(piece);
                }
                if (teardown[k]) {
                    link.Disconnected(1);
                    // Restores the round's login state, so prompt splitting stays as chosen for
                    // the pieces after a teardown.
                    link.slot(1).SlotLoggedIn = loggedIn;
                }
            }
            const NodeSlot &s = link.slot(1);
            // The tuple holds copies, so the second run cannot change the results of the first.
            return std::make_tuple(lines, s.LineBuffer, s.LineBufferPos, s.LineBufferSize);
        };
        SCOPED_TRACE(round);
        const auto byteByByte = run(false);
        const auto onePiece = run(true);
        // Lines are compared first and end the test on a difference. The buffer, position and size
        // checks after it catch a half-finished line that is held differently and would only show
        // in later input.
        ASSERT_EQ(std::get<0>(onePiece), std::get<0>(byteByByte));
        EXPECT_EQ(std::get<1>(onePiece), std::get<1>(byteByByte));
        EXPECT_EQ(std::get<2>(onePiece), std::get<2>(byteByByte));
        EXPECT_EQ(std::get<3>(onePiece), std::get<3>(byteByByte));
    }
}

}
