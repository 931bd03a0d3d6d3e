#include "users/userlistings.h"
#include "ui/mainshell.h"
#include "program/core.h"
#include "program/program.h"
#include "nodelink/loginmodule.h"
#include "nodelink/nodelink.h"
#include "nodelink/nodelogin.h"
#include "ui/form1.h"
#include "ui/twips.h"
#include "users/localuser.h"
#include "users/nodeusers.h"
#include "users/userlogins.h"
#include "users/userstab.h"
#include "users/userviews.h"
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

namespace {

bool is(const QString &type, const char *code) { return type == QLatin1String(code); }

// The row `row` of a cell table, which grows by whole rows keeping its
// contents.
void ensureRow(NodeUsers::Cells &c, int row)
{
    if (c.columns == 0)
        c.columns = 6;
    if (row >= c.rows) {
        c.rows = row + 1;
        c.cells.resize(size_t(c.columns * c.rows));
    }
}

void setCell(NodeUsers::Cells &c, int column, int row, const QString &v)
{
    ensureRow(c, row);
    if (column < c.columns)
        c.cells[size_t(row * c.columns + column)] = v;
}

QString rtrim(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1].isSpace())
        --n;
    return s.left(n);
}

QString unparen(const QString &s)
{
    if (s.size() >= 2 && s.startsWith(QLatin1Char('(')) && s.endsWith(QLatin1Char(')')))
        return s.mid(1, s.size() - 2);
    return s;
}

} // namespace

UserListings::UserListings(Program &program) : program_(program) {}

QString UserListings::FixNr(int n)
{
    return n < 10 ? QLatin1Char(' ') + QString::number(n) + QLatin1Char(' ') : QString::number(n) + QLatin1Char(' ');
}

int UserListings::cellUserCount(const QString &cell)
{
    if (cell.isEmpty())
        return 0;
    if (cell.endsWith(QLatin1String("users)"))) {
        // The leading number from the second character on.
        const QString rest = cell.mid(1).trimmed();
        int n = 0, i = 0;
        while (i < rest.size() && rest[i].isDigit() && n < 100000)
            n = n * 10 + rest[i++].digitValue();
        return n;
    }
    return 1;
}

bool UserListings::promptLine(const QString &line) { return program_.loginModule().login().RcvdPrompt(line); }

void UserListings::addListRow(const QString &text)
{
    QListWidget *list = program_.nodeUsers().tab().lstLocalUsers;
    if (list->count() < LocalUser::kMaxEntries)
        list->addItem(text);
}

void UserListings::ClearPortData()
{
    LocalUser &u = program_.nodeUsers().local;
    for (size_t p = 0; p < 8; ++p) {
        u.PrevPortUserCount[p] = u.PortUserCount[p];
        u.PortUserCount[p] = 0;
    }
    u.ListedCalls = QStringList{QString()};
    u.UserEntryCount = u.RadioUserCount = u.NodeRowCount = 0;
}

// ---------------------------------------------------------------- buttons

