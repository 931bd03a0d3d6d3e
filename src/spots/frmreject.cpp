/*
 * Lets the user edit the three reject lists held by Spots and set two options. Form_Load rereads
 * the lists and fills the boxes, which are only copies and are filled again after a change. Focus
 * entering a box records its list in RejectListIndex, and Add and Delete then work on that list.
 * The check boxes store their state as soon as they are toggled.
 */
#include "spots/frmreject.h"
#include "program/core.h"
#include "program/program.h"
#include "spots/spots.h"
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmReject::frmReject(Program &program, QWidget *parent) : QDialog(parent), program_(program)
{
    setObjectName(QStringLiteral("frmReject"));
    setWindowTitle(QStringLiteral("Reject Announces/Dx Spots"));
    QFont font(QStringLiteral("Fixedsys"));
    font.setStyleHint(QFont::Monospace);
    setFont(font);
    auto *grid = new QGridLayout(this);
    const char *headings[3] = {"Spotter", "Comments", "Ann \"To\" or Dx Call"};
    const char *captions[3] = {"Add", "Delete", "Exit"};
    for (int i = 0; i < 3; ++i) {
        Label1[i] = new QLabel(QString::fromUtf8(headings[i]), this);
        Label1[i]->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        cboReject[i] = new QComboBox(this);
        cboReject[i]->setObjectName(QStringLiteral("cboReject(%1)").arg(i));
        cboReject[i]->setEditable(true);
        // Return must not add the typed text as a row, since rows have to match the list in Spots
        // by position.
        cboReject[i]->setInsertPolicy(QComboBox::NoInsert);
        cboReject[i]->installEventFilter(this);
        cboReject[i]->lineEdit()->installEventFilter(this);
        // Typed letters become capitals.
        QLineEdit *edit = cboReject[i]->lineEdit();
        connect(edit, &QLineEdit::textEdited, this, [edit](const QString &text) {
            const QString upper = text.toUpper();
            if (upper != text) {
                const int cursor = edit->cursorPosition();
                // setText does not emit textEdited, so this cannot call itself, but it moves the
                // cursor to the end; hence the saved position.
                edit->setText(upper);
                edit->setCursorPosition(cursor);
            }
        });
        apply[i] = new QPushButton(QString::fromUtf8(captions[i]), this);
        apply[i]->setObjectName(QStringLiteral("apply(%1)").arg(i));
        connect(apply[i], &QPushButton::clicked, this, [this, i] { apply_Click(i); });
        grid->addWidget(Label1[i], 0, i);
        grid->addWidget(cboReject[i], 1, i);
        grid->addWidget(apply[i], 3, i);
    }
    chkRej = new QCheckBox(QStringLiteral("Enabled"), this);
    chkRej->setObjectName(QStringLiteral("chkRej"));
    chkInvalid = new QCheckBox(QStringLiteral("Dx Spots for invalid country"), this);
    chkInvalid->setObjectName(QStringLiteral("chkInvalid"));
    chkInvalid->setToolTip(QStringLiteral("Reject spots for /MM or any unknown or invalid prefix."));
    grid->addWidget(chkRej, 2, 0);
    grid->addWidget(chkInvalid, 2, 1, 1, 2);
    // Loaded before the check boxes are connected, so that setting their first state does not run
    // the click handlers and schedule a configuration write.
    Form_Load();
    connect(chkRej, &QCheckBox::toggled, this, &frmReject::chkRej_Click);
    connect(chkInvalid, &QCheckBox::toggled, this, &frmReject::chkInvalid_Click);
}

void frmReject::Form_Load()
{
    Spots &spots = program_.spots();
    spots.ReadReject();
    fillBoxes();
    chkInvalid->setChecked(program_.core().settings.RejectInvalidCountry);
    chkRej->setChecked(program_.core().menuTick(QStringLiteral("RejSpots")));
    if (QWidget *main = parentWidget()) {
        const int dpiY = logicalDpiY() > 0 ? logicalDpiY() : 96;
        // 3000 is in units of 1440 to the inch: at 96 dpi it gives 200 pixels.
        move(main->x() + 200, main->y() + 3000 * dpiY / 1440);
    }
}

void frmReject::fillBoxes()
{
    const RejectLists &r = program_.spots().rejects;
    for (int i = 0; i < 3; ++i) {
        cboReject[i]->clear();
        cboReject[i]->addItems(r.list(i));
        // Filling an empty box selects its first row; -1 undoes that, so Delete has no target
        // until a row is chosen.
        cboReject[i]->setCurrentIndex(-1);
        cboReject[i]->setEditText(QString());
    }
}

bool frmReject::selectedItem(int index, int *position) const
{
    const QComboBox *box = cboReject[index];
    const int i = box->currentIndex();
    // Editing the text can leave the old row current, so the row counts only while its text still
    // equals what the box shows.
    if (i < 0 || box->itemText(i) != box->currentText())
        return false;
    *position = i;
    return true;
}

void frmReject::apply_Click(int Index)
{
    Spots &spots = program_.spots();
    const int list = RejectListIndex;
    int position = -1;
    switch (Index) {
    case 0: {
        const QString text = cboReject[list]->currentText();
        if (text.trimmed().isEmpty())
            return;
        // selectedItem runs before the call and sets position for a chosen row, so the boxes are
        // then refilled whatever RejectAdd returns. Otherwise text that was not added stays in the
        // box.
        if (spots.RejectAdd(list, text, selectedItem(list, &position)) == RejectLists::Added
            || position >= 0)
            fillBoxes();
        break;
    }
    case 1:
        if (selectedItem(list, &position) && spots.RejectDelete(list, position))
            fillBoxes();
        break;
    default:
        close();
        break;
    }
}

void frmReject::cboReject_GotFocus(int Index)
{
    // Kept when focus moves on to a button, which is how apply_Click knows the list.
    RejectListIndex = Index;
}

void frmReject::chkRej_Click()
{
    program_.core().setMenuTick(QStringLiteral("RejSpots"), chkRej->isChecked());
    program_.core().DelayedWriteCfg();
}

void frmReject::chkInvalid_Click()
{
    program_.core().settings.RejectInvalidCountry = chkInvalid->isChecked();
}

bool frmReject::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn)
        for (int i = 0; i < 3; ++i)
            if (watched == cboReject[i] || watched == cboReject[i]->lineEdit())
                cboReject_GotFocus(i);
    // The event is only observed; the box still has to receive it.
    return QDialog::eventFilter(watched, event);
}
