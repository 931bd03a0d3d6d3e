/*
 * Asks the node for announcement, propagation and sun listings and turns the lines of an
 * announcement listing into text for the announcement pane. A button press notes the request and
 * sends the command; GettingAnn then takes incoming lines, opens the listing at its header and
 * reads each line by the node's type. QVZ and DXS lines go straight to the pane, while those of
 * other types are collected in AnnBuffer and shown together at the end. A prompt, a time limit or
 * a dropped link closes the request, and the flags AnnListRequested and AnnListing tie these steps
 * together.
 */
#include "messages/listingrequests.h"
#include <utility>
#include "core/callsign.h"
#include "program/core.h"
#include "program/program.h"
#include "messages/announcements.h"
#include "messages/messagepanes.h"
#include "messages/nodemessages.h"
#include "messages/weather.h"
#include "messages/wwvbulletins.h"
#include "nodelink/loginmodule.h"
#include "nodelink/nodelink.h"
#include "nodelink/nodelogin.h"
#include "platform/richtextpane.h"
#include "platform/vbruntime.h"
#include "platform/vbtimer.h"
#include "ui/events.h"
#include "ui/form1.h"
#include "ui/mainshell.h"
#include "ui/webpanes.h"
#include "ui/twips.h"
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
// 1-based Mid with a counted length; a length below 1 gives nothing.
QString mid(QStringView s, qsizetype start, qsizetype length)
{
    if (length < 1)
        return QString();
    return Vb::Mid(s, start, length).toString();
}
QString midRest(QStringView s, qsizetype start) { return Vb::Mid(s, start).toString(); }
// The result is always exactly the given width: shorter text is filled with blanks, longer text is
// cut.
QString padCut(const QString &s, int width) { return s.leftJustified(width, QLatin1Char(' '), true); }
}

ListingRequests::ListingRequests(Program &program) : program_(program)
{
    annListLimit_ = new VbTimer(this);
    annListLimit_->setInterval(AnnListLimitMs);
    connect(annListLimit_, &VbTimer::Timer, this, &ListingRequests::abandonAnnList);
    spiderLateEnd_ = new VbTimer(this);
    // Has no interval yet; spiderListingLine sets one each time before it starts this timer.
    connect(spiderLateEnd_, &VbTimer::Timer, this, &ListingRequests::endListing);
    connect(&program_.nodeLink(), &NodeLink::slotDropped, this, &ListingRequests::linkDropped);
    Form1 &f = program_.form1();
    // The propagation requests stand in the WWV page's button column
    // ("5 Spots", "25 Spots", "100 Spots", "Get Sun", then "ClearWWV"); the
    // announcement requests head the Ann page's column, above "Announce"
    // and "Clear". The page layout sets their lefts.
    struct Button
    {
        const char *caption;
        int page;
        int top;
    };
    const Button buttons[] = {{"5 Spots", 6, 600},   {"25 Spots", 6, 1020}, {"Get Ann", 8, 360},
                              {"Get MyAnn", 8, 840}, {"Get Sun", 6, 1860},  {"100 Spots", 6, 1440}};
    for (int i = 0; i < 6; ++i) {
        // A button of that name already on the form is used as it is. A new one is made only when
        // there is none and its page exists; otherwise the index stays unloaded.
        auto *b = f.findChild<QPushButton *>(cmdGet.memberName(i));
        QWidget *page = f.tabPage(buttons[i].page);
        if (!b && page) {
            b = new QPushButton(QString::fromLatin1(buttons[i].caption), page);
            Twips::place(b, 15240, buttons[i].top, 1215, 375);
        }
        if (!b)
            continue;
        cmdGet.load(i, b);
        Events::onButtonClick(b, [this, i] { cmdGet_Click(i); });
    }
}

QString ListingRequests::currentType() const
{
    return program_.nodeMessages().slotNodeType(program_.nodeLink().CurrentSlot);
}

bool ListingRequests::wcy() const
{
    return program_.nodeMessages().wwv().wcyChosen();
}

// ---- the buttons

