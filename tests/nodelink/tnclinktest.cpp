/*
 * Checks the packet-radio side of the node link: how lines from the TNC are classified, what
 * reaches the serial port and when, and how the link state is drawn. A pseudo-terminal takes the
 * TNC's place: the program opens its slave side through CommPortMap, and the test reads and writes
 * the other end. The first tests call plain rules, those on TncFixture set the settings directly,
 * and the last ones run Main from files in a temporary folder. The port map and the time scale are
 * shared by the whole process, so they are put back after use.
 */
#include "program/core.h"
#include "nodelink/frmtnc.h"
#include "nodelink/nodelink.h"
#include "nodelink/tnclink.h"
#include "nodelink/tncscript.h"
#include "platform/vbtimer.h"
#include "support/ptypair.h"
#include "support/testprogram.h"
#include "support/waituntil.h"
#include "ui/form1.h"
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {
// The failure test spells this number out in the title it expects, so the two have to change
// together.
constexpr int kPort = 7;

// A program in packet-radio mode whose TNC port is the slave side of a pty.
class TncFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pty.isValid());
        // The map must know the device before a test opens the port, or port 7 would not lead to
        // the pty.
        CommPortMap::setDevicePath(kPort, pty.slavePath());
        Settings &s = tp->core().settings;
        s.TncMode = true;
        s.TncPort = kPort;
        s.TncBaud = 9600;
        s.TncParity = QStringLiteral("N");
        s.TncDataBits = QStringLiteral("8");
        s.TncStopBits = QStringLiteral("1");
        s.TncFlowControl = QStringLiteral("None");
        s.TncClusterCall = QStringLiteral("GB7DXC");
        // This fixture does not run Main, so the slots are sized here.
        tp->nodeLink().SizeNodeSlots(50);
    }
    void TearDown() override
    {
        // Several tests shorten the timers to a tenth; left in place, that would spoil the tests
        // that measure pauses at real speed.
        VbTimer::setTimeScale(1.0);
        CommPortMap::reset();
    }
    TncLink &tnc() { return tp->tncLink(); }
    // In a const method tp is const as well; the cast gives access to the node link, which is only
    // read here.
    QString monitor() const { return const_cast<TestProgram &>(tp)->nodeLink().monitor.text(); }
    // Waits until the program has written n bytes in all.
    QByteArray bytes(qsizetype n)
    {
        // The count starts again at clearReceived, so a test that clears first asks for the new
        // bytes only. A failure prints hex, since much of what is sent are control bytes.
        EXPECT_TRUE(pty.waitForBytes(n, 5000)) << pty.received().toHex().constData();
        return pty.received();
    }

    // Declared before the program, so it is destroyed after it and the port's device outlives its
    // user.
    PtyPair pty;
    TestProgram tp;
};
}

TEST(TncLinkRules, HandshakeNamesAndSettingsText)
{
    // Four names have a meaning of their own; an unknown or empty one falls back to 2, the
    // hardware handshake.
    const struct { const char *name; int handshake; } cases[] = {
        {"None", 0}, {"Xon / Xoff", 1}, {"Both", 3}, {"Hardware", 2}, {"", 2}, {"RTS", 2},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TncLink::handshakeFor(QString::fromLatin1(c.name)), c.handshake) << c.name;
    Settings s;
    s.TncBaud = 1200;
    s.TncParity = QStringLiteral("Even");
    s.TncDataBits = QStringLiteral("7");
    s.TncStopBits = QStringLiteral("2");
    // The parity is cut to its first letter, "Even" to "E", and stands between the baud rate and
    // the data bits.
    EXPECT_EQ(TncLink::settingsText(s), QStringLiteral("1200,E,7,2"));
}

TEST(TncLinkRules, LinkMessagesByMode)
{
    using M = TncLink::LinkMessage;
    // The same text can mean different things in the two modes. "*** DISCONNECTED" ends the link
    // only outside escape mode, "DISCONNECTED fm" and the welcome line only inside it, and
    // "xxxcmd:" in both. Position matters too: a leading space spoils "xxxcmd:", and text after
    // "Welcome back." spoils that match. Connected is found in either case of letters.
    const struct { const char *line; bool escape; M expected; } cases[] = {
        {"*** DISCONNECTED from GB7DXC", false, M::LinkDown},
        {"*** DISCONNECTED from GB7DXC", true, M::None},
        {"DISCONNECTED fm GB7DXC", true, M::LinkDown},
        {"DISCONNECTED fm GB7DXC", false, M::None},
        {"xxxcmd:", false, M::LinkDown},
        {"xxxcmd:", true, M::LinkDown},
        {" xxxcmd:", false, M::None},
        {"GB7DXC} Welcome back.", true, M::LinkDown},
        {"GB7DXC} Welcome back.", false, M::None},
        {"} Welcome back. again", true, M::None},
        {"*** connected to GB7DXC", false, M::Connected},
        {"*** CONNECTED to GB7DXC", true, M::Connected},
        {"*** retry count exceeded", false, M::Retry},
        {"*** RETRY", false, M::None},
        {"*** disconnected", false, M::None}, // the link-down test keeps its case
    };
    for (const auto &c : cases)
        EXPECT_EQ(TncLink::classifyLine(QString::fromLatin1(c.line), c.escape), c.expected)
            << c.line << " escape " << c.escape;
}

