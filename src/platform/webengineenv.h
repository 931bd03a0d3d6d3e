#pragma once

// What the web engine needs from the process environment, set before the
// application object exists (the engine reads it once, when it starts):
// run as root, Chromium's sandbox cannot start and must be turned off; on a
// machine without a GPU render node it draws in software. A value the user
// set is left as it is.
namespace WebEngineEnvironment {

void prepare();

// True when the user the program runs as needs the sandbox turned off.
bool needsNoSandbox();

}
