/*
 * Builds the mail reading window and its forward dialogue, and leaves every decision to the
 * MailReader. Button presses go to it with their index, and resizing, closing, Escape and clicks
 * in the body are passed on as plain calls. Both windows keep only a reference to the reader, so
 * it must outlive them.
 */
#include "messages/frmmailrx.h"
#include "messages/mailreader.h"
#include "platform/richtextpane.h"
#include "ui/events.h"
#include "ui/twips.h"
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

namespace {
constexpr double kBodyTop = 2100;
constexpr double kBodyLeft = 120;
constexpr double kBodyWidth = 7200;
constexpr double kSideWidth = 2000;
}

frmMailRx::frmMailRx(MailReader &reader) : reader_(reader)
{
    setObjectName(QStringLiteral("frmMailRx"));
    setWindowTitle(QStringLiteral("Mail Rx"));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));

    const char *captions[] = {"To", "From", "Msg #", "Date", "Time", "Subject", "Bytes Rx", "Length"};
    for (int i = 0; i < 8; ++i) {
        auto *label = lblMailInfo.load(i, new QLabel(QString::fromLatin1(captions[i]), Frame1));
        auto *box = txtMailInfo.load(i, new QLineEdit(Frame1));
        box->setReadOnly(true);
        const bool subject = i == 5;
        // Subject, index 5, has a row of its own, so the later boxes close the gap in the top row:
        // index 4 stands at 120 + 4 * 1380 = 5640, index 6 at 120 + 5 * 1380 = 7020 and index 7 at
        // 8400.
        const double left = subject ? 120 : 120 + (i < 5 ? i : i - 1) * 1380;
        const double top = subject ? 1020 : 120;
        Twips::place(label, subject ? 120 : left, top, subject ? 1000 : 1300, 240);
        Twips::place(box, subject ? 120 : left, top + 240, subject ? 9300 : 1300, 300);
    }

    rtbMailRx = new RichTextPane(Frame1);
    rtbMailRx->setObjectName(QStringLiteral("rtbMailRx"));
    rtbMailRx->setFont(QFont(QStringLiteral("Fixedsys"), 9));
    rtbMailRx->setReadOnly(true);
    // Mouse events over the text go to the viewport, not to the pane, so the filter has to sit
    // there.
    rtbMailRx->viewport()->installEventFilter(this);
    txtmailrx = new QPlainTextEdit(Frame1);
    txtmailrx->setObjectName(QStringLiteral("txtmailrx"));
    ProgressBar1 = new QProgressBar(Frame1);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setVisible(false);
    Twips::place(ProgressBar1, 120, 1680, 9300, 240);

    const char *buttons[] = {"Forward", "Reply", "Delete", "Exit", "Print"};
    for (int i = 0; i < 5; ++i) {
        auto *b = cmdMail.load(i, new QPushButton(QString::fromLatin1(buttons[i]), Frame1));
        // The position in the caption list is the number the reader gets, so reordering the list
        // changes what the buttons do. The buttons and both text panes are given no place here.
        Events::onButtonClick(b, [this, i] { reader_.cmdMail_Click(i); });
    }
    resize(Twips::toPixelsX(this, 9800), Twips::toPixelsY(this, 7500));
}

void frmMailRx::setBodyPointer(int pointer)
{
    bodyPointer_ = pointer;
    // Set on the viewport, which covers the text; a pointer of 1 gives the arrow, any other value
    // the text beam.
    rtbMailRx->viewport()->setCursor(pointer == 1 ? Qt::ArrowCursor : Qt::IBeamCursor);
}

void frmMailRx::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Passed on at every size change, after the dialog has handled its own part.
    reader_.Form_Resize();
}

void frmMailRx::closeEvent(QCloseEvent *event)
{
    event->accept();
    reader_.unload();
}

// Escape calls reject, which in QDialog would merely hide the window; this way it takes the same
// path as the close box.
void frmMailRx::reject() { reader_.unload(); }

bool frmMailRx::eventFilter(QObject *watched, QEvent *event)
{
    // The click is taken after the caret has moved to where the mouse was.
    if (watched == rtbMailRx->viewport() && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        reader_.rtbMailRx_Click();
    // The click is only observed: the pane still gets the event.
    return QDialog::eventFilter(watched, event);
}

frmForward::frmForward(MailReader &reader) : reader_(reader)
{
    setObjectName(QStringLiteral("frmForward"));
    setWindowTitle(QStringLiteral("Mail Forward"));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    Twips::place(this, 0, 0, 3600, 1500);
    lblForward = new QLabel(QStringLiteral("To"), this);
    lblForward->setObjectName(QStringLiteral("lblForward"));
    Twips::place(lblForward, 120, 180, 400, 300);
    txtForward = new QLineEdit(this);
    txtForward->setObjectName(QStringLiteral("txtForward"));
    txtForward->setFont(QFont(QStringLiteral("Fixedsys"), 9));
    Twips::place(txtForward, 600, 120, 2800, 360);
    const char *captions[] = {"Cancel", "Send"};
    for (int i = 0; i < 2; ++i) {
        auto *b = cmdForward.load(i, new QPushButton(QString::fromLatin1(captions[i]), this));
        // Send, index 1, stands at the left at 600 and Cancel, index 0, at 2100, so the order on
        // screen is the reverse of the indexes.
        Twips::place(b, i == 1 ? 600 : 2100, 720, 1300, 420);
        Events::onButtonClick(b, [this, i] { reader_.cmdForward_Click(i); });
    }
}
