/*
 * The tests fill in the compose window, send the mail and let a scripted node answer known lines
 * with its prompts. A dialogue runs from the send command through subject, body lines and end line
 * to the node's saved message, and MailSending stays set for that time, so the tests wait on it.
 * Connection state comes from login(), or is set directly on slot 1 where no node is needed. The
 * remaining tests cover the reflow, the length limit, the boxes per node program and the fields of
 * a reply.
 */
#include "messages/frmmailrx.h"
#include "messages/frmmailtx.h"
#include "messages/mailcomposer.h"
#include "messages/nodefixture.h"
#include "spots/spots.h"
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// One complete dialogue: what the user enters, what the node asks, and what it must have received
// at the end. The prompts are tied to entries of expected, so its order matters: the command
// first, then the subject if one is asked for, and the end line last.
struct SendCase
{
    const char *type;
    const char *to;
    const char *subject;
    const char *body;
    int kinds;                 // bit 0 Private, 1 Return Receipt, 2 Bulletin
    QByteArray subjectPrompt;  // empty: the node asks no subject
    QByteArray bodyPrompt;
    QStringList expected;      // every line the node receives
};

class MailSend : public NodeFixture, public ::testing::WithParamInterface<SendCase>
{
};

// The whole received list is compared, so a missing, extra or reordered line fails the case as
// well as a wrong one.
TEST_P(MailSend, TheNodeReceivesTheDialogue)
{
    const SendCase &c = GetParam();
    login(QString::fromLatin1(c.type));
    MailComposer &mc = nm().mailComposer;
    // The answers are set up before the send, because the node replies as soon as a matching line
    // arrives. With a subject prompt the command brings that prompt and the subject line brings
    // the body prompt; without one the command leads straight to the body.
    const QString cmdStart = c.expected.first();
    if (!c.subjectPrompt.isEmpty()) {
        node.whenLineIs(cmdStart, c.subjectPrompt);
        node.whenLineIs(c.expected.at(1), c.bodyPrompt);
    } else {
        node.whenLineIs(cmdStart, c.bodyPrompt);
    }
    // The end line differs by program, /EX or /exit, so it is taken from the list. The saved
    // message is what ends the dialogue and clears MailSending.
    node.whenLineIs(c.expected.last(), "Message 123 saved\r\n");

    mc.show();
    frmMailTx &w = mc.window();
    w.txtMailInfo[0]->setText(QString::fromLatin1(c.to));
    w.txtMailInfo[5]->setText(QString::fromLatin1(c.subject));
    w.txtMail->setPlainText(QString::fromLatin1(c.body));
    // Bit i ticks box i: kinds 3 is binary 011, which ticks Private and Return Receipt and gives
    // SEND/PRIVATE/RR on an ARC node, while 4 ticks Bulletin alone and gives SB on DXS.
    for (int i = 0; i < 3; ++i)
        w.chkMail[i]->setChecked((c.kinds >> i) & 1);
    w.cmdMail[2]->click();
    // The flag is already up when the click returns, before any answer from the node; otherwise
    // the wait below could pass at once without a dialogue.
    EXPECT_TRUE(mc.MailSending);
    ASSERT_TRUE(waitUntil([&] { return !mc.MailSending; })) << node.received(0).join('|').toStdString();
    EXPECT_EQ(node.received(0), c.expected);
    EXPECT_FALSE(mc.windowLoaded());
}

