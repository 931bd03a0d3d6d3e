/*
 * Takes one complete node line through the handler chain. buildChain fills the dispatcher with
 * adapters that turn each module's function into a chain flag, and InputLine resets the slot's
 * buffer, takes out the short keep-alive lines and runs the chain until a link claims the line.
 * Handlers find their slot through CurrentSlot, which must be the line's slot on entry and is put
 * back after each link, since a handler may run events that move it. The chain must be built
 * before lines arrive, or they pass with no handler run.
 */
#include "program/core.h"
#include "program/program.h"
#include "filters/filterlinehome.h"
#include "localclients/localclientlinehome.h"
#include "messages/messagelinehome.h"
#include "nodelink/loginmodule.h"
#include "nodelink/nodelink.h"
#include "nodelink/tnclink.h"
#include "nodelink/tncscript.h"
#include "nodesettings/settingslinehome.h"
#include "platform/vbtimer.h"
#include "spots/spotlinehome.h"
#include "ui/form1.h"
#include "users/userlinehome.h"
#include <QMenu>
#include <exception>

namespace {
using F = LineDispatcher::Flag;
// Turns a claim result into a chain flag. Functions without a result return NoFlag instead, which
// lets the line go on just as Passed does.
inline F flag(bool claimed) { return claimed ? LineDispatcher::Claimed : LineDispatcher::Passed; }
}

