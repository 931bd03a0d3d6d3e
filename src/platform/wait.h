#pragma once
#include <functional>

// Pauses on the one user-interface thread. Events keep running while the
// program waits, as the link and script code expects; nothing here ever
// blocks the event loop.
namespace Wait {
// Runs the event loop for about ms milliseconds (the classic 250-ms pause).
void pause(int ms);
// Lets pending events run once and gives up the processor: the stand-in for
// the short sleeps of busy loops.
void yield();
// Runs the event loop, asleep between events, until done() holds; it is
// tested every few milliseconds. For waits of seconds that must not spin.
void until(const std::function<bool()> &done);
}
