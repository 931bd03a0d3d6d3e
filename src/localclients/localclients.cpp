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
    DxPaneClicks::Hooks &ch = program_.display().paneClicks().hooks;
    ch.LoggerSelectionWanted = nullptr;
    ch.SendSelectionToLoggers = nullptr;
    ch.MSComm4Output = nullptr;
}