TEST_F(TncFixture, OpenComm1AppliesSettingsAndHandshakeOnce)
{
    tp->core().settings.TncFlowControl = QStringLiteral("Xon / Xoff");
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(tnc().OpenComm1(), 0);
    EXPECT_GE(t.elapsed(), 400); // the TNC's half second after the open
    EXPECT_TRUE(tnc().MSComm1.PortOpen());
    EXPECT_EQ(tnc().MSComm1.CommPort(), kPort);
    // The settings hold "N"; the port control reports the parity in lower case.
    EXPECT_EQ(tnc().MSComm1.Settings(), QStringLiteral("9600,n,8,1"));
    EXPECT_EQ(tnc().MSComm1.Handshaking(), 1);
    t.restart();
    EXPECT_EQ(tnc().OpenComm1(), 0);
    EXPECT_LT(t.elapsed(), 100); // already open: no wait
}

TEST_F(TncFixture, OpenComm1FailureIsReportedAndSendsNothing)
{
    // A name in the temporary folder that was never created, so the open fails whatever devices
    // the machine has.
    CommPortMap::setDevicePath(kPort, tp.temp.path(QStringLiteral("no-such-tty")));
    EXPECT_NE(tnc().OpenComm1(), 0);
    // An ASSERT, because the next lines index the first message.
    ASSERT_EQ(tp.prompter->asked().size(), 1);
    EXPECT_TRUE(tp.prompter->asked()[0].text.startsWith(QStringLiteral("error # ")));
    EXPECT_EQ(tp.prompter->asked()[0].title, QStringLiteral("Error trying to open Comm Port 7"));
    EXPECT_TRUE(tp.temp.get(QStringLiteral("error.log")).contains("OpenComm1"));

    // The send layer stops at the TNC path: no socket is tried, no wait.
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(tp->nodeLink().Send(QStringLiteral("sh/dx")));
    // Under 200 ms also shows that the half-second pause after an open is not spent on a port that
    // failed to open.
    EXPECT_LT(t.elapsed(), 200);
}

