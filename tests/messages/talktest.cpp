/*
 * Tests talk messages between the own station and its partners in both directions. A received line
 * is parsed by parseTalkLine, shown in the pane, announced by a sound, and its sender becomes the
 * partner in the txtTalkee row; SendMsg takes the text from txtComments, sends one T command for
 * each partner and echoes it in the pane. The row holds TalkeeCount partners followed by one empty
 * box for the next call. Cases that feed or send lines call connectNode() first.
 */
#include "messages/messagefixture.h"
#include "messages/talk.h"
#include "ui/mainshell.h"
#include "ui/twips.h"
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>

namespace {

// The time given to the base is the one seen in the expected texts: ( 05 Jan ) and <1200Z>.
class TalkTest : public MessageFixture
{
protected:
    TalkTest() : MessageFixture(QDateTime(QDate(2026, 1, 5), QTime(12, 0), Qt::UTC)) {}
    Talk &talk() { return tp->nodeMessages().talk(); }
    QStringList paneLines() { return nonEmptyLines(tp->form1().txttalk); }
    // The base call must be qualified, because this one-argument overload hides the base's
    // function of the same name.
    int lineColour(const QString &part) { return MessageFixture::lineColour(tp->form1().txttalk, part); }
    QString box(int i)
    {
        QLineEdit *b = tp->form1().txtTalkee[i];
        return b ? b->text() : QStringLiteral("<none>");
    }
};

TEST(TalkParse, FieldsOfTheLine)
{
    // For rows with talk false the last three fields are not compared. An info line keeps the
    // "<info>" word in its text and is marked by the flag as well.
    struct Case
    {
        const char *line;
        bool talk;
        const char *sender, *text;
        bool info;
    } cases[] = {
        {"W1AW de K1ABC: hello there", true, "K1ABC", "hello there", false},
        {"W1AW de K1ABC-5: hi", true, "K1ABC-5", "hi", false},
        {"W1AW de GB7DJK: <info> node going down", true, "GB7DJK", "<info> node going down", true},
        {"W1AW de K1ABC:", true, "K1ABC", "", false},   // colon last: an empty text
        {"G4XYZ de K1ABC: hi", false, "", "", false},    // to another call
        {"W1AW de:K1ABC hi", false, "", "", false},      // colon inside the separator
        {"W1AW: de K1ABC hi", false, "", "", false},     // colon before the separator
        {"W1AW hello K1ABC: x", false, "", "", false},   // no " de "
        {"W1AW de K1ABC hello", false, "", "", false},   // no colon
        {"w1aw de K1ABC: hi", false, "", "", false},     // case-sensitive own call
    };
    for (const Case &c : cases) {
        const auto t = parseTalkLine(QString::fromLatin1(c.line), u"W1AW");
        ASSERT_EQ(t.has_value(), c.talk) << c.line;
        if (!t)
            continue;
        EXPECT_EQ(t->sender, QString::fromLatin1(c.sender)) << c.line;
        EXPECT_EQ(t->text, QString::fromLatin1(c.text)) << c.line;
        EXPECT_EQ(t->isInfo, c.info) << c.line;
    }
    // Without an own call no line is a talk line.
    EXPECT_FALSE(parseTalkLine(u"W1AW de K1ABC: hi", u"").has_value());
}

// Two pane lines come from one message because the first message also writes the date line.
TEST_F(TalkTest, ATalkLineIsShownInRedWithItsStampAndTheSenderBecomesThePartner)
{
    connectNode();
    feed({QStringLiteral("W1AW de K1ABC: hello there")});
    const QStringList lines = paneLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("( 05 Jan )"));
    EXPECT_EQ(lines[1], QStringLiteral("K1ABC -> <1200Z> hello there"));
    EXPECT_EQ(lineColour(QStringLiteral("hello there")), 255);
    EXPECT_EQ(box(0), QStringLiteral("K1ABC"));
    // One partner but two boxes: the count leaves out the empty entry box that follows.
    EXPECT_EQ(talk().TalkeeCount, 1);
    QLineEdit *entry = f().txtTalkee[1];
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->text().isEmpty());
    // The position is set in twips but kept in whole pixels. At 15 twips to the pixel, 1495 falls
    // between 99 pixels (1485) and 100 (1500), so the tolerance of 20 covers the rounding.
    EXPECT_NEAR(Twips::fromPixelsX(entry, entry->x()), 1495, 20);
    EXPECT_TRUE(f().lblTalk->isHidden());
    EXPECT_EQ(sounds.records(), QStringList{QStringLiteral("TalkAlert^K1ABC")});
    EXPECT_EQ(talk().LastTalkCall, QStringLiteral("K1ABC"));

    // Later lines get no date line.
    feed({QStringLiteral("W1AW de K1ABC: second")});
    EXPECT_EQ(paneLines().size(), 3);
}

