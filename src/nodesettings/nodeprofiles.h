#pragma once
#include <QString>
#include <functional>

class LoginLink;

// The node-program profiles: each adapts the main window to one node program
// and stores, for the slot it is applied to, the prompt that program ends its
// replies with. A profile acts only when another one is in force.
class NodeProfiles
{
public:
    explicit NodeProfiles(LoginLink &link) : link_(link) {}

    void SetupCorvane(int slot);
    void SetupDxSpider(int slot);
    void SetupArCluster(int slot);
    void SetupDxNet(int slot);
    void SetupClx(int slot);
    void SetupWinCluster(int slot);
    void SetupTpz(int slot);
    void SetupSkimmer(int slot); // also the Reverse Beacon Network

    // By routine name ("SetupDxNet" ...); unknown names do nothing.
    void apply(const QString &routine, int slot);

    // The code of the profile applied last; empty at start.
    QString ProfileNodeType;
    // Node-side filters: told each time a profile comes into force.
    std::function<void(const QString &nodeType)> profileApplied;

private:
    // The guard of every profile: false when its code is in force already.
    bool take(const QString &code);
    void storePrompt(int slot, const QString &prompt);
    LoginLink &link_;
};
