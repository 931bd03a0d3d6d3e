#pragma once
#include <QString>

class Program;

// Where the spot road hands its results: the node link's send and raw
// monitor, the display intake, the local clients, the labels of the technical
// page and the main window during a reload. Each call goes straight to the
// module that owns it; plain calls, since several run once per spot.
class SpotOutlets
{
public:
    explicit SpotOutlets(Program &program) : program_(program) {}

    // The node link's central send.
    void SendAsIs(const QString &text, int slot);
    // A classic spot came from a node whose spot format is not known yet;
    // the link asks the node once per connection.
    void AskSpotFormat(int slot);
    // The raw monitor; a flagged spot echo shows only in the "DX Spots" mode.
    void updateText2(const QString &text, int slot, bool rawSpotLine);
    // The node line must be neither shown nor relayed further.
    void setLineHandled();
    // The display intake.
    void UpdateText5(const QString &line);
    // The local clients and the logging-program link box.
    void SendLocalDxSpot(const QString &line);
    void setTxtVQLog(const QString &text);
    // A label of the technical page: index, caption, tool tip (null: keep it).
    void setTechLabel(int index, const QString &caption, const QString *toolTip);
    void ResizeTabElements();
    // SysopLogin(0), the node link's sysop-access flag.
    bool SysopLogin0() const;
    // The settings file's deferred save.
    void DelayedWriteCfg();
    // The notice window: caption and text.
    void showNotice(const QString &caption, const QString &text);

    // The reload's view of the main window and the spot-log window.
    // ReloadBusy changes: the node link leaves received data unread meanwhile.
    void setReloadBusy(bool on);
    void setDxPaneHidden(bool hidden);   // true hides RtbDx
    void UnlockDxDisplay(bool force);
    void setBusyPointer(bool on);
    void setReloadCount(int count);      // the spot-log window's txtReloadNr
    // Every 100 shown spots: repaints and lets events run (the spot-log
    // window's Stop can be pressed).
    void letEventsRun();

private:
    Program &program_;
};
