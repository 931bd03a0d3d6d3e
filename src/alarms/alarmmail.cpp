/*
 * Queues alarm messages and sends them one at a time over SMTP, by one of two routes. With a
 * password set, SendMail runs a whole authenticated session on a link of its own before it
 * returns. Without one, ConnectToEmailServer opens the shared link, and its connected signal
 * starts the plain dialogue in SendEmail; EmailWatchdog ends an attempt that stalls. Both routes
 * report to endAttempt, which paces retries and drops refused messages. The shared fields refusal_
 * and fromQueue_ describe the current attempt and must be set before it starts.
 */
#include "alarms/alarmmail.h"
#include "platform/controlcolours.h"
#include "alarms/alarms.h"
#include "alarms/smtplink.h"
#include "core/callsign.h"
#include "program/core.h"
#include "ui/frmmsg.h"
#include "program/program.h"
#include "nodelink/nodelink.h"
#include "platform/wait.h"
#include "ui/form1.h"
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QSslSocket>
#include <algorithm>
#include <cmath>

namespace {
// The colour number holds red in its lowest byte, then green, then blue: 255 is red, 65280
// (0x00FF00) green and 65535 yellow.
QColor vbColour(int c)
{
    return QColor(c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff);
}

// The numeric port of a settings text; 0 when it is none.
int portOf(const QString &text)
{
    bool ok = false;
    // Text that is no number and values outside 1..65535 both give 0, which callers treat as "no
    // usable port": "587" gives 587, "70000" gives 0.
    const int p = text.trimmed().toInt(&ok);
    return ok && p > 0 && p < 65536 ? p : 0;
}

// The header block and body of one message as DATA sends them.
QStringList messageLines(const QString &from, const QString &to, const QString &subject,
                         const QString &date, const QString &version, const QString &body)
{
    // The empty element after Subject is the blank line that ends the header block, so a further
    // header has to go above it; below it, it would become part of the body.
    return {QStringLiteral("From: ") + smtpHeaderText(from),
            QStringLiteral("Date: ") + date,
            QStringLiteral("X-Mailer: QEZ ") + smtpHeaderText(version),
            QStringLiteral("To: ") + smtpHeaderText(to),
            QStringLiteral("Subject: ") + smtpHeaderText(subject),
            QString(),
            smtpBodyText(body),
            QString()};
}

// Does an EHLO reply list the STARTTLS extension?
bool offersStartTls(const QString &ehloReply)
{
    const QStringList lines = ehloReply.split(QLatin1Char('\n'));
    // The first four characters are the reply code and its separator, and the first word after
    // them is the keyword: "250-STARTTLS" yields "STARTTLS". Comparing the whole word keeps a
    // longer keyword from matching.
    for (const QString &l : lines)
        if (l.size() > 4 && l.mid(4).trimmed().section(QLatin1Char(' '), 0, 0).compare(
                                QLatin1String("STARTTLS"), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
}

AlarmMail::AlarmMail(Program &program) : program_(program), link_(std::make_unique<SmtpLink>())
{
    // The link lives as long as this object and is reused for each passwordless attempt, so the
    // signal is wired once. SendMail's local link is not connected to it and never starts the
    // plain dialogue.
    QObject::connect(&link_->socket(), &QAbstractSocket::connected, &link_->socket(),
                     [this] { WinsockSMTP_Connect(); });
}

// Defined here, where SmtpLink is a complete type, as destroying the unique_ptr requires.
AlarmMail::~AlarmMail() = default;

void AlarmMail::showCount()
{
    if (QLabel *l = program_.form1().lblTech[9])
        l->setText(QString::number(EmailQueueCount()));
    program_.alarms().showMailCounts();
}

void AlarmMail::queueAlarmEmail(const QString &request)
{
    if (EmailQueue.size() >= EmailQueueLimit) {
        // The waiting messages go out first; a newcomer beyond the limit is
        // refused rather than pushing an older alarm out.
        ++DroppedEmails;
        return;
    }
    EmailQueue << request;
    showCount();
    program_.core().scheduler().TimeCounter(25).restart();
}

void AlarmMail::RunEmailQueue()
{
    // One attempt at a time: EmailMessage, refusal_ and fromQueue_ have room for a single message.
    if (EmailQueue.isEmpty() || sending())
        return;
    // endAttempt sets this time after a failure that may be retried; an invalid time means there
    // is nothing to wait for.
    if (nextAttempt_.isValid() && program_.clock().nowUtc() < nextAttempt_)
        return;
    // A refusal left over from the previous attempt would make this one count as refused and lose
    // its message.
    refusal_.clear();
    Core &core = program_.core();
    const auto &es = core.settings.EmailSettings;
    EmailBusy = true;
    const QString head = EmailQueue.first();
    // The first caret divides subject from body and later ones stay in the body: "A^B^C" gives "A"
    // and "B^C". Without a caret the whole request is the subject and the body is empty.
    const int cut = int(head.indexOf(QLatin1Char('^')));
    EmailMessage = {cut < 0 ? head : head.left(cut), cut < 0 ? QString() : head.mid(cut + 1)};
    core.EmailSendActive = true;
    EmailShowFailure = true;
    fromQueue_ = true;
    const int port = portOf(es[2]);
    // An unusable port sends nothing. The message stays at the head of the queue, and no retry
    // delay is added because endAttempt is not called.
    if (port == 0) {
        EmailBusy = false;
        core.LogError(QStringLiteral("RunEmailQueue ") + QString::number(EmailQueueCount()), 13,
                      QStringLiteral("Type mismatch"));
        return;
    }
    // The password setting picks the route. SendMail has finished by the time it returns, so the
    // outcome is settled right here; the other route settles it later, in SendEmail or
    // EmailWatchdog.
    if (!es[3].isEmpty()) {
        QString result;
        SendMail(es[0], EmailMessage[0], QStringLiteral("Velmora<") + es[1] + QLatin1Char('>'),
                 EmailMessage[1], es[4], port, es[1], es[3], QString(), core.settings.SmtpUseSsl,
                 result);
        // A sent message leaves the queue here and a refused one inside endAttempt; after any
        // other failure it stays at the head for the next attempt.
        if (result == QLatin1String("ok"))
            DequeueEmail();
        EmailBusy = false;
        endAttempt(result == QLatin1String("ok") ? Outcome::Sent
                   : refusal_.isEmpty()           ? Outcome::Retry
                                                  : Outcome::Refused);
        return;
    }
    ConnectToEmailServer();
}

// False means another send is under way and nothing was started. True says that the test was
// attempted, not that it was delivered; the result appears in the mail status display.
bool AlarmMail::SendTestEmail()
{
    if (sending() || dialogueRunning_ || CdoSendInProgress)
        return false;
    Core &core = program_.core();
    const auto &es = core.settings.EmailSettings;
    EmailMessage = {QStringLiteral("Testing e-Mail"), QStringLiteral("Testing")};
    // Marks the attempt as a test, so that neither SendEmail nor endAttempt removes a waiting
    // alarm or changes the retry delay.
    fromQueue_ = false;
    refusal_.clear();
    const int port = portOf(es[2]);
    if (!es[3].isEmpty()) {
        QString result;
        testInFlight_ = true;
        SendMail(es[0], EmailMessage[0], QStringLiteral("Velmora<") + es[1] + QLatin1Char('>'),
                 EmailMessage[1], es[4], port, es[1], es[3], QString(), core.settings.SmtpUseSsl,
                 result);
        testInFlight_ = false;
        return true;
    }
    core.EmailSendActive = true;
    EmailShowFailure = true;
    // The dialogue is still to come when this returns, so the flag stays set until SendEmail or
    // EmailWatchdog clears it.
    testInFlight_ = true;
    ConnectToEmailServer();
    return true;
}

// Result is "ok" or the text of the failure. refusal_ is filled as well when the server refuses
// for good, so callers clear it beforehand and read it afterwards to tell a refusal from a failure
// worth retrying.
void AlarmMail::SendMail(const QString &ToAddress, const QString &Subject,
                         const QString &FromDisplay, const QString &Body, const QString &Server,
                         int Port, const QString &UserName, const QString &Password,
                         const QString &Attachment, bool UseSsl, QString &Result)
{
    Q_UNUSED(Attachment); // alarm messages carry none
    Result.clear();
    CdoSendInProgress = true;
    program_.alarms().showMailSendStatus(QStringLiteral("sending"), 65535);
    QString error;
    SmtpLink link;
    // One exchange of the session: send a line, then wait for the expected code. A null line sends
    // nothing and just waits, as the greeting needs. On failure error is set and false returned,
    // so the && chains below stop at the first step that goes wrong.
    auto step = [&](const QString &line, const QString &code, const QString &shownAs = {},
                    QString *replyOut = nullptr) {
        if (!line.isNull() && !link.sendLine(line)) {
            error = QStringLiteral("The connection to the mail server was lost.");
            return false;
        }
        QString reply;
        const SmtpLink::Reply r = link.waitReply(code, replyTimeoutMs, reply);
        if (replyOut)
            *replyOut = reply;
        if (r == SmtpLink::Reply::Ok)
            return true;
        // Kept apart from error because it decides between dropping and retrying a queued message.
        if (r == SmtpLink::Reply::WrongCode)
            refusal_ = refusalOf(reply);
        // The server's own words, never the line that carried the password.
        error = r == SmtpLink::Reply::TimedOut
                    ? QStringLiteral("The mail server did not answer")
                          + (shownAs.isEmpty() ? QString() : QStringLiteral(" to ") + shownAs) + QLatin1Char('.')
                    : reply;
        return false;
    };
    // Checked before connecting, so that a request for SSL is not quietly carried out without it.
    const bool tlsMissing = UseSsl && !QSslSocket::supportsSsl();
    if (tlsMissing) {
        error = QStringLiteral("SSL is not available on this system.");
    } else if (Port <= 0 || Port > 65535) {
        error = QStringLiteral("The mail server port is not a number.");
    } else {
        // Port 465 speaks TLS from the start; elsewhere the session is
        // switched to TLS with STARTTLS before anything secret is sent,
        // whenever the server offers it, asked for or not.
        const bool implicitTls = UseSsl && Port == 465;
        link.connectTo(Server, quint16(Port), implicitTls);
        if (!link.waitConnected(sessionTimeoutMs)) {
            error = QStringLiteral("The transport failed to connect to the server.");
        } else {
            // AUTH PLAIN takes an empty identity, the user and the password, divided by NUL bytes
            // and then encoded in Base64. User "a" with password "b" makes the bytes 00 61 00 62,
            // sent as "AGEAYg==".
            QByteArray plain;
            plain += '\0';
            plain += UserName.toUtf8();
            plain += '\0';
            plain += Password.toUtf8();
            const QString auth = QStringLiteral("AUTH PLAIN ") + QString::fromLatin1(plain.toBase64());
            // Overwrites the unencoded password in this buffer as soon as it has been encoded.
            plain.fill('\0');
            QString ehlo;
            // The server speaks first, so its 220 greeting must be read before EHLO is sent;
            // otherwise every later reply would be matched to the wrong command.
            bool ok = step(QString(), QStringLiteral("220"))
                      && step(QStringLiteral("EHLO dx.") + helloName(), QStringLiteral("250"), {}, &ehlo);
            const bool tlsOffered = offersStartTls(ehlo) && QSslSocket::supportsSsl();
            // With UseSsl set, STARTTLS is tried even if the server did not list it, and a failure
            // ends the session. There is no falling back to clear text.
            if (ok && (UseSsl || tlsOffered) && !implicitTls) {
                ok = step(QStringLiteral("STARTTLS"), QStringLiteral("220")) && link.startTls(sessionTimeoutMs);
                // A failed step has already set error; this text covers the case where the server
                // agreed but the TLS handshake failed.
                if (!ok && error.isEmpty())
                    error = QStringLiteral("The secure connection to the mail server failed.");
                // The protocol starts afresh after the switch to TLS, so the client has to
                // introduce itself again before it may log in.
                ok = ok && step(QStringLiteral("EHLO dx.") + helloName(), QStringLiteral("250"));
            }
            // The last gate before the password goes out, and it must stay ahead of the AUTH step.
            // It looks at the actual state of the socket, not at what was requested.
            if (ok && !link.socket().isEncrypted() && !clearPasswordAllowed(link.socket().peerAddress())) {
                ok = false;
                error = QStringLiteral("Not sent: the mail server offers no secure connection (STARTTLS), "
                                       "and the password is sent without one only to a server on this computer.");
            }
            // The order is fixed by SMTP: log in, name the sender, name the recipient, then ask to
            // send data. 354 is the server's go-ahead for the message text.
            ok = ok
                      && step(auth, QStringLiteral("235"), QStringLiteral("AUTH"))
                      && step(QStringLiteral("MAIL FROM:<") + smtpHeaderText(UserName) + QLatin1Char('>'),
                              QStringLiteral("250"))
                      && step(QStringLiteral("RCPT TO:<") + smtpHeaderText(ToAddress) + QLatin1Char('>'),
                              QStringLiteral("250"))
                      && step(QStringLiteral("DATA"), QStringLiteral("354"));
            if (ok) {
                const QStringList lines = messageLines(FromDisplay, ToAddress, Subject, dateText(),
                                                       program_.core().ProgramVersion, Body);
                // Once a line fails, ok stays false and the remaining lines are skipped.
                for (const QString &l : lines)
                    ok = ok && link.sendLine(l);
                // A line holding a single dot ends the message. The 250 that follows is the
                // server's acceptance, and without it the message does not count as sent.
                ok = ok && step(QStringLiteral("."), QStringLiteral("250"));
                if (!ok && error.isEmpty())
                    error = QStringLiteral("The connection to the mail server was lost.");
            }
            // The answer to QUIT is not awaited, as the outcome is already settled.
            if (ok)
                link.sendLine(QStringLiteral("QUIT"));
        }
    }
    link.close();
    CdoSendInProgress = false;
    // For a queued message endAttempt shows its own refusal notice, so this wording is kept for
    // test messages.
    if (!refusal_.isEmpty() && !fromQueue_)
        error = QStringLiteral("Refused by the mail server: ") + refusal_;
    // An empty error is the sole sign of success, so any new failure branch above has to set it.
    if (error.isEmpty()) {
        Result = QStringLiteral("ok");
        ++EmailsSentCount;
        program_.alarms().showMailSendStatus(QStringLiteral("success"), 65280);
    } else {
        ++EmailsFailedCount;
        program_.alarms().showMailSendStatus(error, program_.core().settings.ColourBandReject.toInt());
    }
    program_.alarms().showMailCounts();
}

bool AlarmMail::clearPasswordAllowed(const QHostAddress &peer)
{
    bool mapped = false;
    const quint32 v4 = peer.toIPv4Address(&mapped);
    return mapped ? QHostAddress(v4).isLoopback() : peer.isLoopback();
}

QString AlarmMail::refusalOf(const QString &reply)
{
    // SMTP codes starting with 5 are permanent refusals and those starting with 4 are temporary.
    // "550 no such user" is returned whole, while "451 try later" gives an empty string and so
    // leads to a retry.
    return reply.startsWith(QLatin1Char('5')) ? reply : QString();
}

void AlarmMail::endAttempt(Outcome outcome)
{
    // A test message leaves the queue and its pacing alone.
    if (!fromQueue_)
        return;
    if (outcome == Outcome::Retry) {
        // Each failure in a row doubles the wait before the next attempt.
        ++failedAttempts_;
        // The wait is 2 s after the first failure, 4 s after the second and 8 s after the third,
        // up to RetryDelayLimitMs. Capping the shift at 20 keeps the product well inside 64 bits
        // however long the failures go on.
        const qint64 delay = std::min<qint64>(qint64(2000) << std::min(failedAttempts_ - 1, 20),
                                              RetryDelayLimitMs);
        nextAttempt_ = program_.clock().nowUtc().addMSecs(delay);
        return;
    }
    // Sent and refused both end the run of failures, so the next message starts without a delay.
    failedAttempts_ = 0;
    nextAttempt_ = {};
    if (outcome == Outcome::Refused) {
        // The server said no for good: trying the same message again would
        // only repeat the refusal, and hold back the messages behind it.
        const QString why = QStringLiteral("Not sent, refused by the mail server (not tried again): ") + refusal_;
        EmailLog += QStringLiteral("\r\n") + why;
        showLog();
        program_.alarms().showMailSendStatus(why, program_.core().settings.ColourBandReject.toInt());
        DequeueEmail();
    }
}

QString AlarmMail::helloName()
{
    // The own call as the settings hold it ("My Call"); the link's slot 0
    // carries it only where something copied it there.
    if (HeloName.isEmpty())
        HeloName = smtpHeaderText(CleanCall(program_.nodeLink().ownCall(), false).toLower());
    return HeloName;
}

QString AlarmMail::rfc5322Date(const QDateTime &local, int offsetMinutes)
{
    // Mail dates need English day and month names whatever the user's language, hence the C
    // locale.
    const QLocale c = QLocale::c();
    // The sign is written separately, so hours and minutes are taken from the absolute value: -330
    // becomes 5 and 30, printed as "-0530".
    const int a = std::abs(offsetMinutes);
    return c.toString(local, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss ")) + QLatin1Char(offsetMinutes < 0 ? '-' : '+')
           + QStringLiteral("%1%2").arg(a / 60, 2, 10, QLatin1Char('0')).arg(a % 60, 2, 10, QLatin1Char('0'));
}

QString AlarmMail::dateText() const
{
    // The hours to add to local time for UTC, negated: the local zone.
    const float gmt = program_.core().timeDate.GmtOffsetHours;
    // The setting counts the other way round from a mail date. 5 hours gives -300 minutes and
    // "-0500"; -5.5 gives 330 and "+0530". Rounding to minutes keeps half-hour zones exact.
    const int offset = -int(std::lround(double(gmt) * 60.0));
    const QDateTime local = program_.clock().nowUtc().addSecs(offset * 60);
    return rfc5322Date(local, offset);
}

void AlarmMail::setNoticeColour(int colour)
{
    // Remembered even when the window is not loaded, because ConnectToEmailServer reads it at the
    // next attempt.
    NoticeColour = colour;
    if (!program_.frmMsgLoaded())
        return;
    QPlainTextEdit *box = program_.frmMsg().txtError;
    ControlColours::setBack(box, vbColour(colour));
}

void AlarmMail::showLog()
{
    if (!program_.frmMsgLoaded())
        return;
    QPlainTextEdit *box = program_.frmMsg().txtError;
    box->setPlainText(EmailLog);
    box->moveCursor(QTextCursor::End);
}

void AlarmMail::ConnectToEmailServer()
{
    Core &core = program_.core();
    const auto &es = core.settings.EmailSettings;
    FrmMsg &m = program_.frmMsg();
    m.txtError->clear();
    EmailLog.clear();
    // Red is left behind by EmailWatchdog after a failure, so the colour doubles as the memory of
    // how the last attempt ended.
    if (NoticeColour == 255)
        EmailLog = QStringLiteral("Last Connect Attempt Failed\r\n");
    setNoticeColour(NoticeColour);
    m.setWindowTitle(QStringLiteral("Dx Alarm Email "));
    EmailLog += QStringLiteral("Connecting to ") + es[4];
    showLog();
    if (!core.settings.DontShowEmailForm)
        m.show();
    link_->close();
    const int port = portOf(es[2]);
    // With no usable port nothing connects and WinsockSMTP_Connect does not run, which leaves it
    // to EmailWatchdog to end the attempt.
    if (port != 0)
        link_->connectTo(es[4], quint16(port), false);
    core.scheduler().TimeCounter(10).restart();
}

void AlarmMail::WinsockSMTP_Connect()
{
    setNoticeColour(16777215);
    // Built once from the current slot's login and node calls, in the form "login.node". An index
    // outside the slots leaves the name empty, and the next connection tries again.
    if (SmtpFromName.isEmpty()) {
        NodeLink &nl = program_.nodeLink();
        const int s = nl.CurrentSlot;
        if (s >= 0 && s < int(nl.Slots.size()))
            SmtpFromName = CleanCall(nl.Slots[size_t(s)].LoginCall, false).toLower() + QLatin1Char('.')
                           + CleanCall(nl.Slots[size_t(s)].SlotNodeCall, false).toLower();
    }
    const auto &es = program_.core().settings.EmailSettings;
    // The first mail setting serves as both sender and recipient on this route: the message is
    // addressed to the user's own mailbox.
    SendEmail(SmtpFromName, es[0], es[0], QStringLiteral("Dx Alert - ") + EmailMessage.value(0),
              EmailMessage.value(1));
}

bool AlarmMail::SmtpSend(const QString &Line)
{
    // Logged before sending, so the log also shows a line that could not be delivered. The
    // password does not pass through here, since this route runs when none is set.
    EmailLog += QStringLiteral("\r\n<- ") + Line;
    return link_->sendLine(Line);
}

bool AlarmMail::WaitForSmtpReply(const QString &Code)
{
    // Restarting the counter gives the wait for each reply a fresh period instead of sharing one
    // across the whole dialogue.
    program_.core().scheduler().TimeCounter(10).restart();
    QString reply;
    const SmtpLink::Reply r = link_->waitReply(Code, replyTimeoutMs, reply);
    if (!reply.isEmpty())
        EmailLog += QStringLiteral("\r\n") + reply;
    if (r == SmtpLink::Reply::Ok)
        return true;
    // SendEmail reads this at its end to choose between dropping the message and trying again.
    if (r == SmtpLink::Reply::WrongCode)
        refusal_ = refusalOf(reply);
    if (r == SmtpLink::Reply::TimedOut) {
        EmailLog += QStringLiteral("\r\nSMTP service error, timed out while waiting for response");
    } else {
        program_.core().LogError(QStringLiteral("send email - wait for"), 0,
                                 QStringLiteral("improper response code"));
        EmailLog += QStringLiteral("\r\nSMTP service error, improper response code. Code should have been: ")
                    + Code + QStringLiteral(" Code received: ") + reply.left(3);
    }
    showLog();
    return false;
}

void AlarmMail::SendEmail(const QString &FromName, const QString &FromAddress,
                          const QString &ToAddress, const QString &Subject, const QString &Body)
{
    Core &core = program_.core();
    // Keeps SendTestEmail from starting a second conversation while this one waits for replies.
    dialogueRunning_ = true;
    const QString date = dateText();
    // From here on ok carries the result forward: after the first failure the later commands are
    // skipped, and control still reaches the clean-up at the end.
    bool ok = WaitForSmtpReply(QStringLiteral("220"));
    ok = ok && SmtpSend(QStringLiteral("HELO dx.") + helloName()) && WaitForSmtpReply(QStringLiteral("250"));
    if (ok) {
        if (!core.settings.DontShowEmailForm && program_.frmMsgLoaded())
            program_.frmMsg().show();
        Wait::yield();
        EmailLog += QStringLiteral("\r\nSending Message: ") + smtpHeaderText(Subject);
        showLog();
    }
    // The reverse and forward paths in angle brackets, with no blank after
    // the colon: a strict server refuses a bare address with 501.
    ok = ok && SmtpSend(QStringLiteral("mail from:<") + smtpHeaderText(FromAddress) + QLatin1Char('>'))
         && WaitForSmtpReply(QStringLiteral("250"));
    ok = ok && SmtpSend(QStringLiteral("rcpt to:<") + smtpHeaderText(ToAddress) + QLatin1Char('>'))
         && WaitForSmtpReply(QStringLiteral("250"));
    ok = ok && SmtpSend(QStringLiteral("data")) && WaitForSmtpReply(QStringLiteral("354"));
    if (ok) {
        const QStringList lines = messageLines(FromName + QLatin1Char('<') + FromAddress + QLatin1Char('>'),
                                               ToAddress, Subject, date, core.ProgramVersion, Body);
        for (const QString &l : lines)
            ok = ok && SmtpSend(l);
    }
    ok = ok && SmtpSend(QStringLiteral(".")) && WaitForSmtpReply(QStringLiteral("250"));
    // With its 250 to the final "." the server has taken the message over:
    // it is sent, whatever becomes of the goodbye. Judged by the 221 to
    // "quit" instead, a server that hangs up without one would get the same
    // message again at every retry.
    const bool sent = ok;
    if (sent) {
        // From now on EmailWatchdog closes the notice instead of reporting a failure.
        EmailShowFailure = false;
        // Removed before the goodbye, so that a delay or a lost connection there cannot lead to
        // the message being sent twice.
        if (fromQueue_)
            DequeueEmail();
        SmtpSend(QStringLiteral("quit"));
        EmailLog += QStringLiteral("\r\nDisconnecting");
        showLog();
        // The goodbye's answer shows when one comes; its absence is no
        // failure of a message already taken.
        core.scheduler().TimeCounter(10).restart();
        QString bye;
        link_->waitReply(QStringLiteral("221"), replyTimeoutMs, bye);
        if (!bye.isEmpty())
            EmailLog += QStringLiteral("\r\n") + bye;
        EmailLog += QStringLiteral("\r\nDone");
        showLog();
        setNoticeColour(65280);
    }
    // Every road ends here.
    EmailBusy = false;
    testInFlight_ = false;
    dialogueRunning_ = false;
    link_->close();
    core.scheduler().TimeCounter(10).setEnabled(false);
    // A refused queued message gets its notice from endAttempt, which ignores tests, so a refused
    // test is reported here.
    if (!sent && !refusal_.isEmpty() && !fromQueue_)
        program_.alarms().showMailSendStatus(QStringLiteral("Refused by the mail server: ") + refusal_,
                                             core.settings.ColourBandReject.toInt());
    endAttempt(sent ? Outcome::Sent : !refusal_.isEmpty() ? Outcome::Refused : Outcome::Retry);
}

void AlarmMail::DequeueEmail()
{
    // The queue may be empty by now, and removeFirst requires an element.
    if (!EmailQueue.isEmpty())
        EmailQueue.removeFirst();
    showCount();
    program_.core().scheduler().TimeCounter(25).restart();
}

bool AlarmMail::EmailWatchdog()
{
    Core &core = program_.core();
    core.scheduler().TimeCounter(10).setEnabled(false);
    // No attempt has been marked active since the last call, so there is nothing to report or
    // close.
    if (!core.EmailSendActive)
        return false;
    // Cleared at once, so that one attempt is handled a single time.
    core.EmailSendActive = false;
    if (EmailShowFailure) {
        // The connection never came (or the dialogue stalled): say so and
        // try the head message again shortly.
        link_->close();
        EmailLog += QStringLiteral("\r\nFAILED");
        showLog();
        setNoticeColour(255);
        core.scheduler().TimeCounter(10).setEnabled(true);
        EmailShowFailure = false;
        EmailBusy = false;
        testInFlight_ = false;
        // The head message stays queued and its delay grows; for a test message this call does
        // nothing.
        endAttempt(Outcome::Retry);
        core.scheduler().TimeCounter(25).restart();
    } else {
        closeNotice();
    }
    return true;
}

void AlarmMail::closeNotice()
{
    // White also wipes the memory of a failure, so the next connection does not open with the
    // "Last Connect Attempt Failed" line.
    setNoticeColour(16777215);
    if (program_.frmMsgLoaded())
        program_.unloadFrmMsg();
}
