/*
 * Turns log-in and log-out lines from connected nodes into updates of the local user lists, the
 * per-call tally and the login log. A line enters at LocalUsers, is rewritten into one common
 * wording, and is then split by handle into a node call and a user call kept in the shared
 * LocalUser state. Later steps read those two fields, so they must be set before the pair or
 * log-out helpers run. When the lists can't be updated from the line alone, the node is asked for
 * a listing or its configuration, within limits that stop a burst of log-ins causing a burst of
 * queries.
 */
#include "users/userlogins.h"
#include "alarms/alarms.h"
#include "core/callsign.h"
#include "program/core.h"
#include "program/program.h"
#include "core/stringlists.h"
#include "messages/nodemessages.h"
#include "nodelink/nodelink.h"
#include "platform/clock.h"
#include "ui/form1.h"
#include "ui/mainshell.h"
#include "users/localuser.h"
#include "users/nodeusers.h"
#include "users/userstab.h"
#include "users/userlistings.h"
#include "users/userviews.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QRegularExpression>

namespace {
const QString kIn = QStringLiteral("Logging in user on node ");
const QString kOut = QStringLiteral("Logging out user on node ");
const QString kNodeIn = QStringLiteral("Logging in node ");

// Builds the wording that handle searches for, so node "N0DE" and user "K1ABC" give "Logging in
// user on node N0DE: K1ABC". The colon and single space matter: handle cuts the node at the colon
// and the user two characters after it.
QString normal(bool out, const QString &node, const QString &user)
{
    return (out ? kOut : kIn) + node + QStringLiteral(": ") + user;
}

// Mid$ with a length that may come out negative (short lines): empty then.
QString mid(const QString &s, qsizetype from, qsizetype len = -1)
{
    if (len < -1 || from >= s.size())
        return QString();
    return s.mid(from, len);
}
} // namespace

// Rewrites the wording of DXS and DXN nodes into the common form; a line of another type, or one
// matching no pattern, comes back unchanged. Lines that name no node are credited to ownNode, and
// the English ones also set ticksLogins.
LoginRewrite normalLoginLine(const QString &nodeType, const QString &line, const QString &ownNode)
{
    LoginRewrite r{line};
    if (nodeType == QLatin1String("DXS")) {
        // The form that names a node is tried first. In "User N0DE: K1ABC has logged in" the colon
        // is at 9 and "has" at 17, so the user is 17 - 1 - 11 = 5 characters from position 11.
        if (line.startsWith(QLatin1String("User "))) {
            const qsizetype colon = line.indexOf(QLatin1Char(':'), 5);
            if (colon >= 0) {
                qsizetype has = line.indexOf(QLatin1String("has logged out"), 11);
                bool out = has >= 0;
                if (!out)
                    has = line.indexOf(QLatin1String("has logged in"), 11);
                if (has >= 0) {
                    const QString user = mid(line, colon + 2, has - 1 - (colon + 2));
                    r.line = normal(out, line.mid(5, colon - 5), user);
                    return r;
                }
            }
        }
        // This test must follow the one above, which has already returned for user lines naming
        // their node. With skip set, handle returns false and leaves the line unclaimed.
        if (line.contains(QLatin1String("Node "))) {
            r.skip = true;
            return r;
        }
        for (bool out : {true, false}) {
            const qsizetype at = line.indexOf(out ? QLatin1String(" has logged out") : QLatin1String(" has logged in"));
            if (at >= 0) {
                r.line = normal(out, ownNode, mid(line, 5, at - 5));
                r.ticksLogins = true;
                return r;
            }
        }
        return r;
    }
    if (nodeType == QLatin1String("DXN")) {
        if (line.startsWith(QLatin1String("User "))) {
            if (line.indexOf(QLatin1String(" logged in"), 4) >= 0) {
                // The 16 is "User " (5), " logged in" (10) and one closing character: "User K1ABC
                // logged in." has 21 characters, leaving 5 for the call. The log-out form is one
                // letter longer, hence 17.
                r.line = normal(false, ownNode, mid(line, 5, line.size() - 16));
                r.ticksLogins = true;
                return r;
            }
            if (line.indexOf(QLatin1String(" logged out."), 4) >= 0) {
                r.line = normal(true, ownNode, mid(line, 5, line.size() - 17));
                r.ticksLogins = true;
                return r;
            }
        }
        if (line.startsWith(QLatin1String("Deconnexion de l'utilisateur ")))
            r.line = normal(true, ownNode, line.mid(29));
        else if (line.startsWith(QLatin1String("Connexion de l'utilisateur ")))
            r.line = normal(false, ownNode, line.mid(27));
    }
    return r;
}

