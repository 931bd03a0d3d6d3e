#pragma once
#include "alarms/alarmlists.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

class Program;

// The alarm editor's entry controls and boxes as plain data, index by index
// in step with the lists: what each option shows, whether it is green, its
// e-mail marker, the ticks, Pass/Reject, the e-mail box and the range boxes.
// The window draws this; the file code and the tests read and change it.
struct AlarmEditorState
{
    // Call options 0..CallAlarmCount: their text ("" once deleted), a red
    // duplicate mark and the e-mail marker.
    QStringList CallOptionText{QStringLiteral("Call")};
    QList<bool> CallDuplicate{false};
    QList<bool> CallMarker{false};
    // State options show StateWaveNames; green = enabled.
    QStringList StateOptionText;
    QList<bool> StateGreen;
    QList<bool> StateMarker;
    std::array<bool, 40> ZoneGreen{};
    std::array<bool, 40> ZoneMarker{};

    std::array<bool, AlarmSlots::SlotCount> SlotTicked{}; // boxes 31..75
    bool Pass = false;                                    // optPassDXBM(0), else Reject
    bool EmailBox = false;                                // chkEmail
    std::array<QString, 151> RangeText;                   // Text1(60..149)

    int SelectedAlarmIndex = 0;
    int SelectedStateIndex = -1;
    int SelectedZoneIndex = -1;
    bool StateDeletePending = false;
    bool ZoneDeletePending = false;

    bool callMode() const { return SelectedStateIndex == -1 && SelectedZoneIndex == -1; }
};

// The four alarm files in the program folder: "alarm.dat" (calls),
// "alarmZone.dat" (CQ zones), "alarmSt.dat" (states) and "freq.dat" (range
// bounds that differ from their defaults).
class AlarmFiles
{
public:
    AlarmFiles(Program &program, AlarmLists &lists, AlarmEditorState &state);

    // Rebuilds the three lists and the entry controls from their files and
    // rewrites the call and state files in their sorted, quote-free form.
    // Ends by showing call entry 0's flags in the boxes.
    void ReadAlarm();
    // Encodes the boxes into the selected entry and rewrites its list's file.
    void WriteAlarm();
    // Range boxes and table back to the defaults, then "freq.dat" applied.
    void ReadFreqs();
    // Rewrites "freq.dat" from the range boxes.
    void WriteFreqs();
    // Every range box and the table back to the default bounds.
    void CopyFreqTable();

    // The range box rule: clamped to 0..2147483647, rounded half up to one
    // decimal, as a plain number.
    static QString normalisedRangeText(const QString &text);
    // Shows a flag string in the boxes (ShowAlarmChecks).
    void ShowAlarmChecks(const QString &f);

private:
    QString path(const QString &name) const;
    bool writeText(const QString &name, const QString &text, const char *procName);
    bool legacyEmail(QString &flags) const;
    void writeCallFile(bool quoted);
    void writeStateFile();
    void writeZoneFile();
    void readCalls(bool &failed);
    void readZones();
    bool readStates(bool &failed);

    Program &program_;
    AlarmLists &lists_;
    AlarmEditorState &state_;
};
