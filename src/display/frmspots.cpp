/*
 * Edits the limits on displayed spots and the options of the daily spot log, and starts and stops
 * a reload of that log. The constructor builds the widgets and Form_Load() then fills them from
 * the settings; after that the handlers write their values straight into the settings, with no
 * Apply step. The reload runs inside the button's click. ReloadBusy marks it as running and keeps
 * a second one out, while the Stop button sets ReloadStop for it. The pane is put to time order
 * before the lines come in.
 */
#include "display/frmspots.h"
#include "display/sortedviews.h"
#include "program/core.h"
#include "program/program.h"
#include "display/display.h"
#include "display/displaywindows.h"
#include "ui/mainshell.h"
#include "display/dxpaneclicks.h"
#include "display/spotmemory.h"
#include "spots/spots.h"
#include "ui/events.h"
#include "ui/form1.h"
#include "ui/twips.h"
#include "updates/updates.h"
#include "updates/webviews.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>

using namespace SpotMemoryRules;

frmSpots::frmSpots(Program &program, QWidget *parent) : QDialog(parent), program_(program)
{
    setWindowTitle(QStringLiteral("Dx Spot Log File "));
    setObjectName(QStringLiteral("frmSpots"));
    build();
    Form_Load();
}

void frmSpots::build()
{
    auto *outer = new QGridLayout(this);
    auto name = [](QWidget *w, const QString &n) {
        w->setObjectName(n);
        return w;
    };
    // The index is the label's place in Label1, not its order on screen: 5 and 4 name the two
    // memory boxes, 0 to 2 the boxes of the log.
    auto label = [&](int i, const char *text, QWidget *parent) {
        Label1[i] = new QLabel(QString::fromLatin1(text), parent);
        name(Label1[i], QStringLiteral("Label1(%1)").arg(i));
        return Label1[i];
    };

    Frame8 = new QGroupBox(QStringLiteral("Max Spots Displayed"), this);
    name(Frame8, QStringLiteral("Frame8"));
    auto *memory = new QGridLayout(Frame8);
    // Box 0 is the limit for the all-band view and box 1 the one for single bands, with the same
    // indexes as settings.SpotMemory.
    for (int i = 0; i < 2; ++i) {
        txtMemory[i] = new QLineEdit(QStringLiteral("200"), Frame8);
        name(txtMemory[i], QStringLiteral("txtMemory(%1)").arg(i));
        connect(txtMemory[i], &QLineEdit::editingFinished, this, [this, i] { txtMemory_LostFocus(i); });
    }
    memory->addWidget(label(5, "ALL", Frame8), 0, 0);
    memory->addWidget(txtMemory[0], 0, 1);
    memory->addWidget(label(4, "Single", Frame8), 1, 0);
    memory->addWidget(txtMemory[1], 1, 1);
    Label2 = new QLabel(QStringLiteral("ALL = ALL Bands"), Frame8);
    name(Label2, QStringLiteral("Label2"));
    Label3 = new QLabel(QStringLiteral("Single = Each of the individual bands: 160, 80, 40, 20  etc"),
                        Frame8);
    name(Label3, QStringLiteral("Label3"));
    memory->addWidget(Label2, 2, 0, 1, 3);
    memory->addWidget(Label3, 3, 0, 1, 3);
    chkShowSpotNrs = new QCheckBox(QStringLiteral("Show Spot Nrs"), Frame8);
    name(chkShowSpotNrs, QStringLiteral("chkShowSpotNrs"));
    memory->addWidget(chkShowSpotNrs, 4, 0, 1, 2);
    const char *memoryButtons[2] = {"Default", "Help"};
    for (int i = 0; i < 2; ++i) {
        cmdMemory[i] = new QPushButton(QString::fromLatin1(memoryButtons[i]), Frame8);
        name(cmdMemory[i], QStringLiteral("cmdMemory(%1)").arg(i));
        // Without this, Return in one of the number boxes could press a button of the dialog.
        cmdMemory[i]->setAutoDefault(false);
        memory->addWidget(cmdMemory[i], 5, i);
        Events::onButtonClick(cmdMemory[i], [this, i] { cmdMemory_Click(i); });
    }
    outer->addWidget(Frame8, 0, 0);

    fraSpots = new QGroupBox(this);
    name(fraSpots, QStringLiteral("fraSpots"));
    auto *log = new QGridLayout(fraSpots);
    const char *logBoxes[3] = {"Save Dx Spots To Log File", "Load Old Spots from File on Restart",
                               "Delete Old DX Log Files"};
    for (int i = 0; i < 3; ++i) {
        chkSpots[i] = new QCheckBox(QString::fromLatin1(logBoxes[i]), fraSpots);
        name(chkSpots[i], QStringLiteral("chkSpots(%1)").arg(i));
        log->addWidget(chkSpots[i], i, 0, 1, 2);
    }
    for (int i = 0; i < 2; ++i) {
        Text1[i] = new QLineEdit(QStringLiteral("7"), fraSpots);
        name(Text1[i], QStringLiteral("Text1(%1)").arg(i));
        connect(Text1[i], &QLineEdit::editingFinished, this, [this, i] { Text1_LostFocus(i); });
    }
    log->addWidget(label(0, "Number of days to keep", fraSpots), 3, 0);
    log->addWidget(Text1[0], 3, 1);
    log->addWidget(label(1, "Number of hours to reload", fraSpots), 4, 0);
    log->addWidget(Text1[1], 4, 1);
    txtReloadNr = new QLineEdit(QStringLiteral("0"), fraSpots);
    name(txtReloadNr, QStringLiteral("txtReloadNr"));
    log->addWidget(label(2, "Spots Reloaded", fraSpots), 5, 0);
    log->addWidget(txtReloadNr, 5, 1);
    const char *logButtons[4] = {"Reload Now", "Exit", "Delete Current File", "Stop"};
    for (int i = 0; i < 4; ++i) {
        cmdSpots[i] = new QPushButton(QString::fromLatin1(logButtons[i]), fraSpots);
        name(cmdSpots[i], QStringLiteral("cmdSpots(%1)").arg(i));
        cmdSpots[i]->setAutoDefault(false);
        log->addWidget(cmdSpots[i], 6 + i / 2, i % 2);
        Events::onButtonClick(cmdSpots[i], [this, i] { cmdSpots_Click(i); });
    }
    // Reloading needs the log to be kept. Form_Load() runs chkSpots_Click(), which sets this
    // button, for ticked boxes only, so with none ticked the button stays as it is left here.
    cmdSpots[0]->setEnabled(false);
    cmdSpots[2]->hide();
    outer->addWidget(fraSpots, 0, 1);
    // Unused design labels of the array.
    label(3, "", this)->hide();
}

