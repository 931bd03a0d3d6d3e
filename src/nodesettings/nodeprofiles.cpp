#include "nodesettings/nodeprofiles.h"
#include "nodelink/nodelogin.h"

bool NodeProfiles::take(const QString &code)
{
    if (ProfileNodeType == code)
        return false;
    ProfileNodeType = code;
    if (profileApplied)
        profileApplied(code);
    return true;
}

void NodeProfiles::storePrompt(int slot, const QString &prompt)
{
    NodeSlot &sl = link_.slot(slot);
    sl.NodePromptText = prompt;
    sl.NodePromptLen = int(prompt.size());
}

void NodeProfiles::SetupCorvane(int) { take(QStringLiteral("QVZ")); }
void NodeProfiles::SetupDxSpider(int) { take(QStringLiteral("DXS")); }
void NodeProfiles::SetupArCluster(int) { take(QStringLiteral("ARC")); }

void NodeProfiles::SetupDxNet(int slot)
{
    if (!take(QStringLiteral("DXN")))
        return;
    NodeSlot &sl = link_.slot(slot);
    if (!sl.NodeType.isEmpty())
        return;
    sl.NodeType = QStringLiteral("DXN");
    sl.HistoryCommand = QStringLiteral("sh/dx");
    sl.Qv11Wanted = false;
    storePrompt(slot, QStringLiteral("DxNet>"));
    link_.setRowType(slot, sl.NodeType);
    link_.setLoginPaneText(QString());
}

void NodeProfiles::SetupClx(int slot)
{
    NodeSlot &sl = link_.slot(slot);
    if (sl.NodeType == u"CLX" && !sl.SlotLoggedIn) {
        sl.Qv11Wanted = false;
        storePrompt(slot, QStringLiteral(" clx >"));
        sl.HistoryCommand = QStringLiteral("sh/dx");
    }
    take(QStringLiteral("CLX"));
}

void NodeProfiles::SetupWinCluster(int slot)
{
    if (take(QStringLiteral("WIN")))
        storePrompt(slot, QStringLiteral("WinCluster>"));
}

void NodeProfiles::SetupTpz(int slot)
{
    if (!take(QStringLiteral("TPZ")))
        return;
    storePrompt(slot, QStringLiteral("TPZ-DCS>"));
    link_.slot(slot).NodeType = QStringLiteral("TPZ");
}

void NodeProfiles::SetupSkimmer(int slot)
{
    if (take(QStringLiteral("SKM")))
        storePrompt(slot, QStringLiteral(" >"));
}

void NodeProfiles::apply(const QString &routine, int slot)
{
    if (routine == u"SetupCorvane") SetupCorvane(slot);
    else if (routine == u"SetupDxSpider") SetupDxSpider(slot);
    else if (routine == u"SetupArCluster") SetupArCluster(slot);
    else if (routine == u"SetupDxNet") SetupDxNet(slot);
    else if (routine == u"SetupClx") SetupClx(slot);
    else if (routine == u"SetupWinCluster") SetupWinCluster(slot);
    else if (routine == u"SetupTpz") SetupTpz(slot);
    else if (routine == u"SetupSkimmer") SetupSkimmer(slot);
}
