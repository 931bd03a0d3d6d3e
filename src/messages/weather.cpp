/*
 * Turns a node's weather lines into text for the weather pane, in three ways. WxLine reformats a
 * live report and shows it at once. For a listing, cmdWx_Click sets WxListRequested and GettingWx
 * follows the lines until the prompt, either showing them as they come or collecting them in
 * WxBuffer for RedisplayWx. While WxReplyPending is set, NotWxPage copies other replies into the
 * pane and leaves the lines unclaimed. The NodeType of the slot decides how reports and listings
 * are read.
 */
#include "messages/weather.h"
#include "core/callsign.h"
#include "program/core.h"
#include "program/program.h"
#include "localclients/localclientlinehome.h"
#include "messages/messagepanes.h"
#include "messages/nodemessages.h"
#include "nodelink/loginmodule.h"
#include "nodelink/nodelink.h"
#include "nodelink/nodelogin.h"
#include "platform/richtextpane.h"
#include "platform/vbruntime.h"
#include "ui/form1.h"
#include <QPushButton>
#include <QTabWidget>

namespace {
// Index of the weather page in SSTab1; NotWxPage compares it with the current tab, so it must
// follow any change in the tab order.
constexpr int kWxTab = 9;
}

Weather::Weather(Program &program) : program_(program)
{
    Form1 &f = program_.form1();
    for (int i = 0; i < 3; ++i)
        if (QPushButton *b = f.cmdWx[i])
            QObject::connect(b, &QPushButton::clicked, b, [this, i] { cmdWx_Click(i); });
}

bool Weather::atPrompt(const QString &line) { return program_.loginModule().login().RcvdPrompt(line); }

QString Weather::liveReportLine(const QString &line, bool spiderNode, const QString &today,
                                const QString &nowHhnn)
{
    if (!line.startsWith(QLatin1String("WX de ")))
        return QString();
    const qsizetype lt = line.indexOf(QLatin1Char('<'));
    const qsizetype c = line.indexOf(QLatin1Char(':'));
    if (c < 0)
        return QString();
    QString sender, time;
    if (lt >= 0) {
        // In "WX de N0CALL <1234Z>: rain" the "<" is at index 13, so the time is "1234Z" and the
        // sender has 13 - 7 = 6 characters; the 7 covers "WX de " and the blank before "<".
        time = line.mid(lt + 1, 5);
        sender = line.mid(6, std::max<qsizetype>(0, lt - 7));
    } else if (spiderNode) {
        // Without a "<" only a spider node's line is accepted: the sender runs to the colon and
        // the current time fills in for the missing one.
        sender = line.mid(6, std::max<qsizetype>(0, c - 6));
        time = nowHhnn + QLatin1Char('Z');
    } else {
        return QString();
    }
    sender = CleanCall(sender.toUpper(), false);
    const QString prefix =
        today + QLatin1Char(' ') + time + QLatin1String(" de ") + sender + QLatin1String(":      ");
    // The blanks after the colon and the cut at 25 make the text start at column 26. With a date
    // of six characters and a time of five, "de" stands at index 13, where "WX" replaces it.
    QString shown = prefix.left(25) + line.mid(c + 1);
    if (shown.size() >= 15)
        shown.replace(13, 2, QLatin1String("WX"));
    return shown;
}

bool Weather::WxLine(const QString &line)
{
    if (!line.startsWith(QLatin1String("WX de ")))
        return false;
    NodeLink &nl = program_.nodeLink();
    const bool spider = nl.slot(nl.CurrentSlot).NodeType == QLatin1String("DXS");
    const QDateTime utc = program_.clock().nowUtc();
    const QString shown =
        liveReportLine(line, spider, program_.core().timeDate.gmtDate(), Vb::FormatDate(utc, u"hhnn"));
    if (shown.isEmpty())
        return false;
    program_.nodeMessages().panes().WxTxtUpdate(shown);
    // Live reports reach the local clients under their own option.
    if (program_.core().settings.CommOptions[8])
        LocalClientLines::SendLocal(program_, line);
    return true;
}

QString Weather::alignEntry(const QString &entry)
{
    // A colon at index 22 gives k = 23 and two blanks of padding. Without a colon k is 0 and the
    // whole entry moves 25 places right; the cap keeps the padding from going negative.
    qsizetype k = entry.indexOf(QLatin1Char(':')) + 1;
    k = std::min<qsizetype>(k, 25);
    return entry.left(k) + QString(25 - k, QLatin1Char(' ')) + entry.mid(k);
}

