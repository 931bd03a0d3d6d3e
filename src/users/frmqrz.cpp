/*
 * Builds the look-up dialog in code, fills it from the settings and writes the user's choices
 * back. NodeUsers creates it once and reloads it before each showing, so edits that were not saved
 * are replaced by the stored values. Save copies the call book, name, password and check boxes
 * into the settings and asks for the delayed write. The service choice is the exception: a click
 * on it changes the settings at once.
 */
#include "users/frmqrz.h"
#include "program/core.h"
#include "program/filehelpers.h"
#include "program/program.h"
#include "ui/form1.h"
#include "ui/twips.h"
#include "users/callbook.h"
#include "updates/updates.h"
#include "users/nodeusers.h"
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// The dialog has no parent widget; NodeUsers owns it through a unique_ptr. The controls are
// children of the dialog or of its group boxes and are deleted with them.
frmQrz::frmQrz(Program &program) : program_(program)
{
    setObjectName(QStringLiteral("frmQrz"));
    setWindowTitle(QStringLiteral("Internet Callsign Lookup"));
    resize(Twips::toPixelsX(this, 4800), Twips::toPixelsY(this, 4300));
    for (int i = 0; i < 2; ++i) {
        // Radio buttons exclude each other within one parent. These two belong to the dialog and
        // the service buttons to fraQRZ, so the two choices stay independent.
        QRadioButton *o = optWho.load(i, new QRadioButton(i == 0 ? QStringLiteral("HamCall") : QStringLiteral("QRZ"), this));
        Twips::place(o, 240, 120 + i * 300, 1500, 285);
        // clicked comes from the user's action and not from setChecked(), so Form_Load can set the
        // buttons without running the handlers.
        connect(o, &QRadioButton::clicked, this, [this, i] { optWho_Click(i); });
    }
    fraQRZ = new QGroupBox(QStringLiteral("Standard Internet Lookup"), this);
    fraQRZ->setObjectName(QStringLiteral("fraQRZ"));
    Twips::place(fraQRZ, 120, 780, 4500, 700);
    const char *services[] = {"Premium", "Standard ", "Detailed"};
    for (int i = 0; i < 3; ++i) {
        QRadioButton *o = optService.load(i, new QRadioButton(QLatin1String(services[i]), fraQRZ));
        // Lefts are 120, 1570 and 3020 twips, so the last button ends at 4420, inside the 4500 of
        // the frame.
        Twips::place(o, 120 + i * 1450, 300, 1400, 285);
        connect(o, &QRadioButton::clicked, this, [this, i] { optService_Click(i); });
    }
    fraService = new QGroupBox(QStringLiteral("QRZ Premium Service Setup"), this);
    fraService->setObjectName(QStringLiteral("fraService"));
    Twips::place(fraService, 120, 1560, 4500, 1000);
    const char *labels[] = {"User Name", "Password"};
    for (int i = 0; i < 2; ++i) {
        auto *l = new QLabel(QLatin1String(labels[i]), fraService);
        Twips::place(l, 120, 280 + i * 340, 1200, 285);
        QLineEdit *t = txtQrz.load(i, new QLineEdit(fraService));
        Twips::place(t, 1400, 260 + i * 340, 2900, 300);
    }
    txtQrz[1]->setEchoMode(QLineEdit::Password);
    fraSelection = new QGroupBox(this);
    fraSelection->setObjectName(QStringLiteral("fraSelection"));
    Twips::place(fraSelection, 120, 2640, 4500, 700);
    for (int i = 0; i < 2; ++i) {
        QCheckBox *c = chkCallLookup.load(i, new QCheckBox(i == 0 ? QStringLiteral("Enabled") : QStringLiteral("Default browser"), fraSelection));
        Twips::place(c, 120 + i * 2000, 280, 1900, 285);
    }
    const char *buttons[] = {"Save", "Help", "Exit"};
    for (int i = 0; i < 3; ++i) {
        QPushButton *b = cmdQRZ.load(i, new QPushButton(QLatin1String(buttons[i]), this));
        Twips::place(b, 120 + i * 1550, 3500, 1400, 420);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdQRZ_Click(i); });
    }
}