QString ListingRequests::getCommand(int Index, QStringView t, bool wcy)
{
    // The node types differ in how the count is written. For five WCY lines a QVZ gets "sh/wcy/5"
    // and the others "sh/wcy 5"; for 25, a DXS gets the blank and the others the slash.
    const bool qvz = t == u"QVZ", arc = t == u"ARC", dxs = t == u"DXS";
    switch (Index) {
    case 0:
        if (!wcy)
            return qvz || arc ? QStringLiteral("sh/wwv/5") : QStringLiteral("sh/wwv");
        return qvz ? QStringLiteral("sh/wcy/5") : QStringLiteral("sh/wcy 5");
    case 1:
        if (!wcy)
            return QStringLiteral("sh/wwv/25");
        return dxs ? QStringLiteral("sh/wcy 25") : QStringLiteral("sh/wcy/25");
    case 5:
        if (!wcy)
            return QStringLiteral("sh/wwv/100");
        return dxs ? QStringLiteral("sh/wcy 100") : QStringLiteral("sh/wcy/100");
    case 2:
        if (qvz || arc)
            return QStringLiteral("sh/ann/50");
        return dxs ? QStringLiteral("sh/ann 49") : QStringLiteral("sh/ann");
    case 3:
        return QStringLiteral("sh/myann/50");
    default:
        // Reached for index 4, whose request cmdGet_Click has already made. The empty text tells
        // it to send nothing more.
        return QString();
    }
}

void ListingRequests::cmdGet_Click(int Index)
{
    try {
        NodeLink &nl = program_.nodeLink();
        nl.QuerySlot = nl.ShownSlot;
        const int q = nl.QuerySlot;
        // Slot 0, a number past the list and an unconnected slot all end the press before anything
        // is changed or sent.
        if (q < 1 || q >= int(nl.Slots.size()) || !nl.slot(q).SlotConnected)
            return;
        if (Index == 4) {
            // The sun request goes to the node of the current slot: make it
            // the one the button was pressed for.
            const int keep = nl.CurrentSlot;
            nl.CurrentSlot = q;
            program_.loginModule().login().AskSun();
            nl.CurrentSlot = keep;
        } else if (Index == 0 || Index == 1 || Index == 5) {
            program_.nodeMessages().WwvRing.fill(QString());
        }
        resetWebView();
        const QString t = nl.slot(q).NodeType;
        if (Index == 2) {
            // The request is noted before the command goes out, so the first line of the answer
            // already finds it open.
            requestAnnList(q);
            if (t == QLatin1String("DXS")) {
                // The pane shows the listing alone, from the press on; the
                // live announcements that come meanwhile wait for its end,
                // and the lines may come only after the node's prompt.
                AnnListing = true;
                program_.nodeMessages().ListingLineCount = 1;
                spiderLinesTaken_ = 0;
                spiderPromptFirst_ = false;
                clearPane();
            } else if (t != QLatin1String("QVZ") && t != QLatin1String("ARC")) {
                // QVZ and ARC keep the old text until the listing's header arrives, where
                // GettingAnn clears the pane.
                clearPane();
            }
        } else if (Index == 3) {
            requestAnnList(q);
        }
        const QString c = getCommand(Index, t, wcy());
        if (!c.isEmpty())
            nl.SendAskNode(c);
    } catch (const std::exception &e) {
        program_.core().LogError(QStringLiteral("cmdGet_Click"), 0, QString::fromLocal8Bit(e.what()));
    }
}

void ListingRequests::requestAnnList(int slot)
{
    AnnListRequested = true;
    AnnListSlot = slot;
    // GettingAnn restarts this limit with each line it sees while the listing is open, so it
    // measures silence and not the length of the whole listing.
    annListLimit_->restart();
}

void ListingRequests::abandonAnnList()
{
    // Runs when the time limit passes or the link drops. Both timers are stopped first, so neither
    // fires again for a request that is over.
    annListLimit_->setEnabled(false);
    spiderLateEnd_->setEnabled(false);
    spiderPromptFirst_ = false;
    if (!AnnListRequested)
        return;
    const QString t = program_.nodeMessages().slotNodeType(AnnListSlot);
    // What has been collected so far is still shown. QVZ and DXS lines are in the pane already and
    // have nothing in the buffer to show.
    if (AnnListing && t != QLatin1String("QVZ") && t != QLatin1String("DXS")) {
        RedisplayAnnounce();
        clearBuffer();
    }
    AnnListRequested = false;
    AnnListing = false;
    DxnAnnPending = false;
    // Comes after the flags have fallen, when holdLive no longer takes lines in.
    showHeldLive();
}

