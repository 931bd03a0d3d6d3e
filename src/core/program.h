#pragma once
#include "platform/clock.h"
#include "platform/programfolder.h"
#include "platform/prompter.h"
#include "platform/secretstore.h"
#include <QObject>
#include <memory>

class Core;
class Form1;
class FrmMsg;
class NodeRows;
class ReferenceData;
// Homes of the subsystems start-up calls into.
class NodeList;
class NodeMessages;
class NodeFilters;
class NodeSettings;
class Alarms;
class LocalClients;
class NodeUsers;
class Updates;
class MainShell;

// The one object the entry routine creates. It owns the platform services,
// one module object per subsystem and the windows; modules reach each other
// through it. Tests build their own on a temporary folder with fake services.
class Program : public QObject
{
    Q_OBJECT
public:
    struct Services
    {
        std::unique_ptr<Clock> clock;
        std::unique_ptr<Prompter> prompter;
        // Protection of stored passwords; the per-user default when not given.
        std::unique_ptr<SecretStore> secretStore;
    };

    explicit Program(const ProgramFolder &folder, Services services = {});
    ~Program() override;

    const ProgramFolder &folder() const { return folder_; }
    Clock &clock() { return *clock_; }
    Prompter &prompter() { return *prompter_; }
    SecretStore &secretStore() { return *secretStore_; }

    Core &core() { return *core_; }
    Form1 &form1() { return *form1_; }
    // The connection table's rows (the "NodeOut" records of the settings).
    NodeRows &nodeRows() { return *nodeRows_; }

    // The notice window: loaded at its first use, unloaded by its OK or close.
    FrmMsg &frmMsg();
    bool frmMsgLoaded() const { return frmMsg_ != nullptr; }
    void unloadFrmMsg();

    // Reference tables of the spot pipeline (countries, states, LoTW/eQSL).
    ReferenceData &referenceData() { return *referenceData_; }

    // The other subsystems' modules (what start-up sets and calls so far).
    NodeList &nodeList() { return *nodeList_; }
    NodeMessages &nodeMessages() { return *nodeMessages_; }
    NodeFilters &nodeFilters() { return *nodeFilters_; }
    NodeSettings &nodeSettings() { return *nodeSettings_; }
    Alarms &alarms() { return *alarms_; }
    LocalClients &localClients() { return *localClients_; }
    NodeUsers &nodeUsers() { return *nodeUsers_; }
    Updates &updates() { return *updates_; }
    MainShell &mainShell() { return *mainShell_; }

private:
    ProgramFolder folder_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<Prompter> prompter_;
    std::unique_ptr<SecretStore> secretStore_;
    std::unique_ptr<NodeRows> nodeRows_;
    std::unique_ptr<Form1> form1_;
    std::unique_ptr<Core> core_;
    FrmMsg *frmMsg_ = nullptr;
    std::unique_ptr<ReferenceData> referenceData_;
    std::unique_ptr<NodeList> nodeList_;
    std::unique_ptr<NodeMessages> nodeMessages_;
    std::unique_ptr<NodeFilters> nodeFilters_;
    std::unique_ptr<NodeSettings> nodeSettings_;
    std::unique_ptr<Alarms> alarms_;
    std::unique_ptr<LocalClients> localClients_;
    std::unique_ptr<NodeUsers> nodeUsers_;
    std::unique_ptr<Updates> updates_;
    std::unique_ptr<MainShell> mainShell_;
};