bool Weather::GettingWx(const QString &line)
{
    NodeLink &nl = program_.nodeLink();
    if (!WxListRequested || nl.CurrentSlot != nl.ShownSlot)
        return false;
    NodeMessages &m = program_.nodeMessages();
    RichTextPane *pane = program_.form1().rtbWx;
    const QString type = nl.slot(nl.ShownSlot).NodeType;
    if (!WxListing) {
        if (type != QLatin1String("QVZ")) {
            // In "05 Mar 1234Z de " the "Z" stands at index 11. This first line is already an
            // entry, so it is stored and the count starts at 1, while the QVZ heading below is no
            // entry and starts it at 0.
            if (line.indexOf(QLatin1String("Z de "), 11) >= 0) {
                emptyBuffer();
                m.ListingLineCount = 1;
                WxListing = true;
                if (pane)
                    pane->clear();
                WxBuffer[BufferTop] = line;
                return true;
            }
            if (line.contains(QLatin1String("Announcement database is empty."))) {
                WxListRequested = false;
                WxListing = false;
                return true;
            }
            return false;
        }
        if (!line.contains(QLatin1String(" Date  Time  To      From       Wx")))
            return false;
        WxListing = true;
        if (pane)
            pane->clear();
        emptyBuffer();
        m.ListingLineCount = 0;
        return true;
    }
    if (atPrompt(line)) {
        WxListRequested = false;
        // DXS and QVZ lines were handled as they came; those of other types wait in the buffer
        // until now, so it may be emptied only after this redraw.
        if (type != QLatin1String("DXS") && type != QLatin1String("QVZ"))
            RedisplayWx();
        m.panes().FindHTML(pane);
        emptyBuffer();
        WxListing = false;
        return true;
    }
    ++m.ListingLineCount;
    // Keeps the buffer index below at 1 or more. Lines past the limit go unclaimed, but the prompt
    // test above still ends the listing.
    if (m.ListingLineCount >= BufferTop)
        return false;
    if (type == QLatin1String("QVZ")) {
        // In the heading To starts at index 13, From at 21 and Wx at 32. "WX " replaces the To
        // column, then come ten characters of From and the report; a line of 31 characters or
        // fewer is claimed but not shown.
        if (line.size() > 31)
            m.panes().WxTxtUpdate(line.left(13) + QLatin1String("WX ") + line.mid(21, 10) + line.mid(32));
    } else if (type == QLatin1String("DXS")) {
        m.listings.SpiderAnnWx(line);
    } else {
        QString stored = line;
        if (stored.size() >= 15)
            stored.replace(13, 2, QLatin1String("WX"));
        // Filled from the top down: a count of 2 goes to index 98, a count of 99 to index 1.
        // RedisplayWx reads upwards from 1, so the line received last is drawn first.
        WxBuffer[size_t(BufferTop - m.ListingLineCount)] = stored;
    }
    return true;
}

void Weather::RedisplayWx()
{
    NodeLink &nl = program_.nodeLink();
    const bool qvz = nl.slot(nl.ShownSlot).NodeType == QLatin1String("QVZ");
    MessagePanes &panes = program_.nodeMessages().panes();
    for (int i = 1; i <= BufferTop; ++i) {
        const QString &entry = WxBuffer[size_t(i)];
        if (!entry.isEmpty())
            panes.WxTxtUpdate(qvz ? entry : alignEntry(entry));
    }
}

bool Weather::NotWxPage(const QString &line)
{
    NodeLink &nl = program_.nodeLink();
    QTabWidget *tabs = program_.form1().SSTab1;
    // Leaving the weather tab ends the wait, so a later return to it does not collect unrelated
    // lines.
    if (!tabs || tabs->currentIndex() != kWxTab) {
        nl.WxReplyPending = false;
        return false;
    }
    if (!nl.WxReplyPending)
        return false;
    RichTextPane *pane = program_.form1().rtbWx;
    if (!pane)
        return false;
    if (!atPrompt(line)) {
        const QString add = line + QLatin1String("\r\n");
        MessagePanes::applyGrowthRule(pane, int(add.size()));
        pane->setSelColor(0);
        pane->insertPlain(add);
        return false;
    }
    // The first reply after a preliminary command is that command's, short
    // or long; a short reply of the user's command is still awaited.
    if (nl.WxUnsetPending) {
        nl.WxUnsetPending = false;
        pane->clear();
    } else if (pane->plainText().size() < 100) {
        pane->clear();
    } else {
        nl.WxReplyPending = false;
        program_.nodeMessages().panes().FindHTML(pane);
        pane->caretToStart();
    }
    return false;
}

void Weather::cmdWx_Click(int Index)
{
    NodeLink &nl = program_.nodeLink();
    nl.QuerySlot = nl.ShownSlot;
    // The range test must come before slot() is asked. Without a connected node the pane keeps its
    // text and nothing is sent.
    if (nl.QuerySlot < 1 || nl.QuerySlot >= int(nl.Slots.size()) || !nl.slot(nl.QuerySlot).SlotConnected)
        return;
    RichTextPane *pane = program_.form1().rtbWx;
    const QString type = nl.slot(nl.QuerySlot).NodeType;
    switch (Index) {
    case 0:
        if (pane)
            pane->clear();
        WxListRequested = true;
        if (type == QLatin1String("DXS")) {
            // Set at once, so that GettingWx passes the first entry to SpiderAnnWx like the rest
            // instead of putting it in the buffer.
            WxListing = true;
            emptyBuffer();
            program_.nodeMessages().ListingLineCount = 1;
            nl.SendAskNode(QStringLiteral("sh/ann 100 wx"));
        } else {
            nl.SendAskNode(QStringLiteral("SH/WX/50"));
        }
        break;
    case 1:
        if (pane)
            pane->clear();
        nl.SendAskNode(QStringLiteral("SH/CONTEST"));
        nl.WxReplyPending = true;
        break;
    case 2:
        if (pane)
            pane->clear();
        WxListRequested = true;
        nl.SendAskNode(QStringLiteral("SH/MYWX/50"));
        break;
    default:
        break;
    }
}
