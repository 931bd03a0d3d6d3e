/*
 * Claims the talk lines a node sends to the own call, shows them in the talk pane and sends the
 * user's message to the partners in the boxes. TalkLine reads a line with parseTalkLine, updates
 * the partner boxes and hands the text to updatetxtTalk. Boxes 0 to TalkeeCount form a row that
 * ends in the entry box: LoadNewTalkee fills that box and adds the next, while SendMsg closes gaps
 * and removes spare ones. Keys and focus changes arrive through eventFilter, so a box reacts only
 * after watchBox. Both directions call trimPaneHead before they insert.
 */
#include "messages/talk.h"
#include "platform/controlcolours.h"
#include "core/callsign.h"
#include "program/core.h"
#include "program/program.h"
#include "localclients/localclientlinehome.h"
#include "messages/nodemessages.h"
#include "nodelink/loginmodule.h"
#include "nodelink/nodelink.h"
#include "platform/richtextpane.h"
#include "ui/events.h"
#include "ui/form1.h"
#include "ui/mainshell.h"
#include "ui/twips.h"
#include <QAction>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>

namespace {
const QString kDe = QStringLiteral(" de ");
const QString kInfo = QStringLiteral("<info> ");
const QString kAborted = QStringLiteral("Talk aborted, ");
// In twips: box n starts at 120 + 1375 * n, so box 2 stands at 2870, and the width of 1215 leaves
// a gap of 160 to the next.
constexpr int kBoxLeft = 120, kBoxStep = 1375, kBoxTop = 200, kBoxWidth = 1215, kBoxHeight = 330;
}

std::optional<TalkParse> parseTalkLine(QStringView line, QStringView own)
{
    const qsizetype p1 = line.indexOf(kDe, 2); // from character 3
    if (p1 < 0)
        return std::nullopt;
    // Without an own call every line would "begin with" it.
    if (own.isEmpty() || !line.startsWith(own))
        return std::nullopt;
    const qsizetype p2 = line.indexOf(u':');
    if (p2 < 0)
        return std::nullopt;
    // The 4 is the length of " de ". In "N0CALL de N1CALL-2: hello" p1 is 6 and p2 is 18, so the
    // sender has 18 - 6 - 4 = 8 characters from index 10 and the text starts at index 20.
    const qsizetype senderLength = p2 - p1 - 4;
    if (senderLength < 0)
        return std::nullopt;
    TalkParse t;
    t.sender = line.mid(p1 + 4, senderLength).toString();
    t.text = p2 + 2 <= line.size() ? line.mid(p2 + 2).toString() : QString();
    t.isInfo = t.text.startsWith(kInfo);
    return t;
}

QString oneCommandLine(QString text)
{
    for (QChar &c : text)
        if (c == u'\r' || c == u'\n')
            c = u' ';
    return text;
}

QString Talk::hintText()
{
    return QStringLiteral("     <-----     Enter the \"Talk\" message here\r\n"
                          "                          and then press the \"Enter\" key.\r\n");
}

Talk::Talk(Program &program) : QObject(nullptr), program_(program)
{
    Form1 &f = program_.form1();
    watchBox(0);
    f.txtComments->installEventFilter(this);
    for (int i = 0; i < 2; ++i)
        if (QPushButton *b = f.cmdTalk[i])
            Events::onButtonClick(b, [this, i] { cmdTalk_Click(i); });
    if (f.TalkOnTop)
        Events::onMenuClick(f.TalkOnTop, [this] { TalkOnTop_Click(); });
}

QLineEdit *Talk::box(int i) const { return program_.form1().txtTalkee[i]; }

void Talk::watchBox(int i)
{
    if (QLineEdit *b = box(i))
        b->installEventFilter(this);
}

int Talk::talkeeColour() const
{
    return program_.nodeLink().colour(program_.core().settings.ColourTalkTalkee);
}

void Talk::focusComments()
{
    // While the talk frame is hidden the focus stays where it is, so an arriving line does not
    // take it from another control.
    Form1 &f = program_.form1();
    if (f.fraTalk->isVisible())
        f.txtComments->setFocus();
}

// ---- received lines