TEST_F(TncFixture, TextsReachThePortByteForByte)
{
    VbTimer::setTimeScale(0.1);
    tp->core().NodePassword = QStringLiteral("s3cret");
    struct Case { const char *text; QByteArray wire; bool result; };
    // A caret and one character from "@" to "_" become a single byte, the character's code less
    // 64, with no carriage return: "C" is 67 and gives 3, "_" is 95 and gives 0x1f. Such sends
    // return false and are not echoed. The byte arrays carry an explicit length because "\x00"
    // would otherwise count as empty.
    const Case cases[] = {
        {"SH/DX", "SH/DX\r", true},
        {"^C", QByteArray("\x03", 1), false},
        {"^@", QByteArray("\x00", 1), false},
        {"^_", QByteArray("\x1f", 1), false},
        {"^c", QByteArray(), false},  // lower case given as it is: nothing
        {"^CC", QByteArray(), false},
        {"^", QByteArray(), false},
        {"PW s3cret", "PW s3cret\r", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        pty.clearReceived();
        const QString before = monitor();
        EXPECT_EQ(tp->nodeLink().SendAsIs(QString::fromLatin1(c.text)), c.result);
        // With nothing expected there is nothing to wait for; the short spin that follows gives
        // unwanted bytes time to show in both kinds of case.
        if (!c.wire.isEmpty())
            EXPECT_EQ(bytes(c.wire.size()), c.wire);
        spinFor(30);
        EXPECT_EQ(pty.received(), c.wire);
        if (!c.result)
            EXPECT_EQ(monitor(), before); // no echo
    }
    EXPECT_TRUE(monitor().contains(QStringLiteral("   <- PW ******")));
    EXPECT_FALSE(monitor().contains(QStringLiteral("s3cret")));
    // Through Send the letter is upper-cased and the control byte goes out.
    pty.clearReceived();
    EXPECT_FALSE(tp->nodeLink().Send(QStringLiteral("^c")));
    EXPECT_EQ(bytes(1), QByteArray("\x03", 1));
    EXPECT_FALSE(tnc().TncEscapeMode);
}

TEST_F(TncFixture, EscapesSetCommandModeAndPaceTheRest)
{
    VbTimer::setTimeScale(0.1);
    // "ESC" at the start becomes the byte 0x1b and the rest follows it, while "!" is sent as it
    // stands. Both enter command mode, and TncEscapeIsBang remembers which one was used. The
    // literal is split before "D" because the compiler would read that letter as a further hex
    // digit.
    const struct { const char *text; QByteArray wire; bool bang; } cases[] = {
        {"!", "!\r", true},
        {"ESC", "\x1b\r", false},
        {"!C GB7DXC", "!C GB7DXC\r", true},
        {"ESCD", "\x1b" "D\r", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // Cleared for each case, so that each has to set the mode by itself and none starts
        // already paced.
        tnc().TncEscapeMode = false;
        pty.clearReceived();
        EXPECT_TRUE(tnc().TncSend(QString::fromLatin1(c.text)));
        EXPECT_EQ(bytes(c.wire.size()), c.wire);
        EXPECT_TRUE(tnc().TncEscapeMode);
        EXPECT_EQ(tnc().TncEscapeIsBang, c.bang);
        // Output is paced, so the rest of this case must be gone before the next one clears the
        // buffer.
        waitUntil([&] { return !tnc().outputPending(); });
    }
}

// Measured on the pty at real speed: in command mode each character stands
// a quarter second apart, the send returns at once and events keep running.
TEST_F(TncFixture, CommandModePacingRunsFromTheEventLoop)
{
    ASSERT_TRUE(tnc().TncSend(QStringLiteral("!")));
    ASSERT_EQ(bytes(2), QByteArray("!\r"));
    // The "!" must be sent completely, or its own pauses would mix with the ones measured below.
    waitUntil([&] { return !tnc().outputPending(); });
    pty.clearReceived();

    int ticks = 0;
    QTimer other;
    QObject::connect(&other, &QTimer::timeout, [&] { ++ticks; });
    // This timer ticks only while the event loop runs. Three gaps of a quarter second take about
    // 750 ms, room for some 15 ticks, of which the test asks for 8.
    other.start(50);
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(tp->nodeLink().Send(QStringLiteral("bye")));
    // The four bytes need over half a second on the wire, so a return within 100 ms means they
    // were queued, not sent on the spot.
    EXPECT_LT(t.elapsed(), 100);
    EXPECT_EQ(bytes(4), QByteArray("BYE\r"));
    const QList<qint64> &at = pty.receivedAtMs();
    ASSERT_EQ(at.size(), 4);
    // Covers the gaps from B to Y and from Y to E. The upper limit would catch a pause taken
    // twice; the gap before the carriage return is checked below for its minimum only.
    for (int i = 1; i < 3; ++i) {
        EXPECT_GE(at[i] - at[i - 1], 200) << i;
        EXPECT_LE(at[i] - at[i - 1], 400) << i;
    }
    EXPECT_GE(at[3] - at[2], 200); // the carriage return after the last pause
    EXPECT_GE(ticks, 8);            // the window was served all along
    EXPECT_TRUE(monitor().contains(QStringLiteral("   <- BYE")));
}

TEST_F(TncFixture, LinkMessagesColourTheIndicatorAndTearDown)
{
    NodeLink &link = tp->nodeLink();
    // The messages fed to InputLine act on the current slot, so the TNC's slot has to be made
    // current first.
    tnc().makeTncSlotCurrent();
    const int s = tnc().tncSlot();
    ASSERT_GT(s, 0);
    // Set by hand, so that the disconnect message has something to clear.
    link.slot(s).SlotConnected = true;
    link.InputLine(QStringLiteral("*** connected to GB7DXC"));
    EXPECT_EQ(tnc().indicatorColour(), TncLink::ColourGreen);
    link.InputLine(QStringLiteral("*** DISCONNECTED from GB7DXC"));
    EXPECT_EQ(tnc().indicatorColour(), TncLink::ColourRed);
    EXPECT_FALSE(link.slot(s).SlotConnected);
    QLabel *indicator = tp->form1().lblTnc[0];
    // Reads a pixel of the drawn label, as a correct colour value alone would not show that it was
    // painted.
    EXPECT_EQ(indicator->grab().toImage().pixelColor(indicator->width() / 2, indicator->height() / 2),
              QColor(255, 0, 0));
    // In escape mode the same connected message gives blue instead of green.
    tnc().TncEscapeMode = true;
    link.InputLine(QStringLiteral("*** CONNECTED to GB7DXC"));
    EXPECT_EQ(tnc().indicatorColour(), TncLink::ColourBlue);
}

TEST_F(TncFixture, ShutDownDisconnectsTheTncAndSaysNoTelnetBye)
{
    VbTimer::setTimeScale(0.1);
    ASSERT_EQ(tnc().OpenComm1(), 0);
    tnc().makeTncSlotCurrent();
    const int s = tnc().tncSlot();
    tp->nodeLink().slot(s).SlotConnected = true;
    tp->core().settings.DoNotAsk = true;
    // The bytes are compared right after this call without a wait, so the shutdown itself must let
    // the paced output finish before it closes the port.
    EXPECT_FALSE(tp->core().shutDown.Form_QueryUnload(0));
    // "BYE", Ctrl-C, then "DISC", each as the TNC wants it, and no telnet
    // "bye" after them.
    EXPECT_EQ(pty.received(), QByteArray("BYE\r\x03" "DISC\r"));
    EXPECT_FALSE(tp->nodeLink().slot(s).SlotConnected);
    EXPECT_FALSE(tnc().MSComm1.PortOpen());
    EXPECT_TRUE(monitor().contains(QStringLiteral("   <- Disconnect in progress GB7DXC")));
}

TEST_F(TncFixture, DisconnectInEscapeModeLeavesWithTheEscape)
{
    VbTimer::setTimeScale(0.1);
    ASSERT_TRUE(tnc().TncSend(QStringLiteral("!")));
    waitUntil([&] { return !tnc().outputPending(); });
    pty.clearReceived();
    tnc().DisconnectTNC();
    // Four bytes of "BYE" and three of "!D", each with its carriage return. Command mode was
    // entered with "!", so it is left with "!" and not with the ESC byte.
    EXPECT_EQ(bytes(7), QByteArray("BYE\r!D\r"));
    EXPECT_FALSE(tnc().TncEscapeMode);
    EXPECT_TRUE(monitor().contains(QStringLiteral("   <- !D")));
}

namespace {

// A settings file for a TNC on port 3 with a connect script to GB7DXC.
QByteArray tncOnPort3Settings()
{
    auto rec = [](const char *line) { return QByteArray(line) + "\r\n"; };
    // The command is stored in lower case, while the tests look for "C GB7DXC" on the wire.
    return rec(R"("My Call","W1AW")") + rec(R"("Tnc",-1)") + rec(R"("TncPort",3)")
           + rec(R"("TncBaud",9600)") + rec(R"("TncFlowControl","None")")
           + rec(R"("Tnc Cluster","GB7DXC")") + rec(R"("Tnc Command","c gb7dxc")")
           + rec(R"("Tnc Reply","*** CONNECTED")") + rec(R"("Tnc TimeOut","10")");
}

} // namespace

// A TNC on a serial adapter: the settings keep port number 3, the program
// folder's "comports.txt" names the device for it (here a pseudo-terminal),
// and the start opens the TNC link there and the connect script's first
// command reaches the TNC.
TEST(TncOnAMappedDevice, StartOpensTheTncWhereComportsTxtSaysAndTheScriptReachesIt)
{
    PtyPair pty;
    ASSERT_TRUE(pty.isValid());
    TestProgram tp;
    tp.temp.put(QStringLiteral("kavlo.ini"), tncOnPort3Settings());
    tp.temp.put(QStringLiteral("comports.txt"),
                "# the USB adapter of the TNC\r\n3=" + pty.slavePath().toUtf8() + "\r\n");
    // Called after both files are in place and before Main, so that no mapping from an earlier
    // test is used instead of this folder's.
    CommPortMap::reset();
    ASSERT_TRUE(tp->core().Main());
    CommControl &port = tp->tncLink().MSComm1;
    ASSERT_TRUE(port.PortOpen());
    // The number stays as the settings have it; only the device behind it comes from the map.
    EXPECT_EQ(port.CommPort(), 3);
    EXPECT_EQ(port.devicePath(), pty.slavePath());
    // The TNC window's Connect runs the script over the port.
    tp->tncScript().showFromMenu();
    ASSERT_NE(tp->tncScript().window(), nullptr);
    tp->tncScript().window()->cmdMode[2]->click();
    // A search rather than an exact comparison, since other bytes may go out around the command;
    // the long limit allows for timers at real speed.
    EXPECT_TRUE(waitUntil([&] { return pty.received().contains("C GB7DXC"); }, 8000))
        << pty.received().toHex().constData();
    // Only a message about opening the port counts as a failure; other prompts at the start are
    // allowed.
    for (const auto &a : tp.prompter->asked())
        EXPECT_FALSE(a.title.startsWith(QStringLiteral("Error trying to open Comm Port"))) << a.text.toStdString();
    // The program goes first, while the map and the pty that its open port relies on still exist.
    tp.program.reset();
    CommPortMap::reset();
}

namespace {

// The program started on a TNC behind a pty; what the TNC says about its
// link shows on the main window's TNC indicator.
struct TncRoadCase
{
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char *link;
    QByteArrayList lines; // what the TNC writes, in order
    QColor indicator;     // drawn after the last line
};

class TncStarted : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pty.isValid());
        tp.temp.put(QStringLiteral("kavlo.ini"), tncOnPort3Settings());
        tp.temp.put(QStringLiteral("comports.txt"), "3=" + pty.slavePath().toUtf8() + "\r\n");
        CommPortMap::reset();
        ASSERT_TRUE(tp->core().Main());
        ASSERT_TRUE(tp->tncLink().MSComm1.PortOpen());
        tp->form1().show();
    }
    void TearDown() override
    {
        tp.program.reset();
        CommPortMap::reset();
    }
    static QColor drawn(QWidget *w)
    {
        const QImage shot = w->grab().toImage();
        // Taken three pixels from the right edge at half height, so the sample is background as
        // long as the text does not reach that far.
        return shot.pixelColor(shot.width() - 3, shot.height() / 2);
    }
    QColor drawn() { return drawn(tp->form1().lblTnc[0]); }
    PtyPair pty;
    TestProgram tp;
};

