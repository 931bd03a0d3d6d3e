/*
 * Runs a serial port by number and settings text. The setters check and store their values;
 * setPortOpen() turns the number into a device path through CommPortMap, opens it and has apply()
 * put the stored settings on the line. While the port is open, new settings and handshakes go
 * through apply() at once and are rolled back if refused. Failures are returned as ControlError
 * values, and the port's own error state is cleared after a failed open or write. A lost device is
 * closed from onError().
 */
#include "platform/commcontrol.h"
#include "platform/cp1252.h"
#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QSerialPortInfo>
#include <algorithm>
#include <QHash>
#include <QStringList>
#include <termios.h>

namespace {
ControlError make(int number, const char *text)
{
    return {number, QString::fromLatin1(text)};
}

ControlError invalidValue()
{
    return make(CommControl::comInvalidPropertyValue, "Invalid property value");
}

// The speeds the classic control offers, and the higher standard ones.
bool knownBaud(qint32 baud)
{
    static const qint32 rates[] = {110,   300,   600,   1200,   2400,   4800,   9600,
                                   14400, 19200, 28800, 38400,  56000,  57600,  115200,
                                   128000, 230400, 256000, 460800, 921600};
    for (qint32 r : rates)
        if (r == baud)
            return true;
    return false;
}

// One map for the whole process, made on first use. The path is looked up at each open, so a
// change does not touch a port that is already open.
QHash<int, QString> &pathMap()
{
    static QHash<int, QString> map;
    return map;
}
}

std::optional<CommSettings> CommSettings::parse(const QString &text)
{
    const QStringList f = text.split(QLatin1Char(','));
    // All four fields are required: "9600,N,8" is refused, while "9600, n, 8, 1" passes because
    // each field is trimmed.
    if (f.size() != 4)
        return std::nullopt;
    CommSettings s;
    bool ok = false;
    s.baud = f[0].trimmed().toInt(&ok);
    // A number outside the table, such as 9601, is refused here and never reaches the device.
    if (!ok || !knownBaud(s.baud))
        return std::nullopt;

    const QString parity = f[1].trimmed().toUpper();
    if (parity == QLatin1String("N"))
        s.parity = QSerialPort::NoParity;
    else if (parity == QLatin1String("E"))
        s.parity = QSerialPort::EvenParity;
    else if (parity == QLatin1String("O"))
        s.parity = QSerialPort::OddParity;
    else if (parity == QLatin1String("M"))
        s.parity = QSerialPort::MarkParity;
    else if (parity == QLatin1String("S"))
        s.parity = QSerialPort::SpaceParity;
    else
        return std::nullopt;

    const int bits = f[2].trimmed().toInt(&ok);
    if (!ok || bits < 5 || bits > 8)
        return std::nullopt;
    // The enum's values are the bit counts themselves, so 5 to 8 convert directly.
    s.dataBits = QSerialPort::DataBits(bits);

    const QString stop = f[3].trimmed();
    if (stop == QLatin1String("1"))
        s.stopBits = QSerialPort::OneStop;
    else if (stop == QLatin1String("1.5"))
        s.stopBits = QSerialPort::OneAndHalfStop;
    else if (stop == QLatin1String("2"))
        s.stopBits = QSerialPort::TwoStop;
    else
        return std::nullopt;
    return s;
}

QString CommSettings::text() const
{
    char parityLetter = 'n';
    switch (parity) {
    case QSerialPort::EvenParity: parityLetter = 'e'; break;
    case QSerialPort::OddParity: parityLetter = 'o'; break;
    case QSerialPort::MarkParity: parityLetter = 'm'; break;
    case QSerialPort::SpaceParity: parityLetter = 's'; break;
    default: break;
    }
    const char *stop = stopBits == QSerialPort::TwoStop          ? "2"
                       : stopBits == QSerialPort::OneAndHalfStop ? "1.5"
                                                                 : "1";
    return QStringLiteral("%1,%2,%3,%4")
        .arg(baud)
        .arg(QLatin1Char(parityLetter))
        .arg(int(dataBits))
        .arg(QLatin1String(stop));
}

QString CommPortMap::devicePath(int port)
{
    if (port < 1)
        return {};
    const auto it = pathMap().constFind(port);
    if (it != pathMap().constEnd())
        return it.value();
    return defaultPath(port);
}

