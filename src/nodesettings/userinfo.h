#pragma once
#include <QString>
#include <array>
#include <optional>

class Program;
class frmSettings;

// The texts of the identity dialog's boxes, so the dialog's rules run and are
// tested without widgets.
struct UserInfoBoxes
{
    std::array<QString, 8> txtUserInfo;
    std::array<QString, 6> txtLatLong;
};

struct Settings;

// The identity dialog's rules: filling the boxes, the checks when a box is
// left, OK and the save, and the node password file. The values it edits
// live where the rest of the program reads them: the settings variables
// (core().settings: LoginCall0, LoginCallBase0, MyName, MyQTH, HomeCluster,
// MyEmail, MyGrid, MyLocation, GmtOffsetText, AccessCode), the node password
// core().NodePassword and the offset core().timeDate.GmtOffsetHours.
class UserInfoEditor
{
public:
    explicit UserInfoEditor(Program &program);

    // The GMT box was touched during this showing; OK clears it.
    bool GmtOffsetEdited = false;
    // Set by callers that open the dialog on the way to a connection.
    bool ConnectAfterSettings = false;
    // The dialog is on screen (the notice time-out leaves the notice open).
    bool frmSettingsShowing = false;

    // Node-type profiles: which of the dialog's labels lblUserInfo(0..7) the
    // profile in force shows or hides; unset ones keep their design state.
    // The dialog applies them whenever it is built.
    std::array<std::optional<bool>, 8> lblUserInfoVisible{};

    static inline const QString ReservedCall = QStringLiteral("KAVLO");
    static inline const QString PasswordFileName = QStringLiteral("kavlo.pwd");

    // The load's box filling. Returns whether the dialog is to be placed
    // beside the main window (not after a location that does not parse).
    bool loadBoxes(UserInfoBoxes &boxes);
    // Typed character codes: boxes 0, 3 and 7 take capitals.
    static int txtUserInfo_KeyPress(int Index, int KeyAscii);
    void txtUserInfo_LostFocus(int Index, UserInfoBoxes &boxes);
    void txtUserInfo_MouseDown(int Index);
    static void txtLatLong_LostFocus(int Index, UserInfoBoxes &boxes);
    // Either button: store the boxes and save. The dialog is unloaded once
    // the password file is written.
    void cmdOk_Click(int Index, const UserInfoBoxes &boxes);
    void SaveUserInfo();

    // The password file, read at start-up into core().NodePassword by the
    // caller. Sealed with the program's secret store.
    QString ReadPassword(const QString &FileName);

    // The identity dialog while it lives (it sets and clears this); a save
    // unloads it.
    frmSettings *dialog = nullptr;

    // Helpers of the rules, public for their tests.
    // The decimal number at the start of a text ("." as the point), 0 when none.
    static double leadingNumber(const QString &text);
    // Latitude/longitude parts of a stored location; false when it does not
    // parse, with the boxes filled so far.
    enum class LocationParse { Ok, Invalid, Incomplete };
    static LocationParse parseLocation(const QString &location, std::array<QString, 6> &out);

private:
    void showSaveFailure();
    double timeZoneBias();
    Settings &settings() const;
    QString &nodePassword() const;

    Program &program_;
};
