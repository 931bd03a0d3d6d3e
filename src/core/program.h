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
class ConnectionTable;
class frmNodeInfo;
class LocalClientPorts;
class CommSetup;
class frmComm;
class NodeLink;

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
    // The node link (subsystem 2).
    NodeLink &nodeLink() { return *nodeLink_; }

    // The notice window: loaded at its first use, unloaded by its OK or close.
    FrmMsg &frmMsg();
    bool frmMsgLoaded() const { return frmMsg_ != nullptr; }
    void unloadFrmMsg();

    // Reference tables of the spot pipeline (countries, states, LoTW/eQSL).
    ReferenceData &referenceData() { return *referenceData_; }

    // ---- node directory: the connection table and its window (loaded at
    // its first use, then only hidden).
    ConnectionTable &connectionTable() { return *connectionTable_; }
    frmNodeInfo &nodeInfoWindow();
    bool nodeInfoWindowLoaded() const { return frmNodeInfo_ != nullptr; }

    // ---- the communications window "Port Setup" and what its Apply starts.
    LocalClientPorts &localClientPorts() { return *localClientPorts_; }
    CommSetup &commSetup() { return *commSetup_; }
    frmComm &commWindow();
    bool commWindowLoaded() const { return frmComm_ != nullptr; }
    // Destroys the window (it loads afresh at its next use).
    void unloadCommWindow();

private:
    std::unique_ptr<LocalClientPorts> localClientPorts_;
    std::unique_ptr<CommSetup> commSetup_;
    frmComm *frmComm_ = nullptr;
    std::unique_ptr<ConnectionTable> connectionTable_;
    frmNodeInfo *frmNodeInfo_ = nullptr;

    ProgramFolder folder_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<Prompter> prompter_;
    std::unique_ptr<SecretStore> secretStore_;
    std::unique_ptr<NodeRows> nodeRows_;
    std::unique_ptr<Form1> form1_;
    std::unique_ptr<Core> core_;
    std::unique_ptr<NodeLink> nodeLink_;
    FrmMsg *frmMsg_ = nullptr;
    std::unique_ptr<ReferenceData> referenceData_;
};