// Gate for text from a node line before it is put into a command sent back to a node. Empty calls,
// calls with spaces inside and calls over 20 characters fail.
bool plainNodeCall(const QString &call)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9/-]{1,20}$"));
    return re.match(call).hasMatch();
}

UserLogins::UserLogins(Program &program) : program_(program) {}

LocalUser &UserLogins::d() { return program_.nodeUsers().local; }

// Exact, case-sensitive test for a "node:user" entry, the form in which handle builds its pairs.
bool UserLogins::LocalDupe(const QString &entry) const
{
    return program_.nodeUsers().local.NodeUserPairs.contains(entry);
}

// Writes the call at index LocalUserCount, so the caller sets the count first. Entry 0 is filler:
// with a count of 3 the list is padded to 4 entries and entry 3 is overwritten.
void UserLogins::UpdateLocals(const QString &call)
{
    LocalUser &u = d();
    while (u.LocalUserCalls.size() <= u.LocalUserCount)
        u.LocalUserCalls.append(QString());
    u.LocalUserCalls[u.LocalUserCount] = call.trimmed();
}

// Removes the pair named by LoginNodeCall and LastLoginUser, so both must already describe the
// user who left. NodeUserPairCount is not touched here; handle recounts it afterwards.
void UserLogins::LocalLogOut()
{
    LocalUser &u = d();
    u.NodeUserPairs.removeOne(u.LoginNodeCall + QLatin1Char(':') + u.LastLoginUser);
}

void UserLogins::askCurrent(const QString &text)
{
    NodeLink &nl = program_.nodeLink();
    // The question goes to the node whose line raised it.
    const int saved = nl.QuerySlot;
    nl.QuerySlot = nl.CurrentSlot;
    nl.SendAskNode(text);
    nl.QuerySlot = saved;
}

// An exception is logged and the line counts as claimed, so a failure on one line does not reach
// the caller.
bool UserLogins::LocalUsers(const QString &line)
{
    try {
        return handle(line);
    } catch (const std::exception &e) {
        program_.core().LogError(QStringLiteral("LocalUsers"), 0, QString::fromUtf8(e.what()));
        return true;
    }
}

