// A mail server's replies to the alarm e-mail on both roads: the own plain
// dialogue and the authenticated session (with its STARTTLS switch). The
// first byte picks the road, TLS and whether the message comes from the
// queue; the rest, cut at 0xFF, is the greeting and then one reply for each
// line the program sends.
#include "harness.h"
#include "alarms/alarmmail.h"
#include "alarms/alarms.h"
#include "program/core.h"
#include "program/program.h"
#include "platform/clock.h"
#include "support/testprogram.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    TestProgram &tp = FuzzHarness::program();
    AlarmMail &mail = tp->alarms().alarmMail();
    static ScriptedPeer server(ScriptedPeer::Turn::PerLine);
    Settings &s = tp->core().settings;
    auto &es = s.EmailSettings;
    es[0] = QStringLiteral("me@example.org");
    es[1] = QStringLiteral("sender@example.org");
    es[2] = QString::number(server.port());
    es[3] = data[0] & 1 ? QStringLiteral("s3cret-pass") : QString();
    es[4] = QStringLiteral("127.0.0.1");
    s.SmtpUseSsl = data[0] & 2;
    s.DontShowEmailForm = true;
    // Waits of a few milliseconds: a silent server costs no more.
    mail.replyTimeoutMs = 20;
    mail.sessionTimeoutMs = 200;
    server.play(FuzzHarness::parts(data + 1, size - 1));
    if (data[0] & 4) {
        mail.EmailQueue.clear();
        mail.queueAlarmEmail(QStringLiteral("K1ABC on 14025.0^K1ABC 14025.0 the spot line"));
        // Past any wait a failed attempt left.
        tp.clock->advance(AlarmMail::RetryDelayLimitMs + 1000);
        mail.RunEmailQueue();
    } else {
        mail.SendTestEmail();
    }
    FuzzHarness::runUntil([&] { return !mail.sending() && server.done(); }, 1000);
    FuzzHarness::drain();
    return 0;
}
