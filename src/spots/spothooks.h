#pragma once
#include <QString>
#include <functional>

// How the spot road reaches the rest of the program: the node link's send
// and raw monitor, the display intake, the local clients and the labels of
// the technical page. Each is optional; an unset one does nothing.
struct SpotHooks
{
    // SendAsIs(text, slot): the node link's central send.
    std::function<void(const QString &, int)> SendAsIs;
    // AskSpotFormat(slot): a classic spot came from a node whose spot format
    // is not known yet; the link asks the node once per connection.
    std::function<void(int)> AskSpotFormat;
    // updateText2(text, slot, rawSpotLine): the raw monitor.
    std::function<void(const QString &, int, bool)> updateText2;
    // LineHandled: the node line must be neither shown nor relayed further.
    std::function<void()> setLineHandled;
    // UpdateText5(pane line): the display intake.
    std::function<void(const QString &)> UpdateText5;
    // SendLocalDxSpot(line) and the logging-program link box.
    std::function<void(const QString &)> SendLocalDxSpot;
    std::function<void(const QString &)> setTxtVQLog;
    // A label of the technical page: index, caption, tool tip (null: keep it).
    std::function<void(int, const QString &, const QString *)> setTechLabel;
    std::function<void()> ResizeTabElements;
    // SysopLogin(0), the node link's sysop-access flag: with LocalUserSpot on
    // it builds the local-client lines.
    std::function<bool()> SysopLogin0;
    // The settings file's deferred save.
    std::function<void()> DelayedWriteCfg;
    // The notice window: caption and text.
    std::function<void(const QString &, const QString &)> showNotice;

    // The reload's view of the main window and the spot-memory window.
    // ReloadBusy changes: the node link leaves received data unread meanwhile.
    std::function<void(bool)> setReloadBusy;
    std::function<void(bool)> setDxPaneHidden;   // true hides RtbDx
    std::function<void(bool)> UnlockDxDisplay;
    std::function<void(bool)> setBusyPointer;
    std::function<void(int)> setReloadCount;     // txtReloadNr
    std::function<void()> letEventsRun;          // every 100 shown spots
};
