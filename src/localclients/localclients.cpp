/*
 * Builds the logger server's listener and the hidden text box of the DDE link, and routes their
 * signals to the handlers in this class: a connection request goes to the accept code, a text
 * change to the poke.
 */
#include "localclients/localclients.h"
#include "program/core.h"
#include "program/program.h"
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
    // Entry 0 stands in for the listener, so the first client gets number 1.
    Clients.assign(1, LoggerClient{});
    connect(listener_, &WinsockListener::ConnectionRequest, this,
            [this](qintptr id) { WinsockIn_ConnectionRequest(0, id); });
    connect(txtVQLog_.get(), &DdeTextBox::Change, this, &LocalClients::txtVQLog_Change);
}

LocalClients::~LocalClients()
{
    listener_->Close();
}

