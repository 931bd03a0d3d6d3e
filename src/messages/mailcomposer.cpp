/*
 * Builds a mail in the composer window and carries it through the node's prompts. A click on send
 * freezes subject, body and slot, then sends the command; from there the node's lines drive the
 * rest. The subject prompt is answered at once, the body prompt fills a queue that a timer empties
 * line by line, and the end command follows the last line. MailSending and MailSlot gate the
 * prompt handlers: a prompt counts only while a dialogue runs and the current line comes from its
 * slot. Confirmation, link drop or time limit ends the dialogue.
 */
#include "messages/mailcomposer.h"
#include "platform/controlcolours.h"
#include "program/filehelpers.h"
#include "program/program.h"
#include "messages/frmmailrx.h"
#include "messages/frmmailtx.h"
#include "messages/nodemessages.h"
#include "messages/textreflow.h"
#include "nodelink/nodelink.h"
#include "platform/vbtimer.h"
#include "ui/form1.h"
#include "ui/twips.h"
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

namespace {
const QString kCrLf = QStringLiteral("\r\n");

// Uses isHidden() rather than isVisible(), which would also be false for a box whose window is not
// on screen.
bool ticked(QCheckBox *box)
{
    // A box the window hides or greys out for this node does not count.
    return box && !box->isHidden() && box->isEnabled() && box->isChecked();
}

// The back colour of the main window's mail list, when it exists.
void takeMailListColour(Program &program, QWidget *target)
{
    QWidget *list = program.form1().findChild<QWidget *>(QStringLiteral("lstDir"));
    if (!list || !target)
        return;
    ControlColours::setBack(target, ControlColours::back(list));
}
}

MailComposer::MailComposer(Program &program) : program_(program)
{
    pace_ = new VbTimer(this);
    // Each tick is a one-shot: the timer is switched off first, and sendNextLine() switches it on
    // again if lines remain. In the reverse order the fresh start would be cancelled and the body
    // would stop after two lines.
    connect(pace_, &VbTimer::Timer, this, [this] {
        pace_->setEnabled(false);
        sendNextLine();
    });
    limit_ = new VbTimer(this);
    limit_->setInterval(DialogueLimitMs);
    connect(limit_, &VbTimer::Timer, this, &MailComposer::abandonDialogue);
    connect(&program_.nodeLink(), &NodeLink::slotDropped, this, &MailComposer::linkDropped);
}

// Clearing the queue and the end flag makes bodySending() false, so a later mail's body prompt is
// not mistaken for a repeated one. The window is left open if it still is, with its text.
void MailComposer::abandonDialogue()
{
    MailSending = false;
    limit_->setEnabled(false);
    pace_->setEnabled(false);
    pendingLines_.clear();
    endPending_ = false;
}

// A drop of any other slot leaves the dialogue running.
void MailComposer::linkDropped(int slot)
{
    if (MailSending && slot == MailSlot)
        abandonDialogue();
}

MailComposer::~MailComposer() { delete window_; }

QString MailComposer::nodeType(int slot) const
{
    return program_.nodeMessages().slotNodeType(slot);
}

// ---- the window

frmMailTx &MailComposer::window()
{
    if (!window_) {
        window_ = new frmMailTx(*this);
        Form_Load();
    }
    return *window_;
}

void MailComposer::show()
{
    window().show();
    window_->raise();
}

// The pointer is cleared before the window goes, so windowLoaded() is false at once and the next
// window() call builds a fresh one. deleteLater() is needed because a button handler of this very
// window can lead here; deleting it directly would destroy the object whose click is still being
// handled.
void MailComposer::unload()
{
    if (!window_)
        return;
    frmMailTx *w = window_;
    window_ = nullptr;
    w->hide();
    w->deleteLater();
}

