#pragma once
#include <QString>

class Program;

// The node's refusals of filter commands, and the local correction of spots
// that the node's filter should have removed.
class FilterErrors
{
public:
    explicit FilterErrors(Program &program);

    // An AR-Cluster node refused a filter command with too many entries.
    static bool isCommandError(const QString &nodeType, const QString &line);
    static QString commandErrorText();
    // The line handler: raises the notice for such a refusal.
    bool FilterErrorReply(const QString &line);
    // The menu item "Correct Filtering Errors".
    void CorrectErrors_Click();

private:
    Program &program_;
};
