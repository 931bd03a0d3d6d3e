/*
 * Hands node output, spot records and selections to the connected logging programs, according to
 * each client's mode. Plain clients (mode 0) are fed through LoggerQueue, which SendLogger fills
 * and RunLoggerQueue empties; raw clients and selection subscribers are written to at once. Every
 * write ends in send, which disconnects a client that lets too much output pile up. A client gets
 * nothing here until fedClient says its greeting is over.
 */
#include "program/core.h"
#include "program/program.h"
#include "localclients/localclients.h"
#include "nodelink/loginmodule.h"
#include "nodelink/nodelink.h"
#include "nodelink/nodelogin.h"
#include "platform/winsockcontrol.h"
#include "spots/currentspot.h"
#include "spots/spots.h"
#include "ui/form1.h"
#include <QLabel>
#include <algorithm>
#include <limits>

namespace {
const QString kCrLf = QStringLiteral("\r\n");

// A field never carries the record's separator or a line end: each would
// shift or split the fields a client reads by position.
QString field(const QString &text)
{
    QString f = text;
    for (QChar &c : f)
        if (c == u'^' || c == u'\r' || c == u'\n')
            c = u' ';
    return f;
}
}

// The limit is tested after the line is handed over, so one line may carry the backlog past it
// before the client goes. Dropping resets the client's mode and greeted flag but keeps its
// element, so callers may go on looping over the indexes.
void LocalClients::send(int Index, const QString &line)
{
    WinsockControl *s = WinsockIn(Index);
    if (!s)
        return;
    s->SendData(line + kCrLf);
    // A client that has stopped reading would hold its whole feed here.
    if (s->BytesToSend() > kMaxClientBacklog)
        dropClient(Index, QStringLiteral("the logging program stopped reading; over %1 bytes waited for it, "
                                         "so it was disconnected")
                              .arg(kMaxClientBacklog));
}

QString LocalClients::Qv11Record(const CurrentSpot &s)
{
    // Clients read the fields by position, so the order is fixed and the two empty strings must
    // stay to hold their places. The frequency has one decimal: 14025 becomes "14025.0".
    const QStringList fields{QStringLiteral("QV11"),
                             QString::number(s.SpotFreq, 'f', 1),
                             field(s.DxCall),
                             field(s.SpotDate),
                             field(s.SpotTimeText),
                             field(s.SpotComment),
                             field(s.Spotter),
                             QString(),
                             QString(),
                             field(s.OriginNode),
                             field(s.DxItuZone),
                             field(s.DxCqZone),
                             field(s.SpotterItuZone),
                             field(s.SpotterCqZone),
                             field(s.DxState),
                             field(s.SpotterState),
                             field(s.DxCountry),
                             field(s.SpotterCountry),
                             field(s.DxGrid),
                             field(s.SpotterGrid),
                             field(s.DxLatLon)};
    return fields.join(u'^');
}

void LocalClients::applySkimmerMark(QString &line, bool keepMark)
{
    // Both texts are four characters long, so the columns after the mark keep their places.
    if (!keepMark && line.contains(u"-#: "))
        line.replace(QStringLiteral("-#: "), QStringLiteral(":   "));
}

void LocalClients::SendLocalDxSpot(const QString &line)
{
    const Settings &o = program_.core().settings;
    // This counts loaded elements, connected or not; the connection itself is tested per client
    // later.
    const bool clients = o.LoggerEnabled && highestClient() >= 1;
    if (!clients && !o.LocalNetwork)
        return;
    QString record;
    for (int i = 1; i <= highestClient(); ++i) {
        // The mode must be exactly 1: a raw client that also subscribed with ^DX has mode 3 and
        // gets no records.
        if (Clients[size_t(i)].LoggerClientMode != 1 || !fedClient(i))
            continue;
        // The record is built once, for the first client that needs it. It comes from the current
        // spot and not from the line, so the spot must already be stored when this is called.
        if (record.isEmpty())
            record = Qv11Record(program_.spots().current);
        send(i, record);
    }
    NodeLink &link = program_.nodeLink();
    // After a command of the program itself, the first line recognised as a prompt is held back
    // from the plain feed and uses up the flag.
    if (link.JustSentCommand && link.CurrentSlot >= 0 && link.CurrentSlot < int(link.Slots.size())
        && program_.loginModule().login().RcvdPrompt(line)) {
        link.JustSentCommand = false;
        return;
    }
    QString out = line;
    applySkimmerMark(out, o.CommOptions[20]);
    if (clients)
        SendLogger(out);
}

void LocalClients::SendLocal(const QString &line)
{
    const Settings &o = program_.core().settings;
    const bool clients = o.LoggerEnabled && highestClient() >= 1;
    if (!clients && !o.LocalNetwork)
        return;
    QString out = line;
    applySkimmerMark(out, o.CommOptions[20]);
    if (clients)
        SendLogger(out);
    if (o.LocalNetwork)
        SendRS232(out);
}