// The parameter comes in as a second base, so that TncStarted can also serve plain TEST_F tests.
class TncRoad : public TncStarted, public ::testing::WithParamInterface<TncRoadCase>
{
};

// Makes GoogleTest print the case's name instead of the raw bytes of the struct.
void PrintTo(const TncRoadCase &c, std::ostream *os) { *os << c.link; }

// The second case goes through the connected state first, so its red is a change from green and
// not a colour left from the start.
const TncRoadCase kTncRoad[] = {
    {"TncConnected", {"*** CONNECTED to GB7DXC"}, QColor(0, 255, 0)},
    {"TncLinkState", {"*** CONNECTED to GB7DXC", "*** DISCONNECTED from GB7DXC"}, QColor(255, 0, 0)},
};

TEST_P(TncRoad, TheTncsLinkLineShowsOnTheIndicator)
{
    const TncRoadCase &c = GetParam();
    for (const QByteArray &line : c.lines) {
        ASSERT_TRUE(pty.write(line + "\r"));
        // Each line must show in the window before the next is written, so the messages are
        // handled one at a time and in order.
        EXPECT_TRUE(waitUntil([&] {
            return tp->form1().Text2->toPlainText().contains(QString::fromLatin1(line));
        })) << tp->form1().Text2->toPlainText().toStdString();
    }
    EXPECT_TRUE(waitUntil([&] { return drawn() == c.indicator; })) << drawn().name().toStdString();
}

