/*
 * Creates the sockets, timers and node buttons of the telnet link and hands them out as numbered
 * slots when table rows connect. The constructor makes the sockets and time-out timers for all
 * slots at once, while LoadStreams adds the keep-alive timer, retry timer and button when a slot
 * is first needed. The slot number is the index into each of these arrays, so they must grow in
 * slot order. txtConn_Click ties a row to its slot in both directions, through RowSlot and
 * SlotRow, copies the row's settings into the slot and starts or ends the connection.
 */
#include "program/core.h"
#include "program/program.h"
#include "messages/messagelinehome.h"
#include "nodedir/connectiontable.h"
#include "nodedir/noderows.h"
#include "nodelink/loginmodule.h"
#include "nodelink/nodelink.h"
#include "nodelink/monitorpane.h"
#include "platform/vbtimer.h"
#include "platform/winsockcontrol.h"
#include "ui/events.h"
#include "ui/form1.h"
#include "platform/vbruntime.h"
#include <QLineEdit>
#include <QRadioButton>

NodeLink::NodeLink(Program &program) : program_(program)
{
    // One element is put in before any slot exists, so that the first push_back for a slot lands
    // at index 1 and index and slot number agree. The null entries mark controls that element 0
    // does not have.
    Slots.resize(1);
    WinsockOut_.assign(1, nullptr);
    TmrConnTimeOut_.assign(1, nullptr);
    // Element 0 of the other control arrays exists from design time and
    // belongs to no connection: the keep-alive that rotates over all sockets
    // and the DX pane's refresh tick.
    auto *ka0 = new VbTimer(this);
    ka0->setInterval(10000);
    connect(ka0, &VbTimer::Timer, this, [this] { program_.loginModule().keepAlive().tmrKeepAlive_Timer(0); });
    tmrKeepAlive_.assign(1, ka0);
    auto *retry0 = new VbTimer(this);
    retry0->setInterval(5000);
    connect(retry0, &VbTimer::Timer, this, [this] { TmrConnRetry_Timer(0); });
    TmrConnRetry_.assign(1, retry0);
    optNode_.assign(1, nullptr);

    // The connection table's clock element refreshes the connect times;
    // its rows show what the link keeps of them.
    ConnectionTable &table = program_.connectionTable();
    tmrNode1_ = &table.tmrNode(1);
    connect(this, &NodeLink::rowDisplayChanged, &table, &ConnectionTable::refreshRow);

    // The 50 sockets and time-out timers exist from the start; slots are
    // handed out from them as rows connect.
    SizeNodeSlots(kNodeSlotsCreated);
    buildChain();
    connectMonitorPane();
    connectCommandLine();
}

NodeLink::~NodeLink() = default;

// Makes missing entries on demand: with 3 entries, asking for row 5 grows the vector to 6. Growing
// may move the entries, so a reference from an earlier call must not be used after a call with a
// higher row number.
RowLink &NodeLink::rowLink(int row)
{
    if (row < 0)
        row = 0;
    if (size_t(row) >= Rows.size())
        Rows.resize(size_t(row) + 1);
    return Rows[size_t(row)];
}

// Gives 0 for a number outside the vector as well as for a slot tied to no row, so callers can
// treat both alike.
int NodeLink::SlotRow(int s) const
{
    return s >= 0 && s < int(Slots.size()) ? Slots[size_t(s)].SlotRow : 0;
}

// Null for element 0 and for any number out of range, so a caller that has not checked the slot
// number must test the pointer.
WinsockControl *NodeLink::WinsockOut(int s) const
{
    return s >= 0 && s < int(WinsockOut_.size()) ? WinsockOut_[size_t(s)] : nullptr;
}
VbTimer *NodeLink::TmrConnTimeOut(int s) const
{
    return s >= 0 && s < int(TmrConnTimeOut_.size()) ? TmrConnTimeOut_[size_t(s)] : nullptr;
}
VbTimer *NodeLink::TmrConnRetry(int s) const
{
    return s >= 0 && s < int(TmrConnRetry_.size()) ? TmrConnRetry_[size_t(s)] : nullptr;
}
VbTimer *NodeLink::tmrKeepAlive(int s) const
{
    return s >= 0 && s < int(tmrKeepAlive_.size()) ? tmrKeepAlive_[size_t(s)] : nullptr;
}
// Stays null for a slot until LoadStreams has prepared it, although the slot's socket already
// exists.
QRadioButton *NodeLink::optNode(int s) const
{
    return s >= 0 && s < int(optNode_.size()) ? optNode_[size_t(s)] : nullptr;
}

