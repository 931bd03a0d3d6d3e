/*
 * Creates the two settings windows of the spot display on first use, shows them from the menu
 * entries and takes them down again. A loaded window is held by a QPointer; unloading clears that
 * pointer at once and leaves the deletion to the event loop, so the next load builds a fresh
 * window. The destructor deletes what is still left, including windows waiting for that deletion.
 */
#include "display/displaywindows.h"
#include "program/core.h"
#include "program/program.h"
#include "display/display.h"
#include "display/frmar17.h"
#include "display/frmspots.h"
#include "platform/richtextpane.h"
#include "spots/spots.h"
#include "ui/events.h"
#include "ui/form1.h"
#include "ui/twips.h"
#include <QTabWidget>

DisplayWindows::DisplayWindows(Program &program) : program_(program)
{
    Form1 &f = program_.form1();
    if (f.AR17format)
        Events::onMenuClick(f.AR17format, [this] { AR17format_Click(); });
    if (f.CfgDxSorting)
        Events::onMenuClick(f.CfgDxSorting, [this] { showFrmSpots(); });
}

DisplayWindows::~DisplayWindows()
{
    // The main window is frmAR17's parent and may have deleted it already; the QPointer is then
    // null and the delete does nothing.
    delete ar17_.data();
    delete spots_.data();
    for (const QPointer<QWidget> &w : std::as_const(unloaded_))
        delete w.data();
}

frmAR17 *DisplayWindows::ar17() const
{
    return ar17_.data();
}

frmSpots *DisplayWindows::spotsWindow() const
{
    return spots_.data();
}

frmAR17 &DisplayWindows::loadFrmAR17()
{
    if (!ar17_)
        ar17_ = new frmAR17(program_, &program_.form1());
    return *ar17_;
}

frmSpots &DisplayWindows::loadFrmSpots()
{
    // Without a parent: a reload disables the main window, and this window,
    // with its Stop button, must stay usable meanwhile.
    if (!spots_) {
        spots_ = new frmSpots(program_);
        // The program ends with its main window, whatever this window shows.
        spots_->setAttribute(Qt::WA_QuitOnClose, false);
    }
    return *spots_;
}

void DisplayWindows::unloadFrmAR17()
{
    // Deleted later: Cancel and Exit unload the window from its own handler.
    if (frmAR17 *w = ar17_.data()) {
        ar17_.clear();
        w->hide();
        w->deleteLater();
        // Drops entries whose window has been deleted by now, so repeated unloading does not make
        // the list grow.
        unloaded_.removeIf([](const QPointer<QWidget> &p) { return p.isNull(); });
        unloaded_.append(w);
    }
}

void DisplayWindows::unloadFrmSpots()
{
    if (frmSpots *w = spots_.data()) {
        spots_.clear();
        w->hide();
        w->deleteLater();
        unloaded_.removeIf([](const QPointer<QWidget> &p) { return p.isNull(); });
        unloaded_.append(w);
    }
}

void DisplayWindows::ClearAr17Labels()
{
    loadFrmAR17().ClearAr17Labels();
}

void DisplayWindows::AR17format_Click()
{
    Form1 &f = program_.form1();
    if (f.RtbDxLocked)
        f.RtbDxLocked->clear();
    program_.display().UnlockDxDisplay(false);
    ClearAr17Labels();
    f.SSTab1->setCurrentIndex(5);
    // Not null here, because ClearAr17Labels above loads the window when there is none.
    frmAR17 &w = *ar17_;
    const Settings &s = program_.core().settings;
    w.move(Twips::toPixelsX(&w, s.AR17Left), Twips::toPixelsY(&w, s.AR17Top));
    w.show();
}

void DisplayWindows::showFrmSpots()
{
    frmSpots &w = loadFrmSpots();
    w.show();
    w.raise();
}

void DisplayWindows::startupReloadDone()
{
    // Hidden, not unloaded, so showFrmSpots brings back the same window with its state.
    if (spots_)
        spots_->hide();
    Form1 &main = program_.form1();
    main.raise();
    main.activateWindow();
}