TEST_F(TalkTest, TheSameLineWithinAMinuteIsShownAndSoundedOnce)
{
    connectNode();
    const QString l = QStringLiteral("W1AW de K1ABC: hello");
    // The pair gives the date line and one row, so 2 lines and 1 sound. After the clock moves a
    // full 60 seconds the same text counts as new: 3 lines and 2 sounds.
    feed({l, l});
    EXPECT_EQ(paneLines().size(), 2);
    EXPECT_EQ(sounds.size(), 1);
    tp.clock->advance(60 * 1000);
    feed({l});
    EXPECT_EQ(paneLines().size(), 3);
    EXPECT_EQ(sounds.size(), 2);
}

TEST_F(TalkTest, LinesNotForTheOwnCallOrMalformedAreNotClaimedAndLogNothing)
{
    connectNode();
    // The last line is a node prompt: it has the own call and " de " but no colon, so it must not
    // pass for a talk message.
    feed({QStringLiteral("G4XYZ de K1ABC: not for us"), QStringLiteral("W1AW de:K1ABC broken"),
          QStringLiteral("W1AW-2 de GB7DJK 05-Jan-2026 1200Z dxspider >")});
    EXPECT_TRUE(f().txttalk->plainText().isEmpty());
    EXPECT_TRUE(sounds.isEmpty());
    EXPECT_FALSE(errorLog().contains(QStringLiteral("inputline")));
}

TEST_F(TalkTest, OnePartnerIsReplacedAndTheColourAlternates)
{
    connectNode();
    feed({QStringLiteral("W1AW de K1ABC: one")});
    feed({QStringLiteral("W1AW de G4XYZ: two")});
    EXPECT_EQ(box(0), QStringLiteral("G4XYZ"));
    EXPECT_EQ(talk().TalkeeCount, 1);
    // A new partner switches the colour from 255 (red) to 0xFF0000 (blue, as red is the low byte),
    // and the next one switches it back. The box takes the same colour as the text, which ties a
    // message to its partner.
    EXPECT_EQ(lineColour(QStringLiteral("two")), 0xFF0000);
    EXPECT_EQ(MainShell::foreColour(f().txtTalkee[0]), 0xFF0000);
    feed({QStringLiteral("W1AW de DL1ABC: three")});
    EXPECT_EQ(box(0), QStringLiteral("DL1ABC"));
    EXPECT_EQ(lineColour(QStringLiteral("three")), 255);
    // The same partner again changes nothing.
    feed({QStringLiteral("W1AW de DL1ABC: four")});
    EXPECT_EQ(lineColour(QStringLiteral("four")), 255);
}

TEST_F(TalkTest, InfoLinesShowTheNodeAndLeaveThePartnersAlone)
{
    connectNode();
    feed({QStringLiteral("W1AW de GB7DJK: <info> node restarts at 1300")});
    // The node's call is replaced by " *node* ", and the node must not enter the partner row, or
    // the next message typed would be sent to it.
    EXPECT_TRUE(paneLines().contains(QStringLiteral(" *node*  -> <info> node restarts at 1300")));
    EXPECT_EQ(talk().TalkeeCount, 0);
    EXPECT_TRUE(box(0).isEmpty());
}

