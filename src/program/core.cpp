/*
 * Sets up the state the whole run shares, ties two menu entries of the main window to their
 * handlers, and passes modal windows and the program's end on to Program. The constructor already
 * uses form1(), so the main window must exist before it runs.
 */
#include "program/core.h"
#include "program/program.h"
#include "nodelink/nodelink.h"
#include "platform/endsignals.h"
#include "ui/events.h"
#include "ui/form1.h"
#include "ui/frmsettings.h"
#include <QAction>

Core::Core(Program &program, SchedulerElements &schedulerElements, const SettingsKeyTable &settingsKeys,
           ShutDownSequence &shutDown)
    : program_(program),
      settingsKeys_(settingsKeys),
      timeDate(program.clock(), program.folder(), *this),
      scheduler_(program.clock(), *this, schedulerElements),
      userInfo_(program),
      shutDown(shutDown)
{
    Events::onMenuClick(program_.form1().DebuggingOn, [this] { DebuggingOn_Click(); });
    Events::onMenuClick(program_.form1().CS, [this] { CS_Click(); });
}

Core::~Core() = default;

void Core::unknownNodeMonth(const QString &text)
{
    program_.nodeLink().updateText2(text);
}

void Core::wireModules()
{
    // Every module exists: the scheduler's elements may call into them.
    scheduler_.setModulesReady(true);
}

bool Core::currentSlotConnected() const
{
    // Slot 0 does not count as connected, and the upper check guards the index: with three slots
    // only 1 and 2 are looked up.
    const NodeLink &link = program_.nodeLink();
    return link.CurrentSlot > 0 && link.CurrentSlot < int(link.Slots.size())
           && link.Slots[size_t(link.CurrentSlot)].SlotConnected;
}

void Core::showIdentityDialog()
{
    frmSettings dialog(program_);
    program_.runModal(dialog);
}

void Core::endProgram()
{
    // Set before quit(), so a WriteCfg that runs while the program ends returns Quit and writes
    // nothing.
    QuitRequested = true;
    program_.quit();
}

void Core::CS_Click()
{
    if (!currentSlotConnected()) {
        AutoReconnectSuspended = true;
        program_.form1().AutoReconnect->setEnabled(false);
    }
    showIdentityDialog();
}
