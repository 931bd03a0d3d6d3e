#pragma once
#include "ui/controlarray.h"
#include <QString>
#include <QStringList>
#include <optional>

class Program;
class QComboBox;
class QPushButton;

// The keyword filter of Corvane nodes: spots with a matching word are passed
// or rejected, or the filter is off. Rules apart from the panels first.
namespace KeywordFilter {

enum class Mode { Pass, Reject, Off };

// What "Tell" sends, in order: the setting, then the request for the report.
QStringList tellCommands(const QStringList &words, Mode mode);

// The node's keyword report.
struct Report
{
    bool claimed = false;
    std::optional<Mode> mode;         // nullopt: a form not understood
    QString status;                   // "OFF", "Pass 3 words", "Reject 1 word"
    std::optional<QStringList> words; // the node's list, in its order
};
Report read(const QString &nodeType, const QString &line);

}

// The two keyword panels fraBandTime(1) and fraBandTime(2) of the bands tab.
// Both edit one list: their word lists always hold the same words.
class KeywordPanels
{
public:
    explicit KeywordPanels(Program &program);

    // ---- controls (the option buttons Option1(4..9) and the status labels
    // lblTech(14) and (19) belong to the main window's arrays)
    ControlArray<QComboBox> cboReject{QStringLiteral("cboReject")}; // 0, 1
    ControlArray<QPushButton> cmdTell{QStringLiteral("cmdTell")};   // 2..7
    ControlArray<QPushButton> cmdAsk{QStringLiteral("cmdAsk")};     // 0, 2

    bool KeywordFilterSeen = false;

    // Indexes 2..7: 2 and 7 "Tell", 3 and 6 "Add", 4 and 5 "Remove".
    void cmdTell_Click(int Index);
    // Indexes 0 and 2: "Ask".
    void cmdAsk_Click(int Index);
    // The node's keyword report for the current slot; true when claimed.
    bool ReadKeywordFilter(const QString &line);

    QStringList words() const;

private:
    void build();
    void add(int panel);
    void remove(int panel);
    void tell(int panel);
    void setStatus(const QString &text);
    Program &program_;
};
