#pragma once
#include <QDateTime>
#include <QHostAddress>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class Program;
class SmtpLink;

// Alarm e-mail: the queue of alarm messages and its two roads out. With an
// SMTP password set a message goes through an authenticated SMTP session
// (TLS when chosen); otherwise through the program's own plain SMTP
// dialogue, whose transcript shows in the notice window. A message leaves
// the queue only once it has been sent.
class AlarmMail
{
public:
    static constexpr int EmailQueueLimit = 150;

    explicit AlarmMail(Program &program);
    ~AlarmMail();

    // Requests "subject^body", oldest first.
    QStringList EmailQueue;
    int EmailQueueCount() const { return int(EmailQueue.size()); }
    // The message being sent: subject and body.
    QStringList EmailMessage{QString(), QString()};
    bool EmailBusy = false;
    bool EmailShowFailure = false;
    bool CdoSendInProgress = false;
    int EmailsSentCount = 0, EmailsFailedCount = 0;
    // Alarm messages refused because the queue was full.
    int DroppedEmails = 0;
    QString EmailLog;
    QString SmtpFromName, HeloName;
    // Colour of the notice text box after the last send (255 red, 65280
    // green, 16777215 white).
    int NoticeColour = 16777215;

    // Waits for a reply and for the authenticated session's connection (ms).
    int replyTimeoutMs = 51000;
    int sessionTimeoutMs = 120000;

    // What the alarm editor shows: the status box of the authenticated road
    // (text and colour) and the counters; unset shows nothing.
    struct Hooks
    {
        std::function<void(const QString &text, int colour)> showSendStatus;
        std::function<void()> showCounts;
    } hooks;

    // A new alarm message (from the sound queue's alarm request).
    void queueAlarmEmail(const QString &request);
    // Scheduler element 25.
    void RunEmailQueue();
    // The authenticated road; Result is "ok" after a successful send.
    void SendMail(const QString &ToAddress, const QString &Subject, const QString &FromDisplay,
                  const QString &Body, const QString &Server, int Port, const QString &UserName,
                  const QString &Password, const QString &Attachment, bool UseSsl, QString &Result);
    // The own road for EmailMessage; the dialogue follows from the connect.
    void ConnectToEmailServer();
    void SendEmail(const QString &FromName, const QString &FromAddress, const QString &ToAddress,
                   const QString &Subject, const QString &Body);
    bool WaitForSmtpReply(const QString &Code);
    bool SmtpSend(const QString &Line);
    void DequeueEmail();
    // Scheduler element 10; true when it dealt with the notice window.
    bool EmailWatchdog();
    // Closes the notice window and sets its text box back to white (the
    // watchdog's tick when no send awaits judgement).
    void closeNotice();
    // The alarm editor's test button: a fixed message through the same
    // roads; the queue is left as it is. Refused (false) while a send runs.
    bool SendTestEmail();
    // The RFC 5322 date of a local time offset by the given minutes from UTC.
    static QString rfc5322Date(const QDateTime &local, int offsetMinutes);
    // True while any send uses the SMTP connection.
    bool sending() const { return EmailBusy || testInFlight_; }

    // After a temporary failure the head message waits longer before each
    // new attempt: 2 s, 4 s, 8 s, ... up to RetryDelayLimitMs.
    static constexpr int RetryDelayLimitMs = 10 * 60 * 1000;
    int failedAttempts() const { return failedAttempts_; }
    // May a password go over a connection without TLS to this peer? Only
    // to a server on this computer.
    static bool clearPasswordAllowed(const QHostAddress &peer);

private:
    enum class Outcome { Sent, Retry, Refused };
    // Ends one attempt of a queued message: a refusal (a 5xx reply) drops
    // it for good and says so; any other failure backs off.
    void endAttempt(Outcome outcome);
    // The reply when it is a permanent refusal (5xx), else empty.
    static QString refusalOf(const QString &reply);
    void WinsockSMTP_Connect();
    void showLog();
    void setNoticeColour(int colour);
    QString dateText() const;
    // HeloName, built at its first use: the own call, lower-cased.
    QString helloName();
    void showCount();
    Program &program_;
    std::unique_ptr<SmtpLink> link_;
    bool fromQueue_ = false;
    bool testInFlight_ = false;
    bool dialogueRunning_ = false;
    int failedAttempts_ = 0;
    QDateTime nextAttempt_;
    // The 5xx reply that ended the current send, if one did.
    QString refusal_;
};
