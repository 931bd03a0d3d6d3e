#pragma once
#include <QPoint>
#include <QString>

class Program;

// Closing the main window: the settings are written, the user confirms, the
// nodes are told "bye", the links get their grace time, the ports and
// sockets are closed and the other windows go.
class ShutDown
{
public:
    explicit ShutDown(Program &program);

    // The close request. UnloadMode 0: the user closed the window; any other
    // value skips the question. Returns Cancel: true keeps the program running.
    bool Form_QueryUnload(int UnloadMode);
    // The close request of a session that ends (log-out, system shut-down)
    // asks nothing.
    static constexpr int UnloadModeSessionEnd = 2;

    // The session ends, or the terminal interrupts: the close sequence with
    // the session's unload mode, then the end. A request that comes while
    // the sequence runs (its waits let events run) adds nothing.
    void EndSession();

    // From the moment the links are closed, nothing reconnects or opens:
    // the node link reads this one flag.
    bool ProgramClosing = false;

    // Closes every loaded window whose name is not KeepName (their close
    // handlers run), then ends the program.
    void UnloadOtherForms(const QString &KeepName);

    static inline const QString Question = QStringLiteral("Do you really want to end this program? ");

private:
    Program &program_;
    bool endingSession_ = false;
};