INSTANTIATE_TEST_SUITE_P(
    Programs, MailSend,
    ::testing::Values(
        // A blank line goes as one blank; a line the node would read as a
        // command of its mail dialogue stays text.
        SendCase{"DXS", "w1xyz", "Test mail", "Line one\n\n/ex\nLine four", 0,
                 "Enter Subject (30 characters) >\r\n", "Enter Message, /EX to send or /ABORT to exit\r\n",
                 {"SEND W1XYZ", "Test mail", "Line one", " ", " /ex", "Line four", "/EX"}},
        SendCase{"DXS", "w1xyz", "", "Hi", 0, "Please enter subject:\r\n", "Enter Message\r\n",
                 {"SEND W1XYZ", " ", "Hi", "/EX"}},
        SendCase{"DXS", "w1xyz", "Club news", "Hi", 4, "ENTER SUBJECT\r\n", "Enter Message\r\n",
                 {"SB W1XYZ", "Club news", "Hi", "/EX"}},
        SendCase{"ARC", "w1xyz", "Sked", "One\nTwo", 1, "Enter the subject:\r\n",
                 "Enter lines of text, end with /EX\r\n", {"SP w1xyz", "Sked", "One", "Two", "/EX"}},
        SendCase{"ARC", "w1xyz", "Sked", "One", 3, "Enter subject\r\n", "Enter body of message\r\n",
                 {"SEND/PRIVATE/RR w1xyz", "Sked", "One", "/EX"}},
        SendCase{"QVZ", "w1xyz", "Sked", "One", 2, "Enter subject\r\n", "Enter the body now\r\n",
                 {"SEND/RR W1XYZ", "Sked", "One", "/EX"}},
        // CLX: subject in the command; command, body and end in lower case.
        SendCase{"CLX", "W1XYZ", "Big News", "Hello THERE\nBye", 0, "",
                 "Enter the body of the message, end with /exit\r\n",
                 {"send w1xyz big news", "hello there", "bye", "/exit"}}),
    [](const ::testing::TestParamInfo<SendCase> &info) {
        // Several cases share a program, and test names must be unique within the suite, so the
        // index is added: DXS0, DXS1 and so on.
        return std::string(info.param.type) + std::to_string(info.index);
    });

// A dialogue the node leaves unfinished must not hold the mail flag for the
// rest of the run: the missed-spot fetch waits on it, and a later subject
// prompt would be answered with the abandoned mail's subject.
TEST_F(NodeFixture, AMailDialogueTheNodeLeavesEndsAtTheTimeLimitOrWhenTheLinkDrops)
{
    login(QStringLiteral("DXS"));
    MailComposer &mc = nm().mailComposer;
    // Used twice, once for the time limit and once for the link drop. No answer is scripted for
    // the command, so the dialogue stays stuck waiting for the subject prompt.
    auto startMail = [&] {
        mc.show();
        frmMailTx &w = mc.window();
        w.txtMailInfo[0]->setText(QStringLiteral("w1xyz"));
        w.txtMailInfo[5]->setText(QStringLiteral("Old subject"));
        w.txtMail->setPlainText(QStringLiteral("Hi"));
        w.cmdMail[2]->click();
    };
    startMail();
    ASSERT_TRUE(node.waitForLine(QStringLiteral("SEND W1XYZ")));
    ASSERT_TRUE(mc.MailSending);
    // The node never asks for the subject: the limit (two minutes, shortened
    // here like every timer) ends the dialogue.
    ASSERT_TRUE(waitUntil([&] { return !mc.MailSending; }, 5000));
    // The earlier lines are dropped so that the search below sees just what is sent after the
    // dialogue ended. The arrival of sh/dx shows that the fetch is no longer held back.
    node.clearReceived();
    tp->spots().GetEm();
    ASSERT_TRUE(waitUntil([&] {
        return node.received(0).join(u'|').contains(QLatin1String("sh/dx"), Qt::CaseInsensitive);
    }));
    node.send("Enter Subject (30 characters) >\r\n");
    // Nothing should arrive here, so there is no event to wait for; a fixed time gives a wrong
    // answer the chance to show up.
    spinFor(200);
    EXPECT_FALSE(node.received(0).contains(QStringLiteral("Old subject")));

    // A drop of the mail's link ends the dialogue at once.
    startMail();
    ASSERT_TRUE(node.waitForLine(QStringLiteral("SEND W1XYZ")));
    ASSERT_TRUE(mc.MailSending);
    node.closeClient();
    ASSERT_TRUE(waitUntil([&] { return !nl().slot(1).SlotConnected; }));
    EXPECT_FALSE(mc.MailSending);
}