void UserListings::cmdUpdate_MouseUp(int Index)
{
    NodeLink &nl = program_.nodeLink();
    NodeUsers &nu = program_.nodeUsers();
    UsersTab &t = nu.tab();
    Form1 &f = program_.form1();
    if (nl.ShownSlot == 0)
        return;
    nl.QuerySlot = nl.ShownSlot;
    if (f.fraWho[0])
        f.fraWho[0]->hide();
    NodeSlot &slot = nl.slot(nl.ShownSlot);
    if (!slot.SlotConnected)
        return;
    const QString &type = slot.NodeType;
    const QString own = slot.SlotNodeCall;
    const bool sysop = nl.slot(0).SysopLogin;
    auto ask = [&](const QString &text) { return nl.SendAskNode(text); };
    auto askConfigs = [&] {
        bool sent = ask(QStringLiteral("show/config ") + own);
        const QStringList nodes = nu.ConfigNodeCalls;
        for (int k = 1; k < nodes.size(); ++k)
            if (plainNodeCall(nodes[k]))
                sent = ask(QStringLiteral("show/config ") + nodes[k]);
        return sent;
    };
    bool sent = false, updating = false;
    const bool users03 = Index >= 0 && Index <= 3;
    const bool even = Index == 0 || Index == 2;
    if (Index == 4) {
        if ((sent = ask(QStringLiteral("show/config"))))
            nl.ReplyMode = 1;
    } else if (Index == 9) {
        if ((sent = ask(QStringLiteral("show/c/s"))))
            nl.ReplyMode = 2;
        t.lstLocalUsers->clear();
    } else if (Index == 5) {
        if ((sent = ask(QStringLiteral("show/c/n")))) {
            nl.ReplyMode = 2;
            if (is(type, "ARC"))
                ask(QStringLiteral("sh/pass"));
            else if (is(type, "DXN"))
                NetworkCfg(QStringLiteral("Network Configuration:"));
        }
        t.lstLocalUsers->clear();
    } else if (Index == 6) {
        if (QPushButton *b = f.cmdRawplus[6]) {
            b->setToolTip(QStringLiteral("Hide the talk window."));
            b->setText(QStringLiteral("0"));
        }
        program_.core().settings.TalkHide = false;
        if (f.fraTalk)
            f.fraTalk->show();
        program_.mainShell().ResizeLocals();
        return;
    } else if (Index == 7) {
        if ((sent = ask(is(type, "DXS") ? QStringLiteral("sh/c/a") : QStringLiteral("sh/c"))))
            nl.ReplyMode = 1;
        t.lstLocalUsers->clear();
    } else if (Index == 8) {
        nl.ReplyMode = 3;
        sent = ask(QStringLiteral("show/config ") + own);
        updating = true;
    } else if (even && (is(type, "QVZ") || is(type, "DXS"))) {
        sent = askConfigs();
        nl.ReplyMode = 5;
        if (t.cmdUpdate[3]->isHidden())
            for (int i : {3, 4, 7, 9})
                t.cmdUpdate[i]->show();
        updating = true;
    } else if (even && is(type, "TPZ")) {
        sent = ask(QStringLiteral("show/u"));
        nl.ReplyMode = 5;
        updating = true;
    } else if ((Index == 1 || Index == 3) && (is(type, "QVZ") || is(type, "DXS") || is(type, "TPZ"))) {
        sent = ask(QStringLiteral("who"));
        nl.ReplyMode = 4;
        updating = true;
    } else if (users03 && is(type, "ARC") && slot.ShTncUnsupported) {
        sent = askConfigs();
        nl.ReplyMode = 5;
        updating = true;
    } else if (even && sysop) {
        sent = askConfigs();
        updating = true;
    } else if ((Index == 1 || Index == 3) && sysop) {
        if ((sent = ask(QStringLiteral("SH/TNC"))))
            nl.ReplyMode = 4;
        updating = true;
    } else if (users03 && is(type, "ARC")) {
        if ((sent = ask(QStringLiteral("sh/tnc"))))
            nl.ReplyMode = 4;
        updating = true;
    } else if (users03) {
        ask(QStringLiteral("sh/u"));
    }
    if (sent && updating) {
        t.Frame5->setTitle(QStringLiteral("Updating"));
        UsersTab::setRed(t.Frame5, true);
    }
    if (QPushButton *b = t.cmdUpdate[Index])
        b->show();
    if (nl.ReplyMode != 4 && !t.fraTelnet->isHidden()) {
        t.Frame3[1]->hide();
        t.fraTelnet->hide();
        t.fraNodes->hide();
    }
    program_.mainShell().ResizeLocalUsers();
}

// ---------------------------------------------------------------- sysop listing

QString UserListings::firstSeen(const QString &call, const QStringList &entries, int upTo)
{
    for (int i = 1; i <= upTo && i < entries.size(); ++i)
        if (entries[i].left(11).trimmed() == call)
            return entries[i];
    return call.leftJustified(11, QLatin1Char(' '), true) + program_.core().timeDate.GMTstring();
}

