// How the packet-radio link meets the node link: the slot it runs on, its
// monitor and send, and the menu entry.
#include "program/core.h"
#include "program/program.h"
#include "nodelink/loginmodule.h"
#include "nodelink/nodelink.h"
#include "nodelink/tnclink.h"
#include "nodelink/tncscript.h"
#include "platform/vbruntime.h"
#include "platform/vbtimer.h"
#include "ui/form1.h"
#include <QAction>
#include <cmath>

void TncLink::updateText2(const QString &text)
{
    program_.nodeLink().updateText2(text, 0);
}

bool TncLink::Send(const QString &text)
{
    return program_.nodeLink().Send(text, 0);
}

int TncLink::allocateSlot()
{
    NodeLink &link = program_.nodeLink();
    if (link.SlotCount >= kNodeSlotLimit)
        return 0;
    ++link.SlotCount;
    link.LoadStreams();
    const int s = link.SlotCount;
    link.slot(s).SlotRow = 0;
    const Settings &set = program_.core().settings;
    NodeSlot &ns = link.slot(s);
    ns.SlotNodeCall = set.TncClusterCall;
    // The TNC keep-alive settings are the slot's.
    ns.KeepAliveRxMode = set.TncKA != QLatin1String("Tx");
    const int minutes = int(std::lround(Vb::Val(set.TncKAtime)));
    ns.KeepAliveMinutes = minutes > 0 ? minutes : 3;
    return s;
}

bool TncLink::CurrentSlotConnected() const
{
    const NodeLink &link = program_.nodeLink();
    const int s = link.CurrentSlot;
    return s > 0 && s < int(link.Slots.size()) && link.Slots[size_t(s)].SlotConnected;
}

QString TncLink::slotNodeCall() const
{
    const NodeLink &link = program_.nodeLink();
    const int s = link.CurrentSlot;
    return s >= 0 && s < int(link.Slots.size()) ? link.Slots[size_t(s)].SlotNodeCall : QString();
}

void TncLink::setSlotNodeCall(const QString &call)
{
    NodeLink &link = program_.nodeLink();
    const int s = link.CurrentSlot;
    if (s >= 0 && s < int(link.Slots.size()))
        link.Slots[size_t(s)].SlotNodeCall = call;
}

void TncLink::plugIn()
{
    // The menu entry "Cluster (TNC)": its tick follows the link kind only.
    if (QAction *menu = program_.form1().RadioClus)
        connect(menu, &QAction::triggered, this, [this, menu] {
            menu->setChecked(TncMode());
            RadioClus_Click();
        });
}
