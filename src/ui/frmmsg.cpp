/*
 * Builds the notice window in code and decides what follows when it is dismissed. The OK handler
 * reads the caption and the flags in Core to tell an e-mail result, a display format notice and a
 * request for the user's identity apart. OK, closing and rejecting all end in
 * Program::unloadFrmMsg, but only OK acts on the flags and on the state of the connection.
 */
#include "ui/frmmsg.h"
#include "program/core.h"
#include "program/program.h"
#include "ui/events.h"
#include "ui/form1.h"
#include "ui/twips.h"
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>

FrmMsg::FrmMsg(Program &program) : program_(program)
{
    setObjectName(QStringLiteral("frmMsg"));
    setWindowTitle(designCaption());
    setModal(false);
    resize(Twips::toPixelsX(this, 7200), Twips::toPixelsY(this, 3600));

    txtError = new QPlainTextEdit(this);
    txtError->setObjectName(QStringLiteral("txtError"));
    txtError->setReadOnly(true);
    txtError->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Twips::place(txtError, 240, 120, 6700, 2400);

    chkEmail = new QCheckBox(QStringLiteral("Don't show this form again."), this);
    chkEmail->setObjectName(QStringLiteral("chkEmail"));
    Twips::place(chkEmail, 240, 2640, 3600, 300);
    chkEmail->hide(); // shown by the e-mail users

    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);
    Twips::place(Command1, 5760, 2640, 1095, 375);

    Events::onCheckClick(chkEmail, [this] { chkEmail_Click(); });
    Events::onButtonClick(Command1, [this] { Command1_Click(); });
    Form_Load();
}

void FrmMsg::Form_Load()
{
    // Offsets from the main window: at 96 dpi, 3000 twips are 200 pixels, the same as the shift to
    // the right.
    const Form1 &main = program_.form1();
    move(main.x() + 200, main.y() + Twips::toPixelsY(this, 3000));
}

void FrmMsg::Form_Resize()
{
    // A window too narrow for the text box leaves it as it was.
    if (!txtError)
        return;
    const int w = width() - Twips::toPixelsX(this, 500);
    if (w > 0)
        txtError->resize(w, txtError->height());
}

void FrmMsg::chkEmail_Click()
{
    program_.core().DontShowEmailForm = chkEmail->isChecked();
}

void FrmMsg::Command1_Click()
{
    Core &core = program_.core();
    if (!core.currentSlotConnected()) {
        core.AutoReconnectSuspended = true;
        program_.form1().AutoReconnect->setEnabled(false);
    }
    if (core.EmailSendActive) {
        // An e-mail result never leads to the identity dialog.
        core.EmailSendActive = false;
    } else if (windowTitle() != QLatin1String("DX Display Format Updated")) {
        // Without MsgIsNotice the notice was the first start's request for
        // the user's identity.
        if (!core.MsgIsNotice)
            core.showIdentityDialog();
        // The flag serves one notice. Left set, it would keep a later identity request from
        // opening its dialog.
        core.MsgIsNotice = false;
    }
    program_.unloadFrmMsg();
}

void FrmMsg::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    Form_Resize();
}

void FrmMsg::closeEvent(QCloseEvent *event)
{
    event->accept();
    program_.unloadFrmMsg();
}

// Escape arrives here. The base version is not called, since it would only hide the dialog instead
// of unloading it.
void FrmMsg::reject()
{
    program_.unloadFrmMsg();
}
