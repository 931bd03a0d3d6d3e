#pragma once
#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

class Program;

// The node's reports of the user's switches and data: DX Spider's
// "stat/user" and Corvane's "SH/SETTINGS" reports and the station reports of
// other node programs (StatUser), the CLX settings table (ClxSettings), the
// AR-Cluster switch report (Settings) and the confirmation that re-asks
// (ConfirmSettings). Each handler claims a line by returning true.
class SettingsReports
{
public:
    explicit SettingsReports(Program &program);

    bool StatUser(const QString &line);
    bool ClxSettings(const QString &line);
    bool Settings(const QString &line);
    bool ConfirmSettings(const QString &line);

    // ---- the rules of one line, without widgets
    // A "Yes"/"No" switch line of an open report: the settings boxes and the
    // spot-mode boxes it sets, and to what.
    struct SwitchLine
    {
        QList<int> boxes;
        QList<int> modes;
        bool ticked = false;
    };
    static std::optional<SwitchLine> switchLine(QStringView line);
    // A line of the AR-Cluster switch report: the box and its tick.
    struct ArcSwitch
    {
        int box = 0;
        bool ticked = false;
    };
    static std::optional<ArcSwitch> arcSwitch(QStringView line);
    // The boxes a row of the CLX settings table ticks ("ON" in its column).
    static QList<int> clxTicks(QStringView line);

    bool ChatGroupPending = false;
    QString ChatGroupText;
    QString ReportLatitude, ReportLongitude;
    bool ClxSettingsPending = false;
    bool ArcSettingsPending = false;

    // "Tell Cluster" of the settings page went to slot: a refusal the node
    // answers meanwhile ("Sorry, ..." from DX Spider) is shown in the page's
    // caption and stays there when the re-asked report ends.
    void tellSent(int slot);

private:
    bool reportLine(const QString &line);
    bool userDataLine(const QString &line);
    // A "Type of User:" line ends the report and asks for a fresh prompt;
    // the prompt itself ends a report that came without that line.
    void endReport(bool askPrompt);
    bool atPrompt(const QString &line);
    bool refusal(const QString &line);

    int tellSlot_ = 0;
    QString refusal_;

    Program &program_;
};