bool UserListings::Users(const QString &line)
{
    NodeLink &nl = program_.nodeLink();
    NodeUsers &nu = program_.nodeUsers();
    LocalUser &u = nu.local;
    NodeSlot &slot = nl.slot(nl.CurrentSlot);
    const QString &type = slot.NodeType;
    const bool classic = is(type, "QVZ") || is(type, "DXS");
    const QString header = is(type, "QVZ")   ? QStringLiteral("  Callsign Type ")
                           : is(type, "DXS") ? QStringLiteral("  Callsign Type      Started")
                                             : QStringLiteral("Call       Type    ComID");
    if (line.contains(header)) {
        if (!classic) {
            nl.slot(0).SysopLogin = true;
            Form1 &f = program_.form1();
            if (f.NagOk && f.NagOk->isChecked())
                program_.core().settings.MailNag = true;
            if (f.SysopEnabled)
                f.SysopEnabled->menuAction()->setVisible(true);
        }
        u.LocalUserCount = 0;
        u.LocalUserCalls = QStringList{QString()};
        ClearPortData();
        UsersTab &t = nu.tab();
        t.lstLocalUsers->hide();
        t.cmdUpdate[0]->hide();
        t.cmdUpdate[8]->hide();
        u.UsersListing = true;
        return true;
    }
    if (!u.UsersListing)
        return false;
    const bool userRow = classic ? line.contains(QLatin1String("USER")) : line.contains(QLatin1String("User    TEL"));
    if (userRow) {
        if (line.indexOf(QLatin1String("AGW"), 55) >= 0)
            return false;
        if (u.UserEntryCount >= LocalUser::kMaxEntries)
            return true;
        const QString call = line.left(11).trimmed();
        ++u.LocalUserCount;
        ++u.UserEntryCount;
        nu.logins().UpdateLocals(call);
        if (nu.UserEntries.isEmpty())
            nu.UserEntries.append(QString());
        while (nu.UserEntries.size() <= u.UserEntryCount)
            nu.UserEntries.append(QString());
        while (nu.AllUserEntries.size() < nu.UserEntries.size())
            nu.AllUserEntries.append(QString());
        nu.AllUserEntries[u.UserEntryCount] = firstSeen(call, nu.UserEntries, int(nu.UserEntries.size()) - 1);
        return true;
    }
    if ((classic ? line.contains(QLatin1String("NODE")) : line.contains(QLatin1String("Node    ")))
        || line.contains(QLatin1String("SKIMMER"))) {
        if (u.NodeRowCount < LocalUser::kMaxEntries) {
            ++u.NodeRowCount;
            u.ListedCalls.append(line.left(11).trimmed().leftJustified(11, QLatin1Char(' '), true));
        }
        return true;
    }
    const bool end = classic ? line.contains(slot.NodePromptText)
                             : line.contains(QLatin1String("Total connects - TCPIP:"));
    if (end) {
        u.UsersListing = false;
        while (nu.UserEntries.size() <= u.UserEntryCount)
            nu.UserEntries.append(QString());
        for (int i = 1; i <= u.UserEntryCount && i < nu.AllUserEntries.size(); ++i)
            nu.UserEntries[i] = nu.AllUserEntries[i];
        nu.views().UpdateLocalsSysop();
        return true;
    }
    return false;
}

bool UserListings::UserAGWorBPQ(const QString &line)
{
    NodeLink &nl = program_.nodeLink();
    LocalUser &u = program_.nodeUsers().local;
    if (!u.UsersListing)
        return false;
    const QString &type = nl.slot(nl.CurrentSlot).NodeType;
    bool agw = false;
    int port = 0;
    if (!is(type, "QVZ") && !is(type, "DXS")) {
        if (line.contains(QLatin1String("User    AGW")))
            agw = true;
        else if (!line.contains(QLatin1String("User    BPQ")))
            return false;
        const QString t = rtrim(line);
        const QChar last = t.isEmpty() ? QChar() : t.back();
        port = last.isDigit() ? last.digitValue() : 0;
    } else {
        if (!line.contains(QLatin1String(" AGW")))
            return false;
        agw = true;
        if (is(type, "QVZ")) {
            port = 1;
        } else {
            const QString two = line.right(2).trimmed();
            bool ok = false;
            const int n = two.toInt(&ok);
            port = (ok ? n : 0) + 1;
        }
    }
    u.AgwRowSeen = agw;
    u.BpqRowSeen = !agw;
    if (u.LocalUserCount >= LocalUser::kMaxEntries)
        return true;
    const QString call = line.left(10).trimmed();
    ++u.LocalUserCount;
    program_.nodeUsers().logins().UpdateLocals(call);
    ++u.RadioUserCount;
    if (port >= 0 && port <= 7) {
        const size_t p = size_t(port);
        const int r = ++u.PortUserCount[p];
        if (r > u.MaxPortRows)
            u.MaxPortRows = r;
        QStringList &rows = u.PortUsers[p];
        while (rows.size() <= u.MaxPortRows)
            rows.append(QString());
        rows[r] = firstSeen(call, rows, u.PrevPortUserCount[p]);
    }
    return true;
}

