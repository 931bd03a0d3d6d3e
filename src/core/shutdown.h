#pragma once
#include <QPoint>
#include <QString>
#include <functional>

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

    // From the moment the links are closed, nothing reconnects or opens:
    // the node link reads this one flag.
    bool ProgramClosing = false;

    // Closes every loaded window whose name is not KeepName (their close
    // handlers run), then ends the program.
    void UnloadOtherForms(const QString &KeepName);

    // What the shut-down needs of subsystems built elsewhere; unset hooks do
    // nothing or answer 0 / false.
    struct Hooks
    {
        std::function<int()> LoggersConnected;
        std::function<bool()> CdoSendInProgress;
        // The node sockets: how many, whether one is connected (state 7), and
        // "bye" to it without waiting (QuerySlot := slot, SendAskNode).
        std::function<int()> highestSocket;
        std::function<bool(int slot)> socketConnected;
        std::function<void(int slot, const QString &text)> sendAskNodeTo;
        std::function<void()> DisconnectTNC;
        std::function<void()> closeSerialPorts;
        std::function<void()> CloseWinsocksIn;
    } hooks;

    static inline const QString Question = QStringLiteral("Do you really want to end this program? ");

private:
    Program &program_;
};
