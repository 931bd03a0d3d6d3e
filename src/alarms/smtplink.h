#pragma once
#include <QByteArray>
#include <QString>
#include <memory>

class QSslSocket;

// One SMTP connection driven step by step: send a line, wait for the reply
// with a given code. Waits run the event loop, so the window stays alive
// while a server is slow. Replies are taken whole: a multi-line reply
// ("250-...", "250 ...") is one reply, and what follows it stays for the next.
class SmtpLink
{
public:
    SmtpLink();
    ~SmtpLink();

    enum class Reply { Ok, WrongCode, TimedOut };

    // Starts a plain (or, with tls, an encrypted) connection; returns at once.
    void connectTo(const QString &host, quint16 port, bool tls);
    // Waits until the connection is up (encrypted when asked); false on a
    // failure or after timeoutMs.
    bool waitConnected(int timeoutMs);
    bool connected() const;
    // Switches the connection to TLS (after the server's go-ahead to
    // STARTTLS); false when the handshake fails or takes longer than timeoutMs.
    bool startTls(int timeoutMs);
    void close();
    // Sends the line with CR LF; false when the connection cannot take it.
    bool sendLine(const QString &line);
    // Waits for one whole reply; `received` gets its text (the first three
    // characters are its code).
    Reply waitReply(const QString &code, int timeoutMs, QString &received);
    // Drops what has arrived and not been taken.
    void clearBuffer() { buffer_.clear(); }
    QSslSocket &socket() { return *socket_; }

    // A reply never grows beyond this; more is cut.
    static constexpr int BufferLimit = 64 * 1024;

private:
    void readAll();
    // Length of the first whole reply in the buffer, 0 while none.
    qsizetype wholeReplyLength() const;
    std::unique_ptr<QSslSocket> socket_;
    QByteArray buffer_;
};

// Header and address text from outside input: no CR or LF that could start a
// header line of its own.
QString smtpHeaderText(const QString &text);
// A body as DATA sends it: CR LF line ends and a doubled leading "." on each
// line, so that no line of the text can end the message early.
QString smtpBodyText(const QString &text);