bool Talk::TalkLine(const QString &line)
{
    NodeLink &link = program_.nodeLink();
    // A prompt is refused first, since one that contains " de " could otherwise be read as a talk
    // line.
    if (program_.loginModule().login().RcvdPrompt(line))
        return false;
    if (!line.contains(kDe))
        return false;
    const QString stamp = program_.core().timeDate.gmtTime();
    const QString own = CleanCall(link.slot(link.CurrentSlot).LoginCall, false);
    std::optional<TalkParse> t = parseTalkLine(line, own);
    if (!t)
        return false;
    // LastTalkCall keeps the sender even for an info note, where TalkFrom is replaced below by the
    // node label.
    TalkFrom = LastTalkCall = t->sender;
    QString text = t->text;
    if (!text.startsWith(u'<'))
        text.prepend(stamp);
    // The same line within the same minute (a second connection) shows once.
    const QString key = stamp + line;
    if (key == LastTalkLine)
        return true;
    // Stored before the relay and the alert, so a repeat is claimed above without being relayed,
    // sounded or shown again.
    LastTalkLine = key;
    if (program_.core().settings.CommOptions[9])
        LocalClientLines::SendLocal(program_, line);
    NodeMessages &nm = program_.nodeMessages();
    nm.WaveQue(QStringLiteral("TalkAlert"));

    if (t->isInfo) {
        TalkFrom = QStringLiteral(" *node* ");
    } else if (TalkeeCount == 1) {
        // With a single partner a new caller takes over box 0 instead of adding a box. The colour
        // flips between 255 and 0xFF0000 at each change of caller; further lines from the same
        // caller keep it.
        QLineEdit *b0 = box(0);
        if (b0 && b0->text() != LastTalkCall) {
            if (MainShell::foreColour(b0) == 255) {
                TalkColour = 0xFF0000;
                MainShell::setForeColour(b0, 0xFF0000);
            } else {
                MainShell::setForeColour(b0, 255);
                TalkColour = 255;
            }
            b0->setText(LastTalkCall);
            focusComments();
        }
    } else {
        TalkColour = 255;
        LoadNewTalkee(LastTalkCall);
        MainShell::setForeColour(box(int(TalkeeCount)), 255);
        focusComments();
    }
    program_.form1().txttalk->setSelColor(TalkColour);
    updatetxtTalk(TalkFrom + QStringLiteral(" -> ") + text);
    return true;
}

bool Talk::TalkAborted(const QString &line)
{
    if (!line.startsWith(kAborted))
        return false;
    // The call stands between the 14-character head and a 27-character tail;
    // a shorter line names no call.
    if (line.size() < 41)
        return true;
    // The 41 is 14 + 27, so a line of 47 characters leaves a call of 6.
    const QString call = line.mid(14, line.size() - 41);
    const int disc = program_.nodeLink().NodeDiscColour();
    // The partner stays in the row with the disconnect colour; the next SendMsg gives its box the
    // normal colour again.
    for (int i = 0; i <= TalkeeCount; ++i)
        if (QLineEdit *b = box(i); b && b->text() == call)
            MainShell::setBackColour(b, disc);
    return true;
}

// ---- the pane

void trimPaneHead(RichTextPane &pane, int adding, int limit, int keepFrom)
{
    const QString all = pane.plainText();
    if (all.size() + adding <= limit)
        return;
    // The index counts from 0, so the search starts at character keepFrom. Cutting at a line end
    // leaves no half line at the top.
    const qsizetype cr = all.indexOf(u'\r', keepFrom - 1);
    if (cr < 0) {
        // No line end to cut at: the old text goes whole.
        pane.clear();
        return;
    }
    // Whole lines up to and including the one that ends at that CR.
    const qsizetype lines = all.left(cr).count(QStringLiteral("\r\n")) + 1;
    // The cut goes by blocks, as a CR LF is two characters of the plain text but one step in the
    // document. If the CR found ends the third line, two line ends stand before it, lines is 3 and
    // three blocks go.
    QTextCursor c(pane.document());
    c.movePosition(QTextCursor::Start);
    c.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, int(lines));
    c.removeSelectedText();
    pane.viewport()->update();
}

void Talk::updatetxtTalk(const QString &text)
{
    RichTextPane *pane = program_.form1().txttalk;
    trimPaneHead(*pane, int(text.size()), kPaneLimit, kPaneKeepFrom);
    pane->caretToEnd();
    TalkDate = program_.core().timeDate.gmtDate();
    // The date line comes once, before the first text, because TalkDateShown is set with it;
    // TalkDate is renewed at each call.
    if (TalkDateShown.isEmpty()) {
        pane->insertPlain(QStringLiteral("\r\n( ") + TalkDate + QStringLiteral(" )\r\n") + text);
        TalkDateShown = TalkDate;
    } else {
        pane->insertPlain(QStringLiteral("\r\n") + text);
    }
    pane->caretToEnd();
}