INSTANTIATE_TEST_SUITE_P(EachLink, TncRoad, ::testing::ValuesIn(kTncRoad),
                         [](const ::testing::TestParamInfo<TncRoadCase> &i) { return std::string(i.param.link); });

// The user connects from the TNC window; the reply its script awaits
// colours the script's row as connected.
TEST_F(TncStarted, TheScriptsAwaitedReplyColoursItsRowConnected)
{
    TncScript &script = tp->tncScript();
    script.showFromMenu();
    FrmTnc *w = script.window();
    ASSERT_NE(w, nullptr);
    w->cmdMode[2]->click();
    ASSERT_TRUE(waitUntil([&] { return pty.received().contains("C GB7DXC"); }));
    // The colour is one number with red in the lowest byte, then green, then blue: 255 would give
    // pure red and 65280 pure green.
    const int c = tp->core().settings.NodeConnColour.toInt();
    const QColor connected(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    // Without this check, a row that already had the colour would pass the wait below with nothing
    // having happened.
    ASSERT_NE(drawn(w->txtScript[0]), connected);
    // Contains "*** CONNECTED", the reply the settings file tells the script to wait for.
    ASSERT_TRUE(pty.write("*** CONNECTED to GB7DXC\r"));
    EXPECT_TRUE(waitUntil([&] { return drawn(w->txtScript[0]) == connected; }))
        << drawn(w->txtScript[0]).name().toStdString();
}

}
