/*
 * Builds a dialog of check boxes, two radio buttons and a width box, and keeps it equal to the
 * state held in form_. A user action goes into form_, form_ works out what follows from it, and
 * showState() copies the whole state back into the widgets. While showState() writes, showing_ is
 * true, so the signals of its own changes are not taken for clicks. Form_Load() needs the widgets,
 * so build() runs first. Apply carries the choice to the rest of the program once form_.apply()
 * has raised no objection.
 */
#include "display/frmar17.h"
#include "platform/controlcolours.h"
#include "program/core.h"
#include "ui/frmmsg.h"
#include "program/program.h"
#include "display/display.h"
#include "display/displaywindows.h"
#include "ui/mainshell.h"
#include "nodelink/nodelink.h"
#include "spots/referencedata.h"
#include "ui/twips.h"
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
// The position of a caption is the index of its box in chkAR17 and in form_.checked, so moving or
// inserting an entry means changing kRows, markBox() and the fixed indexes in build() too.
const char *const kCaptions[DisplayFormatForm::BoxCount] = {
    "Spotter       (always on)", "Node", "Frequency  (always on)", "DX Call       (always on)",
    "DX Cty", "DX CQ Zone", "DX ITU Zone", "Orig Cty", "Orig State/Province",
    "Time           (always on)", "Comments", "Date", "", "DX State", "Wide", "Orig CQ Zone",
    "Orig ITU Zone", "DX Grid", "Orig Grid", "Country Name", "Bearing", "Distance", " km",
    "Spotter IP"};

// Top to bottom: Spotter, Node, Frequency, DX Call, DX Cty, Bearing,
// Distance (km beside it), DX State, DX CQ Zone, DX ITU Zone, DX Grid,
// Orig Cty, Orig State, Orig CQ Zone, Orig ITU Zone, Orig Grid, Time, Date,
// Comments; then the page's own boxes.
constexpr int kRows[] = {0, 1, 2, 3, 4, 20, 21, 13, 5, 6, 17, 7, 8, 15, 16, 18, 9, 11, 10};

// The box each availability mark stands beside.
int markBox(int mark)
{
    switch (mark) {
    case 5: return 13;
    case 16: return 17;
    case 17: return 18;
    default: return -1;
    }
}
}

frmAR17::frmAR17(Program &program, QWidget *parent)
    : QDialog(parent), program_(program),
      form_(program)
{
    setWindowTitle(QStringLiteral("DX Spots"));
    setObjectName(QStringLiteral("frmAR17"));
    build();
    Form_Load();
}

// The dialog hides as it is destroyed, which ends the width box's editing:
// by then this window is gone, so the box no longer calls it.
frmAR17::~frmAR17()
{
    // The box is still alive here, since child widgets are deleted in the base class destructor,
    // which runs after this one.
    if (txtSpotWidth)
        txtSpotWidth->disconnect(this);
}

