#pragma once
#include "program/shutdownsequence.h"
#include <QString>

class Program;

// Closing the main window: the settings are written, the user confirms, the
// nodes are told "bye", the links get their grace time, the ports and
// sockets are closed and the other windows go.
class ShutDown final : public ShutDownSequence
{
public:
    explicit ShutDown(Program &program);

    bool Form_QueryUnload(int UnloadMode) override;
    void EndSession() override;
    void UnloadOtherForms(const QString &KeepName) override;

    static inline const QString Question = QStringLiteral("Do you really want to end this program? ");

private:
    Program &program_;
    bool endingSession_ = false;
};
