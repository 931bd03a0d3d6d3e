#pragma once
#include "nodesettings/settingswitches.h"
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

class Program;
class QWidget;
class FormProfileWindow;
class FormUserInfoPanel;
class NodeMacros;
class SettingsReports;
class UserInfoLines;

// Node settings, user information and node-type profiles.
class NodeSettings
{
public:
    explicit NodeSettings(Program &program);
    ~NodeSettings();

    // ---- node-type profiles and user information
    // Builds the spot-mode boxes ChkMode(1..6) from ChkMode(0) in two columns
    // and captions all seven from SpotModeNames; once, at start-up.
    void SetupModeChecks();
    // The spot-mode names, filled by SetupModeChecks.
    std::array<QString, 7> SpotModeNames{};
    // The login questions, the node's confirmations and station reports.
    UserInfoLines &userInfoLines() { return *userInfoLines_; }
    FormProfileWindow &profileWindow() { return *profileWindow_; }
    // ---- end of node-type profiles and user information

    // ---- node settings switches, settings reports and node macros
    // Frame and box colours.
    static constexpr int Red = 255, Black = 0, White = 16777215;

    // The settings boxes chkSettings(0..19) and the spot-mode boxes
    // ChkMode(0..6) of the main window; a box that does not exist reads
    // unticked and ignores a change. Changes by code run no mouse-up rules.
    bool box(int Index) const;
    void setBox(int Index, bool ticked);
    SettingSwitches::Boxes boxes() const;
    // A box waiting for the node's report shows neither tick nor blank (a
    // partly ticked box) until the report or the user sets it; the Tell
    // leaves it out.
    void setBoxUnknown(int Index);
    bool boxKnown(int Index) const;
    bool mode(int Index) const;
    void setMode(int Index, bool ticked);

    // The user's actions on the settings page.
    void chkSettings_MouseUp(int Index);
    void cmdSettingsAsk_Click(int Index);
    void cmdSettingsTell_Click(int Index);
    void SendSettings();
    // DX Spider: the node link ticks the bottom-of-band box before it asks.
    void showBobTicked() { setBox(1, true); }

    // A status frame's caption and text colour.
    static void setFrameStatus(QWidget *frame, const QString &caption, int colour);
    // The background of a box filled from a node report (ColourSettings).
    int settingsColour() const;

    // The chat window has asked "stat/user" after a join or leave; the end
    // of the report that follows clears it.
    bool ChatStatPending = false;

    SettingsReports &reports() { return *reports_; }
    NodeMacros &macros() { return *macros_; }

    // QuerySlot := ShownSlot; true when that slot is connected. Every button
    // of these pages acts on the connection shown.
    bool takeShownSlot();
    // The query slot is a connected node's.
    bool queryConnected() const;
    // The slot of the line being handled, when its node type is this one.
    bool currentSlotIs(const char *nodeType) const;

private:
    void connectControls();
    void clearUserDataBoxes();

    Program &program_;
    std::unique_ptr<SettingsReports> reports_;
    std::unique_ptr<NodeMacros> macros_;
    // ---- end of node settings switches, reports and macros

    // ---- node-type profiles and user information (nodesettings/profilewiring.cpp)
    void wireProfilesAndUserInfo();
    class InfoLink;
    // Shared pointers keep these types out of the constructor's file.
    std::shared_ptr<FormProfileWindow> profileWindow_;
    std::shared_ptr<FormUserInfoPanel> userInfoPanel_;
    std::shared_ptr<InfoLink> userInfoLink_;
    std::shared_ptr<UserInfoLines> userInfoLines_;
    // ---- end of node-type profiles and user information
};
