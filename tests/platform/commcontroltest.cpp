#include "platform/commcontrol.h"
#include "platform/wait.h"
#include "support/ptypair.h"
#include "support/tempfolder.h"
#include "support/waituntil.h"
#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

namespace {
// A serial control on port 5, wired to a fresh pty.
struct PtyPort : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(pty.isValid());
        CommPortMap::setDevicePath(5, pty.slavePath());
        ASSERT_FALSE(comm.setCommPort(5));
    }
    void TearDown() override { CommPortMap::reset(); }

    // The line settings as the device has them now.
    termios line() const
    {
        termios tio {};
        const int fd = ::open(pty.slavePath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
        ::tcgetattr(fd, &tio);
        ::close(fd);
        return tio;
    }

    PtyPair pty;
    CommControl comm;
};
}

TEST(CommSettings, ParsesTheClassicText)
{
    struct Case
    {
        const char *text;
        qint32 baud;
        QSerialPort::Parity parity;
        int dataBits;
        QSerialPort::StopBits stop;
    };
    const Case good[] = {
        {"9600,N,8,1", 9600, QSerialPort::NoParity, 8, QSerialPort::OneStop},
        {"38400,n,8,1", 38400, QSerialPort::NoParity, 8, QSerialPort::OneStop},
        {"1200,E,7,2", 1200, QSerialPort::EvenParity, 7, QSerialPort::TwoStop},
        {"300,o,5,1.5", 300, QSerialPort::OddParity, 5, QSerialPort::OneAndHalfStop},
        {"19200,M,8,1", 19200, QSerialPort::MarkParity, 8, QSerialPort::OneStop},
        {" 4800 , S , 6 , 2 ", 4800, QSerialPort::SpaceParity, 6, QSerialPort::TwoStop},
    };
    for (const Case &c : good) {
        SCOPED_TRACE(c.text);
        const auto s = CommSettings::parse(QString::fromLatin1(c.text));
        ASSERT_TRUE(s.has_value());
        EXPECT_EQ(s->baud, c.baud);
        EXPECT_EQ(s->parity, c.parity);
        EXPECT_EQ(int(s->dataBits), c.dataBits);
        EXPECT_EQ(s->stopBits, c.stop);
    }
    EXPECT_EQ(CommSettings::parse(QStringLiteral("9600,N,8,1"))->text(), QStringLiteral("9600,n,8,1"));

    // "0,N,8,1" is what a settings window builds with no speed chosen.
    for (const char *bad : {"", "0,N,8,1", "9600", "9600,N,8", "9600,N,8,1,1", "9601,N,8,1",
                            "abc,N,8,1", "9600,X,8,1", "9600,NO,8,1", "9600,N,9,1", "9600,N,4,1",
                            "9600,N,8,3", "9600,N,8,1.0"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(CommSettings::parse(QString::fromLatin1(bad)).has_value());
    }
}

TEST(CommControl, RefusesInvalidValuesWithTheClassicNumbers)
{
    CommControl comm;
    EXPECT_EQ(comm.Settings(), QStringLiteral("9600,n,8,1"));
    EXPECT_EQ(comm.setSettings(QStringLiteral("0,N,8,1")).Number, CommControl::comInvalidPropertyValue);
    EXPECT_EQ(comm.setSettings(QStringLiteral("9600,Q,8,1")).Number, 380);
    EXPECT_EQ(comm.Settings(), QStringLiteral("9600,n,8,1"));
    EXPECT_EQ(comm.setHandshaking(4).Number, 380);
    EXPECT_EQ(comm.setHandshaking(-1).Number, 380);
    EXPECT_EQ(comm.Handshaking(), 0);
    EXPECT_EQ(comm.setCommPort(0).Number, CommControl::comPortInvalid);
    EXPECT_EQ(comm.CommPort(), 1);
    EXPECT_EQ(comm.Output(QByteArray("x")).Number, CommControl::comPortNotOpen);
    EXPECT_EQ(comm.InBufferCount(), 0);
    EXPECT_TRUE(comm.Input().isEmpty());
    EXPECT_FALSE(comm.setPortOpen(false)); // closing a closed port is no error
}

TEST(CommControl, MissingDeviceFailsToOpen)
{
    TempFolder t;
    EXPECT_EQ(CommPortMap::devicePath(1), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(CommPortMap::devicePath(12), QStringLiteral("/dev/ttyS11"));
    CommPortMap::setDevicePath(3, t.path(QStringLiteral("no-such-tty")));
    CommControl comm;
    ASSERT_FALSE(comm.setCommPort(3));
    const ControlError e = comm.setPortOpen(true);
    EXPECT_EQ(e.Number, CommControl::comPortInvalid);
    EXPECT_FALSE(e.Description.isEmpty());
    EXPECT_FALSE(comm.PortOpen());
    // A file that is no terminal is no port either.
    t.put(QStringLiteral("plain"), "x");
    CommPortMap::setDevicePath(3, t.path(QStringLiteral("plain")));
    EXPECT_TRUE(comm.setPortOpen(true));
    EXPECT_FALSE(comm.PortOpen());
    CommPortMap::reset();
    EXPECT_EQ(CommPortMap::devicePath(3), QStringLiteral("/dev/ttyS2"));
}

// A pty keeps its line at 8 data bits without parity whatever it is told, so
// parity and word size are covered by the parser's table; here the speed,
// stop bits and handshake.
TEST_F(PtyPort, SettingsTextAndHandshakeReachTheLine)
{
    ASSERT_FALSE(comm.setSettings(QStringLiteral("4800,N,8,2")));
    ASSERT_FALSE(comm.setHandshaking(CommControl::comRTSXOnXOff));
    const ControlError e = comm.setPortOpen(true);
    ASSERT_FALSE(e) << e.Number << " " << e.Description.toStdString();
    ASSERT_TRUE(comm.PortOpen());
    termios t = line();
    EXPECT_EQ(cfgetospeed(&t), speed_t(B4800));
    EXPECT_TRUE(t.c_cflag & CSTOPB);
    EXPECT_TRUE(t.c_cflag & CRTSCTS);
    EXPECT_TRUE(t.c_iflag & IXON);
    EXPECT_TRUE(t.c_iflag & IXOFF);

    // Changing an open port applies at once; a refused text leaves it as it was.
    ASSERT_FALSE(comm.setSettings(QStringLiteral("38400,n,8,1")));
    ASSERT_FALSE(comm.setHandshaking(CommControl::comNone));
    EXPECT_EQ(comm.setSettings(QStringLiteral("38400,N,8")).Number, 380);
    // A text the device refuses (a pty has no parity) is refused too, and
    // the port keeps its line.
    EXPECT_EQ(comm.setSettings(QStringLiteral("9600,E,7,1")).Number, 380);
    EXPECT_TRUE(comm.PortOpen());
    t = line();
    EXPECT_EQ(cfgetospeed(&t), speed_t(B38400));
    EXPECT_FALSE(t.c_cflag & CSTOPB);
    EXPECT_FALSE(t.c_cflag & CRTSCTS);
    EXPECT_FALSE(t.c_iflag & IXON);
    EXPECT_EQ(comm.Settings(), QStringLiteral("38400,n,8,1"));
}

TEST_F(PtyPort, BytesBothWaysAndWaitingCount)
{
    ASSERT_FALSE(comm.setPortOpen(true));
    // Control characters go out as they are, in order, and at once: no pass
    // of the event loop is needed before they reach the line.
    const QByteArray out("!\x1b" "D\r\x03" "BYE\r", 9);
    ASSERT_FALSE(comm.Output(out));
    pty.readMaster();
    EXPECT_EQ(pty.received(), out);

    ASSERT_TRUE(pty.write(QByteArray("cmd:\x00\xe9\r", 7)));
    ASSERT_TRUE(waitUntil([&] { return comm.InBufferCount() == 7; }));
    EXPECT_EQ(comm.Input(), QString::fromUtf8("cmd:\0\u00e9\r", 8));
    EXPECT_EQ(comm.InBufferCount(), 0);
    ASSERT_TRUE(pty.write("more"));
    ASSERT_TRUE(waitUntil([&] { return comm.InBufferCount() == 4; }));
    EXPECT_EQ(comm.InputBytes(), QByteArray("more"));

    // Text goes out in the 8-bit code page.
    pty.clearReceived();
    ASSERT_FALSE(comm.Output(QString::fromUtf8("\u00e9\u20ac")));
    ASSERT_TRUE(pty.waitForBytes(2));
    EXPECT_EQ(pty.received(), QByteArray("\xe9\x80"));
}

TEST_F(PtyPort, OpenPortRules)
{
    ASSERT_FALSE(comm.setPortOpen(true));
    EXPECT_EQ(comm.setPortOpen(true).Number, CommControl::comPortAlreadyOpen);
    EXPECT_EQ(comm.setCommPort(6).Number, CommControl::comPortOpen);
    EXPECT_EQ(comm.CommPort(), 5);

    // The same device from a second control is in use.
    CommControl other;
    ASSERT_FALSE(other.setCommPort(5));
    EXPECT_EQ(other.setPortOpen(true).Number, CommControl::comPortAlreadyOpen);
    EXPECT_FALSE(other.PortOpen());

    ASSERT_FALSE(comm.setPortOpen(false));
    EXPECT_FALSE(comm.PortOpen());
    EXPECT_EQ(comm.Output(QByteArray("x")).Number, CommControl::comPortNotOpen);
    EXPECT_FALSE(other.setPortOpen(true));
    EXPECT_TRUE(other.PortOpen());
}

TEST_F(PtyPort, PairTimesEachByte)
{
    ASSERT_FALSE(comm.setPortOpen(true));
    ASSERT_FALSE(comm.Output(QByteArray("a")));
    Wait::pause(120);
    ASSERT_FALSE(comm.Output(QByteArray("b")));
    ASSERT_TRUE(pty.waitForBytes(2));
    ASSERT_EQ(pty.receivedAtMs().size(), 2);
    const qint64 gap = pty.receivedAtMs()[1] - pty.receivedAtMs()[0];
    EXPECT_GE(gap, 100);
    EXPECT_LT(gap, 1000);
}

// The program folder's port map: what a line sets, what is passed over, and
// the text written back (port order, CR LF), read again to the same map.
TEST(CommPortMapFile, LinesSetPathsAndTheTextReadsBackTheSame)
{
    CommPortMap::reset();
    const QString text = QStringLiteral("# my adapters\n"
                                        "3=/dev/ttyUSB0\r\n"
                                        " 12 = /dev/serial/by-id/usb-FTDI_1 \n"
                                        "\n"
                                        "4=ttyACM0\n"           // not an absolute path
                                        "0=/dev/ttyUSB9\n"      // no port 0
                                        "x=/dev/ttyUSB9\n"      // no number
                                        "5/dev/ttyUSB9\n"       // no "="
                                        "7=\n"                  // no path
                                        "3=/dev/ttyUSB1//\n");  // later line wins, path cleaned
    EXPECT_EQ(CommPortMap::load(text), 5);
    EXPECT_EQ(CommPortMap::devicePath(3), QStringLiteral("/dev/ttyUSB1"));
    EXPECT_EQ(CommPortMap::devicePath(12), QStringLiteral("/dev/serial/by-id/usb-FTDI_1"));
    EXPECT_EQ(CommPortMap::devicePath(4), QStringLiteral("/dev/ttyS3"));
    EXPECT_EQ(CommPortMap::devicePath(7), QStringLiteral("/dev/ttyS6"));
    const QString written = CommPortMap::text();
    EXPECT_EQ(written, QStringLiteral("3=/dev/ttyUSB1\r\n12=/dev/serial/by-id/usb-FTDI_1\r\n"));

    CommPortMap::clearDevicePath(3);
    EXPECT_EQ(CommPortMap::devicePath(3), QStringLiteral("/dev/ttyS2"));
    CommPortMap::reset();
    EXPECT_EQ(CommPortMap::load(written), 0);
    EXPECT_EQ(CommPortMap::text(), written);
    CommPortMap::reset();
}
