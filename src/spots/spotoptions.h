#pragma once
#include "display/spotcolumns.h"
#include <QString>
#include <array>

// The settings the spot road reads, by their settings names. The settings
// file fills them at start-up and the dialogs change them in place.
// The display switches (`DxColumnSwitches`) are the display's; the spot
// road reads them through its options.
struct SpotOptions : DxColumnSwitches
{
    // Acceptance
    bool RejSpots = false;              // "RejSpots": the reject lists are in force
    bool RejectInvalidCountry = false;  // "Reject Invalid Country"
    bool ShowLotw = false;
    bool ShowEqsl = false;
    int RejectNotQslMode = 0;           // 1: only LoTW/eQSL members pass
    bool ShowSkimmerDupes = false;      // "Show Skimmer Dupes"
    QString LoginCallBase;              // the user's own call without SSID

    // Daily log
    bool SaveSpotsToLog = false;        // "LogDxSpots"
    bool ReloadOnStart = false;         // "LoadLogFileOnStartup"
    bool DeleteDxLogs = false;          // "DeleteDxLogs"
    int KeepSpotsDays = 7;              // "KeepSpotsDays"

    // Local clients
    std::array<bool, 21> CommOptions{};
    bool VQLogEnabled = false, LocalNetwork = false, LoggerEnabled = false;
    bool SysopLogin0 = false;           // SysopLogin element 0
    bool LocalUserSpot = false;

    QString MyLocation;                 // "My Location" as the user wrote it
};

// SpotLineLayout, the pane line's layout, is defined beside its layout
// routine in display/spotcolumns.h.