void frmAR17::build()
{
    auto *outer = new QVBoxLayout(this);
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *grid = new QGridLayout(Frame1);
    for (int i = 0; i < DisplayFormatForm::BoxCount; ++i) {
        auto *box = new QCheckBox(QString::fromLatin1(kCaptions[i]), Frame1);
        box->setObjectName(QStringLiteral("chkAR17(%1)").arg(i));
        chkAR17[i] = box;
        // toggled also fires when showState() sets a tick; without the test of showing_ that would
        // call the handler and showState() again. The new value goes into form_ before
        // chkAR17_Click(), which is given the index alone.
        connect(box, &QCheckBox::toggled, this, [this, i](bool on) {
            if (showing_)
                return;
            form_.checked[i] = on;
            chkAR17_Click(i);
        });
    }
    for (int m = 0; m < DisplayFormatForm::MarkCount; ++m) {
        auto *mark = new QLabel(QStringLiteral("X"), Frame1);
        mark->setObjectName(QStringLiteral("lblAvailable(%1)").arg(m));
        ControlColours::setFore(mark, QColor(255, 0, 0));
        QFont bold = mark->font();
        bold.setBold(true);
        mark->setFont(bold);
        mark->hide();
        lblAvailable[m] = mark;
    }
    int row = 0;
    // Each entry takes one grid row, with the box in column 0 and its mark, if it has one, in
    // column 2. After the 19 entries row is 19, where the boxes outside the list follow.
    for (int box : kRows) {
        grid->addWidget(chkAR17[box], row, 0);
        if (box == 21)
            grid->addWidget(chkAR17[22], row, 1);
        for (int m = 0; m < DisplayFormatForm::MarkCount; ++m)
            if (markBox(m) == box)
                grid->addWidget(lblAvailable[m], row, 2);
        ++row;
    }
    // The two pages share the place below the list.
    grid->addWidget(chkAR17[19], row, 0);
    Label1 = new QLabel(QStringLiteral("Dx Spot Width"), Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setToolTip(QStringLiteral("Set line length"));
    grid->addWidget(Label1, row, 1);
    ++row;
    grid->addWidget(chkAR17[23], row, 0);
    txtSpotWidth = new QLineEdit(Frame1);
    txtSpotWidth->setObjectName(QStringLiteral("txtSpotWidth"));
    txtSpotWidth->setToolTip(QStringLiteral("Number of characters per line"));
    grid->addWidget(txtSpotWidth, row, 1);
    ++row;
    grid->addWidget(chkAR17[14], row, 0);
    chkAR17[12]->hide();
    // Marks that no column of the window uses stay in the frame, hidden.
    for (int m = 0; m < DisplayFormatForm::MarkCount; ++m)
        if (markBox(m) < 0)
            grid->addWidget(lblAvailable[m], row + 1 + m, 2);
    // form_ gets the text at each change, so apply() works with what stands in the box even when
    // no editingFinished came first.
    connect(txtSpotWidth, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!showing_)
            form_.widthText = text;
    });
    connect(txtSpotWidth, &QLineEdit::editingFinished, this, &frmAR17::txtSpotWidth_LostFocus);

    const QString needsExpanded = QStringLiteral("Requires \"Expanded\" Display to be selected");
    for (int i : {20, 21, 22})
        chkAR17[i]->setToolTip(needsExpanded);
    chkAR17[14]->setToolTip(QStringLiteral("Allows full length comments plus Dx Country"));
    chkAR17[3]->setToolTip(QStringLiteral("Always enabled."));
    chkAR17[9]->setToolTip(QStringLiteral("Always enabled."));
    chkAR17[2]->setToolTip(QStringLiteral("Always enabled"));
    chkAR17[0]->setToolTip(QStringLiteral("Cannot be changed."));
    outer->addWidget(Frame1);

    // What the node of the connection can send (set when the node is
    // classified), and a second line that the mark clearing hides.
    for (int i = 0; i < 2; ++i) {
        lblAR17[size_t(i)] = new QLabel(this);
        lblAR17[size_t(i)]->setObjectName(QStringLiteral("lblAR17(%1)").arg(i));
        outer->addWidget(lblAR17[size_t(i)]);
    }

    auto *display = new QGroupBox(QStringLiteral("Display"), this);
    display->setObjectName(QStringLiteral("fraDisplay"));
    auto *options = new QHBoxLayout(display);
    const char *optionCaptions[2] = {"Classic", "Expanded"};
    for (int i = 0; i < 2; ++i) {
        optFormat[i] = new QRadioButton(QString::fromLatin1(optionCaptions[i]), display);
        optFormat[i]->setObjectName(QStringLiteral("optFormat(%1)").arg(i));
        options->addWidget(optFormat[i]);
        // A change of choice raises toggled on both buttons; acting on the one that goes on keeps
        // it from being handled twice.
        connect(optFormat[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (!showing_ && on)
                optFormat_Click(i);
        });
    }
    outer->addWidget(display);

    auto *buttons = new QHBoxLayout;
    const char *buttonCaptions[3] = {"Cancel", "Apply", "Exit"};
    // Exit stands before Apply on screen, while the indexes stay 0 Cancel, 1 Apply and 2 Exit, as
    // cmdAR17_Click() tests them.
    for (int i : {0, 2, 1}) {
        cmdAR17[i] = new QPushButton(QString::fromLatin1(buttonCaptions[i]), this);
        cmdAR17[i]->setObjectName(QStringLiteral("cmdAR17(%1)").arg(i));
        cmdAR17[i]->setAutoDefault(false);
        buttons->addWidget(cmdAR17[i]);
        connect(cmdAR17[i], &QPushButton::clicked, this, [this, i] { cmdAR17_Click(i); });
    }
    outer->addLayout(buttons);
}