// ---- partners

void Talk::LoadNewTalkee(const QString &argument)
{
    QString call = argument.trimmed().toUpper();
    if (call.isEmpty())
        return;
    // Drops the first and last character, so "(N0CALL)" becomes "N0CALL".
    if (call.startsWith(u'('))
        call = call.mid(1, call.size() - 2);
    TalkColour = 255;
    for (int i = 0; i <= TalkeeCount; ++i) {
        QLineEdit *b = box(i);
        if (!b)
            continue;
        MainShell::setForeColour(b, 255);
        // A call already in the row ends the work here, so no partner is added twice.
        if (!b->text().isEmpty() && b->text() == call)
            return;
    }
    Form1 &f = program_.form1();
    f.lblTalk->hide();
    QLineEdit *last = box(int(TalkeeCount));
    if (!last) {
        program_.core().LogError(QStringLiteral("LoadNewTalkee"), 340, QStringLiteral("Control array element does not exist"));
        return;
    }
    // The old entry box takes the call and box n becomes the new entry box. With TalkeeCount at 1
    // the call goes into box 1, and box 2 is created with the font, tooltip and text colour of box
    // 0.
    last->setText(call);
    const int n = int(TalkeeCount) + 1;
    QLineEdit *b0 = box(0);
    auto *next = f.txtTalkee.load(n, new QLineEdit(f.fraTalk));
    next->setFont(b0->font());
    next->setToolTip(b0->toolTip());
    ControlColours::setFore(next, ControlColours::fore(b0));
    next->clear();
    MainShell::setBackColour(next, talkeeColour());
    Twips::place(next, kBoxLeft + double(kBoxStep) * n, kBoxTop, kBoxWidth, kBoxHeight);
    next->show();
    // Must follow the load, because watchBox looks the box up by its index.
    watchBox(n);
    MainShell::setBackColour(last, talkeeColour());
    MainShell::setForeColour(last, TalkColour);
    ++TalkeeCount;
}

// ---- sending

void Talk::SendMsg()
{
    Form1 &f = program_.form1();
    QString msg = f.txtComments->toPlainText();
    // Blanks only, as the box's own trim does; a leading line end is the
    // one a previous Enter left behind.
    while (msg.startsWith(u' '))
        msg.remove(0, 1);
    while (msg.endsWith(u' '))
        msg.chop(1);
    if (msg.isEmpty())
        return;
    if (msg.startsWith(QStringLiteral("\r\n")))
        msg.remove(0, 2);
    else if (msg.startsWith(u'\n') || msg.startsWith(u'\r'))
        msg.remove(0, 1);
    if (msg.isEmpty())
        return;
    // The trim comes after the conversion, so a line break at the end, now a blank, goes too, and
    // a text of nothing but breaks sends nothing.
    msg = oneCommandLine(msg).trimmed();
    if (msg.isEmpty())
        return;

    // Compaction: the calls close up to the left.
    for (int i = 0; i <= TalkeeCount; ++i) {
        // An empty box takes the next call to its right. The row N0CALL, empty, N1CALL, empty
        // becomes N0CALL, N1CALL, empty, empty, so the sending loop meets the calls before the
        // first empty box.
        QLineEdit *bi = box(i);
        if (!bi || !bi->text().isEmpty())
            continue;
        for (int j = i + 1; j <= TalkeeCount; ++j) {
            QLineEdit *bj = box(j);
            if (bj && !bj->text().isEmpty()) {
                bi->setText(bj->text());
                bj->clear();
                break;
            }
        }
    }

    NodeLink &link = program_.nodeLink();
    QString names;
    bool entryKept = false;
    // The bound is fixed here because TalkeeCount shrinks inside the loop.
    const long last = TalkeeCount;
    for (long i = 0; i <= last; ++i) {
        QLineEdit *b = box(int(i));
        if (!b)
            continue;
        MainShell::setBackColour(b, talkeeColour());
        const QString call = oneCommandLine(b->text().trimmed().toUpper());
        b->setText(call);
        if (!call.isEmpty()) {
            // Only partners for which SendAsIs returned true are named in the echo.
            if (link.SendAsIs(QStringLiteral("T ") + call + u' ' + msg, link.QuerySlot))
                names += QStringLiteral(", ") + call;
        } else if (!entryKept) {
            entryKept = true;
        } else {
            // The first empty box stays as the entry box and later ones go. After the compaction
            // these have the highest indexes, so no gap arises: the four boxes of the example
            // become three and TalkeeCount drops from 3 to 2.
            f.txtTalkee.unload(int(i));
            --TalkeeCount;
        }
    }
    if (names.startsWith(QStringLiteral(", ")))
        names.remove(0, 2);

    RichTextPane *pane = f.txttalk;
    const QString echo = QStringLiteral("\r\n") + names + QStringLiteral(" <- ")
                         + program_.core().timeDate.gmtTime() + msg;
    trimPaneHead(*pane, int(echo.size()), kPaneLimit, kPaneKeepFrom);
    pane->caretToEnd();
    pane->setSelColor(0);
    pane->insertPlain(echo);
    f.txtComments->clear();
    pane->caretToEnd();
}

