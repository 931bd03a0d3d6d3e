#pragma once
#include <functional>

// Runs the event loop until the condition holds or the time-out passes;
// returns whether it held. Tests never sleep bare.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 5000);
// Runs the event loop for a while (for "nothing must happen" checks).
void spinFor(int ms);