// ---------------------------------------------------------------- configuration listing

bool UserListings::ClusterCfg(const QString &line)
{
    NodeLink &nl = program_.nodeLink();
    NodeUsers &nu = program_.nodeUsers();
    LocalUser &u = nu.local;
    UsersTab &t = nu.tab();
    const int s = nl.CurrentSlot;
    if (s != nl.ShownSlot)
        return false;
    NodeSlot &slot = nl.slot(s);
    QStringList &nodes = nu.ConfigNodeCalls;
    if (nodes.isEmpty())
        nodes.append(QString());
    if (s != u.LastCfgSlot) {
        nodes[0] = slot.SlotNodeCall;
        u.LastCfgSlot = s;
        u.NodeUserPairCount = 0;
    }
    if (!slot.SlotLoggedIn)
        return false;
    const QString &type = slot.NodeType;
    const bool dxs = is(type, "DXS"), dxn = is(type, "DXN"), qvz = is(type, "QVZ"), tpz = is(type, "TPZ");
    const int mode = nl.ReplyMode;

    if (!u.CfgListing) {
        bool header = false;
        if (qvz || is(type, "ARC")) {
            header = line.startsWith(QLatin1String("Cluster Configuration:"));
        } else if (dxn) {
            header = (line.startsWith(QLatin1String("Configuration ")) || line.startsWith(QLatin1String("Cluster")))
                     && !line.startsWith(QLatin1String("Cluster:"));
        } else if (tpz) {
            header = line.startsWith(QLatin1String("User connected to Cluster:"));
        } else if (mode != 2) {
            const bool user = line.startsWith(QLatin1String("User:"));
            header = user || line.startsWith(QLatin1String("Node         Callsigns"))
                     || line.startsWith(QLatin1String("Nodo         Indicativos"));
            if (header) {
                u.UsersListRows = 0;
                if (user) {
                    u.NodeUserPairs.clear();
                    u.NodeUserPairCount = 0;
                    u.LocalUserCalls = QStringList{QString()};
                    u.LocalUserCount = 0;
                }
            }
        }
        if (!header)
            return false;
        if (mode == 4)
            return false;
        u.CfgListing = true;
        t.Frame1->hide();
        UsersTab::setRed(t.Frame5, true);
        u.CfgUserCount = u.CfgNodeCount = u.UsersPaneLines = 0;
        if (!dxs && !dxn && mode != 1) {
            u.UsersListWidth = 61;
            return true;
        }
        t.lstLocalUsers->clear();
        if (dxs || dxn) {
            addListRow(line);
            u.UsersPaneLines = 1;
        }
        u.UsersListWidth = 61;
        Form1 &f = program_.form1();
        const double tab = f.SSTab1 ? Twips::fromPixelsY(&f, f.SSTab1->height()) : 8880;
        double h = (std::floor(tab / 225) - 5) * 225 + 60;
        if (f.fraTalk && !f.fraTalk->isHidden())
            h -= Twips::fromPixelsY(&f, f.fraTalk->height());
        UsersTab::setTwips(t.lstLocalUsers, "twipsHeight", h);
        UsersTab::setTwips(t.Frame5, "twipsHeight", h + 615);
        UsersTab::setTwips(t.Frame4, "twipsHeight", h + 615);
        return true;
    }

    if (line.isEmpty())
        return true;
    const bool secondNode = dxs && mode != 1 && !line.left(13).trimmed().isEmpty() && u.UsersPaneLines != 1;
    if (promptLine(line) || secondNode) {
        if (mode != 1) {
            u.UsersListWidth = 61;
            nu.views().UpdateLocalsNonSysop();
        }
        u.CfgListing = false;
        UsersTab::setRed(t.Frame5, false);
        t.lstLocalUsers->show();
        Form1 &f = program_.form1();
        if (f.SSTab1 && f.SSTab1->currentIndex() == 4)
            t.Frame1->show();
        if (mode != 1)
            nu.logins().UpdateLoginTotal();
        return true;
    }
    if (u.UsersPaneLines >= LocalUser::kMaxEntries)
        return true;

    if (tpz) {
        nodes[0] = QStringLiteral("ZZ9TPZ");
        u.NodeUserPairs = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        u.NodeUserPairCount = std::max(0, int(u.NodeUserPairs.size()) - 1);
        u.UsersPaneLines = 1;
    }
    QString name = tpz ? QStringLiteral("ZZ9TPZ") : line.left((dxs || dxn || qvz) ? 13 : 16);
    if (tpz || (!line.isEmpty() && line[0] != QLatin1Char(' ')))
        ++u.CfgNodeCount;
    name = unparen(name.trimmed());
    setCell(nu.NodeCells, 0, u.UsersPaneLines, name);

    struct Layout { int userStart, userWidth, columns, minimum, step, cellStart, cellStep; };
    const Layout L = (qvz || dxs) ? Layout{-1, 13, 5, 11, 13, 0, 13}
                     : dxn        ? Layout{2, 12, 5, 11, 11, 2, 12}
                     : tpz        ? Layout{-12, 12, 6, 8, 8, -11, 12}
                                  : Layout{3, 12, 5, 11, 12, 3, 12};
    // 0-based start of user column c is c * step-of-layout + userStart:
    // "QVZ"/"DXS" 13c-1, "DXN" 12c+2, "TPZ" 12(c-1), others 12c+3.
    auto userAt = [&](int c) { return (qvz || dxs) ? 13 * c - 1 : 12 * c + L.userStart; };
    const bool other = !(qvz || dxs || dxn || tpz);

    if (mode == 1) {
        const int len = int(rtrim(line).size());
        if (u.UsersListWidth < len + 2) {
            u.UsersListWidth = len + 6;
            const double w = double(u.UsersListWidth) * UserViews::kFixedsysCharWidth;
            UsersTab::setTwips(t.lstLocalUsers, "twipsWidth", w);
            UsersTab::setTwips(t.Frame5, "twipsWidth", w + 241);
            UsersTab::setTwips(t.Frame4, "twipsWidth", w + 241);
            UsersTab::setTwips(t.Frame1, "twipsLeft", UsersTab::twips(t.Frame5, "twipsLeft") + w + 241 + 200);
        }
        addListRow(line);
        ++u.UsersListRows;
    } else {
        bool cont = name.isEmpty();
        if (!cont) {
            u.CfgNodeName = name;
            if (u.NodeUserPairCount >= 1) {
                QStringList kept;
                for (const QString &p : std::as_const(u.NodeUserPairs)) {
                    const qsizetype colon = p.indexOf(QLatin1Char(':'));
                    if (colon >= 0 && p.left(colon) != name)
                        kept.append(p);
                }
                bool anyColon = false;
                for (const QString &p : std::as_const(u.NodeUserPairs))
                    anyColon = anyColon || p.contains(QLatin1Char(':'));
                if (!kept.isEmpty() || anyColon)
                    u.NodeUserPairs = kept;
                u.NodeUserPairCount = int(u.NodeUserPairs.size());
            }
            if (nodes[0] == u.CfgNodeName && u.UsersPaneLines == 1) {
                u.NodeUserPairs.clear();
                u.LocalUserCalls = QStringList{QString()};
                u.NodeUserPairCount = u.LocalUserCount = 0;
            }
        }
        for (int k = 0; k < nodes.size(); ++k) {
            if (nodes[k] != u.CfgNodeName)
                continue;
            int rest = int(line.size());
            for (int c = 1; c <= L.columns && rest > L.minimum; ++c) {
                rest -= L.step;
                QString cell = line.mid(userAt(c), L.userWidth).trimmed();
                if (other)
                    cell = unparen(cell);
                if (cell.isEmpty() || u.NodeUserPairs.size() >= LocalUser::kMaxEntries)
                    continue;
                u.NodeUserPairs.append(nodes[k] + QLatin1Char(':') + cell);
                u.NodeUserPairCount = int(u.NodeUserPairs.size());
                ++u.LocalUserCount;
                nu.logins().UpdateLocals(cell);
            }
        }
    }
    if (!((qvz || other) && u.UsersPaneLines == 0)) {
        for (int i = 1; i <= 5; ++i) {
            const QString cell = line.mid(L.cellStart + L.cellStep * i, 12).trimmed();
            setCell(nu.NodeCells, i, u.UsersPaneLines, cell);
            u.CfgUserCount += cellUserCount(cell);
        }
    }
    if (mode == 1) {
        t.Frame5->setTitle(QStringLiteral("Total = ") + QString::number(u.CfgUserCount + u.CfgNodeCount)
                           + QStringLiteral("    (Nodes = ") + QString::number(u.CfgNodeCount)
                           + QStringLiteral(", Users = ") + QString::number(u.CfgUserCount) + QLatin1Char(')'));
    }
    ++u.UsersPaneLines;
    ensureRow(nu.NodeCells, u.UsersPaneLines);
    return true;
}

