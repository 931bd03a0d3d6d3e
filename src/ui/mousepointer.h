#pragma once

// The main window's mouse pointer: 13, the arrow with hourglass, while a
// long redraw runs; 0, the default, afterwards. Busy keeps the busy pointer
// for its lifetime and restores the pointer on every way out.
namespace MousePointer {
void setBusy(bool on);

struct Busy
{
    Busy() { setBusy(true); }
    ~Busy() { setBusy(false); }
    Busy(const Busy &) = delete;
    Busy &operator=(const Busy &) = delete;
};
}