QString CommPortMap::defaultPath(int port)
{
    return port < 1 ? QString() : QStringLiteral("/dev/ttyS%1").arg(port - 1);
}

void CommPortMap::setDevicePath(int port, const QString &path)
{
    if (port >= 1)
        pathMap().insert(port, path);
}

void CommPortMap::clearDevicePath(int port)
{
    pathMap().remove(port);
}

void CommPortMap::reset()
{
    pathMap().clear();
}

QString CommPortMap::text()
{
    // A hash has no fixed order; sorting the keys gives the same text for the same map.
    QList<int> ports = pathMap().keys();
    std::sort(ports.begin(), ports.end());
    QString out;
    for (int port : ports)
        out += QString::number(port) + u'=' + pathMap().value(port) + QStringLiteral("\r\n");
    return out;
}

int CommPortMap::load(const QString &text)
{
    QHash<int, QString> &map = pathMap();
    int passedOver = 0;
    for (QStringView line : QStringView(text).split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype eq = line.indexOf(u'=');
        bool ok = false;
        // Without "=" or with nothing before it, ok stays false and the line counts as passed
        // over. "3 = /dev//ttyUSB0" gives port 3 and, once cleaned, "/dev/ttyUSB0".
        const int port = eq > 0 ? line.left(eq).trimmed().toInt(&ok) : 0;
        const QString path = eq > 0 ? line.mid(eq + 1).trimmed().toString() : QString();
        if (!ok || port < 1 || !path.startsWith(u'/')) {
            ++passedOver;
            continue;
        }
        map.insert(port, QDir::cleanPath(path));
    }
    return passedOver;
}

QList<SerialDevice> machineSerialDevices()
{
    QList<SerialDevice> out;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        out.append({info.systemLocation(), info.description()});
    // Numbers in their order: ttyS2 before ttyS10.
    QCollator order;
    order.setNumericMode(true);
    std::sort(out.begin(), out.end(),
              [&](const SerialDevice &a, const SerialDevice &b) { return order.compare(a.path, b.path) < 0; });
    return out;
}

CommControl::CommControl(QObject *parent) : QObject(parent)
{
    connect(&port_, &QSerialPort::errorOccurred, this, &CommControl::onError);
}

CommControl::~CommControl()
{
    if (port_.isOpen())
        port_.close();
}

ControlError CommControl::setCommPort(int port)
{
    // The open state is tested first, so even an invalid number gives 8000 while the port is open.
    if (port_.isOpen())
        return make(comPortOpen, "Operation not valid while the port is opened");
    if (port < 1)
        return make(comPortInvalid, "Invalid port number");
    commPort_ = port;
    return {};
}

ControlError CommControl::setSettings(const QString &text)
{
    const std::optional<CommSettings> parsed = CommSettings::parse(text);
    if (!parsed)
        return invalidValue();
    const CommSettings before = settings_;
    // apply() reads the members, so the new value must be stored before it is tried. On a closed
    // port it is only stored, and a refusal by the device shows at the next open.
    settings_ = *parsed;
    if (port_.isOpen()) {
        if (ControlError e = apply()) {
            settings_ = before;
            // apply() may have set some values before one was refused, so the old ones are put on
            // the line again. The caller gets the first error, not the result of this second call.
            apply();
            return e;
        }
    }
    return {};
}

ControlError CommControl::setHandshaking(int mode)
{
    if (mode < comNone || mode > comRTSXOnXOff)
        return invalidValue();
    const int before = handshaking_;
    // The same store, try and roll back as in setSettings(), since apply() takes the mode from the
    // member.
    handshaking_ = mode;
    if (port_.isOpen()) {
        if (ControlError e = apply()) {
            handshaking_ = before;
            apply();
            return e;
        }
    }
    return {};
}

void CommControl::setDTREnable(bool on)
{
    dtrEnable_ = on;
    if (port_.isOpen()) {
        port_.setDataTerminalReady(on);
        // A line without DTR reports an error for the call above; clearing it keeps it from
        // standing as the port's last error.
        port_.clearError();
    }
}

bool CommControl::PortOpen() const
{
    return port_.isOpen();
}

