// The node's mail directory listing and the unread-mail reminder that runs
// when a listing ends.
#include "core/callsign.h"
#include "program/core.h"
#include "program/program.h"
#include "messages/nodemessages.h"
#include "messages/talk.h"
#include "nodelink/loginmodule.h"
#include "nodelink/nodelink.h"
#include "nodelink/nodelogin.h"
#include "platform/clock.h"
#include "ui/form1.h"
#include "users/maildirectory.h"
#include "users/nodeusers.h"
#include <QListWidget>
#include <algorithm>

namespace {
// A node line shown in the directory list: the text as received, on one row.
QString listRow(const QString &line)
{
    QString row = line;
    row.replace(u'\r', u' ');
    row.replace(u'\n', u' ');
    return row;
}
}

void NodeUsers::addDirectoryEntry(const QStringList &fields)
{
    ++MailDirCount;
    MailDir.cells.resize(size_t((MailDirCount + 1) * MailDir.columns));
    MailDir.rows = MailDirCount + 1;
    for (int i = 0; i < MailDirectory::FieldCount; ++i)
        MailDir.cells[size_t(MailDirCount * MailDir.columns + i)] = fields.value(i);
}

bool NodeUsers::Directory(const QString &line)
{
    NodeLink &link = program_.nodeLink();
    const QString type = link.slot(link.CurrentSlot).NodeType;
    QListWidget *list = program_.form1().lstDir;

    if (!DirListing) {
        if (line.startsWith(MailDirectory::headerText(type))) {
            list->clear();
            list->setVisible(true);
            DirListing = true;
            MailDirCount = 0;
            MailDir.create(MailDirectory::FieldCount - 1, 0);
            list->addItem(listRow(line));
            return true;
        }
        if (line == QLatin1String("Mailbox is empty")) {
            list->clear();
            return true;
        }
        return false;
    }

    // A node that is logging the slot in is not answering a directory
    // request: the link that was asked dropped before its listing ended.
    // The listing is over, and the line belongs to the login, which would
    // otherwise never see the banner or prompt and never complete.
    if (!link.slot(link.CurrentSlot).SlotLoggedIn) {
        DirListing = false;
        return false;
    }
    if (program_.loginModule().login().RcvdPrompt(line)) {
        DirListing = false;
        NagUser();
        return true;
    }
    if (line == QLatin1String("No messages found")) {
        DirListing = false;
        list->clear();
        return true;
    }
    // A listing that never ends (a node gone wrong) stops growing the table.
    if (MailDirCount >= kMaxMailDirEntries)
        return true;
    QStringList fields;
    switch (MailDirectory::cutEntry(line, type, fields)) {
    case MailDirectory::Cut::Entry:
        // Entry k is list row k: the list click reads the table by row.
        addDirectoryEntry(fields);
        list->addItem(listRow(line));
        break;
    case MailDirectory::Cut::NoAnchor:
        break;
    case MailDirectory::Cut::Fault:
        program_.core().LogError(QStringLiteral("Directory"), 5, QStringLiteral("Invalid procedure call or argument"));
        break;
    }
    return true;
}

void NodeUsers::NagUser()
{
    // Due again an hour after the last reminder went out.
    const QDateTime now = program_.clock().nowUtc();
    if (!MailNagDue && lastNag_.isValid() && lastNag_.secsTo(now) >= 3600)
        MailNagDue = true;
    if (!program_.core().settings.MailNag || !MailNagDue)
        return;
    MailNagDue = false;
    lastNag_ = now;
    // The connected local users as the users log-in records list them.
    const QStringList users = local.LocalUserCalls.mid(1);
    NodeLink &link = program_.nodeLink();
    for (int k = 1; k <= MailDirCount; ++k) {
        if (MailDir.at(MailDirectory::ReadFlag, k) != QLatin1String(" "))
            continue;
        const QString to = MailDir.at(MailDirectory::To, k);
        for (const QString &user : users) {
            // A call with a line break or a blank would end or change the
            // talk command it goes into.
            if (CleanCall(user, false) != to || user.isEmpty()
                || std::any_of(user.begin(), user.end(), [](QChar c) { return c <= u' '; }))
                continue;
            const QString text = QStringLiteral("T ") + user
                                 + QStringLiteral(" <info> You have unread mail.  Please enter READ ")
                                 + MailDir.at(MailDirectory::Number, k);
            program_.nodeMessages().talk().updatetxtTalk(text);
            link.SendAsIs(text, link.CurrentSlot);
        }
    }
}
