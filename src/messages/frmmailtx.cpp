/*
 * Lays out the mail writing window at fixed places and forwards its check boxes, buttons and
 * closing to the MailComposer. It keeps no mail state of its own beyond the controls, and the
 * composer it refers to must outlive it.
 */
#include "messages/frmmailtx.h"
#include "messages/mailcomposer.h"
#include "ui/events.h"
#include "ui/twips.h"
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

frmMailTx::frmMailTx(MailComposer &composer) : composer_(composer)
{
    setObjectName(QStringLiteral("frmMailTx"));
    setWindowTitle(QStringLiteral("Mail Tx"));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    Twips::place(this, 0, 0, 9600, 7800);

    struct Field
    {
        int index;
        const char *caption;
        double left, top, width;
    };
    // The indexes have gaps: 3 and 4 are not loaded here, so code that walks the fields cannot
    // simply count from 0 to 5.
    const Field fields[] = {{0, "To", 120, 120, 1800},
                            {1, "From", 2200, 120, 1800},
                            {2, "Length", 4300, 120, 1200},
                            {5, "Subject", 120, 720, 9200}};
    for (const Field &f : fields) {
        auto *label = lblMailInfo.load(f.index, new QLabel(QString::fromLatin1(f.caption), this));
        Twips::place(label, f.left, f.top, f.width, 240);
        auto *box = txtMailInfo.load(f.index, new QLineEdit(this));
        Twips::place(box, f.left, f.top + 240, f.width, 300);
    }
    // The length is shown after the first reflow.
    lblMailInfo[2]->setVisible(false);
    txtMailInfo[2]->setVisible(false);
    txtMailInfo[2]->setReadOnly(true);

    txtMail = new QPlainTextEdit(this);
    txtMail->setObjectName(QStringLiteral("txtMail"));
    txtMail->setFont(QFont(QStringLiteral("Fixedsys"), 9));
    // Long lines run on to the right, so the user sees just the line breaks that are in the text.
    txtMail->setLineWrapMode(QPlainTextEdit::NoWrap);
    Twips::place(txtMail, 120, 1380, 9300, 5400);

    const char *kinds[] = {"Private", "Return Receipt", "Bulletin"};
    for (int i = 0; i < 3; ++i) {
        auto *box = chkMail.load(i, new QCheckBox(QString::fromLatin1(kinds[i]), this));
        // Gives 5700 for index 0 and 7000 for index 1. Index 2 gives 5700 + 2600 - 1300 = 7000, so
        // Bulletin shares the place of Return Receipt.
        Twips::place(box, 5700 + i * 1300 - (i == 2 ? 1300 : 0), 360, 1500, 300);
        Events::onCheckClick(box, [this, i] { composer_.chkMail_Click(i); });
    }
    struct Button
    {
        int index;
        const char *caption;
        double left;
    };
    const Button buttons[] = {{0, "Format", 120}, {2, "Send", 3600}, {3, "Cancel", 7200}};
    for (const Button &b : buttons) {
        auto *button = cmdMail.load(b.index, new QPushButton(QString::fromLatin1(b.caption), this));
        Twips::place(button, b.left, 6960, 1800, 420);
        // The handler keeps a copy of the number: the button table is local and gone once the
        // constructor ends.
        const int i = b.index;
        Events::onButtonClick(button, [this, i] { composer_.cmdMail_Click(i); });
    }
    cmdMail[0]->setToolTip(QStringLiteral("If you used \"Cut and Paste\" then you should \"Format\" this message."));
}

void frmMailTx::closeEvent(QCloseEvent *event)
{
    event->accept();
    composer_.unload();
}

// Escape would only hide a QDialog; here it unloads through the composer, as closing does.
void frmMailTx::reject() { composer_.unload(); }