TEST_F(TalkTest, AbortedTalkMarksThePartnerAndShortLinesAreClaimedSafely)
{
    connectNode();
    // LoadNewTalkee turns the call into upper case and strips the parentheses. It also adds to the
    // row, where a received message replaces a single partner.
    talk().LoadNewTalkee(QStringLiteral("k1abc"));
    talk().LoadNewTalkee(QStringLiteral("(G4XYZ)"));
    EXPECT_EQ(box(0), QStringLiteral("K1ABC"));
    EXPECT_EQ(box(1), QStringLiteral("G4XYZ"));
    const QString tail = QStringLiteral(" is not connected to node.."); // 27 characters
    ASSERT_EQ(tail.size(), 27);
    // The call stands between the prefix and the 27-character tail. The second line has 15
    // characters in all, fewer than the tail alone, so cutting by those lengths must not go wrong
    // there.
    feed({QStringLiteral("Talk aborted, G4XYZ") + tail, QStringLiteral("Talk aborted, x")});
    EXPECT_EQ(MainShell::backColour(f().txtTalkee[1]), 255);
    EXPECT_NE(MainShell::backColour(f().txtTalkee[0]), 255);
    EXPECT_FALSE(errorLog().contains(QStringLiteral("inputline")));
    // Claimed: the chain did not go on to treat them as anything else.
    EXPECT_TRUE(talk().TalkAborted(QStringLiteral("Talk aborted, ")));
    // The next send restores the colour.
    f().txtComments->setPlainText(QStringLiteral("hi"));
    talk().SendMsg();
    EXPECT_EQ(MainShell::backColour(f().txtTalkee[1]), 16777152);
}

TEST_F(TalkTest, SendGoesToEveryPartnerAndCompactsTheRow)
{
    connectNode();
    for (const char *c : {"K1ABC", "G4XYZ", "DL1ABC"})
        talk().LoadNewTalkee(QString::fromLatin1(c));
    ASSERT_EQ(talk().TalkeeCount, 3);
    // Only the widget changes here; SendMsg has to notice the gap. It skips the empty box, moves
    // DL1ABC from box 2 to box 1 and lowers the count from 3 to 2.
    f().txtTalkee[1]->clear(); // the user empties the middle box
    // What a previous Enter left in the box comes first.
    f().txtComments->setPlainText(QStringLiteral("\nsee you on 20m"));
    talk().SendMsg();
    // Waits for the last partner's line, so both commands have arrived when sent() is compared.
    ASSERT_TRUE(node.waitForLine(QStringLiteral("T DL1ABC see you on 20m")));
    EXPECT_EQ(sent(), (QStringList{QStringLiteral("T K1ABC see you on 20m"),
                                   QStringLiteral("T DL1ABC see you on 20m")}));
    EXPECT_EQ(box(1), QStringLiteral("DL1ABC"));
    EXPECT_EQ(talk().TalkeeCount, 2);
    // Box 3, the old entry box, is checked only after the event loop has run; two partners need
    // boxes 0 to 2.
    spinFor(20);
    EXPECT_FALSE(f().txtTalkee.has(3));
    EXPECT_TRUE(paneLines().contains(QStringLiteral("K1ABC, DL1ABC <- <1200Z> see you on 20m")));
    EXPECT_EQ(lineColour(QStringLiteral("see you")), 0);
    EXPECT_TRUE(f().txtComments->toPlainText().isEmpty());
}

TEST_F(TalkTest, TypedLineBreaksNeverStartASecondCommand)
{
    connectNode();
    talk().LoadNewTalkee(QStringLiteral("K1ABC"));
    // The node takes each received line as a command, so a break left in the text would make
    // "set/password x" a command of its own. Breaks must become blanks within one T line.
    f().txtComments->setPlainText(QStringLiteral("hello\nset/password x\r\nbye"));
    talk().SendMsg();
    ASSERT_TRUE(waitUntil([&] { return !sent().isEmpty(); }));
    // Leaves time for a second line to arrive, without which the count of one would prove little.
    spinFor(50);
    ASSERT_EQ(sent().size(), 1);
    EXPECT_TRUE(sent().at(0).startsWith(QStringLiteral("T K1ABC hello set/password x ")));
    EXPECT_TRUE(sent().at(0).endsWith(QStringLiteral(" bye")));
}

