#pragma once
#include "platform/controlerror.h"
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <optional>

// The line format of a classic settings text such as "9600,N,8,1": baud,
// parity letter (N, E, O, M, S in either case), data bits (5 to 8) and stop
// bits (1, 1.5 or 2), separated by commas.
struct CommSettings
{
    qint32 baud = 9600;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;

    // Nothing when the text is not a valid settings text.
    static std::optional<CommSettings> parse(const QString &text);
    // The classic spelling, parity in lower case: "9600,n,8,1".
    QString text() const;
};

// Which device a port number opens. A setting of the program: port n opens
// "/dev/ttyS<n-1>" unless a path was set for it.
namespace CommPortMap {
QString devicePath(int port);
// The path port n opens when nothing is set for it.
QString defaultPath(int port);
void setDevicePath(int port, const QString &path);
// Port n back to its default path.
void clearDevicePath(int port);
// Back to the default paths for every port.
void reset();

// The map as text, one "N=PATH" line per port that has a path of its own,
// in port order, lines ended by CR LF.
QString text();
// Sets the paths the lines of a text name (CR LF or LF ends), over what
// was set for the same numbers. Lines that are blank, start with "#", or are
// not a port number from 1 up, "=" and an absolute path are passed over; a
// later line for the same number wins. Returns the number passed over.
int load(const QString &text);
}

// A serial device of the machine as the serial port layer reports it.
struct SerialDevice
{
    QString path;        // "/dev/ttyUSB0"
    QString description; // "FT232R USB UART", or empty
};
// The machine's serial devices (/dev/ttyS*, /dev/ttyUSB*, /dev/ttyACM* ...)
// in path order, numbers by value.
QList<SerialDevice> machineSerialDevices();

// A serial port with the classic serial control's behaviour: a port number,
// a settings text, a handshake 0 to 3, an open switch, the count of bytes
// waiting, reading all input and writing output. Failures come back as the
// classic error numbers; nothing here throws or blocks.
class CommControl : public QObject
{
    Q_OBJECT
public:
    enum Handshake { comNone = 0, comXOnXoff = 1, comRTS = 2, comRTSXOnXOff = 3 };

    enum ErrorNumber {
        comInvalidPropertyValue = 380,
        comDeviceIO = 57,
        comPortOpen = 8000, // operation not valid while the port is open
        comPortInvalid = 8002,
        comPortAlreadyOpen = 8005,
        comPortNotOpen = 8018,
    };

    explicit CommControl(QObject *parent = nullptr);
    ~CommControl() override;

    // Settable while the port is closed (8000 while open); 1 and up (8002).
    int CommPort() const { return commPort_; }
    ControlError setCommPort(int port);
    // Refused with 380 when invalid; applied at once to an open port.
    QString Settings() const { return settings_.text(); }
    ControlError setSettings(const QString &text);
    // 0 none, 1 XON/XOFF, 2 RTS/CTS, 3 both; 380 for any other value.
    int Handshaking() const { return handshaking_; }
    ControlError setHandshaking(int mode);

    // The DTR line: raised by an open unless switched off first; applied at
    // once to an open port. Lines that have no DTR (a pty) ignore it.
    bool DTREnable() const { return dtrEnable_; }
    void setDTREnable(bool on);

    bool PortOpen() const;
    // Opening a port that does not exist fails with 8002, one that is in use
    // (or already open here) with 8005; settings the device refuses with 380.
    // Closing a closed port does nothing.
    ControlError setPortOpen(bool open);

    // Bytes waiting in the input buffer (0 while closed).
    int InBufferCount() const;
    // All waiting input, one character per byte in the 8-bit code page.
    QString Input();
    QByteArray InputBytes();
    // Writes in order, control characters included, handing the bytes to
    // the device at once. 8018 while closed.
    ControlError Output(const QString &text);
    ControlError Output(const QByteArray &bytes);

    // The device path the port number opens, for messages and tests.
    QString devicePath() const { return CommPortMap::devicePath(commPort_); }

private:
    ControlError apply();
    void onError(QSerialPort::SerialPortError error);

    QSerialPort port_;
    int commPort_ = 1;
    CommSettings settings_;
    int handshaking_ = comNone;
    bool dtrEnable_ = true;
};
