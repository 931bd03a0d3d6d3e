#pragma once
#include "nodelink/linedispatcher.h"
#include "nodelink/nodeslot.h"
#include "nodelink/rawmonitor.h"
#include "nodelink/rowlink.h"
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class MonitorPane;
class Program;
class QEvent;
class QRadioButton;
class VbTimer;
class WinsockControl;

// The node link: connection slots, socket life and reconnection, line intake
// and dispatch, the send layer, the command line, the raw monitor and the
// node buttons. Handlers keep their classic names; the rules are here and
// reachable without widgets.
class NodeLink : public QObject
{
    Q_OBJECT
public:
    explicit NodeLink(Program &program);
    ~NodeLink() override;

    // ---- connection slots (nodeslots.cpp)
    std::vector<NodeSlot> Slots; // element = slot; 0 has the fixed roles
    int SlotCount = 0;
    int CurrentSlot = 0;
    int QuerySlot = 0;
    int ShownSlot = 0;
    std::vector<RowLink> Rows; // element = connection-table row, 0 unused

    NodeSlot &slot(int s) { return Slots.at(size_t(s)); }
    RowLink &rowLink(int row);
    // The row of a slot (0 for none).
    int SlotRow(int s) const;
    // The row link of a slot's row.
    RowLink &slotRowLink(int s) { return rowLink(SlotRow(s)); }

    // Creates sockets and connect time-out timers 1..n and the slot records.
    void SizeNodeSlots(int n);
    // Prepares slot SlotCount: its node button and its two other timers.
    void LoadStreams();
    // The legacy single-node setting becomes row 1 of an empty table; then
    // the start-up walk over the auto rows begins.
    void MigrateFirstNode();
    // The connection table's connect button of a row: the first connect of
    // a row hands it a slot; "Conn" starts a connect, "Disc" drops the link.
    // Also pressed by the start-up walk and the keep-alive.
    void txtConn_Click(int row);
    // A port text as a port number: a whole number from 1 to 65535.
    static std::optional<int> portOf(const QString &text);
    // Width of a node button in twips for its caption.
    static int nodeButtonWidth(const QString &nodeName);
    static constexpr int kFirstConnectTimeOutMs = 50000;

    // Controls per slot.
    WinsockControl *WinsockOut(int s) const;
    VbTimer *TmrConnTimeOut(int s) const;
    VbTimer *TmrConnRetry(int s) const;
    VbTimer *tmrKeepAlive(int s) const;
    QRadioButton *optNode(int s) const;
    int optNodeUBound() const { return int(optNode_.size()) - 1; }

    // ---- socket life (socketlife.cpp)
    void WinsockOut_Connect(int Index);
    void NodeConnected();
    void UpdateNodeConn(int s);
    void WinsockOut_Close(int Index);
    void CountNodeDisconnect(int s);
    void Disconnected(int s);
    void AutoReconnectNode(int s);
    void TmrConnRetry_Timer(int Index);
    void TmrConnTimeOut_Timer(int Index);
    void WinsockOut_Error(int Index, int Number, const QString &Description);
    void ConnectTime();
    // " 0 d 01:02:05" for 3725 seconds.
    static QString connectTimeText(qint64 seconds);
    // 35000..61000 ms from a uniform r in [0, 1).
    static int retryDelayMs(double r);
    // AutoReconnectSuspended is Core's (one flag for the whole program).
    // The shut-down's ProgramClosing: from its "bye" on, no link connects,
    // retries or shows a close.
    bool programClosing() const;
    bool ReloadBusy = false; // the daily-log reload runs: socket data waits
    // The reload starts or ends; at its end the data that waited is read.
    void setReloadBusy(bool on);
    // Bounds of the waits for a socket to report closed.
    static constexpr int kCloseWaitMs = 5000;

    // ---- line intake (lineintake.cpp)
    void WinsockOut_DataArrival(int Index);
    void InputCharacter(unsigned char b);
    // The bytes of one read of CurrentSlot, first to last, as InputCharacter
    // takes them one by one.
    void InputBytes(const char *bytes, qsizetype n);
    void ReadNetwork();
    // Repairs the percent escapes of a line in place; returns the count.
    static int repairPercentEscapes(QByteArray &line);
    bool DataArrivalBusy = false;
    int DataArrivalSlot = 0;
    long NulCount = 0;
    long EscapedErrorCount = 0;
    QString SerialLineBuffer;
    // A line that never ends is cut and dispatched at this length.
    static constexpr int kMaxLineLength = 16 * 1024;
    // The most bytes of one node socket taken in per data event. What a
    // node sends beyond it stays in the system's socket buffer until the
    // event loop has run (input, timers, painting) and the next event comes,
    // so a flood neither stalls the window nor grows our memory. A flood's
    // 32 KiB (some 350 lines) take a millisecond or so; smaller steps cost
    // a socket read and a pass of the event loop each for fewer lines, larger
    // ones add to the longest wait of the window.
    static constexpr qint64 kIntakeChunkBytes = 32 * 1024;

