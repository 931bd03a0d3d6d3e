#include "program/core.h"
#include "program/program.h"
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
    // ---- main window layout: the passes callers run after changing what
    // the frame and the tab panes depend on
    // ---- end of main window layout
}
