#include "users/nodeusers.h"
#include "alarms/alarms.h"
#include "alarms/soundqueue.h"
#include "program/core.h"
#include "program/program.h"
#include "platform/richtextpane.h"
#include "spots/spots.h"
#include "ui/events.h"
#include "ui/form1.h"
#include "users/frmqrz.h"
#include "users/maildirectory.h"
#include "users/userlistings.h"
#include "users/userlogins.h"
#include "users/userstab.h"
#include "users/userviews.h"
#include <QAction>
#include <QCheckBox>
#include <QPushButton>

NodeUsers::NodeUsers(Program &program) : program_(program)
{
    // ---- user log-ins, user listings and the users views
    tab_ = std::make_unique<UsersTab>(program.form1().tabPage(4));
    logins_ = std::make_unique<UserLogins>(program);
    listings_ = std::make_unique<UserListings>(program);
    views_ = std::make_unique<UserViews>(program);
    wireUsersTab();
    wireListPresses();
    // ---- end of user log-ins, user listings and the users views
    // ---- mail directory and mail reading
    MailDir.create(MailDirectory::FieldCount - 1, 0);
    // ---- end of mail directory and mail reading

    // ---- call-book look-ups, users list actions and sysop options
    Form1 &f = program_.form1();
    if (f.LookupDxCall)
        Events::onMenuClick(f.LookupDxCall, [this] { LookupDxCall_Click(); });
    if (f.NagOk)
        Events::onMenuClick(f.NagOk, [this] { NagOk_Click(); });
    if (f.SysopHelp)
        Events::onMenuClick(f.SysopHelp, [this] { SysopHelp_Click(); });
    if (f.txttalk)
        QObject::connect(f.txttalk, &QPlainTextEdit::textChanged, f.txttalk, [this] { txttalk_Change(); });
    // ---- end of call-book look-ups, users list actions and sysop options
}

NodeUsers::~NodeUsers() = default;

// ---- user log-ins, user listings and the users views
void NodeUsers::wireUsersTab()
{
    for (int i = 0; i < 10; ++i)
        Events::onButtonClick(tab_->cmdUpdate[i], [this, i] { listings_->cmdUpdate_MouseUp(i); });
    QCheckBox *node = tab_->chkNode;
    node->setChecked(program_.core().settings.LoginNode);
    QObject::connect(node, &QCheckBox::toggled, node,
                     [this](bool on) { program_.core().settings.LoginNode = on; });
    views_->buildLoginButtons(*tab_, local.LoginTallyShown);
    Form1 &f = program_.form1();
    if (QPushButton *clear = f.cmdClear[5])
        Events::onButtonClick(clear, [this] { views_->cmdClearLogins_Click(); });
    if (QPushButton *order = f.cmdClear[6])
        Events::onButtonClick(order, [this] { views_->cmdLoginOrder_Click(); });
}
// ---- end of user log-ins, user listings and the users views

QStringList NodeUsers::configCallsToAsk()
{
    QStringList out;
    QStringList &asked = local.ConfigCallsAsked;
    for (qsizetype k = 1; k < ConfigNodeCalls.size(); ++k) {
        const QString &call = ConfigNodeCalls.at(k);
        // Node text becomes a command only as a plain node call.
        if (plainNodeCall(call) && !asked.contains(call) && !out.contains(call))
            out << call;
    }
    asked.clear();
    return out;
}