// Needs window_ to be set already; window() assigns it before calling. The recipient and subject
// come from the mail open in the reader, and both stay empty without one.
void MailComposer::Form_Load()
{
    frmMailTx &w = *window_;
    SetFormFont(&w);
    NodeLink &nl = program_.nodeLink();
    nl.QuerySlot = nl.ShownSlot;
    const bool dxs = nodeType(nl.QuerySlot) == QLatin1String("DXS");
    w.chkMail[2]->setVisible(dxs);
    if (dxs)
        w.chkMail[1]->setVisible(false);
    takeMailListColour(program_, w.txtMail);
    for (int i : {0, 1, 5})
        takeMailListColour(program_, w.txtMailInfo[i]);
    Form1 &f = program_.form1();
    w.move(f.pos() + QPoint(Twips::toPixelsX(&f, 1500), Twips::toPixelsY(&f, 200)));

    // Reply data from the reader, when a mail is open there.
    MailReader &reader = program_.nodeMessages().mailReader;
    QString to, subject;
    if (reader.windowLoaded()) {
        to = reader.window().txtMailInfo[1]->text();
        subject = reader.window().txtMailInfo[5]->text();
    }
    w.txtMailInfo[0]->setText(to);
    // The shown slot may lie outside the slot list; the sender field is then not filled.
    if (nl.QuerySlot >= 0 && nl.QuerySlot < int(nl.Slots.size()))
        w.txtMailInfo[1]->setText(nl.slot(nl.QuerySlot).LoginCall);
    // An empty subject stays empty, since replySubject() would turn it into a bare "Re: ".
    w.txtMailInfo[5]->setText(subject.isEmpty() ? QString() : replySubject(subject));
}

// On a DXS node a ticked box 2 greys out boxes 0 and 1. Their ticks may remain, but ticked()
// ignores greyed boxes, so sendCommand() still reaches its bulletin case.
void MailComposer::chkMail_Click(int)
{
    if (!window_)
        return;
    frmMailTx &w = *window_;
    NodeLink &nl = program_.nodeLink();
    if (nodeType(nl.QuerySlot) != QLatin1String("DXS")) {
        w.chkMail[0]->setEnabled(true);
        w.chkMail[1]->setEnabled(true);
        w.chkMail[2]->setVisible(false);
        return;
    }
    w.chkMail[2]->setVisible(true);
    const bool bulletin = w.chkMail[2]->isChecked();
    w.chkMail[0]->setEnabled(!bulletin);
    w.chkMail[1]->setEnabled(!bulletin);
}

// Index 3 closes the window, 0 reflows the text and shows its length, and 2 does the same and then
// sends. Other indexes only update QuerySlot.
void MailComposer::cmdMail_Click(int Index)
{
    if (!window_)
        return;
    NodeLink &nl = program_.nodeLink();
    nl.QuerySlot = nl.ShownSlot;
    if (Index == 3) {
        unload();
        return;
    }
    if (Index != 0 && Index != 2)
        return;
    frmMailTx &w = *window_;
    // Measured after the reflow, because wrapping can add line ends. Each break counts as two here
    // though the edit box gets a single LF: "ab", break, "cd" has length 6.
    const QString body = TextReflow::MyJustify(classicText(w.txtMail->toPlainText()), ReflowWidth);
    {
        QString shown = body;
        shown.replace(kCrLf, QStringLiteral("\n"));
        w.txtMail->setPlainText(shown);
    }
    w.txtMailInfo[2]->setText(QString::number(body.size()));
    w.txtMailInfo[2]->setVisible(true);
    w.lblMailInfo[2]->setVisible(true);
    if (body.size() > MaxBodyLength) {
        program_.prompter().ask(QStringLiteral("Length must be less than 20,500"), MsgButtons::OK,
                                MsgIcon::Exclamation, QStringLiteral("Cannot send - Message too LONG"));
        return;
    }
    if (Index != 2)
        return;
    // The mail goes where the user looks: the shown connection, which is
    // also the slot whose state is tested.
    const int s = nl.QuerySlot;
    // Slot 0 is refused along with slots out of range or not logged in; the window stays open and
    // nothing is sent.
    if (s < 1 || s >= int(nl.Slots.size()) || !nl.slot(s).SlotLoggedIn)
        return;
    if (!nl.slot(s).SlotConnected) {
        program_.prompter().ask(QString(), MsgButtons::OK, MsgIcon::Exclamation,
                                QStringLiteral("Not Connected"));
        return;
    }
    const QString to = oneLine(w.txtMailInfo[0]->text());
    if (to.isEmpty() && body.isEmpty()) {
        unload();
        return;
    }
    // The slot must be set before the command goes out, because sendToMailSlot() reads MailSlot.
    // Emptying the queue keeps leftover lines of an earlier mail from going to the new slot.
    MailSending = true;
    MailSlot = s;
    pendingLines_.clear();
    endPending_ = false;
    // What the prompts are answered with is fixed now: the window may be
    // closed before the node asks.
    mailSubject_ = oneLine(w.txtMailInfo[5]->text());
    mailBody_ = body;
    const Command c = sendCommand(nodeType(s), to, mailSubject_, ticked(w.chkMail[0]),
                                  ticked(w.chkMail[1]), ticked(w.chkMail[2]));
    limit_->restart();
    sendToMailSlot(c.text, c.routine);
}

