/*
 * Exercises the program's links to local equipment and software: the serial copy of node lines,
 * serial input passed on to the node, the radio's frequency read-out, and the DDE link to a
 * logging program. Pseudo-terminals, a fake node and a DDE server inside the test play the far
 * ends. A test opens the link, feeds one end and checks the other, usually waiting until the bytes
 * have arrived before it calls the code that reads them. Failures to open or to poke are checked
 * through the error log.
 */
#include "program/core.h"
#include "localclients/localclientlinehome.h"
#include "localclients/localclients.h"
#include "messages/frmdx.h"
#include "messages/nodemessages.h"
#include "nodelink/nodelink.h"
#include "platform/commcontrol.h"
#include "platform/ddelink.h"
#include "platform/textfile.h"
#include "platform/winsockcontrol.h"
#include "support/fakenode.h"
#include "support/fakeradio.h"
#include "support/linessent.h"
#include "support/ptypair.h"
#include "support/ptyport.h"
#include "support/testprogram.h"
#include "support/waituntil.h"
#include "ui/form1.h"
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class LocalLinksTest : public ::testing::Test
{
protected:
    // The port map is reached through static calls and outlives the fixture; without the reset, a
    // device path set here would still apply in the next test.
    ~LocalLinksTest() override { CommPortMap::reset(); }
    Settings &settings() { return tp->core().settings; }
    QString errorLog() { return QString::fromLatin1(TextFile::readBytes(tp.temp.path(QStringLiteral("error.log")))); }

    // Must stay above lc, which is initialised from it: members are built in the order of
    // declaration.
    TestProgram tp;
    LocalClients &lc = tp->localClients();
};

TEST_F(LocalLinksTest, TheSerialCopyGetsNonSpotLinesAndALoopNoticeSwitchesItOff)
{
    PtyPair pty;
    CommControl *port = tp->form1().MSComm2;
    ASSERT_TRUE(openOnPty(port, 3, pty));
    settings().LocalNetwork = true; // the logger server stays off

    LocalClientLines::SendLocal(*tp, QStringLiteral("WWV de W0MU <18>:   SFI=150"));
    lc.SendLocalDxSpot(QStringLiteral("DX de W2XYZ: 14025.5 K1ABC"));
    // The text has 27 characters and CR LF makes 29. The pause after it gives the spot line time
    // to show up if it were copied too.
    ASSERT_TRUE(pty.waitForBytes(29));
    spinFor(50);
    EXPECT_EQ(pty.received(), QByteArray("WWV de W0MU <18>:   SFI=150\r\n"));
    EXPECT_EQ(lc.LoggerQueueCount, 0);

    // The same text later in a line, or with the copy off, changes nothing.
    const QString notice = QStringLiteral("Runaway problem!. Please contact KAVLO via email.");
    // The notice counts only at the start of a line. Text after it, as in the second call, does
    // not matter.
    LocalClientLines::CheckRunaway(*tp, QStringLiteral("x ") + notice);
    EXPECT_TRUE(settings().LocalNetwork);
    LocalClientLines::CheckRunaway(*tp, notice + QStringLiteral(" (loop)"));
    EXPECT_FALSE(settings().LocalNetwork);
    EXPECT_TRUE(port->PortOpen()); // the port stays open
    pty.clearReceived();
    LocalClientLines::SendLocal(*tp, QStringLiteral("after"));
    spinFor(50);
    EXPECT_TRUE(pty.received().isEmpty());
}

// With option 17 on, a quit word arriving on the serial port is dropped, so a local program
// signing off does not end the node session; other lines pass.
TEST_F(LocalLinksTest, TheSerialInputGoesToTheNodeWithoutQuitWords)
{
    PtyPair pty;
    CommControl *port = tp->form1().MSComm2;
    ASSERT_TRUE(openOnPty(port, 3, pty));
    NodeLink &link = tp->nodeLink();
    // The current slot's socket is up to a node that records what it is sent.
    FakeNode node;
    node.setMode(FakeNode::Mode::Silent);
    WinsockControl *sock = link.WinsockOut(1);
    ASSERT_NE(sock, nullptr);
    sock->Connect(QStringLiteral("127.0.0.1"), node.port());
    ASSERT_TRUE(waitUntil([sock] { return sock->State() == WinsockControl::sckConnected; }));
    link.CurrentSlot = 1;
    settings().CommOptions[17] = true;
    pty.write("bye\r\nsh/dx\r\n");
    // "bye" and "sh/dx" with their line ends take 5 + 7 = 12 bytes. Waiting for them all lets one
    // ReadNetwork call see both lines.
    ASSERT_TRUE(waitUntil([&] { return port->InBufferCount() >= 12; }));
    QStringList sent = linesSentBy(node, link, [&] { link.ReadNetwork(); });
    // (The node link's reader ends a line at CR and again at LF.)
    sent.removeAll(QString());
    EXPECT_EQ(sent, QStringList{"sh/dx"});
}

