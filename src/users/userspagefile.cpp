// The node-users page file: written after every rebuild of the sysop users
// view, read back once at start-up.
#include "core/core.h"
#include "core/program.h"
#include "nodelink/nodelink.h"
#include "platform/clock.h"
#include "platform/cp1252.h"
#include "platform/prompter.h"
#include "platform/textfile.h"
#include "users/nodeusers.h"
#include "users/userspage.h"

void NodeUsers::WriteHTML()
{
    Core &core = program_.core();
    const QString path = core.settings.HtmlFile;
    if (path.isEmpty())
        return;
    UsersPageData data;
    if (UsersPageSource) {
        data = UsersPageSource();
    } else {
        for (int i = 1; i < UserEntries.size(); ++i)
            data.telnetUsers << UserEntries[i];
    }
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
    const QString own = s >= 0 && s < int(link.Slots.size()) ? link.slot(s).LoginCall : QString();
    UsersPageData data;
    if (!UsersPage::read(lines, own, data))
        core.LogError(QStringLiteral("ReadHTML"), 62, QStringLiteral("Input past end of file"), path);
    if (!data.usersSince.isEmpty())
        UsersSince = data.usersSince;
    UsersPageRead = data;
    if (UsersPageRestore) {
        UsersPageRestore(data);
        return;
    }
    if (!data.telnetUsers.isEmpty()) {
        UserEntries = QStringList{QString()} + data.telnetUsers;
        for (int i = 0; i < 20; ++i)
            UserEntries << QString();
        while (AllUserEntries.size() < UserEntries.size())
            AllUserEntries << QString();
    }
}