void LocalClients::SendLogger(const QString &line)
{
    // Entry 0 is a filler; waiting lines start at index 1.
    if (LoggerQueue.isEmpty())
        LoggerQueue.append(QString());
    loggerQueueChars_ += line.size();
    if (loggerQueueChars_ > kLoggerQueueCharLimit) {
        // Only a flood that came in while the drain could not run lets the
        // queue grow this far, and then every plain client is as far behind
        // as the others: they go, and the queue starts afresh for those who
        // connect again.
        for (int i = 1; i <= highestClient(); ++i)
            if (Clients[size_t(i)].LoggerClientMode == 0 && fedClient(i))
                dropClient(i, QStringLiteral("over %1 characters of the plain feed waited for the "
                                             "logging programs, so they were disconnected")
                                  .arg(kLoggerQueueCharLimit));
        // The fresh queue holds blanks only. The line that broke the limit is stored below, so its
        // length is the new character count.
        LoggerQueue = QStringList(111, QString());
        LoggerQueueCount = 0;
        loggerQueueChars_ = line.size();
    }
    ++LoggerQueueCount;
    // Keeps one blank entry behind the last line: with three lines waiting the list has at least
    // five entries, counting the filler.
    while (LoggerQueue.size() < LoggerQueueCount + 2)
        LoggerQueue.append(QString());
    LoggerQueue[LoggerQueueCount] = line;
}

void LocalClients::RunLoggerQueue()
{
    const Settings &o = program_.core().settings;
    QLabel *count = program_.form1().lblTech[12];
    if (LoggerQueueCount <= 0)
        return;
    // All waiting lines; with the restricted speed one, or all but the
    // paced backlog when more wait, up to a share of a client's backlog
    // limit per tick: a client that reads takes that much between two ticks
    // and stays well below the limit, one that has stopped passes it.
    const bool restricted = o.CommOptions[13];
    // With the restricted speed, 20 waiting lines send 1 and 80 send 30, which leaves the paced
    // 50.
    const int wanted = !restricted ? LoggerQueueCount : std::max(1, LoggerQueueCount - kPacedBacklog);
    // The budget is tested before each line, so the last one may overrun it.
    qint64 budget = restricted && wanted > 1 ? kCatchUpCharsPerTick : std::numeric_limits<qint64>::max();
    int take = 0;
    while (take < wanted && budget > 0) {
        const QString &line = LoggerQueue.at(++take);
        loggerQueueChars_ -= line.size();
        // The two extra characters are the line end that send adds.
        budget -= line.size() + 2;
        // A blank line uses up its turn but is not sent.
        if (!line.isEmpty())
            for (int i = 1; i <= highestClient(); ++i)
                if (Clients[size_t(i)].LoggerClientMode == 0 && fedClient(i))
                    send(i, line);
    }
    // Removal starts at 1 to keep the filler in place.
    LoggerQueue.remove(1, take);
    LoggerQueueCount -= take;
    if (count)
        count->setText(QString::number(LoggerQueueCount));
    if (LoggerQueueCount == 0) {
        LoggerQueue = QStringList(111, QString());
        loggerQueueChars_ = 0;
    }
}

void LocalClients::SendSelectionToLoggers(const QString &dxCall, const QString &spotter,
                                          const QString &frequency)
{
    if (AnyLoggerClientMode == 0 || !SelectionSubscribers)
        return;
    const QString stars = QStringLiteral("********");
    // A call that begins with eight asterisks is a placeholder here, and the whole selection is
    // skipped, even if the other call is real.
    if (dxCall.left(8) == stars || spotter.left(8) == stars)
        return;
    for (int i = 1; i <= highestClient(); ++i) {
        if (!fedClient(i))
            continue;
        const int m = Clients[size_t(i)].LoggerClientMode;
        // The bits are independent: mode 10 (2 + 8) sends "DX=" and then "FR=". The frequency
        // depends on a call being present, not on its own text.
        if ((m & 2) && !dxCall.isEmpty())
            send(i, QStringLiteral("DX=") + dxCall);
        if ((m & 4) && !spotter.isEmpty())
            send(i, QStringLiteral("SPOTTER=") + spotter);
        if ((m & 8) && !dxCall.isEmpty())
            send(i, QStringLiteral("FR=") + frequency);
    }
}

void LocalClients::EchoToLoggers(const QString &text)
{
    if (AnyLoggerClientMode == 0)
        return;
    for (int i = 1; i <= highestClient(); ++i)
        if (Clients[size_t(i)].LoggerClientMode == 1 && fedClient(i))
            send(i, text);
}
