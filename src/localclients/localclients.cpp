#include "localclients/localclients.h"
#include "core/core.h"
#include "core/program.h"
#include "display/display.h"
#include "display/dxpaneclicks.h"
#include "nodelink/nodelink.h"
#include "platform/commcontrol.h"
#include "platform/ddelink.h"
#include "platform/winsockcontrol.h"
#include "platform/winsocklistener.h"
#include "spots/spots.h"
#include "ui/form1.h"
#include <QPointer>

LocalClients::LocalClients(Program &program)
    : program_(program), txtVQLog_(std::make_unique<DdeTextBox>())
{
    listener_ = new WinsockListener(this);
    listener_->setObjectName(QStringLiteral("WinsockIn(0)"));
    Clients.assign(1, LoggerClient{});
    connect(listener_, &WinsockListener::ConnectionRequest, this,
            [this](qintptr id) { WinsockIn_ConnectionRequest(0, id); });
    connect(txtVQLog_.get(), &DdeTextBox::Change, this, &LocalClients::txtVQLog_Change);
    plugIn();
}

LocalClients::~LocalClients()
{
    unplug();
    listener_->Close();
}

void LocalClients::plugIn()
{
    Core &core = program_.core();
    SettingsHooks &h = core.settingsHooks;
    h.EnableLogger = [this](int port) { EnableLogger(port); };
    h.K3Setup = [this](int mode) { K3Setup(mode); };

    Scheduler::Hooks &sh = core.scheduler().hooks;
    sh.ResetLoggerStatusColour = [this] { ResetLoggerStatusColour(); };
    sh.DecreaseLoggerInputCount = [this] { DecreaseLoggerInputCount(); };
    sh.LoggerQueueCount = [this] { return LoggerQueueCount; };
    sh.RunLoggerQueue = [this] { RunLoggerQueue(); };

    ShutDown::Hooks &sd = core.shutDown.hooks;
    sd.LoggersConnected = [this] { return LoggersConnected(); };
    sd.CloseWinsocksIn = [this] { CloseWinsocksIn(); };
    sd.closeSerialPorts = [self = QPointer<LocalClients>(this), before = sd.closeSerialPorts] {
        if (before)
            before();
        if (!self)
            return;
        Program &program_ = self->program_;
        Form1 &f = program_.form1();
        f.MSComm2->setPortOpen(false);
        f.MSComm4->setPortOpen(false);
        program_.core().settings.RadioPortEnabled = 0;
    };

    auto spotLine = [this](const QString &line) { SendLocalDxSpot(line); };
    auto vqLog = [this](const QString &text) { setTxtVQLog(text); };
    program_.display().hooks.SendLocalDxSpot = spotLine;
    program_.display().hooks.setTxtVQLog = vqLog;

    DxPaneClicks::Hooks &ch = program_.display().paneClicks().hooks;
    ch.LoggerSelectionWanted = [this] { return SelectionSubscribers; };
    ch.SendSelectionToLoggers = [this](const QString &dx, const QString &spotter, const QString &hz) {
        SendSelectionToLoggers(dx, spotter, hz);
    };
    ch.MSComm4Output = [this](const QString &command) {
        CommControl *port = program_.form1().MSComm4;
        if (port->PortOpen())
            port->Output(command);
    };
}

void LocalClients::unplug()
{
    Core &core = program_.core();
    core.settingsHooks.EnableLogger = nullptr;
    core.settingsHooks.K3Setup = nullptr;
    Scheduler::Hooks &sh = core.scheduler().hooks;
    sh.ResetLoggerStatusColour = nullptr;
    sh.DecreaseLoggerInputCount = nullptr;
    sh.LoggerQueueCount = nullptr;
    sh.RunLoggerQueue = nullptr;
    core.shutDown.hooks.LoggersConnected = nullptr;
    core.shutDown.hooks.CloseWinsocksIn = nullptr;
    program_.display().hooks.SendLocalDxSpot = nullptr;
    program_.display().hooks.setTxtVQLog = nullptr;
    DxPaneClicks::Hooks &ch = program_.display().paneClicks().hooks;
    ch.LoggerSelectionWanted = nullptr;
    ch.SendSelectionToLoggers = nullptr;
    ch.MSComm4Output = nullptr;
}
