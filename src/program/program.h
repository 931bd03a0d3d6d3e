#pragma once
#include "platform/clock.h"
#include "platform/programfolder.h"
#include "platform/prompter.h"
#include "platform/secretstore.h"
#include "platform/soundout.h"
#include <QObject>
#include <functional>
#include <memory>

class QDialog;
class SchedulerElements;
class ShutDownSequence;
class CommSetup;
class ConnectionTable;
class Core;
class DisplayWindows;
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
class frmComm;
class frmNodeInfo;
// Homes of the subsystems start-up calls into.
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
        // Runs a modal window and returns its result; QDialog::exec when not
        // given. Tests answer modal windows without blocking.
        std::function<int(QDialog &)> runModal;
        // The sound output device; Qt Multimedia when not given. Tests give
        // a recording one (the system's sound service may take seconds to
        // answer where there is none).
        std::unique_ptr<SoundOut> soundOut;
        // The folder of the files the program ships with, copied into the
        // program folder at start where it lacks them; empty: none.
        QString shippedFiles;
        // Ends the process (exit code 0) once the shut-down is done or a save
        // found the folder not writable; nothing when not given. Tests record.
        std::function<void()> quit;
        // The host that stands in for the maker's servers the program opens
        // connections to by itself (the node row of a folder without node
        // records, the version servers); empty: the maker's own. Tests name
        // this machine, where none of them listens.
        QString makerHost;
    };

    explicit Program(const ProgramFolder &folder, Services services = {});
    ~Program() override;

    const ProgramFolder &folder() const { return folder_; }
    Clock &clock() { return *clock_; }
    Prompter &prompter() { return *prompter_; }
    SecretStore &secretStore() { return *secretStore_; }
    // The sound output device (every clip the program plays goes here).
    SoundOut &soundOut() { return *soundOut_; }
    const QString &shippedFilesFolder() const { return shippedFiles_; }
    void setShippedFilesFolder(const QString &folder) { shippedFiles_ = folder; }
    // A server of the maker's: its own host unless the services name another.
    QString makerHost(const QString &own) const { return makerHost_.isEmpty() ? own : makerHost_; }
    // Shows a window modally (every modal window of the program goes here).
    int runModal(QDialog &dialog);
    // Ends the process through the quit service.
    void quit();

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
    // The display-format and spot-memory windows of the DX display.
    DisplayWindows &displayWindows() { return *displayWindows_; }

    // Packet-radio link: the TNC port and its connect script (node link).
    TncLink &tncLink() { return *tncLink_; }
    TncScript &tncScript() { return *tncScript_; }

    // ---- node directory: the connection table and its window (loaded at
    // its first use, then only hidden).
    ConnectionTable &connectionTable() { return *connectionTable_; }
    frmNodeInfo &nodeInfoWindow();
    bool nodeInfoWindowLoaded() const { return frmNodeInfo_ != nullptr; }
    // The node list with its file, its window frmNode and its download.
    NodeDirectory &nodeDirectory() { return *nodeDirectory_; }

    // ---- the communications window "Port Setup" (its Apply starts the
    // local clients' services, localClients()).
    CommSetup &commSetup() { return *commSetup_; }
    frmComm &commWindow();
    bool commWindowLoaded() const { return frmComm_ != nullptr; }
    // Destroys the window (it loads afresh at its next use).
    void unloadCommWindow();

    // The other subsystems' modules (what start-up sets and calls so far).
    NodeMessages &nodeMessages() { return *nodeMessages_; }
    NodeFilters &nodeFilters() { return *nodeFilters_; }
    NodeSettings &nodeSettings() { return *nodeSettings_; }
    Alarms &alarms() { return *alarms_; }
    LocalClients &localClients() { return *localClients_; }
    NodeUsers &nodeUsers() { return *nodeUsers_; }
    Updates &updates() { return *updates_; }
    MainShell &mainShell() { return *mainShell_; }

private:
    void wireStartupCalls();

    std::unique_ptr<CommSetup> commSetup_;
    frmComm *frmComm_ = nullptr;
    std::unique_ptr<ConnectionTable> connectionTable_;
    std::unique_ptr<NodeDirectory> nodeDirectory_;
    frmNodeInfo *frmNodeInfo_ = nullptr;

    ProgramFolder folder_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<Prompter> prompter_;
    std::unique_ptr<SecretStore> secretStore_;
    std::unique_ptr<SoundOut> soundOut_;
    std::function<int(QDialog &)> runModal_;
    std::function<void()> quit_;
    QString shippedFiles_;
    QString makerHost_;
    std::unique_ptr<NodeRows> nodeRows_;
    std::unique_ptr<Form1> form1_;
    // What the scheduler's elements do; made before the run's state that
    // holds the scheduler, and gone after it.
    std::unique_ptr<SchedulerElements> schedulerElements_;
    // The close sequence, made before the run's state that reaches it.
    std::unique_ptr<ShutDownSequence> shutDown_;
    std::unique_ptr<Core> core_;
    FrmMsg *frmMsg_ = nullptr;
    std::unique_ptr<NodeLink> nodeLink_;
    std::unique_ptr<LoginModule> loginModule_;
    std::unique_ptr<TncLink> tncLink_;
    std::unique_ptr<TncScript> tncScript_;
    std::unique_ptr<ReferenceData> referenceData_;
    std::unique_ptr<Spots> spots_;
    std::unique_ptr<SpotDisplay> display_;
    std::unique_ptr<DisplayWindows> displayWindows_;
    std::unique_ptr<NodeMessages> nodeMessages_;
    std::unique_ptr<NodeFilters> nodeFilters_;
    std::unique_ptr<NodeSettings> nodeSettings_;
    std::unique_ptr<Alarms> alarms_;
    std::unique_ptr<LocalClients> localClients_;
    std::unique_ptr<NodeUsers> nodeUsers_;
    std::unique_ptr<Updates> updates_;
    std::unique_ptr<MainShell> mainShell_;
};