void frmAR17::showState()
{
    // Has to cover all the writes below, since setChecked() and setText() emit their signals at
    // once.
    showing_ = true;
    Frame1->setTitle(form_.frameCaption);
    for (int i = 0; i < DisplayFormatForm::BoxCount; ++i) {
        chkAR17[i]->setChecked(form_.checked[i]);
        chkAR17[i]->setVisible(form_.boxVisible[i]);
    }
    for (int m = 0; m < DisplayFormatForm::MarkCount; ++m)
        lblAvailable[m]->setVisible(form_.markVisible[m]);
    // The buttons exclude each other, and Qt ignores unchecking the one that is on. With button 0
    // on and selectedOption 1, the first pass changes nothing and the second switches 1 on, which
    // turns 0 off.
    for (int i = 0; i < 2; ++i)
        optFormat[i]->setChecked(form_.selectedOption == i);
    // setText() moves the cursor to the end, so an unchanged text is left alone to keep the user's
    // place in it.
    if (txtSpotWidth->text() != form_.widthText)
        txtSpotWidth->setText(form_.widthText);
    txtSpotWidth->setVisible(form_.widthVisible);
    Label1->setVisible(form_.widthVisible);
    cmdAR17[0]->setVisible(form_.cancelVisible);
    cmdAR17[2]->setVisible(form_.exitVisible);
    showing_ = false;
}

void frmAR17::Form_Load()
{
    form_.Form_Load();
    showState();
}

// form_ may change more than this box, so the full state is shown again. A direct caller has to
// set form_.checked first, as the toggled handler does.
void frmAR17::chkAR17_Click(int Index)
{
    form_.chkAR17_Click(Index);
    showState();
}

void frmAR17::optFormat_Click(int Index)
{
    form_.selectOption(Index);
    showState();
}

void frmAR17::txtSpotWidth_LostFocus()
{
    form_.txtSpotWidth_LostFocus();
    showState();
}

void frmAR17::ClearAr17Labels()
{
    form_.ClearAr17Labels();
    if (lblAR17[1])
        lblAR17[1]->hide();
    showState();
}

// These texts are set straight on the widgets and outlast a redraw, because showState() writes
// ticks and visibility but no box captions.
void frmAR17::showNodeCapability(const QString &label0, const QString &box8, const QString &box13)
{
    if (!label0.isEmpty())
        lblAR17[0]->setText(label0);
    if (!box8.isEmpty())
        chkAR17[8]->setText(box8);
    if (!box13.isEmpty())
        chkAR17[13]->setText(box13);
}

void frmAR17::cmdAR17_Click(int Index)
{
    DisplayWindows &windows = program_.displayWindows();
    if (Index == 0 || Index == 2) {
        // Set before the unload, because closeEvent() turns a close into a hide while the flag is
        // false. The window may be gone once the unload returns, so nothing of it is used
        // afterwards.
        discarded_ = true;
        windows.unloadFrmAR17();
        return;
    }
    if (Index != 1)
        return;

    // A refusal leaves before a command is sent or a setting is stored here. The state is shown
    // ahead of the message, so the user sees what form_ holds while reading it.
    const DisplayFormatForm::ApplyResult r = form_.apply();
    if (!r.refusal.isEmpty()) {
        showState();
        program_.prompter().ask(r.refusal, MsgButtons::OK, MsgIcon::Exclamation,
                                QStringLiteral("DX Spots"));
        txtSpotWidth->setFocus();
        return;
    }
    for (const QString &command : r.commands)
        program_.nodeLink().SendAskNode(command);
    Settings &settings = program_.core().settings;
    program_.display().ArPcScreenSetup();
    program_.mainShell().Form_Resize();
    if (r.expanded) {
        FrmMsg &notice = program_.frmMsg();
        program_.core().MsgIsNotice = true;
        notice.setWindowTitle(DisplayFormatForm::noticeCaption());
        notice.txtError->setPlainText(DisplayFormatForm::noticeText());
        notice.show();
    }
    settings.AR17Left = int(Twips::fromPixelsX(this, x()));
    settings.AR17Top = int(Twips::fromPixelsY(this, y()));
    form_.ClearAr17Labels();
    showState();
    // Bearings and distances follow the unit just chosen.
    program_.referenceData().ReadWLCty();
    program_.core().DelayedWriteCfg();
}

void frmAR17::closeEvent(QCloseEvent *event)
{
    // Cancel, Exit and the program's end discard the window; any other close
    // is the user's from the title bar.
    if (!discarded_) {
        // An ignored close event leaves the object alive with its state, so the same window can be
        // shown again.
        event->ignore();
        hide();
        return;
    }
    // The base handler calls reject() for a visible dialog and refuses the close if the window is
    // still visible after it, so reject() has to hide the window.
    QDialog::closeEvent(event);
}

void frmAR17::reject()
{
    // Escape acts as the title bar's close: the window only hides.
    hide();
}
