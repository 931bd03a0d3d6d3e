/*
 * Shows one received mail at a time in a window that is created on first use and turns its buttons
 * into node commands. beginMessage empties the window and notes the slot, appendBodyLine and
 * addLink then fill it, and the handlers read the number and text back from its fields. MailRxSlot
 * ties the commands to the node the mail came from, and unload resets it. Since window_ is null
 * while no window is open, the handlers test it first.
 */
#include "messages/mailreader.h"
#include "platform/controlcolours.h"
#include "program/filehelpers.h"
#include "program/program.h"
#include "messages/frmmailrx.h"
#include "messages/mailcomposer.h"
#include "messages/mailprint.h"
#include "messages/messagepanes.h"
#include "messages/nodemessages.h"
#include "nodelink/nodelink.h"
#include "platform/prompter.h"
#include "platform/richtextpane.h"
#include "platform/urlopener.h"
#include "ui/form1.h"
#include "ui/twips.h"
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>

namespace {
// Compares with '0' to '9' directly, because QChar::isDigit would also accept the digits of other
// scripts.
bool isMessageNumber(const QString &n)
{
    if (n.isEmpty())
        return false;
    for (QChar c : n)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

QString oneLine(const QString &text) { return MailComposer::oneLine(text).trimmed(); }
}

MailReader::MailReader(Program &program) : program_(program) {}

MailReader::~MailReader()
{
    // The windows hold a reference to this reader, so they go first, while its members still
    // exist. Deleting a null pointer does nothing.
    delete forward_;
    delete window_;
}

QString MailReader::nodeType(int slot) const
{
    return program_.nodeMessages().slotNodeType(slot);
}

int MailReader::targetSlot() const
{
    // The node the message was read from: its numbers mean that node's
    // messages, whichever line came in last.
    return MailRxSlot > 0 ? MailRxSlot : program_.nodeLink().CurrentSlot;
}

// ---- the window

frmMailRx &MailReader::window()
{
    if (!window_) {
        // window_ must be set before Form_Load, which works on it directly and also calls
        // Form_Resize. The window is created here but not yet shown.
        window_ = new frmMailRx(*this);
        Form_Load();
    }
    return *window_;
}

void MailReader::show()
{
    window().show();
    window_->raise();
}

void MailReader::unload()
{
    if (!window_)
        return;
    // The pointer is cleared before the window is hidden, so a call that comes back here during
    // the hiding finds nothing to do. Deletion is deferred because the request can come from a
    // button of this very window, whose click is still being handled.
    frmMailRx *w = window_;
    window_ = nullptr;
    w->hide();
    w->deleteLater();
    MailRxSlot = 0;
}

void MailReader::Form_Load()
{
    frmMailRx &w = *window_;
    SetFormFont(&w);
    NodeLink &nl = program_.nodeLink();
    // Decided once for each window created, by the type of the slot last queried.
    if (nodeType(nl.QuerySlot) == QLatin1String("DXN")) {
        for (int i : {4, 7}) {
            w.txtMailInfo[i]->setVisible(false);
            w.lblMailInfo[i]->setVisible(false);
        }
    }
    // The list is looked up by name and may be absent; the fields then keep their own colours.
    if (QWidget *list = program_.form1().findChild<QWidget *>(QStringLiteral("lstDir"))) {
        const QColor back = ControlColours::back(list);
        QList<QWidget *> targets{w.txtmailrx};
        for (int i = 0; i < 8; ++i)
            targets << w.txtMailInfo[i];
        for (QWidget *t : targets) {
            ControlColours::setBack(t, back);
        }
    }
    Form1 &f = program_.form1();
    w.move(f.pos() + QPoint(Twips::toPixelsX(&f, 1200), Twips::toPixelsY(&f, 200)));
    Form_Resize();
}

void MailReader::Form_Resize()
{
    if (!window_)
        return;
    frmMailRx &w = *window_;
    // All sizes here are in twips. A height of 6075 gives a body of 3000, which puts the buttons
    // at 2100 + 3000 + 100 = 5200; the five of them start at 120, 2020, 3920, 5820 and 7720.
    const double h = Twips::fromPixelsY(&w, w.height());
    const double width = Twips::fromPixelsX(&w, w.width());
    // A window made smaller than its fixed parts gives them no height,
    // never a negative one.
    const double bodyHeight = qMax(0.0, h - 3075);
    Twips::place(w.Frame1, 60, 0, qMax(0.0, width - 120), qMax(0.0, h - 465));
    Twips::place(w.rtbMailRx, 120, 2100, 7200, bodyHeight);
    Twips::place(w.txtmailrx, 7400, 2100, 2000, bodyHeight);
    const double buttonTop = 2100 + bodyHeight + 100;
    for (int i = 0; i < 5; ++i)
        Twips::place(w.cmdMail[i], 120 + i * 1900, buttonTop, 1700, 420);
}

// ---- what the parser calls

void MailReader::beginMessage(const QStringList &header, int size)
{
    frmMailRx &w = window();
    // value() returns an empty string past the end of the list, so a short header leaves the
    // remaining fields blank.
    for (int i = 0; i < 6; ++i)
        w.txtMailInfo[i]->setText(MailComposer::oneLine(header.value(i)));
    w.txtMailInfo[6]->setText(QStringLiteral("0"));
    w.txtMailInfo[7]->setText(QString::number(size));
    w.ProgressBar1->setVisible(size != 0);
    // The maximum is at least 1, because a range of 0 to 0 turns a Qt progress bar into a busy
    // indicator.
    w.ProgressBar1->setRange(0, qMax(size, 1));
    w.ProgressBar1->setValue(0);
    w.rtbMailRx->clear();
    w.txtmailrx->clear();
    MailRxBody.clear();
    clearLinks();
    // Noted now, because CurrentSlot may have moved on by the time a button is pressed.
    MailRxSlot = program_.nodeLink().CurrentSlot;
    show();
}

void MailReader::appendBodyLine(const QString &line)
{
    frmMailRx &w = window();
    // The first line replaces the pane's text instead of being appended below an empty line. If
    // that first line is itself empty, MailRxBody still becomes CR LF, so the second line is
    // appended as it should be.
    if (MailRxBody.isEmpty() && w.rtbMailRx->plainText().isEmpty())
        w.rtbMailRx->setPlain(line, 0);
    else
        w.rtbMailRx->appendLine(line, 0);
    MailRxBody += line + QStringLiteral("\r\n");
    // The count includes the line ends: "Hello" adds 7.
    w.txtMailInfo[6]->setText(QString::number(MailRxBody.size()));
    // isVisibleTo asks whether the bar is shown within its window, so it also holds while the
    // window itself is hidden. The value is capped because setValue ignores a number beyond the
    // maximum.
    if (w.ProgressBar1->isVisibleTo(&w))
        w.ProgressBar1->setValue(qMin(int(MailRxBody.size()), w.ProgressBar1->maximum()));
}

void MailReader::addLink(const QString &url, int line, int endPos)
{
    MailLinks.push_back({url, line, endPos});
    if (window_)
        window_->setBodyPointer(1);
}

void MailReader::clearLinks()
{
    MailLinks.clear();
    if (window_)
        window_->setBodyPointer(0);
}

// ---- handlers

void MailReader::rtbMailRx_Click()
{
    if (!window_)
        return;
    const int line = window_->rtbMailRx->caretLine();
    const int column = window_->rtbMailRx->caretColumn();
    // The first link on the caret's line that ends after the caret is taken. With links ending at
    // columns 20 and 50, column 19 picks the first and column 20 the second.
    for (const Link &l : MailLinks) {
        if (l.Line != line || l.EndPos <= column)
            continue;
        if (window_->bodyPointer() == 1) {
            UrlOpener::instance().open(QUrl(MessagePanes::FixUrl(l.Url)));
        }
        return;
    }
}

void MailReader::cmdMail_Click(int Index)
{
    if (!window_)
        return;
    NodeLink &nl = program_.nodeLink();
    switch (Index) {
    case 0: {
        delete forward_;
        // cmdForward_Click reads and closes the dialogue through forward_, so the pointer must be
        // set before the modal run and stay valid until it returns.
        forward_ = new frmForward(*this);
        frmForward_Load(*forward_);
        program_.runModal(*forward_);
        delete forward_;
        forward_ = nullptr;
        break;
    }
    case 1: {
        program_.nodeMessages().mailComposer.show();
        Form1 &f = program_.form1();
        if (window_)
            window_->move(f.pos() + QPoint(Twips::toPixelsX(&f, 150), Twips::toPixelsY(&f, 150)));
        break;
    }
    case 2: {
        // The slot and the number are read before unload, which clears MailRxSlot and gives up the
        // window. A number that yields no command sends nothing, but the window closes all the
        // same.
        const int s = targetSlot();
        const QString c = deleteCommand(nodeType(s), window_->txtMailInfo[2]->text());
        if (!c.isEmpty())
            nl.Send(c, s);
        unload();
        break;
    }
    case 3:
        unload();
        break;
    case 4:
        PrintMail();
        break;
    default:
        break;
    }
}

QStringList MailReader::printDocument() const
{
    QStringList out;
    if (!window_)
        return out;
    const frmMailRx &w = *window_;
    auto field = [&](int i) { return w.txtMailInfo[i]->text(); };
    out << QString() << QString();
    out << QStringLiteral("        Subject: ") + field(5);
    out << QStringLiteral("           Date: ") + field(3) + QStringLiteral("  ") + field(4);
    out << QStringLiteral("           From: ") + field(1);
    // The addressee's line ends with a line end of its own, then one empty line.
    out << QStringLiteral("             To: ") + field(0) << QString() << QString();
    QString body = MailRxBody;
    // Without this the split would add an empty line at the end: "a", CR LF, "b", CR LF becomes
    // two lines, not three.
    if (body.endsWith(QLatin1String("\r\n")))
        body.chop(2);
    out << body.split(QStringLiteral("\r\n"));
    return out;
}

void MailReader::PrintMail()
{
    if (!window_)
        return;
    QPrinter printer;
    // The dialogue writes the user's choices into this printer object, which is then printed on.
    QPrintDialog dialog(&printer, window_);
    dialog.setObjectName(QStringLiteral("dlgPrintMail"));
    if (program_.runModal(dialog) != QDialog::Accepted)
        return;
    if (!printFixedPitchLines(printer, printDocument()))
        program_.prompter().ask(QStringLiteral("The printer could not be started."), MsgButtons::OK,
                                MsgIcon::Critical, QStringLiteral("Print"));
}

void MailReader::frmForward_Load(frmForward &dialog)
{
    SetFormFont(&dialog);
    Form1 &f = program_.form1();
    dialog.move(f.pos() + QPoint(200, Twips::toPixelsY(&f, 3000)));
}

void MailReader::cmdForward_Click(int Index)
{
    if (!forward_)
        return;
    if (Index == 1 && window_) {
        const int s = targetSlot();
        const QString c = forwardCommand(nodeType(s), window_->txtMailInfo[2]->text(), forward_->txtForward->text());
        if (!c.isEmpty())
            program_.nodeLink().Send(c, s);
    }
    // Ends the modal run started in cmdMail_Click, which then deletes the dialogue.
    forward_->done(Index == 1 ? QDialog::Accepted : QDialog::Rejected);
}

// ---- rules

QString MailReader::deleteCommand(const QString &nodeType, const QString &number)
{
    const QString n = oneLine(number);
    if (!isMessageNumber(n))
        return QString();
    // For number 12 a CLX node gets "del 12" and other types get "k 12".
    return (nodeType == QLatin1String("CLX") ? QStringLiteral("del ") : QStringLiteral("k ")) + n;
}

QString MailReader::forwardCommand(const QString &nodeType, const QString &number, const QString &call)
{
    const QString n = oneLine(number);
    const QString to = oneLine(call);
    if (!isMessageNumber(n) || to.isEmpty())
        return QString();
    // For number 12 and addressee CALL a DXS node gets "send copy 12 CALL" and other types get
    // "send/copy 12 CALL".
    return (nodeType == QLatin1String("DXS") ? QStringLiteral("send copy ") : QStringLiteral("send/copy ")) + n
           + QLatin1Char(' ') + to;
}
