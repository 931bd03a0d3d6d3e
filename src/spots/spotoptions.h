#pragma once
#include <QString>
#include <array>

// The settings the spot road reads, by their settings names. The settings
// file fills them at start-up and the dialogs change them in place.
struct SpotOptions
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

    // Display switches
    bool ClassicDisplay = false;
    int SpotWidth = 79;
    bool ArIP = false, ArNode = false, ArCty = false, DxsState = false, ArWAZ = false,
         ArITU = false, ShowDxGrid = false, ArBearing = false, ArDistance = false,
         ArOrigCty = false, ArOrigState = false, DxsOrigWAZ = false, DxsOrigITU = false,
         ShowSpotterGrid = false, ArDate = true, ArComments = true, ShowCountryName = false;

    // Local clients
    std::array<bool, 21> CommOptions{};
    bool VQLogEnabled = false, LocalNetwork = false, LoggerEnabled = false;
    bool SysopLogin0 = false;           // SysopLogin element 0
    bool LocalUserSpot = false;

    QString MyLocation;                 // "My Location" as the user wrote it
};

// The layout of the spot line in the DX pane, computed by the display's
// layout routine and read by the line assembly.
struct SpotLineLayout
{
    std::array<int, 20> ColumnPos{};
    int DxLineWidth = 0;
    int FreqFieldWidth = 11;
    int DxCommentWidth = 30;
};
