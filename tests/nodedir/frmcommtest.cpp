/*
 * Works the port setup window as a user would and checks the settings, the open ports and the
 * saved files that result. Opening the window loads the controls from the settings; cmdComm[0]
 * applies them and cmdComm[1] cancels. Some choices act at once, such as the radio box and the
 * change back to telnet, while the rest wait for Apply. Pseudo-terminals take the place of serial
 * devices: CommPortMap ties a port number to a device path. That map is shared by the whole
 * process, so it is reset around each test.
 */
#include "program/core.h"
#include "localclients/localclients.h"
#include "nodedir/commsettings.h"
#include "nodedir/frmcomm.h"
#include "platform/commcontrol.h"
#include "nodelink/nodelink.h"
#include "support/fakenode.h"
#include "support/ptypair.h"
#include "support/testprogram.h"
#include "support/waituntil.h"
#include "ui/form1.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpServer>
#include <gtest/gtest.h>

namespace {

// Port 0 lets the system pick a free port. The server closes when the function returns, which
// leaves the port open for the program to listen on.
int freePort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

// Each test starts with no kavlo.ini in its folder, which is why the mere presence of that file
// counts as a save.
class FrmCommTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CommPortMap::reset();
        Settings &s = core().settings;
        // The reader's defaults and "SendToLog" missing.
        s.LoggerPort = 7300;
        s.TncParity = QStringLiteral("N");
        s.TncDataBits = QStringLiteral("8");
        s.TncStopBits = QStringLiteral("1");
        s.TncFlowControl = QStringLiteral("Hardware");
        s.NetworkPort = 1;
        s.CommOptions.fill(true);
        // Options 7 and 14 both start on, and so do 12 and 19, although each pair excludes itself.
        // Loading the window has to settle both.
        s.CommOptions[0] = s.CommOptions[18] = false;
        s.LoggingProgramIndex = 1;
    }
    void TearDown() override { CommPortMap::reset(); }
    Core &core() { return t->core(); }
    // Shows the window through its menu handler and can be called again after Apply or Cancel has
    // hidden it. A caller that wants the load without the showing uses commWindow() directly.
    frmComm &window()
    {
        frmComm &w = t->commWindow();
        w.Communications_Click();
        return w;
    }
    bool saved() const { return t.temp.has(QStringLiteral("kavlo.ini")); }
    QString savedText() const { return QString::fromLatin1(t.temp.get(QStringLiteral("kavlo.ini"))); }
    TestProgram t;
};

// At load a fixed option of each pair wins. Afterwards the latest click wins, so ticking 7 can
// turn off 14 even though 14 won at the start.
TEST_F(FrmCommTest, TheDefaultOptionsLoadWithTheirRulesAndLiveSpotFormatTakesOver)
{
    frmComm &w = t->commWindow(); // the load alone
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Port Setup"));
    EXPECT_FALSE(w.chkLog[7]->isChecked()) << "14 wins over 7";
    EXPECT_FALSE(w.chkLog[12]->isChecked()) << "19 wins over 12";
    EXPECT_TRUE(w.chkLog[19]->isChecked());
    // isHidden is asked because the window itself is not shown yet, and isVisible would be false
    // for every control in it.
    EXPECT_TRUE(w.chkLog[0]->isHidden());

    w.chkLog[1]->setChecked(false);
    // One tick has three effects: it turns 19 off, turns 1 back on although it was just cleared,
    // and brings option 0 into view.
    w.chkLog[12]->setChecked(true);
    EXPECT_FALSE(w.chkLog[19]->isChecked());
    EXPECT_TRUE(w.chkLog[1]->isChecked());
    EXPECT_FALSE(w.chkLog[0]->isHidden());
    w.chkLog[0]->setChecked(true);
    EXPECT_FALSE(w.chkLog[15]->isChecked());
    w.chkLog[7]->setChecked(true);
    EXPECT_FALSE(w.chkLog[14]->isChecked());
}