// ---------------------------------------------------------------- network and passives

bool UserListings::NetworkCfg(const QString &line)
{
    NodeLink &nl = program_.nodeLink();
    NodeUsers &nu = program_.nodeUsers();
    LocalUser &u = nu.local;
    UsersTab &t = nu.tab();
    if (u.NetListing) {
        if (promptLine(line)) {
            u.NetListing = false;
            UsersTab::setTwips(t.lstLocalUsers, "twipsWidth", double(u.UsersListWidth) * UserViews::kFixedsysCharWidth);
            nu.views().Frame5_Resize();
            t.lstLocalUsers->show();
            if (!is(nl.slot(nl.CurrentSlot).NodeType, "ARC")) {
                addListRow(QString());
                t.Frame5->setTitle(QStringLiteral("Network"));
                UsersTab::setRed(t.Frame5, false);
            }
        } else {
            const QString row = rtrim(line);
            addListRow(row);
            u.UsersListWidth = std::max(u.UsersListWidth, int(row.size()) + 2);
            ++u.UsersPaneLines;
            ++u.UsersListRows;
        }
        return true;
    }
    if (line.startsWith(QLatin1String("Network Configuration:"))
        || (nl.ReplyMode == 2 && line.startsWith(QLatin1String("Node")))) {
        u.NetListing = true;
        t.lstLocalUsers->clear();
        u.UsersPaneLines = 0;
        u.UsersListRows = 1;
        Form1 &f = program_.form1();
        const QString date = f.lblclock[1] ? f.lblclock[1]->text() : QString();
        const QString time = f.lblclock[0] ? f.lblclock[0]->text() : QString();
        addListRow(line + QStringLiteral("    <") + date + QStringLiteral("  ") + time + QStringLiteral("Z>"));
        u.UsersListWidth = std::max(u.UsersListWidth, 70);
        return true;
    }
    return false;
}

bool UserListings::Passives(const QString &line)
{
    NodeUsers &nu = program_.nodeUsers();
    LocalUser &u = nu.local;
    UsersTab &t = nu.tab();
    if (u.PassListing) {
        if (promptLine(line)) {
            u.PassListing = false;
            addListRow(QString());
            t.Frame5->setTitle(QStringLiteral("Network"));
            UsersTab::setRed(t.Frame5, false);
            nu.views().Frame5_Resize();
            return true;
        }
        if (line.contains(QLatin1Char('|'))) {
            addListRow(line);
        } else {
            addListRow(QStringLiteral("   |"));
            addListRow(QStringLiteral("Passives (directly connected nodes that exchange spots but not user lists)"));
            addListRow(QStringLiteral("   |"));
            u.UsersPaneLines += 2;
            u.UsersListRows += 2;
        }
        ++u.UsersPaneLines;
        ++u.UsersListRows;
        nu.views().Frame5_Resize();
        return true;
    }
    if (line.startsWith(QLatin1String("Passive Connections:"))) {
        u.PassListing = true;
        u.UsersListWidth = std::max(u.UsersListWidth, 76);
        return true;
    }
    return false;
}