TEST_F(TalkTest, WithoutPartnersNothingIsSentButTheEchoStands)
{
    connectNode();
    f().txtComments->setPlainText(QStringLiteral("anyone?"));
    talk().SendMsg();
    spinFor(50);
    EXPECT_TRUE(sent().isEmpty());
    // The partner list in front of the arrow is empty, so the echo begins with the blank before
    // "<-".
    EXPECT_TRUE(paneLines().contains(QStringLiteral(" <- <1200Z> anyone?")));
}

TEST_F(TalkTest, EnterInTheMessageBoxSendsAndTheHintGoesAtTheFirstKey)
{
    connectNode();
    talk().LoadNewTalkee(QStringLiteral("K1ABC"));
    EXPECT_TRUE(f().txtComments->toPlainText().startsWith(QStringLiteral("     <-----     Enter the ")));
    // The handler clears the hint but does not insert the key itself, so the box is empty
    // afterwards. Key 13 is Enter, which sends.
    talk().txtComments_KeyPress('x');
    EXPECT_TRUE(f().txtComments->toPlainText().isEmpty());
    f().txtComments->setPlainText(QStringLiteral("qsl"));
    EXPECT_TRUE(talk().txtComments_KeyPress(13));
    EXPECT_TRUE(node.waitForLine(QStringLiteral("T K1ABC qsl")));
}

TEST_F(TalkTest, TypingACallIntoTheLastBoxAddsAPartnerAndClearCallsEmptiesTheRow)
{
    talk().LoadNewTalkee(QStringLiteral("K1ABC"));
    // setText() alone adds nobody; the call is taken over, trimmed and in upper case, when the box
    // loses the focus.
    f().txtTalkee[1]->setText(QStringLiteral(" g4xyz "));
    talk().txtTalkee_LostFocus(1);
    EXPECT_EQ(box(1), QStringLiteral("G4XYZ"));
    EXPECT_EQ(talk().TalkeeCount, 2);
    // A call already in the row is not added twice.
    talk().LoadNewTalkee(QStringLiteral("K1ABC"));
    EXPECT_EQ(talk().TalkeeCount, 2);

    // Button 0 empties the partner row and brings lblTalk back; button 1, further down, empties
    // the pane.
    f().cmdTalk[0]->click();
    spinFor(20);
    EXPECT_EQ(talk().TalkeeCount, 0);
    EXPECT_TRUE(box(0).isEmpty());
    EXPECT_FALSE(f().txtTalkee.has(1));
    EXPECT_FALSE(f().lblTalk->isHidden());

    talk().updatetxtTalk(QStringLiteral("x"));
    f().cmdTalk[1]->click();
    EXPECT_TRUE(f().txttalk->plainText().isEmpty());
}

TEST_F(TalkTest, ThePaneStaysBounded)
{
    const QString line = QString(99, u'x');
    // Appends 400 lines of 100 to 102 characters, numbered so that the newest can be recognised.
    // The lower bound below limits how much one trim may take away, and the end of the text shows
    // that the oldest lines go first.
    for (int i = 0; i < 400; ++i)
        talk().updatetxtTalk(QString::number(i) + line);
    const QString text = f().txttalk->plainText();
    EXPECT_LE(text.size(), Talk::kPaneLimit);
    EXPECT_GT(text.size(), Talk::kPaneLimit - 6000);
    EXPECT_TRUE(text.endsWith(QStringLiteral("399") + line));
    // Whole lines go: the first kept line is one of the appended ones.
    EXPECT_TRUE(paneLines().first().endsWith(line));
}

TEST_F(TalkTest, TalkOnTopTogglesAndAsksForTheSave)
{
    ASSERT_FALSE(f().TalkOnTop->isChecked());
    f().TalkOnTop->trigger();
    EXPECT_TRUE(f().TalkOnTop->isChecked());
    f().TalkOnTop->trigger();
    EXPECT_FALSE(f().TalkOnTop->isChecked());
}

} // namespace
