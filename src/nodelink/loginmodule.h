#pragma once
#include "nodelink/keepalive.h"
#include "nodelink/nodelogin.h"
#include "nodesettings/nodeprofiles.h"
#include <memory>

class Program;

// Puts the login, the node-program recognition, the profiles' prompts and
// the keep-alive into the node link's chain and timers, and the link into
// the shut-down.
class LoginModule
{
public:
    explicit LoginModule(Program &program);
    ~LoginModule();

    NodeLogin &login() { return *login_; }
    NodeProfiles &profiles() { return *profiles_; }
    KeepAlive &keepAlive() { return *keepAlive_; }
    // Tab 7's login-message pane.
    void setLoginPaneText(const QString &text);

private:
    class Link;
    class KaLink;
    Program &program_;
    std::unique_ptr<Link> link_;
    std::unique_ptr<KaLink> kaLink_;
    std::unique_ptr<NodeLogin> login_;
    std::unique_ptr<NodeProfiles> profiles_;
    std::unique_ptr<KeepAlive> keepAlive_;
};
