#include "nodelink/keepalive.h"
#include "nodelink/nodeprogram.h"

KeepAlive::KeepAlive(KeepAliveLink &link, QObject *parent) : QObject(parent), link_(link) {}
KeepAlive::~KeepAlive() = default;

void KeepAlive::tmrKeepAlive_Timer(int Index)
{
    const int i = Index;
    // A configured period other than 3 minutes lasts until the first tick;
    // the element then runs in Rx mode with 3 minutes. Element 0 keeps Tx.
    int &minutes = link_.KeepAliveMinutes(i);
    if (minutes != 3) {
        minutes = 3;
        if (i != 0)
            link_.KeepAliveRxMode(i) = true;
    }
    const int n = minutes;
    int &idle = link_.IdleTicks(i);
    ++idle;
    const bool rx = link_.KeepAliveRxMode(i);
    const QString type = link_.nodeType(i);

    if (rx) {
        if (idle > (n + 1) * 6) {
            link_.WinsockOut_Close(i);
        } else if (idle > n * 6) {
            if (link_.socketConnected(i)) {
                const QString command = NodeProgram::keepAliveCommand(type, true);
                link_.writeLine(i, command);
                link_.updateText2(QStringLiteral("   <- ") + command, i);
                link_.IdleTicks(0) = 0;
            } else {
                // The row of the slot being given up, read before the close
                // runs the event loop.
                const int row = link_.SlotRow(i);
                link_.WinsockOut_Close(i);
                if (row > 0)
                    link_.txtConn_Click(row);
            }
        }
        return;
    }

    if (idle > (n + 1) * 6) {
        // Given up: the socket is closed as well as the slot torn down.
        if (i != 0)
            link_.WinsockOut_Close(i);
        return;
    }
    if (idle <= n * 6)
        return;

    QString command;
    int target = i;
    if (type == u"KA") {
        // Rotate over the slots in use: the next connected slot after the
        // one served last, wrapping round.
        const int count = link_.slotCount();
        const int start = KeepAliveRoundRobin < 0 ? 0 : KeepAliveRoundRobin;
        int found = -1;
        for (int step = 1; step <= count; ++step) {
            const int s = (start + step - 1) % count + 1;
            if (link_.socketConnected(s)) {
                found = s;
                break;
            }
        }
        if (found > 0) {
            KeepAliveRoundRobin = found;
            command = NodeProgram::RoundRobinCommand.toString();
            target = found;
            link_.IdleTicks(0) = 0;
        } else {
            KeepAliveRoundRobin = -1;
        }
    } else {
        command = NodeProgram::keepAliveCommand(type, false);
    }
    if (target != 0 && link_.socketConnected(target))
        link_.writeLine(target, command);
    link_.updateText2(QStringLiteral("   <- ") + command, target);
}
