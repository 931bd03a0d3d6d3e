#pragma once
#include <QString>
#include <optional>

class Program;

// The node's command macros 0 to 9 (AR-Cluster): the macro frame with its
// ten boxes, asking the list and telling it back, and the strip of run
// buttons. A macro runs by sending its number; the texts go to the node
// exactly as the user stored them.
class NodeMacros
{
public:
    explicit NodeMacros(Program &program);

    // One line of the node's macro list: the macro's number and its text.
    struct MacroLine
    {
        int number = 0;
        QString text;
    };
    // A line that begins "Macro": column 6 holds the number (0 when it is
    // not a digit), the text follows column 14, trimmed.
    static std::optional<MacroLine> parseMacroLine(const QString &line);

    // Strip geometry in twips.
    static constexpr int ButtonWidth = 300, ButtonStep = 360, StripEnd = 375;

    void cmdAskMacro_Click();
    void cmdMacro_Click(int Index);
    // The macro branch of the Tell buttons.
    void tellMacros();
    // Line handler: a macro line of an AR-Cluster node.
    bool UserMacro(const QString &line);
    // The user edited a macro box, or pressed Enter in it.
    void txtMacro_Change(int Index);
    void txtMacro_KeyPress(int Index, int KeyAscii);
    // The user starts a connection: the list is asked afresh, button 0 shows.
    void connectStarted();

    bool NodeMacrosLoaded = false;
    int MacroButtonLeft = 0;

private:
    Program &program_;
};