TEST_F(NodeFixture, AnArcNodeGetsOneBodyLineEveryOneAndAHalfSeconds)
{
    // The pause between body lines shrinks from 1.5 s to 150 ms.
    VbTimer::setTimeScale(0.1);
    login(QStringLiteral("ARC"));
    MailComposer &mc = nm().mailComposer;
    node.whenLineIs(QStringLiteral("SEND W1XYZ"), "Enter subject\r\n");
    node.whenLineIs(QStringLiteral("S"), "Enter Message\r\n");
    mc.show();
    mc.window().txtMailInfo[0]->setText(QStringLiteral("W1XYZ"));
    mc.window().txtMailInfo[5]->setText(QStringLiteral("S"));
    mc.window().txtMail->setPlainText(QStringLiteral("a\nb\nc"));
    mc.cmdMail_Click(2);
    ASSERT_TRUE(node.waitForLine(QStringLiteral("a")));
    // The clock starts when the first body line has arrived, so it covers the pauses before b and
    // c. The lower bound of 280 ms leaves 20 ms for the moment between the arrival and the start
    // of the clock.
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(node.waitForLine(QStringLiteral("/EX")));
    // Two pauses of 1.5 s at a tenth of the time.
    EXPECT_GE(t.elapsed(), 2 * 150 - 20);
    EXPECT_EQ(node.received(0), (QStringList{"SEND W1XYZ", "S", "a", "b", "c", "/EX"}));
}

TEST_F(NodeFixture, PromptsAreAnsweredOnlyDuringTheDialogueAndFromItsNode)
{
    login(QStringLiteral("DXS"));
    MailComposer &mc = nm().mailComposer;
    // No mail under way: prompts are ordinary lines.
    node.send("Please Enter Subject now\r\nEnter Message\r\n");
    spinFor(200);
    EXPECT_TRUE(node.received(0).isEmpty());

    // A body prompt in other letter case is not one.
    node.whenLineIs(QStringLiteral("SEND W1XYZ"), "enter subject:\r\n");
    node.whenLineIs(QStringLiteral("Hi"), "enter message\r\n");
    mc.show();
    mc.window().txtMailInfo[0]->setText(QStringLiteral("W1XYZ"));
    mc.window().txtMailInfo[5]->setText(QStringLiteral("Hi"));
    mc.window().txtMail->setPlainText(QStringLiteral("Body"));
    mc.cmdMail_Click(2);
    ASSERT_TRUE(node.waitForLine(QStringLiteral("Hi")));
    spinFor(200);
    // The lower-case subject prompt was answered with Hi, so letter case does not matter there.
    // The body prompt is matched exactly: neither Body nor /EX has gone out, and the mail is still
    // waiting.
    EXPECT_EQ(node.received(0), (QStringList{"SEND W1XYZ", "Hi"}));
    EXPECT_TRUE(mc.MailSending);

    // The same prompt while the mail's slot is not the current one.
    nl().CurrentSlot = 2;
    // Both handlers are called directly with text that would otherwise move the dialogue on. They
    // must refuse it by the slot alone, since the mail itself is still under way.
    EXPECT_FALSE(mc.SendMailBody(QStringLiteral("Enter Message")));
    EXPECT_EQ(mc.MailSent(QStringLiteral("Message 1 saved")), 0);
    nl().CurrentSlot = 1;
}

TEST_F(NodeFixture, SubjectAndAddresseeStayOneLine)
{
    login(QStringLiteral("DXS"));
    MailComposer &mc = nm().mailComposer;
    // Matched by its start, because the rest of the addressee follows on the same line.
    node.whenLineStartsWith(QStringLiteral("SEND W1XYZ"), "Enter subject\r\n");
    mc.show();
    mc.window().txtMailInfo[0]->setText(QStringLiteral("W1XYZ\r\nBYE"));
    mc.window().txtMailInfo[5]->setText(QStringLiteral("a\nDISC"));
    mc.window().txtMail->setPlainText(QStringLiteral("x"));
    mc.cmdMail_Click(2);
    ASSERT_TRUE(node.waitForLine(QStringLiteral("aDISC")));
    // The line breaks are removed without a blank in their place, so W1XYZ and BYE run together.
    // Had a break gone out, the node would have read BYE or DISC as a line of its own.
    EXPECT_EQ(node.received(0), (QStringList{"SEND W1XYZBYE", "aDISC"}));
}

