#pragma once
#include <QString>
#include <QStringView>
#include <vector>

struct NodeSlot;

// The six personal-data boxes of the Settings page, element 0 of each array.
enum class InfoBox { Name, Qth, Location, Grid, HomeNode, Email };

// Where the node's personal data are shown: the six boxes in the frame
// fraUserInfo(0) and the station-query frame fraWho(0) with lblCall(0..5).
class UserInfoPanel
{
public:
    virtual ~UserInfoPanel() = default;
    virtual void setBox(InfoBox box, const QString &text) = 0;
    // The background colour of a box filled from the node ("ColourSettings").
    virtual void colourBox(InfoBox box) = 0;
    // The frame's caption; black also sets its caption colour back to black.
    virtual void setFrameCaption(const QString &caption, bool black) = 0;
    virtual QString whoLabel(int index) const = 0;
    virtual void setWhoLabel(int index, const QString &text) = 0;
    // Shows the station-query frame, lays the tab out again and hides the
    // talk frame when the query frame reaches below its top.
    virtual void showWhoFrame() = 0;
};

// What the handlers need of the node link and the settings.
class UserInfoLink
{
public:
    virtual ~UserInfoLink() = default;
    virtual int CurrentSlot() const = 0;
    virtual int ShownSlot() const = 0;
    virtual int QuerySlot() const = 0;
    // Slot 0 carries the own call (LoginCall(0)).
    virtual const NodeSlot &slot(int s) const = 0;
    // To the current connection; Send upper-cases.
    virtual void Send(const QString &text) = 0;
    virtual void SendAsIs(const QString &text) = 0;
    // One 250-ms pause with events running.
    virtual void WaitTimeCounter() = 0;
    virtual bool RcvdPrompt(QStringView line) = 0;
    // Some node greeted the user without a name.
    virtual bool NoNameGreetingSeen() const = 0;

    // The personal-data settings.
    virtual QString MyName() const = 0;
    virtual QString MyQTH() const = 0;
    virtual QString MyLocation() const = 0;
    virtual QString MyGrid() const = 0;
    virtual QString HomeCluster() const = 0;
    virtual QString MyEmail() const = 0;
};

// The node's questions about the user's data at login, its e-mail request,
// its confirmations of changes, its station report about the user (read into
// the six boxes) and its answer to a station query started from a users list.
// Each handler returns whether it claims the line.
class UserInfoLines
{
public:
    UserInfoLines(UserInfoLink &link, UserInfoPanel &panel) : link_(link), panel_(panel) {}

    bool YourInfo(const QString &line);
    bool SetEmail(const QString &line);
    bool StationInfo(const QString &line);
    bool UserInfo(const QString &line);

    // The node's request as it prints it, before its example address.
    static inline const QString EmailRequest =
        QStringLiteral("Please enter your email address as SET/EMAIL ");

    // StationInfo is reading the own report.
    bool OwnReportOpen = false;
    // UserInfo is reading a station report on the slot.
    std::vector<bool> StationReportOpen;
    // A station query for another call was sent from a users list; the next
    // report goes to the station-query frame.
    bool StationQueryPending = false;

    // Helpers of the rules, public for their tests.
    // Whether the line begins with the header followed by the call as a whole
    // call (not the start of a longer one; an SSID may follow).
    static bool headerForCall(const QString &line, const QString &header, const QString &call);
    // The first letter of each word upper-cased, the others lower-cased.
    static QString properCase(const QString &text);

private:
    bool stationReportOpen(int s) const;
    void setStationReportOpen(int s, bool open);
    void frameCaption(bool black);
    bool reportLine(const QString &line, int s);
    // "Y" when the rest of the question holds the value, else "N".
    void confirm(const QString &line, const QString &prefix, const QString &value);

    UserInfoLink &link_;
    UserInfoPanel &panel_;
};