QByteArray ifAnswer(const char *hz, const char *offset, char rit) { return FakeRadio::ifAnswer(hz, offset, rit); }

TEST_F(LocalLinksTest, TheRadioReadOutShowsTheVfoWithItsRitOffset)
{
    PtyPair pty;
    ASSERT_TRUE(pty.isValid());
    // The setting holds only a port number; this entry makes number 7 lead to the pseudo-terminal.
    CommPortMap::setDevicePath(7, pty.slavePath());
    settings().K3Port = QStringLiteral("7");
    settings().K3ReadSpotFreq = 0;
    // The spot window open with its radio box unticked: only these polls run.
    // (Spot opens it only for a connected slot; no node is needed here.)
    NodeLink &link = tp->nodeLink();
    // Set by hand, because the click below opens the spot window only for a connected slot.
    link.Slots[size_t(link.CurrentSlot)].SlotConnected = true;
    tp->form1().cmdOpenSendFrm[0]->click();
    FrmDx *w = tp->nodeMessages().frmDxIfLoaded();
    ASSERT_NE(w, nullptr);
    QLineEdit *box = w->txtDxFreq;

    // Closed: nothing is sent.
    lc.ReadRadio();
    spinFor(30);
    EXPECT_TRUE(pty.received().isEmpty());

    lc.K3Setup(1);
    ASSERT_EQ(settings().RadioPortEnabled, 1);
    CommControl *port = tp->form1().MSComm4;
    EXPECT_EQ(port->Settings(), QStringLiteral("38400,n,8,1"));
    EXPECT_EQ(port->Handshaking(), 0);
    EXPECT_FALSE(port->DTREnable());

    FakeRadio radio(pty);
    // A poll shows what has already come in, so an answer appears in the box only at the poll
    // after it.
    lc.ReadRadio(); // the first poll only asks
    EXPECT_TRUE(box->text().isEmpty());
    // With RIT on the offset counts: 14025500 Hz + 120 Hz = 14025620 Hz, shown as 14025.62.
    const QByteArray ritOn = ifAnswer("00014025500", "+0120", '1');
    ASSERT_TRUE(radio.answer(ritOn));
    // ReadRadio takes whatever the buffer holds, so the whole answer must be in before the poll.
    ASSERT_TRUE(waitUntil([&] { return port->InBufferCount() >= ritOn.size(); }));
    lc.ReadRadio();
    EXPECT_EQ(box->text(), QStringLiteral(" 14025.62"));
    // The same answer again leaves the box to the user; a new one rewrites it.
    box->setText(QStringLiteral("7001"));
    ASSERT_TRUE(radio.answer(ritOn));
    ASSERT_TRUE(waitUntil([&] { return port->InBufferCount() >= ritOn.size(); }));
    lc.ReadRadio();
    EXPECT_EQ(box->text(), QStringLiteral("7001"));
    // Only the RIT flag differs from the last answer. That is enough to make it new, so the typed
    // 7001 is overwritten, now without the offset.
    const QByteArray ritOff = ifAnswer("00014025500", "+0120", '0');
    ASSERT_TRUE(radio.answer(ritOff));
    ASSERT_TRUE(waitUntil([&] { return port->InBufferCount() >= ritOff.size(); }));
    lc.ReadRadio();
    EXPECT_EQ(box->text(), QStringLiteral(" 14025.50"));

    lc.K3Setup(0);
    EXPECT_EQ(settings().RadioPortEnabled, 0);
    EXPECT_FALSE(port->PortOpen());
}

