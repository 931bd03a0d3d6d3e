#pragma once
#include "nodelink/nodeslot.h"
#include "users/rcvdprompt.h"
#include <QString>
#include <QStringView>
#include <vector>

// What the login handlers need of the node link, the windows and the
// neighbouring subsystems.
class LoginLink
{
public:
    virtual ~LoginLink() = default;
    virtual NodeSlot &slot(int s) = 0;
    virtual int CurrentSlot() const = 0;
    virtual int ShownSlot() const = 0;
    virtual int QuerySlot() const = 0;
    virtual bool TncMode() const = 0;
    virtual QString NodePassword() const = 0;
    virtual bool Send(const QString &text, int slot) = 0;
    virtual bool SendAsIs(const QString &text, int slot) = 0;
    virtual void NodeConnected() = 0;
    virtual void WinsockOut_Close(int slot) = 0;
    virtual void Disconnected(int slot) = 0;
    virtual void WaitTimeCounter() = 0;
    virtual void pause(int ms) = 0;
    virtual void runEventsOnce() = 0;
    virtual QString remoteHostIP(int slot) = 0;
    // The host name configured in the slot's connection-table row.
    virtual QString rowAddress(int slot) = 0;
    // The keep-alive settings of the slot's row.
    virtual bool keepAliveRxMode(int slot) = 0;
    virtual int keepAliveMinutes(int slot) = 0;
    virtual void setRowStatus(int slot, const QString &text) = 0;
    virtual void setRowIP(int slot, const QString &ip) = 0; // in the connected colour
    virtual void setRowType(int slot, const QString &type) = 0;
    virtual void setRowConnCaption(int slot, const QString &caption) = 0;
    virtual void setNodeButtonCaption(int slot, const QString &caption) = 0;
    virtual void setNodeButtonColour(int slot, int colour) = 0;
    virtual int nodeButtonColour(int slot) = 0;
    virtual int NodeConnColour() = 0;
    // Selecting the node button runs its click (the slot becomes shown).
    virtual void selectNodeButton(int slot) = 0;
    virtual void restartKeepAlive(int slot) = 0;
    virtual void clearCmdLine() = 0;

    // Settings and menu ticks.
    virtual bool GetMissedOnes() = 0;
    virtual bool CheckViaInternet() = 0;
    virtual bool ClassicDisplay() = 0;
    virtual bool AutoFilter() = 0;
    virtual bool SunCheck() = 0;
    virtual QString ProgramVersion() = 0;

    // Neighbouring subsystems (no-ops until they exist).
    virtual void profile(const QString &routine, int slot) = 0; // "DxsSetup" ...
    virtual void GetEm() = 0;
    virtual void LinkLoginMsg(int slot) = 0;
    virtual void NewVersionNotice(const QString &line) = 0;
    virtual bool updateCheckArmed() = 0;
    virtual void armUpdateCheck() = 0;
    virtual void GetLastestVersions() = 0;
    virtual void resetLocalUserCount() = 0;
    virtual void setConfigNodeCall0(const QString &call) = 0;
    virtual void showBobTicked() = 0;          // settings box 1
    virtual void emptyFilterCheckLog() = 0;
    virtual void frmAR17(const QString &label0, const QString &box8, const QString &box13) = 0;
    virtual void Classic() = 0;
    virtual void ClearAr17Labels() = 0;
    virtual bool lastSpotFromSkimmer() = 0;
    virtual void LogError(const QString &procName, const QString &description) = 0;

    // The login-message pane.
    virtual QString loginPaneText() = 0;
    virtual void setLoginPaneText(const QString &text) = 0;
    virtual void appendLoginPane(const QString &text) = 0;
    virtual void resetLoginPanePointer() = 0;
};

// The login of a connection slot: the login call and password prompts, the
// node call from the first prompt, paging, reconnection notices, the node
// program from its banner, the login completion with its commands, the
// history command and the follow-up queries.
class NodeLogin
{
public:
    explicit NodeLogin(LoginLink &link) : link_(link) {}

    // Line handlers of the dispatcher's chain, for the current slot.
    bool ConnectToNode(const QString &line);
    bool AutoLogin(const QString &line);
    bool PagePrompt(const QString &line);
    bool ArcFilterQuery(const QString &line);
    bool HandleReconnected(const QString &line);
    bool NodeTypeLine(const QString &line);
    void updatetxtLoginMsg(const QString &line);
    bool NodePrompt(const QString &line);

    void SetNodePrompt(int slot);
    void AskSun();
    // The current slot's prompt test.
    bool RcvdPrompt(QStringView line);

    // Where the version check may be pointed: only a node whose configured
    // host is this one may set the address.
    QString VersionNodeHost;
    QString VersionServerAddress;
    bool ArcFilterAsked = false;

    // A text pane only grows at its end; past this size its start is cut.
    static constexpr int PaneLimit = 20000;
    static constexpr int PaneCutFrom = 5000;
    static void appendWithPaneRule(QString &text, const QString &add);

private:
    void completeLogin(int s);
    LoginLink &link_;
};