// Adds only what is missing, because the loop starts at the present array size: from size 1 with n
// = 50 it makes elements 1 to 50, and a second call with 50 makes none. Nothing is ever shrunk.
void NodeLink::SizeNodeSlots(int n)
{
    n = qBound(0, n, kNodeSlotsCreated);
    for (int i = int(WinsockOut_.size()); i <= n; ++i) {
        auto *sock = new WinsockControl(this);
        sock->setReadBufferSize(kIntakeChunkBytes);
        // The slot number is captured by value, so each handler keeps the number its socket was
        // made with after the loop has moved on.
        connect(sock, &WinsockControl::ConnectEvent, this, [this, i] { WinsockOut_Connect(i); });
        connect(sock, &WinsockControl::DataArrival, this, [this, i](qint64) { WinsockOut_DataArrival(i); });
        connect(sock, &WinsockControl::CloseEvent, this, [this, i] { WinsockOut_Close(i); });
        connect(sock, &WinsockControl::Error, this,
                [this, i](int Number, const QString &Description) { WinsockOut_Error(i, Number, Description); });
        WinsockOut_.push_back(sock);
        auto *timeOut = new VbTimer(this);
        timeOut->setInterval(5000);
        connect(timeOut, &VbTimer::Timer, this, [this, i] { TmrConnTimeOut_Timer(i); });
        TmrConnTimeOut_.push_back(timeOut);
    }
    if (int(Slots.size()) < n + 1)
        Slots.resize(size_t(n) + 1);
}

// Prepares every slot up to SlotCount, and at least slot 1. Calling it again is harmless, since
// highestPrepared_ remembers how far the earlier calls came.
void NodeLink::LoadStreams()
{
    const int n = qMax(1, SlotCount);
    if (n >= int(Slots.size()))
        SizeNodeSlots(n);
    while (highestPrepared_ < n) {
        const int i = ++highestPrepared_;
        auto *ka = new VbTimer(this);
        ka->setInterval(10000);
        connect(ka, &VbTimer::Timer, this, [this, i] { program_.loginModule().keepAlive().tmrKeepAlive_Timer(i); });
        tmrKeepAlive_.push_back(ka);
        auto *retry = new VbTimer(this);
        retry->setInterval(5000);
        connect(retry, &VbTimer::Timer, this, [this, i] { TmrConnRetry_Timer(i); });
        TmrConnRetry_.push_back(retry);

        auto *b = new QRadioButton(QStringLiteral("NodeCall"), program_.form1().centralWidget());
        b->setObjectName(QStringLiteral("optNode(%1)").arg(i));
        // Qt makes radio buttons of one parent exclude each other by default; with that off,
        // checking one leaves the others as they are.
        b->setAutoExclusive(false);
        b->setToolTip(QStringLiteral("Left click on any Node's call to make it your Primary Node.  "
                                     "Right click for Node Connections List."));
        // With this policy Qt emits customContextMenuRequested, which the connection below turns
        // into the right-click handler.
        b->setContextMenuPolicy(Qt::CustomContextMenu);
        Events::onOptionClick(b, [this, i] { optNode_Click(i); });
        connect(b, &QWidget::customContextMenuRequested, this, [this, i](const QPoint &) {
            optNode_MouseDown(i, 2);
        });
        b->hide();
        optNode_.push_back(b);
    }
    // A new slot captures no listing lines before its first request.
    slot(n).ShDxListingDone = true;
    layoutNodeButtons();
}

// Turns the legacy single-node settings into table row 1, then starts the auto-connect walk
// whether or not a row was made.
void NodeLink::MigrateFirstNode()
{
    // Only into a table that holds nothing yet: a table read from the
    // settings (which may itself come from the same legacy keys) is kept.
    NodeRows &rows = program_.nodeRows();
    bool empty = true;
    for (int r = 1; r <= rows.count(); ++r)
        if (rows.row(r).isConfigured())
            empty = false;
    const Settings &set = program_.core().settings;
    if (Slots.size() > 1) {
        // Each legacy value only fills a field that is still empty, so what the slot already holds
        // wins.
        Slots[1].SlotNodeName = Slots[1].SlotNodeName.isEmpty() ? set.SlotNodeName1 : Slots[1].SlotNodeName;
        if (Slots[1].SlotPort.isEmpty())
            Slots[1].SlotPort = set.SlotPort1;
        if (Slots[1].SlotAddress.isEmpty())
            Slots[1].SlotAddress = set.LegacyHost;
    }
    // All conditions must hold: no slot handed out yet, a legacy node name known and no configured
    // row in the table.
    if (SlotCount == 0 && Slots.size() > 1 && !Slots[1].SlotNodeName.isEmpty() && empty) {
        rows.ensureRows(1);
        NodeRow &r = rows.row(1);
        r.chkAuto = 1;
        r.txtMyCall = ownCall();
        r.txtNode = Slots[1].SlotNodeName;
        r.txtPort = Slots[1].SlotPort;
        r.txtAddress = Slots[1].SlotAddress;
        // The call was filled after the row was made: its marks follow it.
        program_.connectionTable().CheckMyCall();
    }
    program_.core().scheduler().startAutoConnectWalk();
}

// Accepts a decimal number with blanks around it: " 7300 " gives 7300, while an empty text, "73a",
// "0" and "70000" give no value.
std::optional<int> NodeLink::portOf(const QString &text)
{
    const QString t = text.trimmed();
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok || v < 1 || v > 65535)
        return std::nullopt;
    return v;
}

// The width is in twips and grows with the length of the name: six characters give 125 * 6 + 160 =
// 910.
int NodeLink::nodeButtonWidth(const QString &nodeName)
{
    return 125 * int(nodeName.size()) + 160;
}

