#pragma once
#include "platform/commcontrol.h"
#include "support/ptypair.h"

// Opens a program's serial control on COM<n> wired to the pty, as the user's
// port choice does: true when it opened. (The test resets CommPortMap.)
inline bool openOnPty(CommControl *port, int n, const PtyPair &pty)
{
    if (!pty.isValid())
        return false;
    CommPortMap::setDevicePath(n, pty.slavePath());
    return !port->setCommPort(n) && !port->setPortOpen(true);
}