// ---- events

bool Talk::txtComments_KeyPress(int KeyAscii)
{
    QPlainTextEdit *c = program_.form1().txtComments;
    // The first 26 characters end just before the quoted word, within the hint's first line, so
    // the form of its line breaks does not matter. Clearing comes before the Enter test, so Enter
    // on the untouched hint sends nothing.
    if (c->toPlainText().left(26) == hintText().left(26))
        c->clear();
    if (KeyAscii == 13) {
        SendMsg();
        return true;
    }
    return false;
}

void Talk::txtTalkee_KeyPress(int, int KeyAscii)
{
    // Leaving the box is what adds the partner: the focus change reaches txtTalkee_LostFocus
    // through eventFilter.
    if (KeyAscii == 13)
        program_.form1().txtComments->setFocus();
}

void Talk::txtTalkee_LostFocus(int Index)
{
    // Only the entry box adds a partner; a change in an earlier box stays as typed until SendMsg
    // trims it and puts it in upper case.
    if (Index < TalkeeCount)
        return;
    QLineEdit *b = box(Index);
    if (!b)
        return;
    const QString text = b->text();
    // Emptied first, because LoadNewTalkee searches this box as well and would take the typed call
    // for a partner already listed.
    b->clear();
    LoadNewTalkee(text);
    focusComments();
}

void Talk::cmdTalk_Click(int Index)
{
    Form1 &f = program_.form1();
    if (Index == 1) {
        f.txttalk->clear();
        return;
    }
    if (Index != 0)
        return;
    // Box 0 stays, since LoadNewTalkee copies its look to new boxes. TalkeeCount is reset after
    // the loop, which needs the old value.
    for (int i = 1; i <= TalkeeCount; ++i)
        f.txtTalkee.unload(i);
    TalkeeCount = 0;
    f.lblTalk->show();
    if (QLineEdit *b0 = box(0)) {
        b0->clear();
        MainShell::setBackColour(b0, talkeeColour());
    }
}

void Talk::TalkOnTop_Click()
{
    QAction *a = program_.form1().TalkOnTop;
    a->setChecked(!a->isChecked());
    program_.core().DelayedWriteCfg();
}

bool Talk::eventFilter(QObject *watched, QEvent *event)
{
    Form1 &f = program_.form1();
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (watched == f.txtComments) {
            const QString t = k->text();
            // Keys without text, such as the arrows, give 0 and skip the handler, so they leave
            // the hint in place.
            const int ascii = enter ? 13 : (t.isEmpty() ? 0 : t.at(0).unicode());
            // Returning true swallows Enter, so no line break lands in the box that SendMsg has
            // just cleared.
            if (ascii != 0 && txtComments_KeyPress(ascii))
                return true;
            return false;
        }
        for (int i : f.txtTalkee.indexes())
            if (watched == f.txtTalkee[i] && enter) {
                txtTalkee_KeyPress(i, 13);
                return true;
            }
    } else if (event->type() == QEvent::FocusOut) {
        for (int i : f.txtTalkee.indexes())
            if (watched == f.txtTalkee[i]) {
                // The handler may add a box to the array, so the loop ends at the match.
                txtTalkee_LostFocus(i);
                break;
            }
    }
    return QObject::eventFilter(watched, event);
}
