#pragma once
#include "platform/clock.h"
#include "platform/programfolder.h"
#include "platform/prompter.h"
#include "platform/secretstore.h"
#include <QObject>
#include <memory>

class Core;
class Form1;
class LoginModule;
class FrmMsg;
class NodeLink;
class NodeDirectory;
class NodeRows;
class ReferenceData;
class SpotDisplay;
class Spots;
class TncLink;
class TncScript;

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

    // The notice window: loaded at its first use, unloaded by its OK or close.
    FrmMsg &frmMsg();
    bool frmMsgLoaded() const { return frmMsg_ != nullptr; }
    void unloadFrmMsg();

    // ---- modules, in the order of the subsystems
    // The node link.
    NodeLink &nodeLink() { return *nodeLink_; }
    // Login, node-program recognition and keep-alive of the node link.
    LoginModule &loginModule() { return *loginModule_; }
    // The connection table's rows (the "NodeOut" records of the settings).
    NodeRows &nodeRows() { return *nodeRows_; }
    // Reference tables of the spot pipeline (countries, states, LoTW/eQSL).
    ReferenceData &referenceData() { return *referenceData_; }
    // The DX spot pipeline.
    Spots &spots() { return *spots_; }
    // The DX spot display.
    SpotDisplay &display() { return *display_; }

    // Packet-radio link: the TNC port and its connect script (node link).
    TncLink &tncLink() { return *tncLink_; }
    TncScript &tncScript() { return *tncScript_; }

    // The node directory: the node list, its file, window and download.
    NodeDirectory &nodeDirectory() { return *nodeDirectory_; }

private:
    ProgramFolder folder_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<Prompter> prompter_;
    std::unique_ptr<SecretStore> secretStore_;
    std::unique_ptr<NodeRows> nodeRows_;
    std::unique_ptr<Form1> form1_;
    std::unique_ptr<Core> core_;
    FrmMsg *frmMsg_ = nullptr;
    std::unique_ptr<NodeLink> nodeLink_;
    std::unique_ptr<LoginModule> loginModule_;
    std::unique_ptr<TncLink> tncLink_;
    std::unique_ptr<TncScript> tncScript_;
    std::unique_ptr<ReferenceData> referenceData_;
    std::unique_ptr<Spots> spots_;
    std::unique_ptr<SpotDisplay> display_;
    std::unique_ptr<NodeDirectory> nodeDirectory_;
};