bool ListingRequests::holdLive(const QString &shown)
{
    // True means the line was taken and will be shown later, so the caller must not show it as
    // well. Only an open DXS listing holds lines.
    if (!AnnListRequested || !AnnListing || program_.nodeMessages().slotNodeType(AnnListSlot) != QLatin1String("DXS"))
        return false;
    // A flood while the listing comes keeps its newest lines.
    if (heldLive_.size() >= HeldLiveLimit)
        heldLive_.removeFirst();
    heldLive_.append(shown);
    return true;
}

void ListingRequests::showHeldLive()
{
    // The list is emptied before the first line is shown, so a line added meanwhile cannot disturb
    // the loop or be shown twice.
    const QStringList held = std::exchange(heldLive_, {});
    for (const QString &line : held)
        announce(line);
}

void ListingRequests::linkDropped(int slot)
{
    // Other slots may drop without touching the listing.
    if (AnnListRequested && slot == AnnListSlot)
        abandonAnnList();
}

void ListingRequests::resetWebView()
{
    program_.mainShell().webPanes().hideWwvWeb();
}

// ---- the pane

void ListingRequests::announce(const QString &line)
{
    program_.nodeMessages().panes().AnnounceTxtUpdate(line);
}

bool ListingRequests::rejected(const QString &to, const QString &from, const QString &text)
{
    // The reject rule of the live announcements.
    return program_.nodeMessages().announcements().RejectAnn(to, from, text);
}

void ListingRequests::clearPane()
{
    if (RichTextPane *pane = program_.form1().rtbAnnounce)
        pane->clear();
}

void ListingRequests::findHtml()
{
    program_.nodeMessages().panes().FindHTML(program_.form1().rtbAnnounce);
}

// ---- the listing

bool ListingRequests::GettingAnn(const QString &line)
{
    NodeLink &nl = program_.nodeLink();
    // True means the line is used up, false that it goes on to other readers. Nothing is taken
    // while the lines being handled belong to a slot that is not on show.
    if (!AnnListRequested || nl.CurrentSlot != nl.ShownSlot)
        return false;
    const QString t = currentType();
    if (!AnnListing) {
        QString header;
        int column = 1;
        if (t == QLatin1String("QVZ"))
            header = QStringLiteral(" Date  Time  To      From       Announcement");
        else if (t == QLatin1String("DXN"))
            header = QStringLiteral("ALL      de ");
        else {
            header = QStringLiteral("Z  de ");
            // The search starts at column 12. When the six characters of this mark stand right
            // there, the sender begins at 12 + 6 = 18, the column otherEntry reads from.
            column = 12;
        }
        if (Vb::InStr(column, line, header) > 0) {
            clearBuffer();
            program_.nodeMessages().ListingLineCount = 0;
            overflowLogged_ = false;
            AnnListing = true;
            annListLimit_->restart();
            clearPane();
            // A DXS node comes here after "Get MyAnn", since "Get Ann" opens its listing at the
            // press. For types other than QVZ the line that opens the listing is itself the first
            // entry and must not be lost; QVZ sends a mere heading.
            if (t == QLatin1String("DXS")) {
                SpiderAnnWx(line);
            } else if (t == QLatin1String("DXN")) {
                DxnAnnPending = true;
                // An entry of this type comes in two lines. The twelve characters "ALL      de "
                // are replaced, so the sender follows directly, and the text waits for the next
                // line.
                DxnAnnFirstLine = QStringLiteral("To ALL de ") + line.mid(12);
            } else if (t != QLatin1String("QVZ")) {
                otherEntry(line);
            }
            return true;
        }
        // An answer without entries has no header or listing to wait for, so the request ends at
        // once.
        if (line.contains(QLatin1String("Announcement database is empty."))) {
            AnnListRequested = false;
            AnnListing = false;
            annListLimit_->setEnabled(false);
            return true;
        }
        return false;
    }
    annListLimit_->restart();

    if (t == QLatin1String("DXS"))
        return spiderListingLine(line);
    if (program_.loginModule().login().RcvdPrompt(line)) {
        // The prompt ends the listing. The buffered types are shown only now, in one go.
        if (t != QLatin1String("QVZ") && t != QLatin1String("DXS")) {
            RedisplayAnnounce();
            clearBuffer();
        }
        AnnListing = false;
        AnnListRequested = false;
        DxnAnnPending = false;
        annListLimit_->setEnabled(false);
        findHtml();
        return true;
    }
    if (t == QLatin1String("QVZ")) {
        const QString to = mid(line, 14, 8).trimmed();
        QString from, text;
        const qsizetype c = Vb::InStr(21, line, u":");
        // The sender runs from column 22 to the colon: a colon at 28 gives columns 22 to 27. These
        // pieces serve the reject rule alone; the line is shown unchanged, and without a colon it
        // is judged with sender and text empty.
        if (c > 23) {
            from = mid(line, 22, c - 22);
            text = midRest(line, 33).trimmed();
        }
        if (!rejected(to, from, text))
            announce(line);
    } else if (t == QLatin1String("DXN")) {
        // This line completes the entry begun by the one before, whatever it looks like, so it is
        // tested before the check for a new entry.
        if (DxnAnnPending) {
            DxnAnnPending = false;
            dxnEntry(DxnAnnFirstLine + QLatin1Char(' ') + line);
        } else if (line.startsWith(QLatin1String("ALL      de "))) {
            DxnAnnPending = true;
            DxnAnnFirstLine = QStringLiteral("To ALL de ") + line.mid(12);
        } else if (!rejected(QString(), QString(), QString())) {
            store(line);
        }
    } else {
        otherEntry(line);
    }
    return true;
}

