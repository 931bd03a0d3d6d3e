// The node-users page file: written after every rebuild of the sysop users
// view, read back once at start-up.
#include "program/core.h"
#include "program/program.h"
#include "nodelink/nodelink.h"
#include "platform/clock.h"
#include "platform/cp1252.h"
#include "platform/prompter.h"
#include "platform/textfile.h"
#include "users/nodeusers.h"
#include "users/userlogins.h"
#include "users/userspage.h"
#include "users/userstab.h"
#include <QListWidget>
#include <algorithm>

void NodeUsers::WriteHTML()
{
    Core &core = program_.core();
    const QString path = core.settings.HtmlFile;
    if (path.isEmpty())
        return;
    UsersPageData data = pageData();
    NodeLink &link = program_.nodeLink();
    const int s = link.CurrentSlot;
    if (s >= 0 && s < int(link.Slots.size()))
        data.nodeCall = link.slot(s).SlotNodeCall;
    if (UsersSince.isEmpty())
        UsersSince = UsersPage::sinceStamp(core.ProgramStartTime);
    data.usersSince = UsersSince;
    const QStringList lines = UsersPage::write(data, program_.clock().nowUtc());
    int error = 0;
    if (!TextFile::write(path, lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), &error)) {
        core.LogError(QStringLiteral("WriteHTML"), error, QStringLiteral("The users page could not be written"), path);
        program_.prompter().ask(QStringLiteral("The node users page could not be written."), MsgButtons::OK,
                                MsgIcon::Exclamation, QStringLiteral("Error in HTML Write"));
    }
}

void NodeUsers::ReadHTML()
{
    Core &core = program_.core();
    const QString path = core.settings.HtmlFile;
    if (path.isEmpty())
        return;
    int error = 0;
    const QString text = TextFile::read(path, &error);
    if (error != 0) {
        core.LogError(QStringLiteral("ReadHTML"), error, QStringLiteral("The users page could not be read"), path);
        return;
    }
    QStringList lines = text.split(u'\n');
    for (QString &l : lines) {
        if (l.endsWith(u'\r'))
            l.chop(1);
        // Reads skip the blanks a line starts with.
        qsizetype k = 0;
        while (k < l.size() && l[k] == u' ')
            ++k;
        l.remove(0, k);
    }
    NodeLink &link = program_.nodeLink();
    const int s = link.CurrentSlot;
    // No node line is being handled at start-up: the own call stands for
    // the current slot's login call then.
    const QString own = s > 0 && s < int(link.Slots.size()) ? link.slot(s).LoginCall : link.ownCall();
    UsersPageData data;
    if (!UsersPage::read(lines, own, data))
        core.LogError(QStringLiteral("ReadHTML"), 62, QStringLiteral("Input past end of file"), path);
    if (!data.usersSince.isEmpty())
        UsersSince = data.usersSince;
    restorePage(data);
}

// What the sysop listings hold now: only the counted entries, so that users
// who left, and room the lists keep for later, never reach the page.
UsersPageData NodeUsers::pageData() const
{
    UsersPageData data;
    for (size_t p = 0; p < data.ports.size(); ++p)
        for (int r = 1; r <= local.PortUserCount[p]; ++r)
            data.ports[p] << local.PortUsers[p].value(r);
    for (int i = 1; i <= local.UserEntryCount; ++i)
        data.telnetUsers << UserEntries.value(i);
    for (int i = 1; i <= local.NodeRowCount; ++i)
        data.nodeLinks << local.ListedCalls.value(i);
    if (const QListWidget *tally = tab_->lstLocalUpdate[1])
        for (int r = 0; r < tally->count(); ++r)
            data.tally << tally->item(r)->text();
    return data;
}

// The read-back page becomes the listings' state again, counts included,
// for the next sysop listing to update.
void NodeUsers::restorePage(const UsersPageData &data)
{
    for (size_t p = 0; p < data.ports.size(); ++p) {
        const QStringList &rows = data.ports[p];
        if (rows.isEmpty())
            continue;
        local.PortUserCount[p] = int(rows.size());
        local.MaxPortRows = std::max(local.MaxPortRows, int(rows.size()));
        QStringList &stored = local.PortUsers[p];
        while (stored.size() <= local.MaxPortRows)
            stored << QString();
        for (int r = 1; r <= rows.size(); ++r)
            stored[r] = rows[r - 1];
    }
    if (!data.telnetUsers.isEmpty()) {
        const int count = int(data.telnetUsers.size());
        // Room for users to come; only the counted entries are ever written.
        if (UserEntries.size() <= count)
            while (UserEntries.size() < count + 21)
                UserEntries << QString();
        while (AllUserEntries.size() < UserEntries.size())
            AllUserEntries << QString();
        for (int i = 1; i <= count; ++i)
            UserEntries[i] = data.telnetUsers[i - 1];
        local.UserEntryCount = count;
    }
    if (QListWidget *tally = tab_->lstLocalUpdate[1]) {
        for (const QString &call : data.tally)
            if (tally->findItems(call, Qt::MatchExactly).isEmpty())
                tally->addItem(call);
        if (!data.tally.isEmpty())
            logins_->refreshTallyCaption();
    }
}
