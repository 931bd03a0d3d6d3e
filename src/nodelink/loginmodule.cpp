/*
 * Connects the login, profile and keep-alive logic to the running program through two adapter
 * classes. The logic objects are given abstract link interfaces; the adapters turn those calls
 * into work on the node link, the settings, the windows and the login pane. Much of that work is
 * translating a slot number into its connection-table row, button or socket, any of which may be
 * absent. LoginModule owns the adapters and the logic, and builds the adapters first because the
 * logic objects are constructed on references to them.
 */
#include "nodelink/loginmodule.h"
#include "nodelink/tnclink.h"
#include "program/core.h"
#include "program/program.h"
#include "display/display.h"
#include "display/displaywindows.h"
#include "display/frmar17.h"
#include "filters/nodefilters.h"
#include "messages/messagelinehome.h"
#include "nodedir/noderows.h"
#include "nodesettings/nodesettings.h"
#include "nodelink/nodelink.h"
#include "platform/vbtimer.h"
#include "platform/wait.h"
#include "platform/winsockcontrol.h"
#include "spots/spots.h"
#include "ui/form1.h"
#include "ui/mainshell.h"
#include "updates/updates.h"
#include "users/nodeusers.h"
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QThread>

// Serves both NodeLogin and NodeProfiles. It holds nothing but the Program reference and looks up
// sockets, buttons, rows and windows afresh on each call, so a control created or removed in the
// meantime leaves no stale pointer here.
class LoginModule::Link : public LoginLink
{
public:
    explicit Link(Program &p) : p_(p) {}
    NodeLink &nl() { return p_.nodeLink(); }
    Core &core() { return p_.core(); }