bool UserLogins::handle(const QString &original)
{
    NodeLink &nl = program_.nodeLink();
    LocalUser &u = d();
    const int s = nl.CurrentSlot;
    NodeSlot &slot = nl.slot(s);
    const QString own = slot.SlotNodeCall;
    // A call that fails the check is neither asked about nor recorded in ConfigCallsAsked.
    auto askConfig = [&](const QString &prefix, const QString &call) {
        if (plainNodeCall(call)) {
            askCurrent(prefix + call);
            u.ConfigCallsAsked << call;
        }
    };

    if (s == nl.ShownSlot && original == QLatin1String("Recovery complete")) {
        askConfig(QStringLiteral("show/config "), own);
        u.NodeUserPairs.clear();
        u.NodeUserPairCount = 0;
        return true;
    }
    // Tests the original text, because the rewrite below replaces "has logged in". The line is
    // still processed afterwards.
    if (slot.NodeType == QLatin1String("DXS") && nl.ReplyMode == 4
        && original.indexOf(QLatin1String("has logged in"), 5) >= 0 && original.contains(QLatin1String("User")))
        nl.SendAsIs(QStringLiteral("who"), s);

    const LoginRewrite rw = normalLoginLine(slot.NodeType, original, own);
    if (rw.skip)
        return false;
    const QString &line = rw.line;
    if (rw.ticksLogins) {
        if (QCheckBox *b = program_.form1().chkSettings[9])
            b->setChecked(true);
    }

    bool out = false, nodeLogin = false;
    if (line.contains(kIn)) {
    } else if (line.contains(kOut)) {
        out = true;
    } else if (line.contains(kNodeIn)) {
        nodeLogin = true;
    } else {
        return false;
    }

    // Node calls are kept from index 1, so an empty list first gets a filler entry.
    QStringList &nodes = program_.nodeUsers().ConfigNodeCalls;
    if (nodes.isEmpty())
        nodes.append(QString());
    bool claimed = false;
    if (nodeLogin) {
        u.LoginNodeCall = line.mid(line.indexOf(kNodeIn) + kNodeIn.size());
        // A known node needs no more than a configuration request, and only in reply mode 5 on the
        // shown slot. An unknown one falls through to be added, with claimed still false.
        if (nodes.contains(u.LoginNodeCall)) {
            if (nl.ReplyMode == 5 && s == nl.ShownSlot)
                askConfig(QStringLiteral("SHOW/CONFIG "), u.LoginNodeCall);
            return true;
        }
    } else {
        // User events count only for the shown slot in reply mode 5; elsewhere the line is claimed
        // and dropped.
        if (s != nl.ShownSlot || nl.ReplyMode != 5)
            return true;
        // The pairs belong to one slot. The first event from another slot empties them and asks
        // for that node's configuration, and the event itself goes no further.
        if (u.LastLoginSlot != s) {
            u.NodeUserPairs.clear();
            u.NodeUserPairCount = 0;
            u.LastLoginSlot = s;
            askConfig(QStringLiteral("show/config "), own);
            return true;
        }
        claimed = true;
        const QString &phrase = out ? kOut : kIn;
        // For "Logging in user on node N0DE: K1ABC" the phrase is 24 characters and the colon is
        // at 28, giving a 4-character node and a user from position 30. A colon before the end of
        // the phrase ends the work here.
        const qsizetype at = line.indexOf(phrase);
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (at < 0 || colon < 0 || colon < at + phrase.size())
            return true;
        u.LoginNodeCall = line.mid(at + phrase.size(), colon - at - phrase.size());
        u.LastLoginUser = line.mid(colon + 2);
        program_.alarms().WaveQue(out ? QStringLiteral("Disconnected") : QStringLiteral("ConnectAlert"));
        if (!out)
            updateTotal(u.LastLoginUser);
        // A trailing dash marks a log-out in the log. With LoginNode set, each row also names the
        // node; otherwise only users of the own node are logged.
        const QString dash = out ? QStringLiteral("-") : QString();
        QString logText;
        if (program_.core().settings.LoginNode) {
            logText = line.mid(at + phrase.size()) + dash;
            updateLocalTxt(logText);
        } else {
            logText = u.LastLoginUser + dash;
            if (u.LoginNodeCall == own)
                updateLocalTxt(logText);
        }
        // An event with the same text as the last one stops here, after its sound and log row but
        // before the user lists change.
        if (logText == u.LastLoginText)
            return true;
        u.LastLoginText = logText;
    }

    // From here a node log-in counts as a log-in, but it names no user.
    if (u.LoginNodeCall != own && !nodes.contains(u.LoginNodeCall)) {
        if (nodes.size() < LocalUser::kMaxEntries) {
            nodes.append(u.LoginNodeCall);
            // A second after the last new node call, each one is asked for
            // its configuration.
            program_.core().scheduler().TimeCounter(31).restart();
        }
        // Outside modes 4 and 2 the event ends here, before the user lists. With no pairs held
        // yet, the own node is asked instead of the new one.
        if (nl.ReplyMode != 4 && nl.ReplyMode != 2) {
            if (slot.SlotConnected)
                askConfig(QStringLiteral("show/config "), u.NodeUserPairCount == 0 ? own : u.LoginNodeCall);
            return claimed;
        }
    }
    if (out && u.LocalUserCount != 0) {
        // The listings append in their own order, so the list is searched
        // whole rather than by bisection.
        const qsizetype at = u.LocalUserCalls.indexOf(u.LastLoginUser, 1);
        if (at >= 1)
            u.LocalUserCalls.removeAt(at);
        u.LocalUserCount = upperBound(u.LocalUserCalls);
        LocalLogOut();
    }
    u.NodeUserPairCount = int(u.NodeUserPairs.size());
    // While other pairs remain, a redraw is enough. When the last one leaves, the count is 0 and
    // control goes on to request a fresh listing.
    if (out && u.NodeUserPairCount != 0 && nl.ReplyMode != 4) {
        program_.nodeUsers().views().UpdateLocalsNonSysop();
        return claimed;
    }
    // During a node log-in LastLoginUser still holds an earlier user, so the pair may be stored
    // only when nodeLogin is false, as both places below check.
    const QString pair = u.LoginNodeCall + QLatin1Char(':') + u.LastLoginUser;
    if (!nodeLogin && !out && u.NodeUserPairCount != 0 && (slot.ShTncUnsupported || nl.ReplyMode != 4)) {
        if (u.LocalUserCount >= LocalUser::kMaxEntries)
            return claimed;
        if (u.LocalUserCalls.isEmpty())
            u.LocalUserCalls.append(QString());
        // The listings append in their own order: presence is tested on the
        // whole list, and a new call goes to its sorted place.
        if (u.LocalUserCalls.indexOf(u.LastLoginUser, 1) >= 1)
            return claimed;
        AddItemToArray(u.LocalUserCalls, u.LastLoginUser);
        u.LocalUserCount = upperBound(u.LocalUserCalls);
        if (!u.NodeUserPairs.contains(pair)) {
            u.NodeUserPairs.append(pair);
            std::sort(u.NodeUserPairs.begin(), u.NodeUserPairs.end());
        }
        u.NodeUserPairCount = int(u.NodeUserPairs.size());
        program_.nodeUsers().views().UpdateLocalsNonSysop();
        return claimed;
    }
    // The listing requests below are held back while mail is being sent.
    if (program_.nodeMessages().mailComposer.MailSending)
        return claimed;
    if (slot.SlotConnected) {
        // The sysop state is read from slot 0, whichever slot the line came from.
        const bool sysop = nl.slot(0).SysopLogin;
        const QString &type = slot.NodeType;
        if (sysop) {
            if (nl.ReplyMode == 4) {
                if (u.LoginNodeCall == own)
                    program_.core().scheduler().armListingRequest(s);
            } else if (!u.CfgListing) {
                nl.Send(QStringLiteral("Sh/u"), s);
                u.CfgListing = true;
            }
        } else if (type == QLatin1String("DXS") || type == QLatin1String("QVZ")) {
            if (nl.ReplyMode == 4)
                return claimed;
            const QTime t = program_.clock().nowLocal().time();
            // The time is that of the last event, not the last query, so a steady stream stays
            // quiet. After an event at 100.0 s, those at 103.0 and 106.0 send nothing, while one
            // at 110.0 does.
            const double now = t.msecsSinceStartOfDay() / 1000.0;
            // Past midnight the clock starts again from 0: count that as long ago.
            if (now - u.LastLoginQueryTime >= 4.0 || now < u.LastLoginQueryTime) {
                if (plainNodeCall(u.LoginNodeCall))
                    nl.SendAsIs(QStringLiteral("sh/c ") + u.LoginNodeCall, s);
            }
            u.LastLoginQueryTime = now;
        } else if (type == QLatin1String("DXN")) {
            program_.nodeUsers().listings().ClearPortData();
            slot.ShTncUnsupported = true;
            nl.SendAsIs(QStringLiteral("sh/u"), s);
        } else if (!slot.ShTncUnsupported) {
            // Leaving mode 5 also means that later user lines are dropped at the top of handle
            // until the mode changes back.
            nl.ReplyMode = 4;
            if (type == QLatin1String("ARC"))
                program_.nodeUsers().listings().ClearPortData();
            program_.core().scheduler().armListingRequest(s);
        }
        return claimed;
    }
    // Without a connection there is nobody to ask, so the pair is recorded straight from the line.
    if (!out && !nodeLogin) {
        if (LocalDupe(pair) || u.NodeUserPairs.size() >= LocalUser::kMaxEntries)
            return claimed;
        u.NodeUserPairs.append(pair);
        u.NodeUserPairCount = int(u.NodeUserPairs.size());
    }
    program_.nodeUsers().views().UpdateLocalsNonSysop();
    return claimed;
}

