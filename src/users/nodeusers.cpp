#include "users/nodeusers.h"
#include "alarms/alarms.h"
#include "alarms/soundqueue.h"
#include "core/core.h"
#include "core/program.h"
#include "ui/events.h"
#include "ui/form1.h"
#include "users/userlistings.h"
#include "users/userlogins.h"
#include "users/userstab.h"
#include "users/userviews.h"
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
    // ---- end of user log-ins, user listings and the users views
}

NodeUsers::~NodeUsers() = default;

void NodeUsers::ReadHTML() {}

// ---- user log-ins, user listings and the users views
void NodeUsers::wireUsersTab()
{
    for (int i = 0; i < 10; ++i)
        Events::onButtonClick(tab_->cmdUpdate[i], [this, i] { listings_->cmdUpdate_MouseUp(i); });
    QCheckBox *node = tab_->chkNode;
    node->setChecked(program_.core().settings.LoginNode);
    QObject::connect(node, &QCheckBox::toggled, node,
                     [this](bool on) { program_.core().settings.LoginNode = on; });
    program_.alarms().soundQueue().sources.LastLoginUser = [this] { return local.LastLoginUser; };
}
// ---- end of user log-ins, user listings and the users views