TEST_F(LocalLinksTest, ARadioPortThatWillNotOpenIsLoggedAndLeavesTheRadioOff)
{
    settings().K3Port = QStringLiteral("9");
    CommPortMap::setDevicePath(9, tp.temp.path(QStringLiteral("no-such-tty")));
    lc.K3Setup(1);
    EXPECT_EQ(settings().RadioPortEnabled, 0);
    EXPECT_TRUE(errorLog().contains(QStringLiteral("K3Setup")));
    lc.ReadRadio();
    // After the failed opening the poll must stop at the disabled state; trying the closed port
    // would leave its own entry in the log.
    EXPECT_FALSE(errorLog().contains(QStringLiteral("ReadRadio")));
}

// The text is read by position: eleven digits of hertz after "IF", five blanks, a signed
// four-digit offset, then the RIT flag. A negative offset is subtracted: 7001000 - 50 = 7000950 Hz
// gives 7000.95. Short input does not fail: "000140" reads as 140 Hz, so 0.14, and an empty answer
// as zero.
TEST(RadioAnswer, FrequencyInKilohertzWithTheOffsetWhenRitIsOn)
{
    struct Case
    {
        const char *reply;
        const char *text;
    } cases[] = {
        {"IF00014025500     +01201000000000;", " 14025.62"},
        {"IF00014025500     +01200000000000;", " 14025.50"},
        {"IF00007001000     -00501000000000;", " 7000.95"},
        {"IF000140", " 0.14"}, // half an answer: what its positions hold
        {"", " 0.00"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LocalClients::radioFrequencyText(QString::fromLatin1(c.reply)), QString::fromLatin1(c.text))
            << c.reply;
}

TEST_F(LocalLinksTest, EachSpotLineIsPokedIntoTheLoggingProgramsItemOnce)
{
    // The server has to exist before VQLogSetup, which makes the link once; a later start is not
    // noticed.
    DdeServer vqlog(QStringLiteral("VQLog20"), QStringLiteral("VQLog"));
    lc.VQLogSetup();
    ASSERT_TRUE(lc.VQLogLinkActive);
    EXPECT_EQ(lc.txtVQLog().LinkTopic(), QStringLiteral("VQLog20|VQLog"));
    EXPECT_EQ(lc.txtVQLog().LinkMode(), DdeTextBox::vbLinkManual);

    lc.setTxtVQLog(QStringLiteral("14025.5  K1ABC  line one\r\n"));
    lc.setTxtVQLog(QStringLiteral("14025.5  K1ABC  line one\r\n"));
    lc.setTxtVQLog(QStringLiteral("7001.0  K9Q  line two\r\n"));
    // Three texts were set but the second equals the first, and an unchanged text is not poked
    // again.
    ASSERT_EQ(vqlog.pokes().size(), 2);
    EXPECT_EQ(vqlog.pokes()[0].item, QStringLiteral("ZAZovori"));
    EXPECT_EQ(vqlog.pokes()[0].text, QStringLiteral("14025.5  K1ABC  line one\r\n"));
    EXPECT_EQ(vqlog.pokes()[1].text, QStringLiteral("7001.0  K9Q  line two\r\n"));

    // A refused poke ends up in the error log and does not stop the caller.
    vqlog.refusePokes = true;
    lc.setTxtVQLog(QStringLiteral("three\r\n"));
    EXPECT_TRUE(errorLog().contains(QStringLiteral("VQLog Change")));
}

TEST_F(LocalLinksTest, WithoutTheLoggingProgramTheLinkStaysInactiveAndNothingIsPoked)
{
    lc.VQLogSetup();
    EXPECT_FALSE(lc.VQLogLinkActive);
    EXPECT_TRUE(errorLog().contains(QStringLiteral("VQLogSetup")));
    // The server appears after the setup failed. Setting a text does not retry the link, so
    // nothing is poked, and no poke error is logged either.
    DdeServer late(QStringLiteral("VQLog20"), QStringLiteral("VQLog"));
    lc.setTxtVQLog(QStringLiteral("a spot\r\n"));
    EXPECT_TRUE(late.pokes().isEmpty());
    EXPECT_FALSE(errorLog().contains(QStringLiteral("VQLog Change")));
}

} // namespace
