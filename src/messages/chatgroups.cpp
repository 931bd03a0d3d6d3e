/*
 * Matches the node's chat traffic to the joined groups and passes it on to the chat window. A
 * status report fills ChatGroups, and a group's position there is also its option's index in the
 * window. GettingChat then takes one node line at a time: a live line is claimed, while history
 * lines are read only between an option click, which sets ChatListing, and the next prompt. The
 * window is built on demand and held by an owning raw pointer.
 */
#include "messages/chatgroups.h"
#include "core/callsign.h"
#include "program/core.h"
#include "program/program.h"
#include "messages/frmchat.h"
#include "messages/nodemessages.h"
#include "nodelink/loginmodule.h"
#include "nodelink/nodelink.h"
#include <QRadioButton>

// Cuts by fixed columns. If the part from position 10 is "12:34:56 CALL1 -> GRP hello", q is 15
// and r is 21: the sender is the 5 characters from 9, the group is "GRP", and the shown line is
// "12:34", then " CALL1:" padded to 14, then "hello".
std::optional<ChatListingLine> parseChatListingLine(QStringView line)
{
    const qsizetype two = line.indexOf(u'2', 3);
    if (two < 0)
        return std::nullopt;
    ChatListingLine out;
    out.dateKey = line.left(two).toString();
    const QStringView rest = line.size() > 10 ? line.mid(10) : QStringView();
    const qsizetype q = rest.indexOf(u"-> ", 7);
    // Also catches -1 for no arrow; below 10 the sender's length q - 10 would be negative.
    if (q < 10)
        return std::nullopt;
    const qsizetype r = rest.indexOf(u' ', q + 4);
    if (r < 0)
        return std::nullopt;
    out.sender = rest.mid(9, q - 10).toString();
    out.group = rest.mid(q + 3, r - q - 3).toString();
    QString column = rest.mid(8, q - 9).toString() + u':' + QString(9, u' ');
    column.truncate(14);
    out.shown = rest.left(5).toString() + column + rest.mid(r + 1).toString();
    return out;
}

QString chatLiveShown(const QString &hhmm, const QString &sender, QStringView textAfterColon)
{
    QString column = sender + u':' + QString(10, u' ');
    column.truncate(12);
    return hhmm + u' ' + column + textAfterColon.toString();
}

Chat::Chat(Program &program) : program_(program) {}

Chat::~Chat() { delete window_; }

void Chat::ChatGroup(const QString &text)
{
    // Reset before any test, so a text that is no group report, or one without names, leaves no
    // group to match.
    ChatGroupCount = 0;
    if (!text.startsWith(QLatin1String("     Chat Group:")) && !text.startsWith(QLatin1String("          Group:")))
        return;
    if (text.size() > 19) {
        const QStringList parts = text.mid(17).toUpper().split(QStringLiteral(", "));
        ChatGroups = parts;
        ChatGroupCount = int(parts.size());
    }
    // Keeps at least one empty entry behind the counted names; loops go by ChatGroupCount, not by
    // the list's size.
    while (ChatGroups.size() < ChatGroupCount + 1)
        ChatGroups.append(QString());
}

void Chat::statusReport(const QString &text)
{
    ChatGroup(text);
    if (window_ && window_->isVisible())
        window_->LoadGroups();
}

bool Chat::GettingChat(const QString &line)
{
    NodeLink &link = program_.nodeLink();
    const NodeSlot &slot = link.slot(link.CurrentSlot);
    if (slot.NodeType != QLatin1String("DXS"))
        return false;
    NodeMessages &nm = program_.nodeMessages();
    if (ChatGroupCount != 0) {
        for (int i = 0; i < ChatGroupCount && i < ChatGroups.size(); ++i) {
            const QString &g = ChatGroups.at(i);
            if (!line.startsWith(g + QStringLiteral(" de ")))
                continue;
            // The sender ends at the first colon; a line without one after
            // the separator has no sender and is no live line.
            const qsizetype start = g.size() + 4;
            const qsizetype p = line.indexOf(u':', 7);
            if (p < start)
                break;
            const QString sender = line.mid(start, p - start);
            const QString hhmm = program_.core().timeDate.utcNow().toString(QStringLiteral("hh:mm"));
            const QString shown = chatLiveShown(hhmm, sender, QStringView(line).mid(p + 1));
            nm.WaveQue(QStringLiteral("Chat"));
            if (window_) {
                QRadioButton *o = window_->optChat[i];
                if (o && !o->isChecked()) {
                    // The text itself is not kept: a click on the option asks the node for the
                    // group's history again.
                    window_->markUnread(i, true);
                } else if (o) {
                    const bool own = CleanCall(sender, false) == CleanCall(slot.LoginCall, false);
                    window_->appendChatLine(shown, own ? 0xFF0000 : 0);
                }
            }
            return true;
        }
    }
    if (!ChatListing)
        return false;
    // The prompt ends the listing. It is not claimed, and neither are the listing lines below, so
    // later handlers still see them.
    if (program_.loginModule().login().RcvdPrompt(line)) {
        ChatListing = false;
        nm.WaveQue(QStringLiteral("Chat"));
        return false;
    }
    const std::optional<ChatListingLine> l = parseChatListingLine(line);
    if (!l) {
        program_.core().LogError(QStringLiteral("GettingChat"), 5, QStringLiteral("Invalid procedure call or argument"));
        return false;
    }
    if (l->group != SelectedChatGroup || !window_)
        return false;
    // A red date line goes in once per change of date; an option click empties LastChatDate, so
    // each new listing starts with one.
    if (l->dateKey != LastChatDate) {
        LastChatDate = l->dateKey;
        window_->appendChatLine(l->dateKey, 255);
    }
    const bool own = CleanCall(l->sender, false) == CleanCall(slot.LoginCall, false);
    window_->appendChatLine(l->shown, own ? 0xFF0000 : 0);
    return false;
}

frmChat &Chat::window()
{
    if (!window_) {
        window_ = new frmChat(program_, *this);
        window_->Form_Load();
    }
    return *window_;
}

void Chat::showWindow()
{
    frmChat &w = window();
    w.show();
    w.raise();
}

// Closing only hides the window, so its text and size are there when it is shown again.
void Chat::toggleWindow()
{
    if (window_ && window_->isVisible() && !window_->isMinimized()) {
        window_->close();
        return;
    }
    // A minimised window comes back as it was.
    if (window_ && window_->isMinimized())
        window_->showNormal();
    showWindow();
    window_->activateWindow();
}

void Chat::unloadWindow()
{
    delete window_;
    // Nulled so that window() builds a new one and the handlers above skip the deleted one.
    window_ = nullptr;
}
