// How the packet-radio link meets the node link: the slot it runs on, the
// send layer's TNC path, the chain's TNC links and the script's link-up.
#include "core/core.h"
#include "core/program.h"
#include "nodelink/nodelink.h"
#include "nodelink/tnclink.h"
#include "nodelink/tncscript.h"
#include "platform/vbruntime.h"
#include "platform/vbtimer.h"
#include "ui/form1.h"
#include <QAction>
#include <cmath>

void TncLink::plugIn()
{
    NodeLink &link = program_.nodeLink();
    TncScript &script = program_.tncScript();

    hooks.Send = [&link](const QString &text) { return link.Send(text, 0); };
    hooks.InputCharacter = [&link](int b) { link.InputCharacter(static_cast<unsigned char>(b)); };
    hooks.updateText2 = [&link](const QString &text) { link.updateText2(text, 0); };
    hooks.Disconnected = [&link](int s) { link.Disconnected(s); };
    hooks.allocateSlot = [this, &link]() {
        // A slot of its own, without a connection-table row.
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
    };
    hooks.setCurrentSlot = [&link](int s) { link.CurrentSlot = s; };
    hooks.CurrentSlotConnected = [&link]() {
        const int s = link.CurrentSlot;
        return s > 0 && s < int(link.Slots.size()) && link.Slots[size_t(s)].SlotConnected;
    };
    hooks.SlotNodeCall = [&link]() {
        const int s = link.CurrentSlot;
        return s >= 0 && s < int(link.Slots.size()) ? link.Slots[size_t(s)].SlotNodeCall : QString();
    };
    hooks.setSlotNodeCall = [&link](const QString &call) {
        const int s = link.CurrentSlot;
        if (s >= 0 && s < int(link.Slots.size()))
            link.Slots[size_t(s)].SlotNodeCall = call;
    };

    link.hooks.TncSend = [this](const QString &text) { return TncSend(text); };
    link.hooks.TncLinkState = [this](const QString &l) { return TncLinkState(l); };
    link.hooks.TncConnected = [this](const QString &l) { return TncConnected(l); };
    link.hooks.CountTncRetry = [this](const QString &l) { return CountTncRetry(l); };
    link.hooks.Netrom = [&script](const QString &l) { return script.Netrom(l); };

    script.hooks.NodeConnected = [this, &link]() {
        link.TncEscapeMode = TncEscapeMode;
        link.NodeConnected();
        indicateConnected();
    };
    // The script is the radio link's login: its keep-alive starts at once,
    // with a fresh idle count, whether or not a node prompt follows.
    script.hooks.LoginCompleted = [&link](int s) {
        if (s < 1 || s >= int(link.Slots.size()))
            return;
        link.slot(s).IdleTicks = 0;
        if (VbTimer *t = link.tmrKeepAlive(s))
            t->restart();
    };
    script.hooks.ClearLoginPane = [&link]() {
        if (link.hooks.setLoginMsgText)
            link.hooks.setLoginMsgText(QString());
    };

    // The menu entry "Cluster (TNC)": its tick follows the link kind only.
    if (QAction *menu = program_.form1().RadioClus)
        connect(menu, &QAction::triggered, this, [this, menu] {
            menu->setChecked(TncMode());
            RadioClus_Click();
        });
}
