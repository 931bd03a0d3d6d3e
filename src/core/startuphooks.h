#pragma once
#include <QString>
#include <functional>

// Calls of the start-up road into subsystems that are being built beside
// this one and have no home on this branch yet. Their owners set them when
// they are created; an unset call does nothing, so start-up runs with or
// without them.

// The node link (connection slots, TNC link, the main window's buttons).
struct NodeLinkCalls
{
    // SizeNodeSlots(50): slot stores and sockets for that many slots.
    std::function<void(int slots)> SizeNodeSlots;
    // NodePromptText(slot) / NodePromptLen(slot).
    std::function<void(int slot, const QString &text, int length)> setNodePrompt;
    // SlotNodeCall(slot): the node call to connect to over the TNC.
    std::function<void(int slot, const QString &call)> setSlotNodeCall;
    // The main window's button array; 2 is the connect road.
    std::function<void(int Index)> cmdButton_Click;
    // Opens the TNC serial port.
    std::function<void()> OpenComm1;
};

// The spot road (rejects, duplicates, daily spot logs).
struct SpotRoadCalls
{
    std::function<void()> ResetDupeTable;
    std::function<void()> ReloadSpots;
    std::function<void()> DeleteLogFiles;
    // Loads the reject window without showing it (it reads "reject.dat").
    std::function<void()> frmReject_Load;
};

// The DX spot display and its band layout.
struct DisplayCalls
{
    std::function<void()> SetupBands;
    std::function<void()> ArPcScreenSetup;
    // Shows the spot-log window frmSpots, not modally.
    std::function<void()> showFrmSpots;
    // The start-up reload is over: its window goes, the main window is active.
    std::function<void()> startupReloadDone;
};