// Appends to the dispatcher without clearing it, so a second call would run the unclaimed lines
// through every handler twice. A link sees only what the links above it left unclaimed; moving one
// changes which lines reach it.
void NodeLink::buildChain()
{
    Program *pp = &program_;
    // The inner lambda must copy pp and fn: the chain calls it long after buildChain has returned
    // and its locals are gone.
    auto home = [pp](bool (*fn)(Program &, const QString &)) {
        return [pp, fn](const QString &line) { return flag(fn(*pp, line)); };
    };
    LineDispatcher &d = dispatcher;
    d.add("TncLinkState", [pp](const QString &l) { return flag(pp->tncLink().TncLinkState(l)); });
    d.add("QRX", [this](const QString &l) { return flag(QRX(l)); });
    d.add("TncConnected", [pp](const QString &l) { return flag(pp->tncLink().TncConnected(l)); });
    d.add("frmTNC.Netrom", [pp](const QString &l) { return flag(pp->tncScript().Netrom(l)); });
    d.add("ConnectToNode", [pp](const QString &l) {
        pp->loginModule().login().ConnectToNode(l);
        return LineDispatcher::NoFlag;
    });
    d.add("dx", home(SpotLines::dx));
    d.add("ar17", home(SpotLines::ar17));
    d.add("CheckRunaway", [pp](const QString &l) {
        LocalClientLines::CheckRunaway(*pp, l);
        return LineDispatcher::NoFlag;
    });
    d.add("IsQV11", [this](const QString &l) { return flag(IsQV11(l)); });
    d.add("AnnounceLine", home(MessageLines::AnnounceLine));
    d.add("WwvLine", home(MessageLines::WwvLine));
    d.add("WxLine", home(MessageLines::WxLine));
    d.add("TalkLine", home(MessageLines::TalkLine));
    // The option is read for each line, so a change takes effect without rebuilding the chain.
    // Lines claimed further up, by dx for example, do not get here.
    d.add("SendLocal", [pp](const QString &l) {
        if (pp->core().settings.CommOptions[5])
            LocalClientLines::SendLocal(*pp, l);
        return LineDispatcher::NoFlag;
    });
    d.add("LocalUsers", home(UserLines::LocalUsers));
    d.add("AutoLogin", [pp](const QString &l) { return flag(pp->loginModule().login().AutoLogin(l)); });
    d.add("WcyLine", home(MessageLines::WcyLine));
    // In packet-radio mode, while the slot's link is not up, an unclaimed line ends here. A link
    // placed above still sees such lines; PagePrompt and those below do not.
    d.add("ShDxReplyLine", home(SpotLines::ShDxReplyLine), /*tncStopAfter=*/true);
    d.add("PagePrompt", [pp](const QString &l) { return flag(pp->loginModule().login().PagePrompt(l)); });
    d.add("GettingMailMsg", home(UserLines::GettingMailMsg));
    d.add("AnnounceListing", home(MessageLines::AnnounceListing));
    d.add("WxListing", home(MessageLines::WxListing));
    d.add("ArcFilterQuery", [pp](const QString &l) {
        pp->loginModule().login().ArcFilterQuery(l);
        return LineDispatcher::NoFlag;
    });
    d.add("ShTNC", [this](const QString &l) { return flag(ShTNC(l)); });
    // The line end was taken off when the line was cut, so CR LF is put back for this handler
    // alone.
    d.add("DOS", [pp](const QString &l) { return flag(FilterLines::DOS(*pp, l + QStringLiteral("\r\n"))); });
    d.add("Ar19Line", home(MessageLines::Ar19Line));
    d.add("Users", home(UserLines::Users));
    d.add("UserAGWorBPQ", home(UserLines::UserAGWorBPQ));
    d.add("ClusterCfg", home(UserLines::ClusterCfg));
    d.add("NetworkCfg", home(UserLines::NetworkCfg));
    d.add("Passives", home(UserLines::Passives));
    d.add("NoName", [this](const QString &l) { return flag(NoName(l)); });
    d.add("SetEmail", home(SettingsLines::SetEmail));
    d.add("FilterErrorReply", home(FilterLines::FilterErrorReply));
    d.add("BandModeFilterReply", home(FilterLines::BandModeFilterReply));
    d.add("BandTimeFilterReply", home(FilterLines::BandTimeFilterReply));
    d.add("ReadKeywordFilter", home(FilterLines::ReadKeywordFilter));
    d.add("ConfirmSettings", home(SettingsLines::ConfirmSettings));
    d.add("UserMacro", home(SettingsLines::UserMacro));
    d.add("Settings", home(SettingsLines::Settings));
    d.add("UserInfo", home(SettingsLines::UserInfo));
    d.add("HaveNewMail", home(MessageLines::HaveNewMail));
    d.add("Directory", home(UserLines::Directory));
    // Only a result of exactly 1 claims the line; any other value passes it on, where a plain
    // conversion to bool would claim on every nonzero value.
    d.add("frmMailTx.SendMailSubject",
          [pp](const QString &l) { return flag(MessageLines::SendMailSubject(*pp, l) == 1); });
    d.add("frmMailTx.SendMailBody", home(MessageLines::SendMailBody));
    d.add("frmMailTx.MailSent", [pp](const QString &l) { return flag(MessageLines::MailSent(*pp, l) == 1); });
    d.add("NewMailNotice", home(MessageLines::NewMailNotice));
    d.add("HandleReconnected", [pp](const QString &l) { return flag(pp->loginModule().login().HandleReconnected(l)); });
    d.add("CountTncRetry", [pp](const QString &l) { return flag(pp->tncLink().CountTncRetry(l)); });
    d.add("StationInfo", home(SettingsLines::StationInfo));
    d.add("YourInfo", home(SettingsLines::YourInfo));
    d.add("TalkAborted", home(MessageLines::TalkAborted));
    d.add("NodeTypeLine", [pp](const QString &l) { return flag(pp->loginModule().login().NodeTypeLine(l)); });
    d.add("Sun", home(MessageLines::Sun));
    d.add("TalkThruMode", home(MessageLines::TalkThruMode));
    d.add("WwvListing", home(MessageLines::WwvListing));
    d.add("SeventyThree", [this](const QString &l) { return flag(SeventyThree(l)); });
    d.add("StatUser", home(SettingsLines::StatUser));
    d.add("ClxSettings", home(SettingsLines::ClxSettings));
    d.add("GettingChat", home(MessageLines::GettingChat));
    d.add("NotWxPage", home(MessageLines::NotWxPage));
    d.add("InstanceDisconnected", [this](const QString &l) { return flag(InstanceDisconnected(l)); });
    d.add("updatetxtLoginMsg", [pp](const QString &l) {
        pp->loginModule().login().updatetxtLoginMsg(l);
        return LineDispatcher::NoFlag;
    });
    // Last in the chain and without a flag, so it sees only lines nobody claimed, and run() then
    // returns -1.
    d.add("NodePrompt", [pp](const QString &l) {
        pp->loginModule().login().NodePrompt(l);
        return LineDispatcher::NoFlag;
    });
}