// ---- the dialogue

bool MailComposer::sendToMailSlot(const QString &text, Routine routine)
{
    NodeLink &nl = program_.nodeLink();
    QString t = text;
    if (routine == Routine::Send)
        t = t.toUpper();
    else if (nodeType(MailSlot) == QLatin1String("CLX"))
        t = t.toLower();
    return nl.SendAsIs(t, MailSlot);
}

// Sends straight through SendAsIs(), so the subject keeps its case. An empty subject is answered
// with one blank.
long MailComposer::SendMailSubject(const QString &line)
{
    if (!MailSending || program_.nodeLink().CurrentSlot != MailSlot || !isSubjectPrompt(line))
        return 0;
    QString subject = mailSubject_;
    if (subject.isEmpty())
        subject = QStringLiteral(" ");
    limit_->restart();
    program_.nodeLink().SendAsIs(subject, MailSlot);
    return 1;
}

bool MailComposer::SendMailBody(const QString &line)
{
    NodeLink &nl = program_.nodeLink();
    nl.QuerySlot = nl.ShownSlot;
    if (!MailSending || nl.CurrentSlot != MailSlot || !isBodyPrompt(line))
        return false;
    // A prompt repeated while the body goes out changes nothing.
    if (!bodySending())
        SendText();
    return true;
}

long MailComposer::MailSent(const QString &line)
{
    if (!MailSending || program_.nodeLink().CurrentSlot != MailSlot || !isConfirmation(line))
        return 0;
    MailSending = false;
    limit_->setEnabled(false);
    return 1;
}

// Takes the body stored at the click, so edits made in the window since then do not go out. The
// first line is sent at once, without waiting for the timer.
void MailComposer::SendText()
{
    NodeLink &nl = program_.nodeLink();
    nl.QuerySlot = nl.ShownSlot;
    pendingLines_ = bodyLines(mailBody_);
    endPending_ = true;
    sendNextLine();
}

// Sends one line and arms the timer only if another waits. The last line falls through to the end
// command, with no pause between them: three lines leave at about 0, 500 and 1000 ms, the end
// command right behind the third. On ARC the steps are 1500 ms.
void MailComposer::sendNextLine()
{
    // Once the dialogue is over the limit must stay off, so it is restarted only while one runs.
    if (MailSending)
        limit_->restart();
    if (!pendingLines_.isEmpty()) {
        sendToMailSlot(pendingLines_.takeFirst(), Routine::SendSpecific);
        if (!pendingLines_.isEmpty()) {
            const bool arc = nodeType(MailSlot) == QLatin1String("ARC");
            pace_->setInterval(arc ? ArcLinePauseMs : LinePauseMs);
            pace_->setEnabled(true);
            return;
        }
    }
    if (endPending_) {
        endPending_ = false;
        sendToMailSlot(endCommand(nodeType(MailSlot)), Routine::SendSpecific);
        unload();
    }
}

// ---- rules