bool ListingRequests::liveAnnouncementsWait() const
{
    // True from the request on, even before the header has come. DXS is left out because its live
    // lines are kept by holdLive.
    return AnnListRequested && program_.nodeMessages().slotNodeType(AnnListSlot) != QLatin1String("DXS");
}

bool ListingRequests::spiderListingLine(const QString &line)
{
    if (program_.loginModule().login().RcvdPrompt(line)) {
        // A prompt after at least one line is the end of the listing and is used up; one that
        // comes first is passed on.
        if (spiderLinesTaken_ > 0) {
            endListing();
            return true;
        }
        // The prompt came first: the lines may follow in a moment, or never
        // when the node holds none.
        spiderPromptFirst_ = true;
        spiderLateEnd_->setInterval(SpiderLateWaitMs);
        spiderLateEnd_->restart();
        return false;
    }
    // Only the listing's own lines are claimed; the node's other output
    // goes on to the rest of the chain while the listing is open.
    const qsizetype a = Vb::InStr(18, line, u"->");
    // The target starts three columns after the arrow, and a blank must follow it. These are the
    // tests SpiderAnnWx makes, so a line claimed here can be taken apart there.
    if (a == 0 || Vb::InStr(a + 4, line, u" ") == 0)
        return false;
    SpiderAnnWx(line);
    ++spiderLinesTaken_;
    if (spiderPromptFirst_) {
        // Once late lines arrive, each one restarts a quiet interval, and the listing ends when
        // they stop coming.
        spiderLateEnd_->setInterval(SpiderLateQuietMs);
        spiderLateEnd_->restart();
    }
    return true;
}

void ListingRequests::endListing()
{
    spiderLateEnd_->setEnabled(false);
    spiderPromptFirst_ = false;
    // The timer may fire after the request has been closed by other means; then there is nothing
    // left to end.
    if (!AnnListRequested)
        return;
    AnnListing = false;
    AnnListRequested = false;
    DxnAnnPending = false;
    annListLimit_->setEnabled(false);
    showHeldLive();
    findHtml();
}

void ListingRequests::store(const QString &line)
{
    // The line count is the one all listing readers share.
    int &count = program_.nodeMessages().ListingLineCount;
    // The buffer is filled from its top down: the first line goes to BufferTop, the second to
    // BufferTop - 1. RedisplayAnnounce counts upwards, so the line received last is shown first.
    const int at = BufferTop - count;
    if (at < 0) {
        // The buffer is full: the rest of the listing is not kept. Logged
        // once per listing, so a long listing cannot flood the error log.
        if (!overflowLogged_)
            program_.core().LogError(QStringLiteral("GettingAnn"), 9, QStringLiteral("Subscript out of range"));
        overflowLogged_ = true;
        return;
    }
    AnnBuffer[size_t(at)] = line;
    ++count;
}

void ListingRequests::otherEntry(const QString &line)
{
    const qsizetype c = Vb::InStr(20, line, u":");
    // An entry has the sender's colon; a line without one is not an entry.
    if (c == 0)
        return;
    // With XX1XX in columns 18 to 22 the colon is at 23: the sender is 23 - 18 = 5 characters long
    // and the text starts at 25.
    const QString from = mid(line, 18, c - 18);
    const QString text = midRest(line, c + 2);
    // Texts that begin with "#" are left out of the listing.
    if (text.startsWith(QLatin1Char('#')))
        return;
    // The sender is shown with its colon in exactly 10 columns, so a long one is cut. The text is
    // taken from the blank after the colon, which keeps the two apart.
    const QString shown = line.left(12) + QStringLiteral(" ---   < ") + padCut(mid(line, 18, c - 17), 10)
                          + midRest(line, c + 1);
    if (!rejected(QString(), from, text))
        store(shown);
}

