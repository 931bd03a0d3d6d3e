/*
 * Builds the helper objects that the node-type profiles and the user-information handlers work
 * through, and connects them. InfoLink gives those handlers the slots, the sending and the user's
 * own data by asking the node link, the login module and the core settings anew at each call, so a
 * changed setting counts at once. The NodeSettings members hold the shared ownership of what is
 * built here.
 */
#include "program/core.h"
#include "program/program.h"
#include "display/displaywindows.h"
#include "messages/messagepanes.h"
#include "messages/nodemessages.h"
#include "nodelink/loginmodule.h"
#include "nodelink/nodelink.h"
#include "nodesettings/formprofilewindow.h"
#include "nodesettings/formuserinfopanel.h"
#include "nodesettings/nodesettings.h"
#include "nodesettings/userinfolines.h"
#include "spots/spots.h"
#include "ui/form1.h"
#include "ui/mainshell.h"
#include <QTabWidget>

// The user-information handlers' view of the node link and the settings.
class NodeSettings::InfoLink : public UserInfoLink
{
public:
    explicit InfoLink(Program &p) : p_(p) {}
    int CurrentSlot() const override { return p_.nodeLink().CurrentSlot; }
    int ShownSlot() const override { return p_.nodeLink().ShownSlot; }
    int QuerySlot() const override { return p_.nodeLink().QuerySlot; }
    const NodeSlot &slot(int s) const override
    {
        // A slot number outside Slots, such as -1 or the size itself, gives the default-built
        // none_ instead of an access past the end. As none_ is a member, the reference stays valid
        // while this link lives.
        NodeLink &nl = p_.nodeLink();
        return s >= 0 && size_t(s) < nl.Slots.size() ? nl.slot(s) : none_;
    }
    void Send(const QString &text) override { p_.nodeLink().Send(text, 0); }
    void SendAsIs(const QString &text) override { p_.nodeLink().SendAsIs(text, 0); }
    void WaitTimeCounter() override { p_.core().WaitTimeCounter(); }
    bool RcvdPrompt(QStringView line) override { return p_.loginModule().login().RcvdPrompt(line); }
    bool NoNameGreetingSeen() const override { return p_.nodeLink().NoNameSeen; }
    QString MyName() const override { return p_.core().settings.MyName; }
    QString MyQTH() const override { return p_.core().settings.MyQTH; }
    QString MyLocation() const override { return p_.core().settings.MyLocation; }
    QString MyGrid() const override { return p_.core().settings.MyGrid; }
    QString HomeCluster() const override { return p_.core().settings.HomeCluster; }
    QString MyEmail() const override { return p_.core().settings.MyEmail; }

private:
    Program &p_;
    NodeSlot none_;
};

void NodeSettings::wireProfilesAndUserInfo()
{
    // The link and the panel come before the line handlers, whose constructor call dereferences
    // both.
    Program &p = program_;
    profileWindow_ = std::make_shared<FormProfileWindow>(p);
    userInfoPanel_ = std::make_shared<FormUserInfoPanel>(p);
    userInfoLink_ = std::make_shared<InfoLink>(p);
    userInfoLines_ = std::make_shared<UserInfoLines>(*userInfoLink_, *userInfoPanel_);

    // The profiles get a bare pointer, while profileWindow_ keeps the ownership and has to outlast
    // their use of it.
    p.loginModule().profiles().setWindow(profileWindow_.get());
}
