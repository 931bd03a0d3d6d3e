#pragma once
#include <QString>

namespace WebEngineApi {
class Engine;
}

// Loads the web engine module the first time a view shows a page, after
// checking what the engine needs to start: an engine that cannot start
// must never take the program down with it (Chromium ends the whole
// process when, for one, it is run as root with its sandbox on).
namespace WebEngineLoader {

struct Result
{
    WebEngineApi::Engine *engine = nullptr;
    // Why there is no engine, in words for the user.
    QString failure;
};

// The same result for every call of a run.
const Result &engine();

// Whether the engine module has been loaded into this process.
bool loaded();

}
