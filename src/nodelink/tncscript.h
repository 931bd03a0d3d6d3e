#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class Program;
class FrmTnc;

// One row of the TNC window's grid: the command sent to the TNC, the text
// awaited in reply, the time-out in seconds as typed, and the row's colour
// (24-bit, red in the low byte).
struct TncGridRow
{
    QString command;
    QString reply;
    QString timeOut;
    int colour = 16777215;
};

// The TNC connect script: the grid the window shows and edits, the runner
// that sends each row's command and waits for its reply (a link of the line
// dispatcher's chain), its time-out, saving the grid into the settings and
// the TNC initialisation commands. The window frmTNC only shows this state.
class TncScript : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaxRows = 6;
    static constexpr int White = 16777215;

    explicit TncScript(Program &program);
    ~TncScript() override;

    bool TncScriptRunning = false;
    int TncScriptStep = 0;
    // The window is being opened from the menu (no deferred save on resize).
    bool TncFormLoading = false;

    // The window's boxes: node call and grid rows. Filled from the stored
    // script when first needed (the window's load step), kept while the
    // window is loaded.
    QString txtCluster;
    int clusterColour = White;
    QList<TncGridRow> grid;
    bool gridLoaded() const { return gridLoaded_; }
    void ensureGrid();
    // The load step: the stored node call and rows, then one empty row for a
    // further row while fewer than six are stored.
    void loadGrid();
    // The window went away: the next use loads the stored script again.
    void forgetGrid() { gridLoaded_ = false; }

    // Starts the script from the grid.
    void Connect();
    // The dispatcher's link: while a script runs every line is claimed.
    bool Netrom(const QString &line);
    // Scheduler element 13 expired.
    void ScriptTimeOut();

    // The window's buttons.
    void Save();
    void Run();
    void Command1_Click();
    void HelpTNC_Click();
    // Enter in the time-out box of grid row i: limits the value, stores it
    // and adds a row when i is the last one and there is room. Returns the
    // grid row whose command box gets the focus.
    int timeOutEnter(int row);
    // The value Enter leaves in a time-out box.
    static QString limitedTimeOut(const QString &text);

    // The TNC initialisation commands, in order.
    QStringList initialisationCommands() const;

    // The window: shown from the menu (not modal), loaded on demand.
    void showFromMenu();
    FrmTnc *window() const;
    FrmTnc &frmTNC();

private:
    int colourSetting(const QString &text) const;
    void colourStatusButton();
    // The grid or the colours changed: the window refreshes its boxes.
    void changed();
    // The last reply came: the node link's slot is up and logged in.
    void linkUp();
    void stopTimeOut();

    Program &program_;
    bool gridLoaded_ = false;
    QPointer<FrmTnc> window_;
};
