#pragma once
#include <QString>
#include <array>
#include <memory>

class Program;
class FormProfileWindow;
class FormUserInfoPanel;
class UserInfoLines;

// Node settings, user information and node-type profiles. What exists so
// far is what start-up calls.
class NodeSettings
{
public:
    explicit NodeSettings(Program &program);

    // The settings boxes chkSettings(0..19) of the main window; box 13 is
    // "BoB=Ann".
    std::array<bool, 20> chkSettings{};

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

private:
    Program &program_;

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