    // ---- line dispatcher (linedispatcher.cpp, linkhandlers.cpp)
    void InputLine(const QString &line);
    // A node line is being handled: a modal window opened now would feed
    // later lines into the chain while this one is half done.
    bool handlingLine() const { return lineDepth_ > 0; }
    LineDispatcher dispatcher;
    bool LineHandled = false;
    bool NoNameSeen = false;
    bool Qv11Seen = false;
    // A requested spot listing is arriving: its duplicates are shown (never
    // logged). Set by the spot requests; cleared at every slot teardown.
    bool ShDxReplyActive = false;
    int ReplyMode = 0;
    bool QRX(const QString &line);
    bool IsQV11(const QString &line);
    bool ShTNC(const QString &line);
    bool NoName(const QString &line);
    bool SeventyThree(const QString &line);
    bool InstanceDisconnected(const QString &line);

    // ---- send layer and command line (sendlayer.cpp)
    bool SendAsIs(const QString &text, int slot = 0);
    // A classic spot came from slot s before its node's spot format was
    // known: the node is sent an empty line (it answers with its prompt,
    // which tells the format) once per connection, never once per spot.
    void AskSpotFormat(int s);
    bool Send(const QString &text, int slot = 0);
    bool SendSpecific(const QString &text);
    bool SendAskNode(const QString &text);
    // The echo of a sent text: "   <- " and the text, the password masked.
    QString sentEcho(const QString &text) const;
    bool JustSentCommand = false;
    bool WxReplyPending = false;
    bool WxUnsetPending = false;
    QStringList CmdHistory{QString(), QString()};
    int CmdHistoryCount = 0;
    int CmdHistoryPos = 0;
    void txtCmdLine_KeyDown(int KeyCode, int Shift);
    // Returns the key to let through (0 = consumed).
    int txtCmdLine_KeyPress(int KeyAscii);
    void CmdLineHistoryUp();
    void CmdLineHistoryDown();

    // ---- raw monitor (rawmonitor.cpp)
    RawMonitor monitor;
    void updateText2(const QString &text, int slot = 0);
    void AppendText2(const QString &text);

    // ---- node buttons and link menus (nodebuttons.cpp)
    void optNode_Click(int Index);
    void optNode_MouseDown(int Index, int Button);
    void SetPrimary();
    void OutgoingConnections_Click();
    void TelnetClus_Click();
    // The connection table window frmNodeInfo, on top (left, top in twips;
    // negative: where it is).
    void showNodeInfo(int left, int top);
    // Left edges of the node buttons from their widths, in twips.
    static std::vector<int> nodeButtonLefts(const std::vector<int> &widths);
    int LastNodeButton = 0;
    // The connection table's one-second row timer (refreshes connect times).
    VbTimer *tmrNode1() const { return tmrNode1_; }
    bool ConnectAfterSettings = false;


    // Settings the link reads.
    QString ownCall() const;
    QString nodePassword() const;
    bool tncMode() const;
    bool TncKeepAliveRx = false;
    bool TncEscapeMode = false;
    int colour(const QString &settingText) const;
    int NodeConnColour() const;
    int NodeTryingColour() const;
    int NodeDiscColour() const;
    // The row status of a slot and the back colour of its node button.
    void setRowStatus(int s, const QString &text, int colour);
    void setButtonColour(int s, int colour);
    // The node buttons side by side, each wide enough for its caption.
    void layoutNodeButtons();

private:
    void buildChain();
    void connectMonitorPane();
    void connectCommandLine();
    bool eventFilter(QObject *watched, QEvent *event) override;
    void finishLine(NodeSlot &s, int length);
    void drainWaitingSockets();
    bool waitForClosed(WinsockControl *sock);
    bool connectSocket(int s);
    void applyProfile(int s);

Q_SIGNALS:
    // What a connection-table row shows of the link has changed.
    void rowDisplayChanged(int row);
    // A connect attempt of a slot has started, to this host.
    void connectAttempt(int slot, const QString &host);
    // A slot's link has gone (closed, lost or timed out): dialogues that
    // wait on that node stop waiting.
    void slotDropped(int slot);

private:

    Program &program_;
    std::vector<WinsockControl *> WinsockOut_;
    std::vector<VbTimer *> TmrConnTimeOut_;
    std::vector<VbTimer *> TmrConnRetry_;
    std::vector<VbTimer *> tmrKeepAlive_;
    std::vector<QRadioButton *> optNode_;
    int highestPrepared_ = 0;
    int lineDepth_ = 0;
    // The text of the line in the chain, reused from line to line.
    QString lineText_;
    bool lineTextBusy_ = false;
    bool draining_ = false;
    VbTimer *tmrNode1_ = nullptr;
    std::unique_ptr<MonitorPane> monitorPane_;
};