TEST_F(NodeFixture, BodyLengthLimitAfterTheReflow)
{
    login(QStringLiteral("DXS"));
    MailComposer &mc = nm().mailComposer;
    // Line breaks count as two characters: 256 lines of 78 plus 2 make 20480. A last line of 20
    // gives 20500, which is still sent, and one of 21 gives 20501, which is refused.
    for (int last : {20, 21}) {
        tp.prompter->clear();
        node.clearReceived();
        // The first pass leaves its mail unfinished, as the node never answers the command. The
        // flag is cleared by hand so that the second pass starts without a mail under way.
        mc.MailSending = false;
        mc.show();
        QString body;
        for (int i = 0; i < 256; ++i)
            body += QString(78, QLatin1Char('x')) + QLatin1Char('\n');
        body += QString(last, QLatin1Char('y'));
        mc.window().txtMailInfo[0]->setText(QStringLiteral("W1XYZ"));
        mc.window().txtMail->setPlainText(body);
        mc.cmdMail_Click(2);
        // The length is shown in both passes, whether the mail goes out or not.
        EXPECT_EQ(mc.window().txtMailInfo[2]->text(), QString::number(20480 + last));
        EXPECT_FALSE(mc.window().txtMailInfo[2]->isHidden());
        if (last == 20) {
            EXPECT_TRUE(tp.prompter->asked().isEmpty());
            EXPECT_TRUE(mc.MailSending);
            ASSERT_TRUE(node.waitForLine(QStringLiteral("SEND W1XYZ")));
        } else {
            ASSERT_EQ(tp.prompter->asked().size(), 1);
            EXPECT_EQ(tp.prompter->asked()[0].title, QStringLiteral("Cannot send - Message too LONG"));
            EXPECT_EQ(tp.prompter->asked()[0].text, QStringLiteral("Length must be less than 20,500"));
            EXPECT_EQ(tp.prompter->asked()[0].icon, MsgIcon::Exclamation);
            EXPECT_FALSE(mc.MailSending);
            spinFor(100);
            EXPECT_TRUE(node.received(0).isEmpty());
        }
        // The next pass then begins with a new window, whose length field has not been shown yet.
        mc.unload();
    }
}

TEST_F(NodeFixture, FormatReflowsTo79Columns)
{
    MailComposer &mc = nm().mailComposer;
    mc.show();
    mc.window().txtMail->setPlainText(QString(100, QLatin1Char('a')));
    EXPECT_TRUE(mc.window().txtMailInfo[2]->isHidden());
    mc.window().cmdMail[0]->click();
    // A word longer than the line is split after 78 characters, and the hyphen fills column 79.
    // The length is 78 + 1 + 2 for the line break + 22 = 103.
    EXPECT_EQ(mc.window().txtMail->toPlainText(), QString(78, QLatin1Char('a')) + "-\n" + QString(22, QLatin1Char('a')));
    EXPECT_EQ(mc.window().txtMailInfo[2]->text(), QStringLiteral("103"));
    EXPECT_FALSE(mc.MailSending);
}

TEST_F(NodeFixture, SendNeedsALoggedInConnectedSlot)
{
    MailComposer &mc = nm().mailComposer;
    // The slot is created without a login, so it is neither logged in nor connected, and the two
    // conditions can be switched on one at a time.
    nl().SizeNodeSlots(1);
    nl().ShownSlot = 1;
    mc.show();
    mc.window().txtMailInfo[0]->setText(QStringLiteral("W1XYZ"));
    mc.cmdMail_Click(2); // not logged in: nothing
    EXPECT_TRUE(tp.prompter->asked().isEmpty());
    EXPECT_FALSE(mc.MailSending);
    nl().slot(1).SlotLoggedIn = true;
    // Logged in but not connected is the state that brings the message; without a login the press
    // above stays silent.
    mc.cmdMail_Click(2);
    ASSERT_EQ(tp.prompter->asked().size(), 1);
    EXPECT_EQ(tp.prompter->asked()[0].title, QStringLiteral("Not Connected"));
    EXPECT_FALSE(mc.MailSending);
    // Neither addressee nor body: the window closes.
    nl().slot(1).SlotConnected = true;
    mc.window().txtMailInfo[0]->clear();
    // The body was never filled in and the addressee is now empty, so there is nothing to send and
    // no question is asked.
    mc.cmdMail_Click(2);
    EXPECT_FALSE(mc.windowLoaded());
    EXPECT_FALSE(mc.MailSending);
}