// The dialog hides as it is destroyed, which takes the focus from a box
// and ends its editing: by then this window is gone, so its boxes no longer
// call it.
frmSpots::~frmSpots()
{
    for (const auto *boxes : {&txtMemory, &Text1})
        for (QLineEdit *box : *boxes)
            if (box)
                box->disconnect(this);
}

// Runs once, from the constructor; a second run would attach the click handlers again.
void frmSpots::Form_Load()
{
    const Settings &s = program_.core().settings;
    // The handlers are connected after the ticks are loaded; the load runs
    // each tick's handler itself, as a tick by code would.
    for (int i = 0; i < 3; ++i) {
        const bool on = i == 0 ? s.SaveSpotsToLog : i == 1 ? s.ReloadOnStart : s.DeleteDxLogs;
        if (on) {
            chkSpots[i]->setChecked(true);
            // Writes the setting back unchanged and sets the Reload Now button. If the second box
            // alone is ticked, SaveSpotsToLog is false and the button stays off.
            chkSpots_Click(i);
        }
    }
    Text1[0]->setText(numberBoxText(s.KeepSpotsDays));
    Text1[1]->setText(numberBoxText(s.ReloadHours));
    for (int i = 0; i < 2; ++i)
        txtMemory[i]->setText(memoryBoxText(s.SpotMemory[i]));
    if (s.ShowSpotNrs)
        chkShowSpotNrs->setChecked(true);
    chkSpots[0]->setToolTip(logFolderToolTip(program_.folder().root()));
    for (int i = 0; i < 3; ++i)
        Events::onCheckClick(chkSpots[i], [this, i] { chkSpots_Click(i); });
    Events::onCheckClick(chkShowSpotNrs, [this] { chkShowSpotNrs_Click(); });

    const Form1 &main = program_.form1();
    const QPoint corner = main.pos();
    // A twip is 1/1440 inch: at 96 dots per inch the window opens 3000 * 96 / 1440 = 200 pixels
    // right of the main window's corner and 133 below it.
    move(corner.x() + Twips::toPixelsX(&main, 3000), corner.y() + Twips::toPixelsY(&main, 2000));
}

void frmSpots::chkShowSpotNrs_Click()
{
    // The setting is stored first, so that SetupSpotNrs() runs with the new value in place.
    program_.core().settings.ShowSpotNrs = chkShowSpotNrs->isChecked();
    program_.mainShell().SetupSpotNrs();
    program_.core().DelayedWriteCfg();
}

void frmSpots::chkSpots_Click(int Index)
{
    Settings &s = program_.core().settings;
    const bool on = chkSpots[Index]->isChecked();
    switch (Index) {
    case 0:
        s.SaveSpotsToLog = on;
        break;
    case 1:
        s.ReloadOnStart = on;
        break;
    case 2:
        s.DeleteDxLogs = on;
        break;
    default:
        return;
    }
    // reloadNow() reads no lines while the log is off, so the button follows box 0 whichever of
    // the three was clicked.
    cmdSpots[0]->setEnabled(s.SaveSpotsToLog);
    program_.core().DelayedWriteCfg();
}