// Fixed columns: 12 for the call and 3 for the count, so "K1ABC" with 7 is padded to 15
// characters. Other methods read the call back with left(12).
QString UserLogins::tallyRow(const QString &key, int count)
{
    return key.left(12).leftJustified(12) + QString::number(count).rightJustified(3);
}

// Returns the next count, not the current one: a row ending in "  7" gives 8. Only three digits
// are read, so a row must not hold 1000, which would be read as 000.
int UserLogins::tallyCount(const QString &row)
{
    if (row.size() < 13)
        return 1;
    return row.right(3).trimmed().toInt() + 1;
}

// The caption shows the number of rows, that is of different calls, not the sum of their counts.
void UserLogins::refreshTallyCaption()
{
    UsersTab &t = program_.nodeUsers().tab();
    t.Frame1->setTitle(QStringLiteral("Local Logins = ") + QString::number(t.lstLocalUpdate[1]->count()));
}

// Counts one log-in for the call as cleaned by CleanCall. A new call gets a row with 1 unless the
// list is full; known calls still count up then.
void UserLogins::updateTotal(const QString &call)
{
    if (call.isEmpty())
        return;
    const QString key = CleanCall(call, false);
    UsersTab &t = program_.nodeUsers().tab();
    QListWidget *tally = t.lstLocalUpdate[1];
    tally->hide();
    bool found = false;
    for (int r = 0; r < tally->count(); ++r) {
        const QString row = tally->item(r)->text();
        if (row.left(12).trimmed() == key) {
            // A count past 999 stays at 999 rather than breaking the columns.
            tally->item(r)->setText(tallyRow(key, std::min(tallyCount(row), 999)));
            found = true;
            break;
        }
    }
    if (!found && tally->count() < LocalUser::kMaxEntries)
        tally->addItem(tallyRow(key, 1));
    program_.nodeUsers().views().LstLocalUpdateVisible();
    refreshTallyCaption();
    program_.mainShell().LayoutLocalUsers();
}