TEST_F(NodeFixture, KindBoxesPerNodeProgram)
{
    login(QStringLiteral("DXS"));
    MailComposer &mc = nm().mailComposer;
    // The window is built here without being shown. isHidden() still works for its boxes, as it
    // reports whether a box itself was hidden, not whether it is visible on screen.
    frmMailTx &w = mc.window();
    EXPECT_FALSE(w.chkMail[2]->isHidden());
    EXPECT_TRUE(w.chkMail[1]->isHidden());
    w.chkMail[0]->setChecked(true);
    w.chkMail[2]->setChecked(true);
    EXPECT_FALSE(w.chkMail[0]->isEnabled());
    // A ticked box greyed out by the bulletin does not make it private.
    node.whenLineIs(QStringLiteral("SB ALL"), "Enter subject\r\n");
    w.txtMailInfo[0]->setText(QStringLiteral("ALL"));
    w.txtMail->setPlainText(QStringLiteral("x"));
    mc.cmdMail_Click(2);
    ASSERT_TRUE(node.waitForLine(QStringLiteral("SB ALL")));
    // Unticking the bulletin gives the private box back, so the two exclude each other without the
    // private tick being needed again to unlock it.
    w.chkMail[2]->setChecked(false);
    EXPECT_TRUE(w.chkMail[0]->isEnabled());
    // The boxes are chosen for the node program when the window is built, so the old window has to
    // go before the new type can take effect.
    mc.unload();

    nl().slot(1).NodeType = QStringLiteral("ARC");
    frmMailTx &w2 = mc.window();
    EXPECT_TRUE(w2.chkMail[2]->isHidden());
    EXPECT_FALSE(w2.chkMail[1]->isHidden());
    EXPECT_EQ(w2.txtMailInfo[1]->text(), QStringLiteral("W1AW-2"));
}

// Leading prefixes are stripped in any letter case, with or without a blank after them, and one
// "Re: " is put in front; one inside the text stays. The stripping is bounded: of six prefixes
// five go, and the sixth remains behind the new one.
TEST(MailRules, ReplySubject)
{
    const std::pair<const char *, const char *> cases[] = {
        {"Re: re: Hello", "Re: Hello"},
        {"RE: Hello", "Re: Hello"},
        {"Hello Re: you", "Re: Hello Re: you"},
        {"Re:Hello", "Re: Hello"},
        {"Re: Re: Re: Re: Re: Re: x", "Re: Re: x"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(MailComposer::replySubject(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

TEST_F(NodeFixture, ReplyTakesAddresseeAndSubjectFromTheReader)
{
    nl().SizeNodeSlots(1);
    nl().ShownSlot = 1;
    nl().slot(1).LoginCall = QStringLiteral("W1AW-2");
    // The second field becomes the addressee and the last one the subject, where both prefixes
    // collapse into one.
    nm().mailReader.beginMessage({"W1AW", "K1ABC", "12", "01-Jan", "1200", "re: RE: Meeting"}, 0);
    nm().mailReader.window().cmdMail[1]->click();
    ASSERT_TRUE(nm().mailComposer.windowLoaded());
    frmMailTx &w = nm().mailComposer.window();
    EXPECT_EQ(w.txtMailInfo[0]->text(), QStringLiteral("K1ABC"));
    EXPECT_EQ(w.txtMailInfo[1]->text(), QStringLiteral("W1AW-2"));
    EXPECT_EQ(w.txtMailInfo[5]->text(), QStringLiteral("Re: Meeting"));
    // Without a mail in the reader a new mail starts blank.
    nm().mailComposer.unload();
    // The reader must be unloaded too: while it holds a mail, a new compose window would take its
    // addressee and subject from there.
    nm().mailReader.unload();
    frmMailTx &w2 = nm().mailComposer.window();
    EXPECT_TRUE(w2.txtMailInfo[0]->text().isEmpty());
    EXPECT_TRUE(w2.txtMailInfo[5]->text().isEmpty());
}

}