void NodeLink::txtConn_Click(int row)
{
    if (programClosing())
        return;
    NodeRows &rows = program_.nodeRows();
    if (row < 1 || row > rows.count())
        return;
    RowLink &rl = rowLink(row);
    const NodeRow &r = rows.row(row);
    // The button caption is itself the state: "Conn" means the click connects, any other text
    // means it disconnects.
    const bool connecting = rl.txtConn == QLatin1String("Conn");
    if (connecting) {
        // Checked before a slot is handed out, so a typing error costs none.
        if (row > kNodeSlotsCreated) {
            rl.lblStatus = QStringLiteral("Only rows 1 to %1 can be connected").arg(kNodeSlotsCreated);
            rl.lblStatusColour = NodeDiscColour();
            Q_EMIT rowDisplayChanged(row);
            return;
        }
        if (!portOf(r.txtPort)) {
            rl.lblStatus = QStringLiteral("Port must be a number from 1 to 65535");
            rl.lblStatusColour = NodeDiscColour();
            Q_EMIT rowDisplayChanged(row);
            return;
        }
    }
    // A row that already has a slot keeps it when it connects again, so only a row's first
    // connection counts against the limits.
    if (rl.RowSlot == 0) {
        // Eleven slots for the user; debug mode lifts that, but never past
        // the slots that exist.
        if (SlotCount >= kNodeSlotLimit && !program_.core().DebugMode)
            return;
        if (SlotCount >= kNodeSlotsCreated) {
            rl.lblStatus = QStringLiteral("No free connection: all %1 are in use").arg(kNodeSlotsCreated);
            rl.lblStatusColour = NodeDiscColour();
            Q_EMIT rowDisplayChanged(row);
            return;
        }
        // The count goes up before LoadStreams, which reads it to know how far to prepare. The
        // third row to connect thus gets slot 3.
        ++SlotCount;
        LoadStreams();
        rl.RowSlot = SlotCount;
        slot(SlotCount).SlotRow = row;
    }
    const int s = rl.RowSlot;
    NodeSlot &ns = slot(s);
    if (connecting) {
        // The slot may have served an earlier session, perhaps with another node typed into the
        // row since, so the old type must not carry over.
        ns.NodeType.clear();
        rl.txtConn = QStringLiteral("Disc");
        ns.LoginCall = r.txtMyCall;
        ns.SlotNodeName = r.txtNode;
        ns.KeepAliveRxMode = r.KeepAliveRxMode;
        ns.KeepAliveMinutes = r.KeepAliveMinutes;
        setRowStatus(s, QStringLiteral("Connecting"), NodeTryingColour());
        if (QRadioButton *b = optNode(s)) {
            b->setText(r.txtNode);
            b->setProperty("WidthTwips", nodeButtonWidth(r.txtNode));
            b->setVisible(true);
            layoutNodeButtons();
        }
        setButtonColour(s, NodeTryingColour());
        // The first attempt waits 50 s; the reconnect timer's later attempts
        // restart this timer and keep the interval.
        if (VbTimer *t = TmrConnTimeOut(s)) {
            t->setInterval(kFirstConnectTimeOutMs);
            t->restart();
        }
        WinsockControl *sock = WinsockOut(s);
        // Reset the socket before it connects again.
        if (sock->State() != WinsockControl::sckClosed) {
            sock->Close();
            sock->setRemotePort(0);
            sock->setLocalPort(0);
            waitForClosed(sock);
        }
        sock->setRemotePort(*portOf(r.txtPort));
        rl.RetryUseIp = true;
        sock->setRemoteHost(r.txtAddress);
        connectSocket(s);
    } else {
        // Caption and auto mark are set before the close handler runs, so it already finds the row
        // as one the user has disconnected. It is the same handler the socket's CloseEvent calls.
        rl.txtConn = QStringLiteral("Conn");
        rows.row(row).chkAuto = 0;
        Q_EMIT rowDisplayChanged(row);
        WinsockOut_Close(s);
    }
}

// ---- settings the link reads

QString NodeLink::ownCall() const
{
    // The call from the settings takes precedence; element 0 of the slots is the fallback, and an
    // empty string means neither has one.
    const Core &core = program_.core();
    if (!core.settings.LoginCall0.isEmpty())
        return core.settings.LoginCall0;
    if (!Slots.empty())
        return Slots[0].LoginCall;
    return QString();
}

QString NodeLink::nodePassword() const
{
    return program_.core().NodePassword;
}

bool NodeLink::tncMode() const { return program_.core().settings.TncMode; }

// Text that is not a decimal number, an empty setting included, gives colour 0.
int NodeLink::colour(const QString &settingText) const
{
    bool ok = false;
    const int v = settingText.trimmed().toInt(&ok);
    return ok ? v : 0;
}
int NodeLink::NodeConnColour() const { return colour(program_.core().settings.NodeConnColour); }
int NodeLink::NodeTryingColour() const { return colour(program_.core().settings.NodeTryingColour); }
int NodeLink::NodeDiscColour() const { return colour(program_.core().settings.NodeDiscColour); }