// The mask is inverted: all options on gives 0, and options 18 and 0 off give 262144 + 1 = 262145.
TEST_F(FrmCommTest, TheStoredMaskHasABitForEveryOptionThatIsOff)
{
    CommRules::Options o{};
    o.fill(true);
    EXPECT_EQ(CommRules::sendToLogMask(o), 0);
    o[18] = false;
    o[0] = false;
    EXPECT_EQ(CommRules::sendToLogMask(o), (1 << 18) | 1);
    // The parity word is cut to its first letter, so "None" becomes N.
    EXPECT_EQ(CommRules::tncSettingsText(9600, QStringLiteral("None"), QStringLiteral("8"), QStringLiteral("1")),
              QStringLiteral("9600,N,8,1"));
    // An empty flow control text counts as "Hardware" and gives mode 2, not 0.
    for (auto [flow, mode] : {std::pair{"None", 0}, {"Xon / Xoff", 1}, {"Both", 3}, {"Hardware", 2}, {"", 2}})
        EXPECT_EQ(CommRules::handshakeOf(QString::fromLatin1(flow)), mode) << flow;
    // Text that is no number and numbers below 1 become "1", and anything above 16 becomes "16".
    for (auto [in, out] : {std::pair{"0", "1"}, {"", "1"}, {"x", "1"}, {"17", "16"}, {"5", "5"}})
        EXPECT_EQ(CommRules::clampK3Port(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

// One array holds both groups: index n is TNC port n + 1, and index 16 + n is link port n + 1. TNC
// index 2 and link index 18 are therefore both port 3.
TEST_F(FrmCommTest, APortChosenForOneLinkIsGreyedForTheOther)
{
    frmComm &w = window();
    w.optOutgoing[1]->setChecked(true);
    w.chkLocalNetwork->setChecked(true);
    w.optCommPort[2]->setChecked(true); // TNC port 3
    EXPECT_FALSE(w.optCommPort[18]->isEnabled());
    EXPECT_TRUE(w.optCommPort[17]->isEnabled());
    // Index 21 is link port 6, so TNC index 5 turns grey. The TNC port chosen before stays
    // available to its own group.
    w.optCommPort[16 + 5]->setChecked(true); // link port 6
    EXPECT_FALSE(w.optCommPort[5]->isEnabled());
    EXPECT_TRUE(w.optCommPort[2]->isEnabled());
    // Telnet greys and clears every TNC port.
    w.optOutgoing[0]->setChecked(true);
    EXPECT_FALSE(w.optCommPort[2]->isChecked());
    EXPECT_FALSE(w.optCommPort[2]->isEnabled());
}

TEST_F(FrmCommTest, ApplyStoresAndStartsTheLoggerServerAndSavesAtOnce)
{
    const int port = freePort();
    frmComm &w = window();
    w.chkLogger->setChecked(true);
    w.Option1[1]->setChecked(true);
    // The number at the start of the text is taken and the words behind it are ignored. Text
    // without a leading number is refused, as the next test shows.
    w.txtPort->setText(QString::number(port) + QStringLiteral(" (mine)"));
    w.chkLog[4]->setChecked(false);
    w.cmdComm[0]->click();
    EXPECT_FALSE(w.isVisible());
    // This is a reference to the live settings, so the checks after the second Apply see the new
    // values.
    const Settings &s = core().settings;
    EXPECT_EQ(s.LoggerPort, port);
    EXPECT_TRUE(s.LoggerEnabled);
    EXPECT_EQ(t->localClients().loggerPort(), port);
    EXPECT_EQ(t->form1().lblTech[3]->text(), QStringLiteral("Listening on Port ") + QString::number(port));
    EXPECT_FALSE(s.CommOptions[4]);
    ASSERT_TRUE(saved());
    EXPECT_TRUE(savedText().contains(QStringLiteral("\"LoggerPort\",%1").arg(port)));
    EXPECT_TRUE(savedText().contains(QStringLiteral("\"SendToLog\",%1").arg(s.LoggingProgramIndex)));
    // Option 4 was switched off, and in the mask an option that is off has its bit set.
    EXPECT_TRUE(s.LoggingProgramIndex & (1 << 4));

    // "Use Port 7300" stores 7300 whatever the box holds.
    window();
    w.Option1[0]->setChecked(true);
    w.chkLogger->setChecked(false);
    w.cmdComm[0]->click();
    EXPECT_EQ(s.LoggerPort, 7300);
    EXPECT_FALSE(t->localClients().loggerListening());
}

TEST_F(FrmCommTest, ACustomPortThatIsNoPortIsRefusedAndNothingIsStored)
{
    for (const char *text : {"0", "70000", "abc", ""}) {
        SCOPED_TRACE(text);
        // Questions from the previous round are cleared so that the count of one belongs to this
        // text alone.
        t.prompter->clear();
        frmComm &w = window();
        w.Option1[1]->setChecked(true);
        w.txtPort->setText(QString::fromLatin1(text));
        w.cmdComm[0]->click();
        ASSERT_EQ(t.prompter->asked().size(), 1);
        EXPECT_TRUE(t.prompter->asked().first().text.contains(QStringLiteral("1 to 65535")));
        // The window stays open after a refusal so that the text can be corrected; Apply hides it
        // when it succeeds.
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(core().settings.LoggerPort, 7300);
        EXPECT_FALSE(saved());
    }
}

TEST_F(FrmCommTest, TheTncPortOpensOnAPtyAndTheLinkKindIsSaved)
{
    PtyPair pty;
    ASSERT_TRUE(pty.isValid());
    // The number must be mapped before Apply, because that is when the port is opened on the
    // mapped path. The test listens at the other end of the pair.
    CommPortMap::setDevicePath(3, pty.slavePath());
    frmComm &w = window();
    w.optOutgoing[1]->setChecked(true);
    w.optCommPort[2]->setChecked(true);
    w.optBaud[3]->setChecked(true); // 9600
    w.cboTNC[3]->setCurrentText(QStringLiteral("None"));
    // Qt sends activated for a choice made by the user and not for setCurrentText, so the test has
    // to send it for the window to take the new value.
    w.cboTNC[3]->activated(w.cboTNC[3]->currentIndex());
    w.cmdComm[0]->click();
    EXPECT_TRUE(t.prompter->asked().isEmpty()) << t.prompter->texts().join(u'|').toStdString();
    CommControl &tnc = *t->form1().MSComm1;
    ASSERT_TRUE(tnc.PortOpen());
    EXPECT_EQ(tnc.Settings(), QStringLiteral("9600,n,8,1"));
    // "None" gives handshake mode 0. Had the choice not been taken over, the default "Hardware"
    // would have given 2.
    EXPECT_EQ(tnc.Handshaking(), 0);
    EXPECT_TRUE(core().settings.TncMode);
    EXPECT_EQ(core().settings.TncPort, 3);
    EXPECT_TRUE(core().menuTick(QStringLiteral("RadioClus")));
    // TimeCounter(0) polls the serial ports, so an open port is not read while it is off.
    EXPECT_TRUE(core().scheduler().TimeCounter(0).Enabled());
    // A false result means that the write went through; the three bytes are then awaited at the
    // other end.
    ASSERT_FALSE(tnc.Output(QByteArray("ok\r")));
    EXPECT_TRUE(pty.waitForBytes(3));
    EXPECT_TRUE(savedText().contains(QStringLiteral("\"TncPort\",3")));

    // Back to telnet: the port closes at the choice already.
    window();
    w.optOutgoing[0]->setChecked(true);
    EXPECT_FALSE(tnc.PortOpen());
}

TEST_F(FrmCommTest, ATncPortThatCannotOpenIsGreyedAndNothingIsSaved)
{
    CommPortMap::setDevicePath(4, t.temp.path(QStringLiteral("no-such-tty")));
    // A copy and not a reference, so that it keeps the values from before Apply.
    const auto optionsBefore = core().settings.CommOptions;
    frmComm &w = window();
    w.optOutgoing[1]->setChecked(true);
    w.optCommPort[3]->setChecked(true);
    w.optBaud[3]->setChecked(true);
    // Changes an option as well, to show that a port failure also holds back choices that have
    // nothing to do with the port.
    w.chkLog[3]->setChecked(false);
    w.cmdComm[0]->click();
    ASSERT_EQ(t.prompter->asked().size(), 1);
    const auto &asked = t.prompter->asked().first();
    EXPECT_TRUE(asked.title.startsWith(QStringLiteral("Error ")));
    EXPECT_TRUE(asked.text.startsWith(QStringLiteral("Please select another port or baud rate")));
    EXPECT_EQ(asked.icon, MsgIcon::Critical);
    // The failed port is cleared and greyed, so another Apply cannot try it again without a new
    // choice.
    EXPECT_FALSE(w.optCommPort[3]->isChecked());
    EXPECT_FALSE(w.optCommPort[3]->isEnabled());
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(saved());
    EXPECT_EQ(core().settings.CommOptions, optionsBefore);
    EXPECT_EQ(core().settings.TncPort, 4) << "kept in memory, as chosen";
    EXPECT_FALSE(t->form1().MSComm1->PortOpen());
}

TEST_F(FrmCommTest, DefaultReloadsTheWindowWithTheTncFormatDefaults)
{
    Settings &s = core().settings;
    // The settings are changed before the window is first opened, since its boxes are filled while
    // it loads.
    s.TncParity = QStringLiteral("Even");
    s.TncFlowControl = QStringLiteral("Both");
    frmComm &w = window();
    EXPECT_EQ(w.cboTNC[1]->currentText(), QStringLiteral("Even"));
    w.optOutgoing[1]->setChecked(true);
    w.cmdTNC->click();
    // The button replaced the window, so w no longer stands for the one on screen. From here it
    // serves for comparing addresses, and the checks go through the new window.
    frmComm &again = t->commWindow();
    EXPECT_NE(&again, &w) << "loaded afresh";
    EXPECT_EQ(again.cboTNC[1]->currentText(), QStringLiteral("N"));
    EXPECT_EQ(again.cboTNC[3]->currentText(), QStringLiteral("Hardware"));
    EXPECT_EQ(again.cboTNC[0]->currentText(), QStringLiteral("8"));
    EXPECT_TRUE(again.isVisible());
}

TEST_F(FrmCommTest, TheRadioPortOpensWithItsBoxAndItsPortIsKeptInRange)
{
    PtyPair pty;
    ASSERT_TRUE(pty.isValid());
    CommPortMap::setDevicePath(5, pty.slavePath());
    frmComm &w = window();
    w.txtK3port->setText(QStringLiteral("5"));
    // Ticking the box opens the port right away, without Apply, so the port number has to be typed
    // first.
    w.Check1->setChecked(true);
    EXPECT_TRUE(t->form1().MSComm4->PortOpen());
    EXPECT_EQ(t->form1().MSComm4->Settings(), QStringLiteral("38400,n,8,1"));
    EXPECT_EQ(core().settings.RadioPortEnabled, 1);
    w.Check1->setChecked(false);
    EXPECT_FALSE(t->form1().MSComm4->PortOpen());
    EXPECT_EQ(core().settings.RadioPortEnabled, 0);
    w.txtK3port->setText(QStringLiteral("17"));
    // setText does not move the focus, so the handler that limits the number is called by hand. It
    // takes 17 down to 16 in the box and in the settings.
    w.txtK3port_LostFocus();
    EXPECT_EQ(w.txtK3port->text(), QStringLiteral("16"));
    EXPECT_EQ(core().settings.K3Port, QStringLiteral("16"));
}

TEST_F(FrmCommTest, CancelAndTheCloseBoxOnlyHideAndWhileConnectedTheLinkPartIsLocked)
{
    frmComm &w = window();
    w.chkLogger->setChecked(true);
    w.cmdComm[1]->click();
    EXPECT_FALSE(w.isVisible());
    // The box was ticked before Cancel, so this shows that a tick alone does not reach the
    // settings.
    EXPECT_FALSE(core().settings.LoggerEnabled);
    window();
    w.close();
    EXPECT_FALSE(w.isVisible());
    // Closing hides the window without unloading it, which is why w can still be used further
    // down.
    EXPECT_TRUE(t->commWindowLoaded());
    EXPECT_TRUE(core().AutoReconnectSuspended);

    // Logged in to a node: the window warns and keeps its port frame shut.
    FakeNode node;
    node.setBanner("Welcome to DXSpider\r\nlogin: ");
    node.whenLineIs(QStringLiteral("W1AW-2"), "Hello W1AW-2\r\nW1AW-2 de GB7DJK 05-Jan-2026 1200Z dxspider >\r\n");
    t.connectRow1(node.port());
    // Opening the window before the login is through would show it unlocked, so the test waits for
    // the slot to be logged in.
    ASSERT_TRUE(waitUntil([&] { return t->nodeLink().slot(1).SlotLoggedIn; }));
    ASSERT_TRUE(core().currentSlotConnected());
    window();
    EXPECT_TRUE(w.lblWarning->isVisible());
    EXPECT_FALSE(w.Frame2->isEnabled());
    EXPECT_FALSE(saved());
}

}

namespace {
// The index of the device box item for a path, -1 when it is not offered.
int itemFor(const QComboBox *box, const QString &path)
{
    for (int i = 0; i < box->count(); ++i)
        if (box->itemData(i).toString() == path)
            return i;
    return -1;
}
// Chooses an item as the user does: a pick from the open list.
void pick(QComboBox *box, int index)
{
    box->setCurrentIndex(index);
    box->activated(index);
}
}

// The machine's devices (here a pseudo-terminal of the test beside a serial
// adapter that is listed but not present) are offered for the chosen TNC
// port number; choosing one writes "comports.txt", and Apply opens the TNC
// port on that device.
TEST_F(FrmCommTest, ADeviceChosenForTheTncPortIsMappedAndOpened)
{
    PtyPair pty;
    ASSERT_TRUE(pty.isValid());
    const QString adapter = t.temp.path(QStringLiteral("ttyUSB7"));
    // The list is replaced before the window opens and fills its boxes. The function holds
    // references to local variables, so it may not be called once this test has ended.
    t->commSetup().listSerialDevices = [&] {
        return QList<SerialDevice>{{pty.slavePath(), QStringLiteral("test terminal")},
                                   {adapter, QStringLiteral("FT232R USB UART")}};
    };
    frmComm &w = window();
    EXPECT_FALSE(w.cboDevice[0]->isEnabled()) << "no TNC port number chosen yet";
    w.optOutgoing[1]->setChecked(true);
    w.optCommPort[2]->setChecked(true); // port 3
    w.optBaud[3]->setChecked(true);
    QComboBox *box = w.cboDevice[0];
    ASSERT_TRUE(box->isEnabled());
    EXPECT_EQ(w.lblDevice[0]->text(), QStringLiteral("TNC port 3"));
    // Without a mapping, port n stands for /dev/ttyS(n - 1), which makes port 3 /dev/ttyS2.
    EXPECT_EQ(box->currentData().toString(), QStringLiteral("/dev/ttyS2")) << "the number's own device";
    const int ptyItem = itemFor(box, pty.slavePath());
    ASSERT_GE(ptyItem, 0);
    EXPECT_TRUE(box->itemText(ptyItem).contains(QStringLiteral("test terminal")));
    EXPECT_GE(itemFor(box, adapter), 0);

    pick(box, ptyItem);
    // The choice is written and takes effect when it is picked, before Apply.
    EXPECT_EQ(t.temp.get(QStringLiteral("comports.txt")), (QStringLiteral("3=") + pty.slavePath() + "\r\n").toUtf8());
    EXPECT_EQ(CommPortMap::devicePath(3), pty.slavePath());
    // The radio's box, on another number, is not touched.
    EXPECT_FALSE(w.cboDevice[2]->isEnabled());

    w.cboTNC[3]->setCurrentText(QStringLiteral("None"));
    w.cboTNC[3]->activated(w.cboTNC[3]->currentIndex());
    w.cmdComm[0]->click();
    EXPECT_TRUE(t.prompter->asked().isEmpty()) << t.prompter->texts().join(u'|').toStdString();
    ASSERT_TRUE(t->form1().MSComm1->PortOpen());
    ASSERT_FALSE(t->form1().MSComm1->Output(QByteArray("hi\r")));
    EXPECT_TRUE(pty.waitForBytes(3));
    EXPECT_TRUE(savedText().contains(QStringLiteral("\"TncPort\",3"))) << "the settings keep the number";

    // The number's own device again takes its line out of the file.
    window();
    pick(box, itemFor(box, QStringLiteral("/dev/ttyS2")));
    // The default device needs no line of its own. The file stays but is empty, and the number
    // falls back to /dev/ttyS2.
    EXPECT_EQ(t.temp.get(QStringLiteral("comports.txt")), QByteArray());
    EXPECT_EQ(CommPortMap::devicePath(3), QStringLiteral("/dev/ttyS2"));
}

// A mapped device that has gone (an adapter pulled out) is still shown for
// its number, marked missing; Apply gives the port error and keeps the map
// and the saved settings as they were.
TEST_F(FrmCommTest, AMappedDeviceThatIsGoneGivesThePortErrorAndLosesNothing)
{
    const QString gone = t.temp.path(QStringLiteral("ttyUSB3"));
    t.temp.put(QStringLiteral("comports.txt"), (QStringLiteral("6=") + gone + "\r\n").toUtf8());
    // The mapping file was written behind the program's back, so it has to be read again before
    // the window looks up port 6.
    t->commSetup().readComPorts();
    // With an empty device list, the missing device can come into the box from the mapping alone.
    t->commSetup().listSerialDevices = [] { return QList<SerialDevice>{}; };
    core().settings.TncMode = true;
    core().settings.TncPort = 6;
    core().settings.TncBaud = 9600;
    frmComm &w = window();
    QComboBox *box = w.cboDevice[0];
    ASSERT_EQ(box->currentData().toString(), gone);
    EXPECT_TRUE(box->currentText().contains(QStringLiteral("not present")));
    w.cmdComm[0]->click();
    ASSERT_EQ(t.prompter->asked().size(), 1);
    EXPECT_TRUE(t.prompter->asked().first().text.startsWith(QStringLiteral("Please select another port or baud rate")));
    EXPECT_FALSE(t->form1().MSComm1->PortOpen());
    // The file must keep its line, so that the adapter works again under its number once it is
    // plugged back in.
    EXPECT_EQ(t.temp.get(QStringLiteral("comports.txt")), (QStringLiteral("6=") + gone + "\r\n").toUtf8());
    EXPECT_EQ(CommPortMap::devicePath(6), gone);
    EXPECT_EQ(core().settings.TncPort, 6);
    EXPECT_FALSE(saved());
}

// The serial copy and the radio have their own boxes, each for its own
// number, and the radio's follows the number typed into its box.
TEST_F(FrmCommTest, TheLinkAndRadioDeviceBoxesFollowTheirOwnPortNumbers)
{
    PtyPair pty;
    ASSERT_TRUE(pty.isValid());
    t->commSetup().listSerialDevices = [&] { return QList<SerialDevice>{{pty.slavePath(), QString()}}; };
    frmComm &w = window();
    w.chkLocalNetwork->setChecked(true);
    w.optCommPort[16 + 1]->setChecked(true); // link port 2
    EXPECT_EQ(w.lblDevice[1]->text(), QStringLiteral("RS-232 port 2"));
    pick(w.cboDevice[1], itemFor(w.cboDevice[1], pty.slavePath()));
    EXPECT_EQ(CommPortMap::devicePath(2), pty.slavePath());

    // The box follows the text as it changes, without waiting for the focus to leave. Port 9
    // stands for /dev/ttyS8 until it is mapped.
    w.txtK3port->setText(QStringLiteral("9"));
    EXPECT_EQ(w.lblDevice[2]->text(), QStringLiteral("K3 port 9"));
    EXPECT_EQ(w.cboDevice[2]->currentData().toString(), QStringLiteral("/dev/ttyS8"));
    pick(w.cboDevice[2], itemFor(w.cboDevice[2], pty.slavePath()));
    // One device may serve two numbers. The second choice adds its line and leaves the line for
    // port 2 in place.
    EXPECT_EQ(t.temp.get(QStringLiteral("comports.txt")),
              (QStringLiteral("2=") + pty.slavePath() + "\r\n9=" + pty.slavePath() + "\r\n").toUtf8());
    w.Check1->setChecked(true);
    EXPECT_TRUE(t->form1().MSComm4->PortOpen()) << "the radio opens on the chosen device";
    w.Check1->setChecked(false);
}

// The RS-232 link switched on in telnet mode and applied once: what a
// logging program types on the line reaches the node, echoed back while
// "Local Echo" is ticked. Switching it off again stops the serial poll.
TEST_F(FrmCommTest, ASerialLinkSwitchedOnByOneApplyIsReadAndEchoed)
{
    FakeNode node;
    node.setBanner("Welcome to DXSpider\r\nlogin: ");
    node.whenLineIs(QStringLiteral("W1AW-2"), "Hello W1AW-2\r\nW1AW-2 de GB7DJK 05-Jan-2026 1200Z dxspider >\r\n");
    t.connectRow1(node.port());
    // The typed command can be passed on only to a node that is logged in, so the login has to be
    // complete before the link is opened.
    ASSERT_TRUE(waitUntil([&] { return t->nodeLink().slot(1).SlotLoggedIn; }));
    PtyPair pty;
    ASSERT_TRUE(pty.isValid());
    CommPortMap::setDevicePath(2, pty.slavePath());
    // The poll is switched off by hand so that the check after Apply proves that Apply started it.
    core().scheduler().TimeCounter(0).setEnabled(false); // telnet, link off: no poll

    frmComm &w = window();
    w.chkLocalNetwork->setChecked(true);
    w.chkecho->setChecked(true);
    w.optCommPort[16 + 1]->setChecked(true); // link port 2
    // Link speeds begin at index 8, so 8 + 3 is the same 9600 that index 3 means for the TNC.
    w.optBaud[8 + 3]->setChecked(true);      // 9600
    w.cmdComm[0]->click();
    ASSERT_TRUE(t.prompter->asked().isEmpty()) << t.prompter->texts().join(u'|').toStdString();
    ASSERT_TRUE(t->form1().MSComm2->PortOpen());
    EXPECT_TRUE(core().scheduler().TimeCounter(0).Enabled());

    // The carriage return ends the command as a logging program would send it. It then has to show
    // up in two places, at the node and back on the line.
    pty.write("sh/dx 5\r");
    EXPECT_TRUE(waitUntil([&] { return node.received().contains(QStringLiteral("sh/dx 5")); }))
        << node.received().join(u'|').toStdString();
    EXPECT_TRUE(waitUntil([&] { return pty.received().contains("sh/dx 5\r"); })) << "echoed";

    window();
    w.chkLocalNetwork->setChecked(false);
    w.cmdComm[0]->click();
    EXPECT_FALSE(t->form1().MSComm2->PortOpen());
    EXPECT_FALSE(core().scheduler().TimeCounter(0).Enabled());
}

// The device boxes have a frame of their own, clear of every other part of
// the window and inside it.
TEST_F(FrmCommTest, TheDeviceFrameCoversNoOtherControl)
{
    frmComm &w = window();
    // A geometry is given in the parent's coordinates, so it can be compared with the window's own
    // area and with other direct children, but not with controls inside another frame.
    const QRect devices = w.fraDevices->geometry();
    EXPECT_TRUE(w.rect().contains(devices));
    for (QWidget *other : w.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        // Hidden controls may share the space, so they are passed over. The frame itself is
        // skipped because it would overlap itself.
        if (other == w.fraDevices || !other->isVisibleTo(&w))
            continue;
        EXPECT_FALSE(devices.intersects(other->geometry())) << other->objectName().toStdString();
    }
    // The boxes are children of the frame, so they are measured against the frame's own area and
    // not the window's.
    for (QComboBox *box : w.cboDevice)
        EXPECT_TRUE(w.fraDevices->rect().contains(box->geometry())) << box->objectName().toStdString();
}