MailComposer::Command MailComposer::sendCommand(QStringView nodeType, const QString &to,
                                                const QString &subject, bool isPrivate,
                                                bool returnReceipt, bool bulletin)
{
    if (nodeType == u"CLX")
        return {QStringLiteral("Send ") + to + QLatin1Char(' ') + subject, Routine::SendSpecific};
    if (isPrivate && returnReceipt)
        return {QStringLiteral("SEND/PRIVATE/RR ") + to, Routine::SendSpecific};
    if (isPrivate)
        return {QStringLiteral("SP ") + to, Routine::SendSpecific};
    if (returnReceipt)
        return {(nodeType == u"DXS" ? QStringLiteral("SEND RR ") : QStringLiteral("SEND/RR ")) + to,
                Routine::Send};
    if (bulletin)
        return {QStringLiteral("SB ") + to, Routine::Send};
    return {QStringLiteral("SEND ") + to, Routine::Send};
}

// "Re: re: Antenna" loses one prefix per pass and becomes "Re: Antenna". With six prefixes the
// sixth survives, so the result has two.
QString MailComposer::replySubject(const QString &subject)
{
    QString s = subject;
    for (int i = 0; i < 5 && s.startsWith(QLatin1String("Re:"), Qt::CaseInsensitive); ++i) {
        // The prefix and the blanks after it; a subject word that follows
        // the colon at once keeps all its letters.
        qsizetype from = 3;
        while (from < s.size() && s.at(from) == QLatin1Char(' '))
            ++from;
        s = s.mid(from);
    }
    return QStringLiteral("Re: ") + s;
}

// Matches anywhere in the line and in any case, so text before the prompt does no harm.
bool MailComposer::isSubjectPrompt(QStringView line)
{
    for (const char *p : {"Enter subject", "Enter the subject", "Entrez le sujet du message"})
        if (line.contains(QLatin1String(p), Qt::CaseInsensitive))
            return true;
    return false;
}

// Stricter than the subject test: the phrase must open the line in exactly this case, so "enter
// message" is not a prompt.
bool MailComposer::isBodyPrompt(QStringView line)
{
    for (const char *p : {"Enter body of message", "Enter Message", "Enter lines of text,", "Enter the body ",
                          "Entrez le corps du message ", "with /exit on a new line."})
        if (line.startsWith(QLatin1String(p)))
            return true;
    return false;
}

bool MailComposer::isConfirmation(QStringView line) { return line.startsWith(u"Message "); }

// The last line may stay empty: "A", an empty line, "B" and a final break give "A", " ", "B" and
// "". Blanks before a slash do not hide it, so "  /ex" also gains one more blank.
QStringList MailComposer::bodyLines(const QString &body)
{
    QStringList lines = classicText(body).split(kCrLf);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString &l = lines[i];
        const bool last = i == lines.size() - 1;
        if (l.isEmpty() && !last) {
            l = QStringLiteral(" ");
            continue;
        }
        // The node reads a line that starts with "/" as a command of its
        // mail dialogue ("/ex" ends the mail, and what follows would run as
        // commands): a leading blank keeps it text.
        qsizetype k = 0;
        while (k < l.size() && l.at(k) == QLatin1Char(' '))
            ++k;
        if (k < l.size() && l.at(k) == QLatin1Char('/'))
            l.prepend(QLatin1Char(' '));
    }
    return lines;
}

QString MailComposer::endCommand(QStringView nodeType)
{
    return nodeType == u"CLX" ? QStringLiteral("/exit") : QStringLiteral("/EX");
}

// The parts are joined without a blank: "AB", break, "CD" becomes "ABCD".
QString MailComposer::oneLine(const QString &text)
{
    QString t = text;
    t.remove(QLatin1Char('\r'));
    t.remove(QLatin1Char('\n'));
    return t;
}

// CR LF is reduced first; otherwise its CR would become a second break. All kinds, including
// Unicode paragraph and line separators, meet as LF before the final step, so text already in CR
// LF form comes back unchanged and bodyLines() can safely apply it again.
QString MailComposer::classicText(const QString &plain)
{
    QString t = plain;
    t.replace(kCrLf, QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QChar(0x2029), QLatin1Char('\n'));
    t.replace(QChar(0x2028), QLatin1Char('\n'));
    t.replace(QLatin1Char('\n'), kCrLf);
    return t;
}
