/*
 * Creates three groups of widgets in one pass: a talk frame on one tab page, a mail label and
 * button directly on the central widget, and a message directory on another tab page. Positions
 * are given in twips, which Twips::place turns into pixels. Members of numbered sets are
 * registered through load under their index, while single controls are kept in fields and given
 * object names. No signal is connected here.
 */
#include "platform/richtextpane.h"
#include "ui/form1.h"
#include "ui/twips.h"
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

// The talk frame of the Users page, the mail marks of the frame strip and
// the Mail page's directory controls, at their design places.
void Form1::buildTalkAndMail()
{
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);

    fraTalk = new QGroupBox(tabPage(4));
    fraTalk->setObjectName(QStringLiteral("fraTalk"));
    Twips::place(fraTalk, 120, 360, 16500, 7800);

    QLineEdit *box = txtTalkee.load(0, new QLineEdit(fraTalk));
    box->setFont(fixed);
    box->setToolTip(QStringLiteral("Enter destination call."));
    Twips::place(box, 120, 200, 1215, 330);

    lblTalk = new QLabel(QStringLiteral("Talk - To enter call(s), press \"ALT\" + Click on Callsign(s)"),
                         fraTalk);
    lblTalk->setObjectName(QStringLiteral("lblTalk"));
    Twips::place(lblTalk, 1495, 240, 6000, 255);

    txttalk = new RichTextPane(fraTalk);
    txttalk->setObjectName(QStringLiteral("txttalk"));
    txttalk->setReadOnly(true);
    Twips::place(txttalk, 120, 600, 16200, 5600);

    txtComments = new QPlainTextEdit(fraTalk);
    txtComments->setObjectName(QStringLiteral("txtComments"));
    txtComments->setToolTip(QStringLiteral("Enter Talk Message "));
    // The hint is real text and not a placeholder, so the box's contents include it until
    // something replaces it.
    txtComments->setPlainText(QStringLiteral("     <-----     Enter the \"Talk\" message here\r\n"
                                             "                          and then press the \"Enter\" key.\r\n"));
    Twips::place(txtComments, 120, 6300, 13800, 1300);

    static const char *const talkCaptions[2] = {"Clear Calls", "Clear Talk"};
    for (int i = 0; i < 2; ++i) {
        QPushButton *b = cmdTalk.load(i, new QPushButton(QString::fromLatin1(talkCaptions[i]), fraTalk));
        // A step of 1100 with a width of 1050 leaves 50 between the buttons: they start at 14100
        // and 15200, and the second ends at 16250, inside the 16500 wide frame.
        Twips::place(b, 14100 + 1100.0 * i, 6300, 1050, 375);
    }

    // The mail marks beside the clock.
    lblMail = new QLabel(QStringLiteral("Mail"), centralWidget());
    lblMail->setObjectName(QStringLiteral("lblMail"));
    Twips::place(lblMail, 9000, 0, 900, 255);
    lblMail->hide();
    QPushButton *mail = cmdButton.load(3, new QPushButton(QStringLiteral("Mail"), centralWidget()));
    mail->setToolTip(QStringLiteral("You have mail."));
    Twips::place(mail, 9000, 240, 900, 255);
    mail->hide();

    QWidget *page = tabPage(10);
    static const char *const dirCaptions[6] = {"DIR", "Dir/Own", "Dir/Bulletin", "Send", "Dir/New", "Dir/500"};
    for (int i = 0; i < 6; ++i) {
        QPushButton *b = cmdDir.load(i, new QPushButton(QString::fromLatin1(dirCaptions[i]), page));
        // Six buttons at a step of 1300: the last starts at 6620 and ends at 7835.
        Twips::place(b, 120 + 1300.0 * i, 120, 1215, 375);
    }
    lstDir = new QListWidget(page);
    lstDir->setObjectName(QStringLiteral("lstDir"));
    lstDir->setFont(fixed);
    lstDir->setToolTip(QStringLiteral("Click on any message to read it."));
    Twips::place(lstDir, 120, 600, 16500, 7600);
}