// Adds calls from the user list that have no tally row yet, starting each at 1. Existing counts
// stay as they are, so running it again does not inflate them. Index 0 is skipped as filler.
void UserLogins::UpdateLoginTotal()
{
    LocalUser &u = d();
    QListWidget *tally = program_.nodeUsers().tab().lstLocalUpdate[1];
    for (int i = 1; i <= u.LocalUserCount && i < u.LocalUserCalls.size(); ++i) {
        const QString key = CleanCall(u.LocalUserCalls[i], false);
        bool have = false;
        for (int r = 0; r < tally->count() && !have; ++r)
            have = tally->item(r)->text().left(12).trimmed() == key;
        if (!have && !key.isEmpty() && tally->count() < LocalUser::kMaxEntries) {
            tally->addItem(tallyRow(key, 1));
            refreshTallyCaption();
        }
    }
}

// Adds a row with UTC day and time, such as "05 1432 K1ABC-", with the text cut to 24 characters.
// takeItem hands the removed row over to the caller, hence the delete when old rows are dropped.
void UserLogins::updateLocalTxt(const QString &text)
{
    if (text.isEmpty())
        return;
    QListWidget *log = program_.nodeUsers().tab().lstLocalUpdate[0];
    const QString when = program_.clock().nowUtc().toString(QStringLiteral("dd HHmm"));
    log->addItem(when + QLatin1Char(' ') + text.left(24));
    // The log keeps its newest rows.
    while (log->count() > LocalUser::kMaxEntries)
        delete log->takeItem(0);
    log->scrollToBottom();
    // The width is fitted from the cut text alone, without the 8 characters of time and space
    // before it.
    program_.nodeUsers().views().fitLoginLog(int(text.left(24).size()));
    program_.nodeUsers().views().LstLocalUpdateVisible();
    program_.mainShell().LayoutLocalUsers();
}
