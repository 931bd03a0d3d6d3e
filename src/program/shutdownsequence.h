#pragma once
#include <QString>

// Closing the main window, as the modules reach it: the window's close, the
// session's end and the end of the other windows call it; the node link
// reads ProgramClosing. The wiring makes the one that runs the sequence and
// hands it to Core, so it cannot be missing.
class ShutDownSequence
{
public:
    virtual ~ShutDownSequence() = default;

    // The close request. UnloadMode 0: the user closed the window; any other
    // value skips the question. Returns Cancel: true keeps the program running.
    virtual bool Form_QueryUnload(int UnloadMode) = 0;
    // The close request of a session that ends (log-out, system shut-down)
    // asks nothing.
    static constexpr int UnloadModeSessionEnd = 2;

    // The session ends, or the terminal interrupts: the close sequence with
    // the session's unload mode, then the end. A request that comes while
    // the sequence runs (its waits let events run) adds nothing.
    virtual void EndSession() = 0;

    // Closes every loaded window whose name is not KeepName (their close
    // handlers run), then ends the program.
    virtual void UnloadOtherForms(const QString &KeepName) = 0;

    // From the moment the links are closed, nothing reconnects or opens:
    // the node link reads this one flag.
    bool ProgramClosing = false;
};
