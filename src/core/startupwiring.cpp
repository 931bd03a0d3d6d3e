#include "core/core.h"
#include "core/program.h"
#include "users/nodeusers.h"
#include "filters/nodefilters.h"
#include "alarms/alarms.h"
#include "filters/bandrowpages.h"
#include "display/display.h"
#include "display/displaywindows.h"
#include "nodelink/nodelink.h"
#include "nodelink/tnclink.h"
#include "spots/spots.h"
#include "ui/mainshell.h"

// Start-up calls into the modules it does not own. Program runs this once
// every module exists.
void Program::wireStartupCalls()
{
    NodeLinkCalls &nl = core().nodeLink;
    nl.SizeNodeSlots = [this](int slots) { nodeLink().SizeNodeSlots(slots); };
    nl.setNodePrompt = [this](int slot, const QString &text, int length) {
        NodeSlot &s = nodeLink().slot(slot);
        s.NodePromptText = text;
        s.NodePromptLen = length;
    };
    nl.setSlotNodeCall = [this](int slot, const QString &call) {
        nodeLink().slot(slot).SlotNodeCall = call;
    };
    nl.OpenComm1 = [this] { tncLink().OpenComm1(); };

    SpotRoadCalls &sr = core().spotRoad;
    sr.ResetDupeTable = [this] { spots().ResetDupeTable(); };
    sr.ReloadSpots = [this] { spots().ReloadSpots(); };
    sr.DeleteLogFiles = [this] { spots().DeleteLogFiles(); };
    // The reject window's load reads the reject lists; the window itself is
    // built when its menu item opens it, and reads them again then.
    sr.frmReject_Load = [this] { spots().ReadReject(); };

    // ---- band rows of the alarm editor
    // ---- end band rows of the alarm editor

    DisplayCalls &dc = core().display;
    dc.SetupBands = [this] {
        display().SetupBands();
        // The band options of the country and state filter pages follow.
        nodeFilters().SetupFilterBands();
    };
    dc.ArPcScreenSetup = [this] { display().ArPcScreenSetup(); };
    dc.showFrmSpots = [this] { displayWindows().showFrmSpots(); };
    dc.startupReloadDone = [this] { displayWindows().startupReloadDone(); };

    // ---- main window layout: the passes callers run after changing what
    // the frame and the tab panes depend on
    display().hooks.ResizeTabElements = [this] { mainShell().ResizeTabElements(); };
    displayWindows().hooks.Form_Resize = [this] { mainShell().Form_Resize(); };
    displayWindows().hooks.SetupSpotNrs = [this] { mainShell().SetupSpotNrs(); };
    nodeUsers().hooks.ResizeLocals = [this] { mainShell().ResizeLocals(); };
    nodeUsers().hooks.ResizeLocalUsers = [this] { mainShell().ResizeLocalUsers(); };
    // ---- end of main window layout
}
