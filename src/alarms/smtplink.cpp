/*
 * Runs a mail dialogue over one socket without blocking the event loop. The expected order is
 * connectTo, waitConnected, startTls if the plain connection is to be encrypted, then sendLine and
 * waitReply in turn. The readyRead handler moves bytes into buffer_, and waitReply cuts one reply
 * at a time off its front. The waits poll with short pauses, since that handler must run for
 * buffer_ to grow. The two free functions prepare header and body text.
 */
#include "alarms/smtplink.h"
#include "platform/netreach.h"
#include "platform/wait.h"
#include <QElapsedTimer>
#include <QSslSocket>

SmtpLink::SmtpLink() : socket_(std::make_unique<QSslSocket>())
{
    QObject::connect(socket_.get(), &QIODevice::readyRead, socket_.get(), [this] { readAll(); });
}

SmtpLink::~SmtpLink()
{
    // buffer_ is destroyed before socket_, so the connection is dropped while the handler's buffer
    // still exists.
    socket_->abort();
}

void SmtpLink::connectTo(const QString &host, quint16 port, bool tls)
{
    // Leftovers of an earlier connection must not pass for the new server's greeting. A refused
    // host leaves the socket unconnected, so waitConnected fails at once.
    close();
    if (!NetReach::allows(host, "mail server"))
        return;
    if (tls)
        socket_->connectToHostEncrypted(host, port);
    else
        socket_->connectToHost(host, port);
}

bool SmtpLink::connected() const
{
    return socket_->state() == QAbstractSocket::ConnectedState;
}

bool SmtpLink::waitConnected(int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    for (;;) {
        if (connected() && (socket_->mode() == QSslSocket::UnencryptedMode || socket_->isEncrypted()))
            return true;
        if (socket_->state() == QAbstractSocket::UnconnectedState || t.elapsed() >= timeoutMs)
            return false;
        Wait::pause(1);
    }
}

bool SmtpLink::startTls(int timeoutMs)
{
    if (!connected())
        return false;
    // Bytes that came in plain text must not be read as replies to the encrypted session.
    buffer_.clear();
    socket_->startClientEncryption();
    QElapsedTimer t;
    t.start();
    while (!socket_->isEncrypted()) {
        if (!connected() || t.elapsed() >= timeoutMs)
            return false;
        Wait::pause(1);
    }
    return true;
}

void SmtpLink::close()
{
    socket_->abort();
    buffer_.clear();
}

bool SmtpLink::sendLine(const QString &line)
{
    if (!connected())
        return false;
    const QByteArray bytes = line.toUtf8() + "\r\n";
    return socket_->write(bytes) == bytes.size();
}

void SmtpLink::readAll()
{
    buffer_ += socket_->readAll();
    if (buffer_.size() > BufferLimit)
        buffer_.truncate(BufferLimit);
}

// For "250-a\r\n250 b\r\n" the first line ends at index 6 with "-" at index 3, so the scan goes on
// from 7; the second ends at 13 and the result is 14. The length test keeps the look at index 3
// inside the line.
qsizetype SmtpLink::wholeReplyLength() const
{
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = buffer_.indexOf('\n', start);
        if (end < 0)
            return 0;
        // "ddd-" goes on; any other line ends the reply.
        const bool more = end - start >= 4 && buffer_.at(start + 3) == '-';
        start = end + 1;
        if (!more)
            return start;
    }
}

SmtpLink::Reply SmtpLink::waitReply(const QString &code, int timeoutMs, QString &received)
{
    QElapsedTimer t;
    t.start();
    qsizetype len = 0;
    while ((len = wholeReplyLength()) == 0) {
        // A closed connection brings nothing more; a full buffer of no reply
        // neither.
        if (t.elapsed() >= timeoutMs || buffer_.size() >= BufferLimit
            || (socket_->state() == QAbstractSocket::UnconnectedState && socket_->bytesAvailable() == 0)) {
            // The unfinished text is reported but stays in buffer_, so the next wait starts with
            // it unless clearBuffer is called.
            received = QString::fromUtf8(buffer_);
            return Reply::TimedOut;
        }
        Wait::pause(1);
    }
    received = QString::fromUtf8(buffer_.left(len));
    buffer_.remove(0, len);
    while (received.endsWith(QLatin1Char('\n')) || received.endsWith(QLatin1Char('\r')))
        received.chop(1);
    return received.left(3) == code ? Reply::Ok : Reply::WrongCode;
}

QString smtpHeaderText(const QString &text)
{
    QString out = text;
    // The pair goes first, so that CR LF becomes one space, not two.
    out.replace(QLatin1String("\r\n"), QLatin1String(" "));
    out.replace(QLatin1Char('\r'), QLatin1Char(' '));
    out.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return out;
}

QString smtpBodyText(const QString &text)
{
    QString t = text;
    // Every line end becomes a single LF before the split, so a lone CR also starts a line whose
    // dot is doubled: "a\r.b" becomes "a\r\n..b".
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = t.split(QLatin1Char('\n'));
    for (QString &l : lines)
        if (l.startsWith(QLatin1Char('.')))
            l.prepend(QLatin1Char('.'));
    return lines.join(QLatin1String("\r\n"));
}
