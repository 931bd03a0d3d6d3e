/*
 * Sends queued alarm messages from a complete program to a scripted mail server on this computer
 * and checks what the server received, what the log and status show and what stays queued. A run
 * of timer 25 takes up the queue. Without a password the program's own dialogue runs on through
 * the event loop, so those tests wait; with a password the session is over when the tick returns.
 * The clock is pinned, so retry waits pass only when a test advances it, while VbTimer's time
 * scale shortens real timers. Small tests at the end check the date and text helpers without a
 * server.
 */
#include "alarmfixture.h"
#include "alarms/frmalarmsetup.h"
#include "ui/frmmsg.h"
#include "alarms/frmalarmsetup.h"
#include "alarms/smtplink.h"
#include "scriptedsmtp.h"
#include "platform/vbtimer.h"
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSslSocket>

namespace {

class AlarmMailTest : public AlarmFixture
{
protected:
    void SetUp() override
    {
        // The base must run first, since s() and m() reach into the program it creates.
        AlarmFixture::SetUp();
        auto &es = s().EmailSettings;
        es[0] = QStringLiteral("me@example.org");
        es[1] = QStringLiteral("sender@example.org");
        // The port comes from this test's own server. Element 3, the password, is left alone here;
        // tests that fill it move the send to the authenticated session.
        es[2] = QString::number(smtp.port());
        es[4] = QStringLiteral("127.0.0.1");
        s().DontShowEmailForm = true;
        m().replyTimeoutMs = 2000;
        m().sessionTimeoutMs = 2000;
        (*tp)->core().ProgramVersion = QStringLiteral("3.0271");
        // With the clock pinned, a back-off cannot run out by itself while a test waits for the
        // event loop.
        tp->clock->pin(QDateTime(QDate(2026, 12, 20), QTime(12, 34, 56), Qt::UTC));
    }
    void TearDown() override
    {
        // The time scale is static and outlives the program, so a test that shortened it would
        // otherwise speed up the timers of the next one.
        VbTimer::setTimeScale(1);
        AlarmFixture::TearDown();
    }
    AlarmMail &m() { return a().alarmMail(); }
    // Runs the handler of timer 25 directly, so a test decides exactly when the queue is looked
    // at.
    void tick25() { (*tp)->core().scheduler().TimeCounter_Timer(25); }
    // Returns the text after the first line that starts with the name, a colon and a space; for
    // "From" it drops 4 + 2 characters. Body lines are searched as well, and a null string means
    // no line matched.
    QString header(const char *name) const
    {
        for (const QString &l : smtp.message)
            if (l.startsWith(QLatin1String(name) + QStringLiteral(": ")))
                return l.mid(int(qstrlen(name)) + 2);
        return {};
    }
    ScriptedSmtp smtp;
};

TEST_F(AlarmMailTest, OwnDialogueSendsTheQueuedAlarmAndDequeuesIt)
{
    // The caret parts the subject from the body: "VE7XYZ on 14025.0" ends up in the Subject header
    // and the rest in the message text.
    m().queueAlarmEmail(QStringLiteral("VE7XYZ on 14025.0^VE7XYZ 14025.0 the line"));
    tick25();
    // The tick only starts the dialogue; the replies arrive through the event loop that waitUntil
    // keeps running.
    ASSERT_TRUE(waitUntil([&] { return m().EmailQueueCount() == 0; }));
    // The greeting uses slot 0's call in lower case. On this road element 0 of the settings is
    // both sender and recipient.
    EXPECT_EQ(smtp.lines, (QStringList{"HELO dx.k1abc", "mail from:<me@example.org>",
                                       "rcpt to:<me@example.org>", "data", "quit"}));
    EXPECT_EQ(header("From"), QStringLiteral("k1abc.gb7xx<me@example.org>"));
    EXPECT_EQ(header("Subject"), QStringLiteral("Dx Alert - VE7XYZ on 14025.0"));
    EXPECT_EQ(header("X-Mailer"), QStringLiteral("QEZ 3.0271"));
    EXPECT_TRUE(smtp.message.contains(QStringLiteral("VE7XYZ 14025.0 the line")));
    // This value marks a completed send; a failed one leaves 255 and a closed notice 16777215.
    EXPECT_EQ(m().NoticeColour, 65280);
    EXPECT_FALSE(m().EmailBusy);
    EXPECT_TRUE(m().EmailLog.startsWith(QStringLiteral("Connecting to 127.0.0.1")));
    EXPECT_TRUE(m().EmailLog.contains(QStringLiteral("<- HELO dx.k1abc")));
    EXPECT_TRUE(m().EmailLog.endsWith(QStringLiteral("Done")));
    EXPECT_EQ(lblTech(9), QStringLiteral("0"));
}

// The greeting names the own call as the settings file gives it ("My
// Call", with its SSID cut), whatever the link's slots hold.
TEST_F(AlarmMailTest, TheGreetingNamesTheOwnCallOfTheSettings)
{
    // The file has to be in place before ReadCfg runs. Slot 0's call is then cleared, so the
    // greeting can only come from the settings: "W1XYZ-3" loses its "-3" and is put in lower case.
    tp->temp.put(QStringLiteral("kavlo.ini"), "\"My Call\",\"W1XYZ-3\"\r\n");
    ASSERT_EQ((*tp)->core().ReadCfg(), Core::CfgResult::Done);
    (*tp)->nodeLink().slot(0).LoginCall.clear();
    m().queueAlarmEmail(QStringLiteral("VE7XYZ on 14025.0^VE7XYZ 14025.0 the line"));
    tick25();
    ASSERT_TRUE(waitUntil([&] { return m().EmailQueueCount() == 0; }));
    ASSERT_FALSE(smtp.lines.isEmpty());
    EXPECT_EQ(smtp.lines.first(), QStringLiteral("HELO dx.w1xyz"));
}

TEST_F(AlarmMailTest, AWrongReplyCodeIsReportedAndOnlyATemporaryOneIsRetried)
{
    // The editor's status box shows why a message was given up.
    QLineEdit *status = a().alarmSetupWindow().txtEmail[5];
    struct Case
    {
        const char *reply;
        bool retried;
    };
    for (const Case &c : {Case{"451 try later", true}, Case{"550 go away", false}}) {
        SCOPED_TRACE(c.reply);
        // The server counts connections over both cases, so each case compares against its own
        // starting value.
        const int before = smtp.connections;
        m().EmailQueue.clear();
        status->clear();
        smtp.setReply("HELO", QByteArray(c.reply) + "\r\n");
        m().queueAlarmEmail(QStringLiteral("s^b"));
        tick25();
        // Waits for the send to end and not for an empty queue, because the message refused with
        // 451 stays queued.
        ASSERT_TRUE(waitUntil([&] { return !m().EmailBusy; }));
        EXPECT_TRUE(m().EmailLog.contains(QStringLiteral("\r\n") + QLatin1String(c.reply)
                                          + QStringLiteral("\r\nSMTP service error, improper response code. "
                                                           "Code should have been: 250 Code received: ")
                                          + QLatin1String(c.reply).left(3)));
        EXPECT_TRUE(tp->temp.get(QStringLiteral("error.log")).contains("send email - wait for"));
        EXPECT_EQ(m().EmailQueueCount(), c.retried ? 1 : 0);
        EXPECT_EQ(status->text().contains(QStringLiteral("not tried again")), !c.retried) << status->text().toStdString();
        // The next ticks: a refused message is gone, a temporary failure
        // waits out its back-off first.
        tick25();
        tick25();
        // Neither tick may connect: after 550 the queue is empty, and after 451 the clock has not
        // moved since the failure.
        EXPECT_EQ(smtp.connections, before + 1);
        smtp.setReply("HELO", "250 ok\r\n");
        if (c.retried) {
            // The first wait is 2 s, so 2100 ms is just past it, and HELO is now answered with
            // 250.
            tp->clock->advance(2100);
            tick25();
            ASSERT_TRUE(waitUntil([&] { return m().EmailQueueCount() == 0; }));
            EXPECT_EQ(smtp.connections, before + 2);
        }
    }
}

TEST_F(AlarmMailTest, TemporaryFailuresBackOffDoublingTheWait)
{
    s().EmailSettings[3] = QStringLiteral("pw");
    smtp.setReply("AUTH", "454 temporary\r\n");
    m().queueAlarmEmail(QStringLiteral("s^b"));
    // A minute of 2-s ticks: attempts 2, 4, 8 and 16 s apart, then 32 s.
    for (int i = 0; i < 30; ++i) {
        tick25();
        tp->clock->advance(2000);
    }
    EXPECT_EQ(smtp.connections, 5);
    EXPECT_EQ(m().failedAttempts(), 5);
    EXPECT_EQ(m().EmailQueueCount(), 1);
    // Success ends the back-off.
    smtp.setReply("AUTH", "235 ok\r\n");
    // The clock stands at 60 s and the next attempt is due at 62 s, so this step carries it past
    // the wait.
    tp->clock->advance(AlarmMail::RetryDelayLimitMs);
    tick25();
    EXPECT_EQ(m().EmailQueueCount(), 0);
    EXPECT_EQ(m().failedAttempts(), 0);
}

// The server takes the message over with its 250 to the final ".": a
// server that then hangs up on "quit" without its 221 (or never answers it)
// has the message once, on either road, however often the queue runs.
TEST_F(AlarmMailTest, AMessageTakenByTheServerIsSentOnceWhateverBecomesOfQuit)
{
    const struct
    {
        const char *road;
        const char *password;
        QByteArray quitReply;
    } cases[] = {{"own dialogue, hung up", "", ""},
                 {"own dialogue, refused", "", "554 go away\r\n"},
                 {"authenticated, hung up", "s3cret-pass", ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.road);
        s().EmailSettings[3] = QLatin1String(c.password);
        smtp.setReply("QUIT", c.quitReply);
        // Reset for each case, so that the 2 expected below counts only this case's messages.
        smtp.messages = 0;
        m().queueAlarmEmail(QStringLiteral("VE7XYZ on 14025.0^the line"));
        m().queueAlarmEmail(QStringLiteral("K1ZZ on 7010.0^next line"));
        // Two messages need two rounds; the other six are there to expose a message that is sent
        // again. Advancing the clock in each round keeps a back-off from hiding such a repeat.
        for (int i = 0; i < 8; ++i) {
            tick25();
            ASSERT_TRUE(waitUntil([&] { return !m().sending(); }));
            tp->clock->advance(AlarmMail::RetryDelayLimitMs);
        }
        EXPECT_EQ(smtp.messages, 2);
        EXPECT_EQ(m().EmailQueueCount(), 0);
        EXPECT_EQ(lblTech(9), QStringLiteral("0"));
        if (!*c.password) {
            EXPECT_EQ(m().NoticeColour, 65280);
            EXPECT_TRUE(m().EmailLog.endsWith(QStringLiteral("Done")));
            EXPECT_FALSE(m().EmailLog.contains(QStringLiteral("SMTP service error")));
        }
    }
}

TEST_F(AlarmMailTest, ARepliesSpreadOverLinesAndPacketsAreTakenWhole)
{
    // In SMTP a hyphen after the code means more lines follow, and a space marks the last one. If
    // each line counted as a reply, "220-second" would be taken as the answer to HELO, where 250
    // is required.
    smtp.greeting = "220-mail.test first\r\n220-second\r\n220 ready\r\n";
    m().queueAlarmEmail(QStringLiteral("s^b"));
    tick25();
    ASSERT_TRUE(waitUntil([&] { return m().EmailQueueCount() == 0; }));
    EXPECT_EQ(smtp.messages, 1);
}

TEST_F(AlarmMailTest, NoServerFailsThroughTheWatchdogAndTheNextAttemptSaysSo)
{
    // Nothing listens on the configured port any more, so the connection cannot be made.
    smtp.server.close();
    VbTimer::setTimeScale(0.002); // the 60-s watchdog fires after 120 ms
    m().queueAlarmEmail(QStringLiteral("s^b"));
    tick25();
    EXPECT_TRUE(m().EmailBusy);
    tick25(); // busy: no second attempt meanwhile
    ASSERT_TRUE(waitUntil([&] { return !m().EmailBusy; }));
    EXPECT_EQ(m().NoticeColour, 255);
    EXPECT_TRUE((*tp)->frmMsg().txtError->toPlainText().endsWith(QStringLiteral("FAILED")));
    EXPECT_EQ(m().EmailQueueCount(), 1);
    // Passes the 2 s wait that follows a first failure; without it the queue run below would not
    // connect.
    tp->clock->advance(2000);
    m().RunEmailQueue();
    // The opening log lines are written before RunEmailQueue returns, so no waiting is needed
    // here.
    EXPECT_TRUE(m().EmailLog.startsWith(QStringLiteral("Last Connect Attempt Failed\r\nConnecting to 127.0.0.1")));
}

TEST_F(AlarmMailTest, OutsideTextCannotAddHeadersOrEndTheMessage)
{
    // The line break in the subject part would begin a new header, and the lone "." in the body
    // would end the message and turn the next line into a command. The first becomes a single
    // space and the second is sent as "..".
    m().queueAlarmEmail(QStringLiteral("K1X\r\nBcc: victim@example.org on 14025.0^line one\r\n.\r\nrcpt to: x"));
    tick25();
    ASSERT_TRUE(waitUntil([&] { return m().EmailQueueCount() == 0; }));
    EXPECT_EQ(header("Subject"), QStringLiteral("Dx Alert - K1X Bcc: victim@example.org on 14025.0"));
    EXPECT_EQ(header("Bcc"), QString());
    EXPECT_TRUE(smtp.message.contains(QStringLiteral("..")));
    // The one match is the real recipient command; the "rcpt to" in the body stayed message text.
    EXPECT_EQ(smtp.lines.filter(QStringLiteral("rcpt to")).size(), 1);
}

TEST_F(AlarmMailTest, WithAPasswordTheSessionAuthenticatesAndNeverShowsThePassword)
{
    s().EmailSettings[3] = QStringLiteral("s3cret-pass");
    m().queueAlarmEmail(QStringLiteral("VE7XYZ on 14025.0^the line"));
    // The alarm editor's e-mail page shows each step of the send.
    QLineEdit *status = (*tp)->alarms().alarmSetupWindow().txtEmail[5];
    // Collects each change of the status box, since reading it after the tick would show only the
    // last text.
    QStringList statuses;
    QObject::connect(status, &QLineEdit::textChanged, status, [&](const QString &t) { statuses << t; });
    tick25();
    // No waiting here: the authenticated session has run to its end inside the tick.
    EXPECT_EQ(m().EmailQueueCount(), 0);
    EXPECT_EQ(statuses, (QStringList{"sending", "success"}));
    EXPECT_EQ(m().EmailsSentCount, 1);
    ASSERT_GE(smtp.lines.size(), 3);
    EXPECT_EQ(smtp.lines.at(0), QStringLiteral("EHLO dx.k1abc"));
    // Skips the 11 characters of "AUTH PLAIN " to reach the encoded part.
    const QByteArray plain = QByteArray::fromBase64(smtp.lines.at(1).mid(11).toLatin1());
    // The length is given because the text begins with a zero byte, where a plain C string would
    // end. It is 1 + 18 + 1 + 11 = 31: a zero, the user name, a zero and the password.
    EXPECT_EQ(plain, QByteArray("\0sender@example.org\0s3cret-pass", 31));
    // On this road element 1 of the settings is the sender, and the subject goes out without the
    // "Dx Alert - " prefix.
    EXPECT_EQ(smtp.lines.at(2), QStringLiteral("MAIL FROM:<sender@example.org>"));
    EXPECT_EQ(header("Subject"), QStringLiteral("VE7XYZ on 14025.0"));
    EXPECT_EQ(header("From"), QStringLiteral("Velmora<sender@example.org>"));
    EXPECT_FALSE(m().EmailLog.contains(QStringLiteral("s3cret")));
    EXPECT_FALSE(tp->temp.get(QStringLiteral("error.log")).contains("s3cret"));

    // A refused login counts the failure, says so and is not retried.
    smtp.setReply("AUTH", "535 bad credentials\r\n");
    m().queueAlarmEmail(QStringLiteral("again^b"));
    const int before = smtp.connections;
    // Ten seconds of ticks would include the retries due 2 and 6 s after a temporary failure, so a
    // single new connection shows that 535 is final.
    for (int i = 0; i < 5; ++i) {
        tick25();
        tp->clock->advance(2000);
    }
    EXPECT_EQ(smtp.connections, before + 1);
    EXPECT_EQ(m().EmailQueueCount(), 0);
    EXPECT_EQ(m().EmailsFailedCount, 1);
    EXPECT_EQ(statuses.last(),
              QStringLiteral("Not sent, refused by the mail server (not tried again): 535 bad credentials"));
    EXPECT_FALSE(m().CdoSendInProgress);
}

TEST_F(AlarmMailTest, WithSslAskedForThePasswordNeverGoesOutInClear)
{
    s().EmailSettings[3] = QStringLiteral("s3cret-pass");
    // The server is on this computer, where a password may otherwise go without TLS; asking for
    // SSL takes that exception away.
    s().SmtpUseSsl = true;
    smtp.replies.append(qMakePair(QByteArray("STARTTLS"), QByteArray("454 TLS not available\r\n")));
    m().queueAlarmEmail(QStringLiteral("s^b"));
    tick25();
    // The message is kept for a later attempt although the failure is counted.
    EXPECT_EQ(m().EmailQueueCount(), 1);
    EXPECT_EQ(m().EmailsFailedCount, 1);
    EXPECT_TRUE(smtp.lines.filter(QStringLiteral("AUTH")).isEmpty()) << smtp.lines.join(QLatin1Char('|')).toStdString();
    if (QSslSocket::supportsSsl())
        EXPECT_TRUE(smtp.lines.contains(QStringLiteral("STARTTLS")));
    // Decodes the last word of each command from Base64, so a password sent in encoded form would
    // be noticed too.
    for (const QString &l : smtp.lines)
        EXPECT_FALSE(QByteArray::fromBase64(l.section(QLatin1Char(' '), -1).toLatin1()).contains("s3cret"));
}

TEST_F(AlarmMailTest, AnOfferedStartTlsIsUsedEvenWhenSslIsNotAsked)
{
    if (!QSslSocket::supportsSsl())
        GTEST_SKIP() << "no TLS on this system";
    s().EmailSettings[3] = QStringLiteral("s3cret-pass");
    s().SmtpUseSsl = false;
    // The EHLO answer offers STARTTLS, but the command itself is then refused with 454. The
    // session must stop there and not go on to AUTH in clear.
    smtp.setReply("EHLO", "250-mail.test\r\n250-STARTTLS\r\n250 AUTH PLAIN\r\n");
    smtp.replies.append(qMakePair(QByteArray("STARTTLS"), QByteArray("454 TLS not available\r\n")));
    QLineEdit *status = a().alarmSetupWindow().txtEmail[5];
    m().queueAlarmEmail(QStringLiteral("s^b"));
    tick25();
    EXPECT_TRUE(smtp.lines.contains(QStringLiteral("STARTTLS")));
    EXPECT_TRUE(smtp.lines.filter(QStringLiteral("AUTH")).isEmpty()) << smtp.lines.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(m().EmailQueueCount(), 1);
    EXPECT_EQ(status->text(), QStringLiteral("454 TLS not available"));
}

// Only loopback addresses pass: the whole IPv4 loopback range, the IPv6 one and the IPv4 range
// written in mapped IPv6 form. Private network addresses are refused like public ones.
TEST(AlarmMailPolicy, APasswordGoesWithoutTlsOnlyToThisComputer)
{
    const struct
    {
        const char *address;
        bool allowed;
    } cases[] = {{"127.0.0.1", true},     {"127.8.9.10", true},     {"::1", true},
                 {"::ffff:127.0.0.1", true}, {"192.168.1.20", false}, {"10.0.0.1", false},
                 {"::ffff:192.168.1.20", false}, {"2001:db8::1", false}, {"", false}};
    for (const auto &c : cases)
        EXPECT_EQ(AlarmMail::clearPasswordAllowed(QHostAddress(QLatin1String(c.address))), c.allowed) << c.address;
}

TEST_F(AlarmMailTest, TheWatchdogWithoutASendClosesTheNotice)
{
    m().queueAlarmEmail(QStringLiteral("s^b"));
    tick25();
    ASSERT_TRUE(waitUntil([&] { return m().EmailQueueCount() == 0; }));
    // A finished send leaves the notice open; timer 10, run with EmailSendActive off, closes it.
    EXPECT_TRUE((*tp)->frmMsgLoaded());
    (*tp)->core().EmailSendActive = false;
    (*tp)->core().scheduler().TimeCounter_Timer(10);
    EXPECT_FALSE((*tp)->frmMsgLoaded());
    EXPECT_EQ(m().NoticeColour, 16777215);
}

TEST_F(AlarmMailTest, ATestMessageLeavesTheQueueAlone)
{
    // Put straight into the queue, so both entries must still be there after the test message has
    // gone.
    m().EmailQueue << QStringLiteral("a^1") << QStringLiteral("b^2");
    ASSERT_TRUE(m().SendTestEmail());
    EXPECT_FALSE(m().SendTestEmail()); // one send at a time
    // The server has the message before the client is through with "quit", so both ends are waited
    // for.
    ASSERT_TRUE(waitUntil([&] { return smtp.messages == 1 && !m().sending(); }));
    EXPECT_EQ(header("Subject"), QStringLiteral("Dx Alert - Testing e-Mail"));
    EXPECT_EQ(m().EmailQueueCount(), 2);
}

TEST_F(AlarmMailTest, AlarmsQueuedDuringASendGoOutOneAfterAnother)
{
    for (const char *s : {"one^1", "two^2", "three^3"})
        m().queueAlarmEmail(QLatin1String(s));
    // The scheduler's own ticks drain the queue.
    VbTimer::setTimeScale(0.01);
    (*tp)->core().scheduler().TimeCounter(25).restart();
    // Three sessions run one after another here, hence the longer limit. Each message gets a
    // connection of its own.
    ASSERT_TRUE(waitUntil([&] { return m().EmailQueueCount() == 0; }, 10000));
    EXPECT_EQ(smtp.messages, 3);
    EXPECT_EQ(smtp.connections, 3);
}

TEST(AlarmMailDate, ZoneFollowsTheOffset)
{
    const QDateTime t(QDate(2026, 3, 5), QTime(7, 8, 9));
    const struct
    {
        // Minutes east of UTC: 330 is 5 h 30 min and gives "+0530". The time of day is printed as
        // given and not converted.
        int minutes;
        const char *text;
    } cases[] = {{-480, "Thu, 05 Mar 2026 07:08:09 -0800"},
                 {330, "Thu, 05 Mar 2026 07:08:09 +0530"},
                 {0, "Thu, 05 Mar 2026 07:08:09 +0000"}};
    for (const auto &c : cases)
        EXPECT_EQ(AlarmMail::rfc5322Date(t, c.minutes), QLatin1String(c.text));
}

TEST(SmtpText, BodyLinesAreDotStuffedAndLineEndsNormalised)
{
    // A lone CR or LF counts as a line end too, so the dot after "b\r" starts a line and is
    // doubled. The last line gets no line end added.
    EXPECT_EQ(smtpBodyText(QStringLiteral(".a\nb\r.\r\nc")), QStringLiteral("..a\r\nb\r\n..\r\nc"));
    // CR LF together become one space, not two.
    EXPECT_EQ(smtpHeaderText(QStringLiteral("a\r\nb\nc\rd")), QStringLiteral("a b c d"));
}

} // namespace
