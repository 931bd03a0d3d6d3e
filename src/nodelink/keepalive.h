#pragma once
#include <QObject>
#include <QString>

// What the keep-alive needs of the node link. Element 0 is no link: it is the
// rotating keep-alive over all connected slots.
class KeepAliveLink
{
public:
    virtual ~KeepAliveLink() = default;
    // Slots in use (1..SlotCount).
    virtual int slotCount() const = 0;
    virtual bool socketConnected(int slot) const = 0; // state 7
    virtual QString nodeType(int slot) const = 0;     // "KA" for element 0
    virtual int &IdleTicks(int slot) = 0;
    // The keep-alive settings of the slot's connection-table row; element 0
    // has its own pair.
    virtual bool &KeepAliveRxMode(int slot) = 0;
    virtual int &KeepAliveMinutes(int slot) = 0;
    virtual int SlotRow(int slot) const = 0;
    // The text followed by CR LF to the slot's socket.
    virtual void writeLine(int slot, const QString &text) = 0;
    virtual void updateText2(const QString &text, int slot) = 0;
    virtual void WinsockOut_Close(int slot) = 0;
    virtual void txtConn_Click(int row) = 0;
};

// The 10-s keep-alive ticks, one timer per slot plus element 0.
class KeepAlive : public QObject
{
    Q_OBJECT
public:
    static constexpr int TickMs = 10000;

    explicit KeepAlive(KeepAliveLink &link, QObject *parent = nullptr);
    ~KeepAlive() override;

    // The tick of element Index.
    void tmrKeepAlive_Timer(int Index);

    // The slot last served by the rotating keep-alive; -1 after a search
    // that found no connected slot.
    int KeepAliveRoundRobin = 0;

private:
    KeepAliveLink &link_;
};
