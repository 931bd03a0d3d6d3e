// Presses on the calls of the users tab, and the Sysop menu entries.
#include "core/callsign.h"
#include "ui/mainshell.h"
#include "program/core.h"
#include "program/program.h"
#include "messages/nodemessages.h"
#include "messages/talk.h"
#include "nodelink/nodelink.h"
#include "nodesettings/nodesettings.h"
#include "nodesettings/userinfolines.h"
#include "platform/prompter.h"
#include "ui/form1.h"
#include "users/callbook.h"
#include "users/nodeusers.h"
#include "users/userslistactions.h"
#include <QAction>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <algorithm>

using UsersListActions::Action;
using UsersListActions::List;

namespace {
// A call goes into a node command only as one word of printable text.
bool isCommandWord(const QString &call)
{
    // Code units up to the space and DEL are refused, and so is an empty call. Characters above
    // DEL pass.
    return !call.isEmpty() && std::none_of(call.begin(), call.end(), [](QChar c) { return c <= u' ' || c == QChar(0x7f); });
}
}

// Carries the press out and returns the action, or Nothing when it was refused, so the caller can
// rely on the result before it removes a row. StationQuery is also returned when the send failed;
// only the pending flag tells the difference.
Action NodeUsers::UsersListPress(List list, int Button, int Shift, const QString &call)
{
    const QString c = call.trimmed();
    if (c.isEmpty())
        return Action::Nothing;
    NodeLink &link = program_.nodeLink();
    if (list == List::LocalUsers) {
        // A node's summary cell of a configuration listing names no station.
        if (c.endsWith(QLatin1String("users)")))
            return Action::Nothing;
        // Set before the action is known, so every press on a named call in this list points later
        // queries at the shown node.
        link.QuerySlot = link.ShownSlot;
    }
    const Action action = UsersListActions::actionFor(list, Button, Shift);
    Form1 &f = program_.form1();
    // A reference, so setting it below changes the flag in userInfoLines itself.
    bool &pending = program_.nodeSettings().userInfoLines().StationQueryPending;
    auto hideWho = [&f] {
        if (QGroupBox *w = f.fraWho[0])
            w->setVisible(false);
    };
    switch (action) {
    case Action::StationQuery: {
        if (!isCommandWord(c))
            return Action::Nothing;
        if (list == List::LocalUsers) {
            const int shown = link.ShownSlot;
            if (shown < 0 || shown >= int(link.Slots.size()) || !link.slot(shown).SlotConnected)
                return Action::Nothing;
            // The node type picks both the command word and the way the call is stripped. For
            // "(AB1CD)" a DXS node is sent "show/station AB1CD"; other nodes get "sh/station" with
            // the result of CleanCall.
            const QString cmd = link.slot(shown).NodeType == QLatin1String("DXS")
                                    ? QStringLiteral("show/station ") + UsersListActions::NoSetNoh(c)
                                    : QStringLiteral("sh/station ") + CleanCall(c, false);
            // The flag is raised and the old station frame hidden only once the command has gone
            // out; otherwise the program would wait for an answer to a question never asked.
            if (link.SendAsIs(cmd, link.QuerySlot)) {
                pending = true;
                hideWho();
            }
        } else {
            // The other lists ask the node of CurrentSlot, not the shown one. For the log-in
            // lists, a slot that is out of range or not connected ends the press here.
            const int s = link.CurrentSlot;
            if (list == List::LocalUpdate
                && (s < 0 || s >= int(link.Slots.size()) || !link.slot(s).SlotConnected))
                return Action::Nothing;
            if (link.Send(QStringLiteral("sh/station ") + c, s)) {
                pending = true;
                // A query from the log-in lists leaves the station frame as it is.
                if (list != List::LocalUpdate)
                    hideWho();
            }
        }
        break;
    }
    case Action::QrzCom:
        QrzCom(program_, c);
        break;
    case Action::RacCa:
        RacCa(program_, c);
        break;
    case Action::Talk:
        if (program_.core().settings.TalkHide)
            return Action::Nothing;
        program_.nodeMessages().talk().LoadNewTalkee(c);
        hideWho();
        if (f.fraTalk)
            f.fraTalk->setVisible(true);
        if (f.txtComments)
            f.txtComments->setFocus();
        break;
    // Nothing to do here: the row belongs to the list widget, and the caller takes it out.
    case Action::RemoveRow:
    case Action::Nothing:
        break;
    }
    return action;
}

// The setting is flipped first and the tick is then set from it, so the menu entry follows the
// setting whatever its tick was before.
void NodeUsers::NagOk_Click()
{
    Settings &s = program_.core().settings;
    s.MailNag = !s.MailNag;
    if (QAction *a = program_.form1().NagOk) {
        a->setCheckable(true);
        a->setChecked(s.MailNag);
    }
    program_.core().DelayedWriteCfg();
}

void NodeUsers::SysopHelp_Click()
{
    program_.prompter().ask(UsersListActions::sysopHelpText(), MsgButtons::OK, MsgIcon::None,
                            QStringLiteral("Sysop Help"));
}

// Brings the talk view forward when the talk text changes, but only with AutoTalk ticked.
void NodeUsers::txttalk_Change()
{
    Form1 &f = program_.form1();
    if (!f.AutoTalk || !f.AutoTalk->isChecked())
        return;
    f.SSTab1->setCurrentIndex(4);
    // Also lets Talk presses on the lists through again, as they are refused while this is set.
    program_.core().settings.TalkHide = false;
    if (f.fraTalk)
        f.fraTalk->setVisible(true);
    if (QGroupBox *w = f.fraWho[0])
        w->setVisible(false);
    if (f.TalkOnTop && f.TalkOnTop->isChecked()) {
        f.raise();
        f.activateWindow();
    }
    // Comes last, when the talk frame is shown and the station frame hidden.
    program_.mainShell().ResizeLocals();
}
