#pragma once
#include "support/testprogram.h"
#include <QByteArrayList>

// A whole program started on a temporary folder the way the entry routine
// starts it: the settings file holds the user's identity (so no identity
// dialog interrupts the load), then core().Main() runs with nothing replaced
// but the services (clock, prompter, modal runner, sound device, key store).
// The end of the program is recorded instead of leaving the event loop.
struct StartedProgram : TestProgram
{
    // Extra settings records ("\"Key\",value" lines) go after the identity.
    explicit StartedProgram(const QByteArrayList &settings = {});
    // Main returned true: the window is up and the program runs.
    bool running = false;
};