void frmSpots::txtMemory_LostFocus(int Index)
{
    QString shown;
    // memoryUnits() gives the value to store and, in shown, the text for the box, which may differ
    // from what was typed. Putting that text back does not lead here again, since setText() does
    // not emit editingFinished.
    const int units = memoryUnits(txtMemory[Index]->text(), &shown);
    if (shown != txtMemory[Index]->text())
        txtMemory[Index]->setText(shown);
    program_.core().settings.SpotMemory[Index] = units;
    program_.core().DelayedWriteCfg();
}

void frmSpots::Text1_LostFocus(int Index)
{
    // The box keeps what was typed; the number read from it is what gets stored.
    const int value = leadingWholeNumber(Text1[Index]->text());
    if (Index == 0)
        program_.core().settings.KeepSpotsDays = value;
    else if (Index == 1)
        program_.core().settings.ReloadHours = value;
}

void frmSpots::cmdMemory_Click(int Index)
{
    if (Index == 0) {
        Settings &s = program_.core().settings;
        // setText() emits no editingFinished, so the handlers of the number boxes do not run and
        // their settings are written here beside the boxes. memoryBoxText() turns the stored units
        // into the text of the box.
        for (int i = 0; i < 2; ++i) {
            txtMemory[i]->setText(memoryBoxText(DefaultUnits));
            s.SpotMemory[i] = DefaultUnits;
        }
        chkShowSpotNrs->setChecked(false);
        for (QCheckBox *box : chkSpots)
            box->setChecked(false);
        s.ShowSpotNrs = false;
        Text1[0]->setText(QString::number(DefaultKeepSpotsDays));
        Text1[1]->setText(QString::number(DefaultReloadHours));
        s.KeepSpotsDays = DefaultKeepSpotsDays;
        s.ReloadHours = DefaultReloadHours;
        s.ReloadOnStart = false;
        s.SaveSpotsToLog = false;
        cmdSpots[0]->setEnabled(false);
    } else if (Index == 1) {
        Updates &u = program_.updates();
        u.ShowWebPage(u.webViews().sitePage(QStringLiteral("/kavlo/spots.htm")));
    }
    program_.core().DelayedWriteCfg();
}

void frmSpots::cmdSpots_Click(int Index)
{
    Spots &spots = program_.spots();
    switch (Index) {
    case 0:
        reloadNow();
        break;
    case 1:
        // This may destroy the window, so nothing of it is touched after the call.
        program_.displayWindows().unloadFrmSpots();
        break;
    case 3:
        // Only a running reload is stopped: a flag left over from an idle
        // click would end the next reload after its first line.
        if (spots.ReloadBusy)
            spots.ReloadStop = true;
        break;
    default:
        break; // "Delete Current File" is hidden and has no action
    }
}

void frmSpots::reloadNow()
{
    Spots &spots = program_.spots();
    // This window stays usable while a reload runs; a second reload started
    // from inside the first would replay the day twice over its open files.
    if (spots.ReloadBusy)
        return;
    Form1 &main = program_.form1();
    SpotDisplay &display = program_.display();
    // The time-order view below is asked for while the reload is flagged, so
    // it does not draw; a pane that showed a sorted view would keep showing
    // it under the time-order button.
    const bool paneWasSorted = display.SortedView || display.DxSortMode != 1;
    // The old view had to be noted before this point, because DxSortMode is overwritten below;
    // mode 0 counts as sorted like the column modes.
    spots.ReloadBusy = true;
    setCursor(Qt::BusyCursor);
    // The main window comes back, the flag and the pointer are reset on
    // every way out of the reload.
    const auto restore = qScopeGuard([&] {
        // The flag falls before UpdateDxSpots(), so that the pane is drawn with the reload no
        // longer marked as running. The guard refers to locals declared above it, which outlive
        // it.
        main.setEnabled(true);
        spots.ReloadBusy = false;
        unsetCursor();
        if (paneWasSorted)
            display.UpdateDxSpots();
    });
    display.paneClicks().cmdScroll_Click(0);
    // SortBy() picks the view from its argument but does not set DxSortMode, so both are given 1,
    // the time order.
    display.DxSortMode = 1;
    display.sortedViews().SortBy(1);
    // Read from the box again, since a number still being typed has not reached Text1_LostFocus().
    program_.core().settings.ReloadHours = leadingWholeNumber(Text1[1]->text());
    txtReloadNr->clear();
    // repaint() draws at once, where update() would wait for the event loop, which does not come
    // round before the reload starts.
    repaint();
    main.repaint();
    // The main window takes no input during the reload, while this one stays enabled for Stop.
    main.setEnabled(false);
    // With the log switched off no lines are read, though the pane has still gone to time order.
    if (program_.core().settings.SaveSpotsToLog)
        spots.ReloadSpots();
}

void frmSpots::setReloadCount(int count)
{
    txtReloadNr->setText(QString::number(count));
}