// The slot number is kept in a local because CurrentSlot can move while handlers wait. A number
// outside Slots drops the line.
void NodeLink::InputLine(const QString &line)
{
    const int s = CurrentSlot;
    if (s < 0 || s >= int(Slots.size()))
        return;
    try {
        NodeSlot &ns = Slots[size_t(s)];
        // Done before any handler runs: characters that arrive during a handler's wait must start
        // a fresh line, not add to this one. The text in line is a separate string and stays
        // whole.
        ns.resetLineBuffer();
        // These four lines restart the idle count, are shown with an arrow and never enter the
        // chain. "%T" gets here intact because T is no hex digit: repairPercentEscapes computes 0
        // for it and stops.
        if (line.size() == 2
            && (line == QLatin1String("%T") || line == QLatin1String("%R") || line == QLatin1String("Tx")
                || line == QLatin1String("Rx"))) {
            ns.IdleTicks = 0;
            updateText2(QStringLiteral("   -> ") + line, s);
            return;
        }
        // In Rx mode every line restarts the idle count; otherwise only the four short ones above
        // do so here.
        if (ns.KeepAliveRxMode)
            ns.IdleTicks = 0;
        updateText2(line, 0);
        LineHandled = false;
        // Counts the InputLine calls in progress, which can nest when a handler runs events. The
        // destructor lowers the count even when a handler throws.
        struct Depth
        {
            int &n;
            explicit Depth(int &d) : n(d) { ++n; }
            ~Depth() { --n; }
        } depth(lineDepth_);
        // The stop test looks the slot up afresh after the handler has run, so a link that has
        // just come up lets the line go on.
        dispatcher.run(
            line, [this, s] { CurrentSlot = s; },
            [this, s] { return tncMode() && !Slots[size_t(s)].SlotConnected; });
        CurrentSlot = s;
    } catch (const std::exception &e) {
        // An exception leaves run() before its restore(), so the slot is put back here. The
        // remaining links are skipped for this line, but the next line is handled as usual.
        CurrentSlot = s;
        program_.core().LogError(QStringLiteral("inputline"), 0, QString::fromLocal8Bit(e.what()));
    }
}

// ---- the link's own handlers

bool NodeLink::QRX(const QString &line)
{
    // Works only until the slot is connected. The slot number is held locally, as the waits below
    // may move CurrentSlot.
    const int s = CurrentSlot;
    if (slot(s).SlotConnected)
        return false;
    if (line.startsWith(QLatin1String("QRX"))) {
        if (VbTimer *t = TmrConnTimeOut(s))
            t->restart();
        return true;
    }
    // The slot is closed, yet the line is not claimed: after both waits it goes on down the chain,
    // with the slot restored by the dispatcher.
    if (line.startsWith(QLatin1String("Cluster is offline"))) {
        WinsockOut_Close(s);
        program_.core().WaitTimeCounter();
        program_.core().WaitTimeCounter();
    }
    return false;
}

bool NodeLink::IsQV11(const QString &line)
{
    // A record of 49 characters or fewer is passed on even with the right prefix.
    if (line.size() < 50 || !line.startsWith(QLatin1String("QV11^")))
        return false;
    const int s = CurrentSlot;
    // DxLatLon belongs to the spot parser, which clears it per record.
    // A record that comes while the slot's history is awaited belongs to
    // the listing, also after a DX Spider prompt that came first.
    if (!SpotLines::belongsToListing(program_, s)) {
        monitor.SpotLineFlag = true;
        updateText2(line, 0);
        SpotLines::ParseQv11Spot(program_, line);
    } else {
        SpotLines::QV11_SpotsOthers(program_, line);
    }
    Qv11Seen = true;
    return true;
}

bool NodeLink::ShTNC(const QString &line)
{
    const int s = CurrentSlot;
    if (!slot(s).SlotConnected || !line.startsWith(QLatin1String("SH/TNC command error")))
        return false;
    slot(s).ShTncUnsupported = true;
    // Acts on ShownSlot, which may differ from the slot that sent the line and may be out of
    // range, hence the test.
    if (ShownSlot >= 0 && ShownSlot < int(Slots.size()))
        slot(ShownSlot).SysopLogin = false;
    if (QMenu *m = program_.form1().SysopEnabled)
        m->menuAction()->setVisible(false);
    // Set before the request goes out, so that the mode is in place when the answer comes.
    ReplyMode = 5;
    SendAskNode(QStringLiteral("show/config ") + slot(s).SlotNodeCall);
    return true;
}

bool NodeLink::NoName(const QString &line)
{
    // The two blanks match a greeting with nothing between them. For LoginCall N0CALL, "Hello
    // (N0CALL)" is claimed, while "Hello Bob (N0CALL)" is passed on.
    const QString want = QStringLiteral("Hello  (") + slot(CurrentSlot).LoginCall + QLatin1Char(')');
    if (!line.startsWith(want))
        return false;
    NoNameSeen = true;
    return true;
}

// Sets no state; its effect is to keep the line from the links below. The test is on the prefix
// alone, so "730" is claimed too.
bool NodeLink::SeventyThree(const QString &line) { return line.startsWith(QLatin1String("73")); }

bool NodeLink::InstanceDisconnected(const QString &line)
{
    const QString &t = slot(CurrentSlot).NodeType;
    if (t != QLatin1String("DXS") && t != QLatin1String("QVZ"))
        return false;
    // Text may precede the phrase but none may follow it. Blanks at the end do no harm on lines
    // ended by CR, as they are cut before the line gets here.
    if (!line.endsWith(QLatin1String("this instance is disconnected")))
        return false;
    slot(CurrentSlot).SessionTakenOver = true;
    return true;
}