void ListingRequests::dxnEntry(const QString &joined)
{
    // In "To ALL de XX1XX" the search from column 4 finds the blank at 7. "de " then stands at 8,
    // and the sender starts at 7 + 4 = 11. A joined line of another shape is dropped.
    const qsizetype p = Vb::InStr(4, joined, u" ");
    if (p == 0 || mid(joined, p + 1, 3) != QLatin1String("de "))
        return;
    const qsizetype colon = Vb::InStr(joined, u":");
    const QString from = colon > 0 ? CleanCall(mid(joined, p + 4, colon - (p + 4)), false) : QString();
    const QString date = mid(joined, 21, 6);
    const qsizetype lt = Vb::InStr(10, joined, u"<");
    const QString time = lt > 0 ? mid(joined, lt + 1, 5) : QString();
    const QString text = colon > 0 ? midRest(joined, colon + 2) : QString();
    QString shown = date + QLatin1Char(' ') + time + QStringLiteral(" ALL   ") + QStringLiteral("< ");
    // Up to 10 characters, sender and colon are filled to 11 columns so the texts line up; a
    // longer sender is kept whole and pushes its text to the right.
    if (from.size() <= 10)
        shown += (from + QLatin1Char(':')).leftJustified(11) + text;
    else
        shown += from + QLatin1Char(':') + text;
    if (!rejected(QStringLiteral("ALL"), from, text))
        store(shown);
}

bool ListingRequests::SpiderAnnWx(const QString &line)
{
    try {
        const qsizetype a = Vb::InStr(18, line, u"->");
        if (a == 0)
            return false;
        const qsizetype b = Vb::InStr(a + 4, line, u" ");
        if (b == 0)
            return false;
        const QString to = mid(line, a + 3, b - (a + 3));
        // The sender runs from column 20 up to the blank before the arrow: an arrow at 26 gives 26
        // - 21 = 5 characters.
        const QString from = mid(line, 20, a - 21);
        const QString text = midRest(line, b + 1).trimmed();
        const QString kind = mid(line, a + 3, 2);
        // Skips column 13, the separator in the time, so 12:34 in columns 11 to 15 becomes 1234Z.
        const QString stamp = mid(line, 1, 2) + QLatin1Char('-') + mid(line, 3, 3) + QLatin1Char(' ')
                              + mid(line, 11, 2) + mid(line, 14, 2) + QStringLiteral("Z ");
        if (kind != QLatin1String("WX")) {
            if (!AnnListing)
                return false;
            QString shown = stamp + to;
            // Targets of up to 5 characters are filled to 6: ALL, with the arrow at 26 and the
            // blank at 32, gets 9 - 6 = 3 blanks.
            if (b - a < 9)
                shown += QString(int(9 - (b - a)), QLatin1Char(' ')) + QStringLiteral("< ");
            else
                shown += QStringLiteral("   < ");
            shown += padCut(from + QLatin1Char(':'), 10) + midRest(line, b);
            if (!rejected(to.trimmed(), from, text))
                announce(shown);
            // False even when the announcement was shown; only a weather line reports true. That
            // is why spiderListingLine counts its lines itself.
            return false;
        }
        // Weather lines are shown only while a weather listing is open; otherwise the line is left
        // to other readers.
        if (!program_.nodeMessages().weather().WxListing)
            return false;
        const QString shown = stamp + to + QLatin1Char(' ') + padCut(from + QLatin1Char(':'), 9) + mid(line, b, 200);
        program_.nodeMessages().panes().WxTxtUpdate(shown);
        return true;
    } catch (const std::exception &e) {
        program_.core().LogError(QStringLiteral("SpiderAnnWx"), 0, QString::fromLocal8Bit(e.what()));
        return false;
    }
}

void ListingRequests::RedisplayAnnounce()
{
    // Empty places are skipped, so a short listing leaves no blank lines. The buffer is not
    // emptied here; the callers do that afterwards.
    for (int i = 1; i <= BufferTop; ++i)
        if (!AnnBuffer[size_t(i)].isEmpty())
            announce(AnnBuffer[size_t(i)]);
    findHtml();
}