// Runs before every showing, on a dialog that may still hold old entries, so it must set each
// control that the settings decide.
void frmQrz::Form_Load()
{
    SetFormFont(this);
    const Settings &s = program_.core().settings;
    // The setting is stored as a negative: DontLookupDxCall true means "Enabled" is unchecked.
    // Save turns it round again.
    chkCallLookup[0]->setChecked(!s.DontLookupDxCall);
    chkCallLookup[1]->setChecked(s.DefaultBrowser);
    optWho[s.QrzLookUp ? 1 : 0]->setChecked(true);
    // setChecked() emits no clicked, so the handler is called by hand to bring the frames' enabled
    // state into line.
    optWho_Click(s.QrzLookUp ? 1 : 0);
    // Standard has no flag of its own: it is the case where both flags are off. Should both be on,
    // Premium wins.
    if (s.PremiumService)
        optService[0]->setChecked(true);
    else if (s.DetailedService)
        optService[2]->setChecked(true);
    else
        optService[1]->setChecked(true);
    fraService->setVisible(s.PremiumService);
    txtQrz[0]->setText(s.QrzName);
    txtQrz[1]->setText(s.QrzPassword);
    Form1 &f = program_.form1();
    // The dialog opens 2000 twips right of and below the main window's stored place, converted
    // with the main window as reference.
    move(Twips::toPixelsX(&f, s.FormLeft + 2000), Twips::toPixelsY(&f, s.FormTop + 2000));
}

// Disabling a group box disables its children too, so with HamCall the service buttons and the
// name and password boxes take no input. The choice itself reaches the settings only on Save.
void frmQrz::optWho_Click(int Index)
{
    const bool qrz = Index == 1;
    fraQRZ->setEnabled(qrz);
    fraService->setEnabled(qrz);
}

// Each case sets both flags, so that Premium and Detailed are never on together after a click.
void frmQrz::optService_Click(int Index)
{
    Settings &s = program_.core().settings;
    switch (Index) {
    case 0:
        s.PremiumService = true;
        s.DetailedService = false;
        fraService->setVisible(true);
        break;
    case 2:
        s.DetailedService = true;
        s.PremiumService = false;
        fraService->setVisible(false);
        break;
    default:
        s.PremiumService = false;
        s.DetailedService = false;
        break;
    }
}

void frmQrz::cmdQRZ_Click(int Index)
{
    Settings &s = program_.core().settings;
    switch (Index) {
    case 0: {
        // One button of the pair is always checked after Form_Load, so reading the QRZ button
        // alone settles the choice.
        s.QrzLookUp = optWho[1]->isChecked();
        s.QrzName = txtQrz[0]->text();
        s.QrzPassword = txtQrz[1]->text();
        s.DefaultBrowser = chkCallLookup[1]->isChecked();
        const bool enabled = chkCallLookup[0]->isChecked();
        s.DontLookupDxCall = !enabled;
        if (QAction *a = program_.form1().LookupDxCall) {
            // An action shows a check mark only when it is checkable, so this comes before
            // setChecked().
            a->setCheckable(true);
            a->setChecked(enabled);
        }
        // Comes after all the fields are set. Save leaves the dialog open; only Exit closes it.
        program_.core().DelayedWriteCfg();
        break;
    }
    case 1: {
        // Help pages open in the program's page window, as every window's do.
        program_.updates().ShowWebPage(callBookHelpUrl().toString(QUrl::FullyEncoded));
        break;
    }
    case 2:
        close();
        break;
    default:
        break;
    }
}

void NodeUsers::LookupDxCall_Click()
{
    // The dialog is kept after closing and used again, which is why Form_Load has to refresh it on
    // every call.
    if (!frmQrz_)
        frmQrz_ = std::make_unique<frmQrz>(program_);
    frmQrz_->Form_Load();
    frmQrz_->show();
    frmQrz_->raise();
    program_.core().DelayedWriteCfg();
}