    NodeSlot &slot(int s) override { return nl().slot(s); }
    int CurrentSlot() const override { return p_.nodeLink().CurrentSlot; }
    int ShownSlot() const override { return p_.nodeLink().ShownSlot; }
    int QuerySlot() const override { return p_.nodeLink().QuerySlot; }
    bool TncMode() const override { return p_.nodeLink().tncMode(); }
    QString NodePassword() const override { return p_.nodeLink().nodePassword(); }
    bool Send(const QString &t, int s) override { return nl().Send(t, s); }
    bool SendAsIs(const QString &t, int s) override { return nl().SendAsIs(t, s); }
    void NodeConnected() override { nl().NodeConnected(); }
    void WinsockOut_Close(int s) override { nl().WinsockOut_Close(s); }
    void Disconnected(int s) override { nl().Disconnected(s); }
    void WaitTimeCounter() override { core().WaitTimeCounter(); }
    // Events run during the pause; the window never freezes.
    void pause(int ms) override { Wait::pause(ms); }
    // Events run here too, so slot, row and socket state read before the call may be out of date
    // after it.
    void runEventsOnce() override { Wait::yield(); }
    QString remoteHostIP(int s) override
    {
        WinsockControl *sock = nl().WinsockOut(s);
        return sock ? sock->RemoteHostIP() : QString();
    }
    // Rows count from 1 and SlotRow gives 0 for a slot without one, so both ends are checked: with
    // 5 rows, a result of 0 or 6 yields null and 1 to 5 yield a row. The pointer leads into the
    // row table itself; fetch it again rather than keep it.
    NodeRow *row(int s)
    {
        const int r = nl().SlotRow(s);
        return r >= 1 && r <= p_.nodeRows().count() ? &p_.nodeRows().row(r) : nullptr;
    }
    QString rowAddress(int s) override { return row(s) ? row(s)->txtAddress : QString(); }
    // The login reads the row's own setting and falls back on the slot's copy when the slot has no
    // row. KaLink below works the other way, on the slot's copy alone.
    bool keepAliveRxMode(int s) override { return row(s) ? row(s)->KeepAliveRxMode : slot(s).KeepAliveRxMode; }
    int keepAliveMinutes(int s) override { return row(s) ? row(s)->KeepAliveMinutes : slot(s).KeepAliveMinutes; }
    void setRowStatus(int s, const QString &t) override { nl().setRowStatus(s, t, NodeConnColour()); }
    void setRowIP(int s, const QString &ip) override
    {
        if (NodeRow *r = row(s))
            r->lblIP = ip;
    }
    void setRowType(int s, const QString &type) override
    {
        // Element 0 of the row links is unused, so a slot without a row must stop here before
        // slotRowLink is asked for it.
        if (nl().SlotRow(s) < 1)
            return;
        RowLink &rl = nl().slotRowLink(s);
        rl.lblType = type;
        rl.lblTypeColour = NodeConnColour();
    }
    void setRowConnCaption(int s, const QString &c) override
    {
        if (nl().SlotRow(s) >= 1)
            nl().slotRowLink(s).txtConn = c;
    }
    void setNodeButtonCaption(int s, const QString &c) override
    {
        if (QRadioButton *b = nl().optNode(s)) {
            b->setText(c);
            // The node's own call may be longer than the row's name.
            nl().layoutNodeButtons();
        }
    }
    void setNodeButtonColour(int s, int colour) override { nl().setButtonColour(s, colour); }
    // Reads back the number that NodeLink::setButtonColour stored in the "BackColor" property. A
    // missing button gives -1, while a button that was never coloured gives 0, because an unset
    // property converts to 0.
    int nodeButtonColour(int s) override
    {
        QRadioButton *b = nl().optNode(s);
        return b ? b->property("BackColor").toInt() : -1;
    }
    int NodeConnColour() override { return nl().NodeConnColour(); }
    // The button must be checked before optNode_Click runs, since that handler makes a slot the
    // shown one just when its button is checked. Signals are blocked meanwhile so that the check
    // itself sets off no connected handler, and the click is then made once, directly.
    void selectNodeButton(int s) override
    {
        if (QRadioButton *b = nl().optNode(s)) {
            const QSignalBlocker quiet(b);
            b->setChecked(true);
        }
        nl().optNode_Click(s);
    }
    void restartKeepAlive(int s) override
    {
        if (VbTimer *t = nl().tmrKeepAlive(s))
            t->restart();
        // Timer and count start over together; a count left standing would carry idle time from
        // before the restart into the next interval. The count is cleared even when the slot has
        // no timer.
        slot(s).IdleTicks = 0;
    }
    void clearCmdLine() override
    {
        if (p_.form1().txtCmdLine)
            p_.form1().txtCmdLine->clear();
    }
    bool GetMissedOnes() override { return core().GetMissedOnes; }
    bool CheckViaInternet() override { return core().settings.CheckViaInternet; }
    bool ClassicDisplay() override { return core().settings.ClassicDisplay; }
    bool AutoFilter() override { return core().menuTick(QStringLiteral("AutoFilter")); }
    bool SunCheck() override { return core().menuTick(QStringLiteral("SunCheck")); }
    QString ProgramVersion() override { return core().ProgramVersion; }
    // Goes through the module because the profiles don't exist yet when this adapter is built:
    // they are themselves constructed on it. It may therefore be called only once the program's
    // login module is complete.
    void profile(const QString &routine, int s) override { p_.loginModule().profiles().apply(routine, s); }
    void GetEm() override { p_.spots().GetEm(); }
    void LinkLoginMsg(int s) override { MessageLines::LinkLoginMsg(p_, s); }
    void NewVersionNotice(const QString &line) override { p_.updates().NewVersionNotice(line); }
    // Must name the same scheduler timer as armUpdateCheck, or the check would be armed on one and
    // looked for on another.
    bool updateCheckArmed() override { return core().scheduler().TimeCounter(32).Enabled(); }
    void armUpdateCheck() override { core().scheduler().TimeCounter(32).restart(); }
    void GetLastestVersions() override { p_.updates().GetLastestVersions(); }
    void resetLocalUserCount() override { p_.nodeUsers().local.LocalUserCount = 0; }
    void setConfigNodeCall0(const QString &call) override
    {
        QStringList &calls = p_.nodeUsers().ConfigNodeCalls;
        // Indexing an empty list is invalid, so element 0 is created first. Further calls in the
        // list keep their places.
        if (calls.isEmpty())
            calls.append(QString());
        calls[0] = call;
    }
    // Node settings: the bottom-of-band box before DX Spider is asked.
    void showBobTicked() override { p_.nodeSettings().showBobTicked(); }
    void emptyFilterCheckLog() override { p_.nodeFilters().FilterCheckLog.clear(); }
    // The display-format window takes the texts also while it is not shown
    // (it is loaded, unshown, when it does not exist yet).
    void frmAR17(const QString &label0, const QString &box8, const QString &box13) override
    {
        p_.displayWindows().loadFrmAR17().showNodeCapability(label0, box8, box13);
    }
    void Classic() override
    {
        p_.display().ArPcScreenSetup();
        p_.mainShell().Form_Resize();
    }
    void ClearAr17Labels() override { p_.displayWindows().ClearAr17Labels(); }
    bool lastSpotFromSkimmer() override { return p_.spots().current.SpotterIsSkimmer; }
    void LogError(const QString &proc, const QString &d) override { core().LogError(proc, 0, d); }
    QString loginPaneText() override
    {
        QTextEdit *pane = p_.form1().rtbLoginMsg;
        // The pane holds bare line feeds while its callers work with CR LF. The pair of functions
        // converts both ways, so "a\r\nb" is shown as "a\nb" and read back as "a\r\nb".
        return pane ? pane->toPlainText().replace(u'\n', QStringLiteral("\r\n")) : QString();
    }
    void setLoginPaneText(const QString &text) override
    {
        if (QTextEdit *pane = p_.form1().rtbLoginMsg) {
            // QString::replace changes the string it is called on, so the conversion works on a
            // copy of the caller's text.
            QString shown = text;
            pane->setPlainText(shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        }
    }
    // Reads the whole text and sets it again, so the cost of an append grows with what the pane
    // already holds. Without a pane nothing happens.
    void appendLoginPane(const QString &text) override { setLoginPaneText(loginPaneText() + text); }
    void resetLoginPanePointer() override
    {
        // A text edit shows its mouse pointer through the viewport, so the pointer is reset there
        // and not on the pane.
        if (QTextEdit *pane = p_.form1().rtbLoginMsg)
            pane->viewport()->unsetCursor();
    }

private:
    Program &p_;
};

// The keep-alive's view of the links. A radio slot is sorted out first wherever a socket would
// otherwise be needed: for the connection test, for sending and for closing.
class LoginModule::KaLink : public KeepAliveLink
{
public:
    explicit KaLink(Program &p) : p_(p) {}
    NodeLink &nl() const { return p_.nodeLink(); }
    int slotCount() const override { return nl().SlotCount; }
    bool socketConnected(int s) const override
    {
        // The radio link has no socket: it is up while its slot is.
        if (p_.tncLink().isTncSlot(s))
            return nl().slot(s).SlotConnected;
        // Slot 0 is not looked up among the sockets and counts as down unless it is the radio
        // slot. A socket still connecting counts as down as well.
        WinsockControl *sock = s >= 1 ? nl().WinsockOut(s) : nullptr;
        return sock && sock->State() == WinsockControl::sckConnected;
    }
    QString nodeType(int s) const override { return nl().slot(s).NodeType; }
    // Handed out by reference so that the keep-alive can count in the slot's own record, the same
    // field that restartKeepAlive sets back to 0.
    int &IdleTicks(int s) override { return nl().slot(s).IdleTicks; }
    // The running link's keep-alive values: the slot's copy of its row's
    // settings (taken by the connect button), so the tick's switch to 3
    // minutes Rx never reaches the row the settings file saves. Element 0
    // has its own pair.
    bool &KeepAliveRxMode(int s) override { return s == 0 ? rx0_ : nl().slot(s).KeepAliveRxMode; }
    int &KeepAliveMinutes(int s) override { return s == 0 ? minutes0_ : nl().slot(s).KeepAliveMinutes; }
    int SlotRow(int s) const override { return nl().SlotRow(s); }
    void writeLine(int s, const QString &text) override
    {
        // The radio link gets the bare text; the socket path below adds the CR LF itself and
        // writes directly, not through NodeLink::Send. A slot without a socket drops the line.
        if (p_.tncLink().isTncSlot(s)) {
            p_.tncLink().TncSend(text);
            return;
        }
        if (WinsockControl *sock = nl().WinsockOut(s))
            sock->SendData(text + QStringLiteral("\r\n"));
    }
    void updateText2(const QString &text, int s) override { nl().updateText2(text, s); }
    void WinsockOut_Close(int s) override
    {
        if (p_.tncLink().isTncSlot(s))
            p_.tncLink().DisconnectTNC();
        else
            nl().WinsockOut_Close(s);
    }
    // Takes a connection-table row, not a slot; SlotRow gives the row to pass.
    void txtConn_Click(int r) override { nl().txtConn_Click(r); }

    // Element 0 rotates in Tx mode.
    bool rx0_ = false;
    int minutes0_ = 3;

private:
    Program &p_;
};

// Members are initialised in the order the header declares them, whatever the order here. The two
// adapters must stay declared ahead of the objects built on them, which also makes them the last
// to be destroyed.
LoginModule::LoginModule(Program &program)
    : program_(program), link_(std::make_unique<Link>(program)), kaLink_(std::make_unique<KaLink>(program)),
      login_(std::make_unique<NodeLogin>(*link_)), profiles_(std::make_unique<NodeProfiles>(program, *link_)),
      keepAlive_(std::make_unique<KeepAlive>(*kaLink_))
{
    login_->VersionNodeHost = kMakerNodeHost;
}

// Defined here because unique_ptr needs the complete Link and KaLink to delete them, and the
// header only declares the two.
LoginModule::~LoginModule() = default;

// Lets code outside reach the pane without knowing the private adapter; a node button's click uses
// it to show that slot's login text.
void LoginModule::setLoginPaneText(const QString &text)
{
    link_->setLoginPaneText(text);
}
