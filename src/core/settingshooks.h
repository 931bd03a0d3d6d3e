#pragma once
#include <QString>
#include <functional>

// What the settings file needs of subsystems that are not its own: each one
// is called where a key's reading action or an after-read step asks for it.
// An unset hook does nothing (and a query answers "no").
struct SettingsHooks
{
    // Scheduler elements (0 serial poll, 9 deferred save, 22 settle after a read).
    std::function<void(int element, bool enabled)> setSchedulerElement;
    std::function<bool(int element)> schedulerElementEnabled;
    std::function<void(int port)> EnableLogger;
    std::function<void(int mode)> K3Setup;
    std::function<void()> SetupDisplay;
    std::function<void()> DxFontSet;
    std::function<void()> RejectNotSetup;
    // The weather tab's button cmdWx(index) for a user web page.
    std::function<void(int index, const QString &caption)> addWebPageButton;
    // Before a save: the connection table window's size and place into the
    // FrmNodeInfo* settings.
    std::function<void()> takeWindowPlacements;
};