ControlError CommControl::setPortOpen(bool open)
{
    if (!open) {
        if (port_.isOpen())
            port_.close();
        return {};
    }
    if (port_.isOpen())
        return make(comPortAlreadyOpen, "Port already open");
    const QString path = devicePath();
    // A missing device is caught before the open, so it gives 8002 and not an error of the port
    // layer.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return make(comPortInvalid, "Invalid port number");
    port_.setPortName(path);
    if (!port_.open(QIODevice::ReadWrite)) {
        // The error must be read before clearError(), which resets it. A permission error stands
        // for a device in use or one the user has no rights to; both give 8005.
        const QSerialPort::SerialPortError e = port_.error();
        port_.clearError();
        if (e == QSerialPort::PermissionError || e == QSerialPort::OpenError)
            return make(comPortAlreadyOpen, "Port already open");
        return make(comPortInvalid, "Invalid port number");
    }
    // Mode 3 needs the handle of an open port, so the settings follow the open. If they are
    // refused the port is closed again, and a failed call never leaves it open.
    if (ControlError e = apply()) {
        port_.close();
        port_.clearError();
        return e;
    }
    // The open itself raises DTR, so a line that is switched off can be lowered only afterwards.
    if (!dtrEnable_) {
        port_.setDataTerminalReady(false);
        port_.clearError();
    }
    return {};
}

ControlError CommControl::apply()
{
    QSerialPort::FlowControl flow = QSerialPort::NoFlowControl;
    if (handshaking_ == comXOnXoff)
        flow = QSerialPort::SoftwareControl;
    else if (handshaking_ == comRTS || handshaking_ == comRTSXOnXOff)
        flow = QSerialPort::HardwareControl;
    // The chain stops at the first refusal and leaves the values before it set; the callers
    // restore the old settings or close the port.
    const bool ok = port_.setBaudRate(settings_.baud) && port_.setParity(settings_.parity) &&
                    port_.setDataBits(settings_.dataBits) &&
                    port_.setStopBits(settings_.stopBits) && port_.setFlowControl(flow);
    if (!ok) {
        port_.clearError();
        return invalidValue();
    }
    // The port layer offers one flow control at a time; "both" adds XON/XOFF
    // to the hardware handshake directly on the line settings.
    if (handshaking_ == comRTSXOnXOff) {
        // This must come after setFlowControl(), because choosing hardware control switches
        // XON/XOFF off. The current line settings are read first so that only the two flags
        // change.
        termios tio {};
        const int fd = int(port_.handle());
        if (::tcgetattr(fd, &tio) != 0)
            return invalidValue();
        tio.c_iflag |= IXON | IXOFF;
        if (::tcsetattr(fd, TCSANOW, &tio) != 0)
            return invalidValue();
    }
    return {};
}

int CommControl::InBufferCount() const
{
    return port_.isOpen() ? int(port_.bytesAvailable()) : 0;
}

QByteArray CommControl::InputBytes()
{
    return port_.isOpen() ? port_.readAll() : QByteArray();
}

QString CommControl::Input()
{
    return Cp1252::decode(InputBytes());
}

ControlError CommControl::Output(const QByteArray &bytes)
{
    if (!port_.isOpen())
        return make(comPortNotOpen, "Operation valid only when the port is open");
    // The port buffers what it takes, so success means the bytes were accepted, not that they have
    // left the line.
    if (port_.write(bytes) != bytes.size()) {
        port_.clearError();
        return make(comDeviceIO, "Device I/O error");
    }
    // Hand the bytes to the device now, not at the next pass of the event
    // loop: a caller that paces characters relies on each one going out when
    // it is written.
    port_.flush();
    return {};
}

ControlError CommControl::Output(const QString &text)
{
    // Text is encoded to bytes first, so both overloads share the checks and the flush.
    return Output(Cp1252::encode(text));
}

void CommControl::onError(QSerialPort::SerialPortError error)
{
    // A device that went away (unplugged adapter, closed peer) closes the
    // port, so the program sees it closed and opens it again when it needs it.
    if (error != QSerialPort::ResourceError)
        return;
    // The close is queued so that it does not run inside the port's own error signal. By then the
    // port may have been closed or its error cleared, so both are tested again. If this object is
    // gone, the call is dropped.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (port_.isOpen() && port_.error() == QSerialPort::ResourceError) {
                port_.close();
                port_.clearError();
            }
        },
        Qt::QueuedConnection);
}
