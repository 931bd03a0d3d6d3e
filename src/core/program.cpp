#include "core/program.h"
#include "core/core.h"
#include "core/frmmsg.h"
#include "nodedir/noderows.h"
#include "spots/referencedata.h"
#include "ui/form1.h"
#include "alarms/alarms.h"
#include "filters/nodefilters.h"
#include "localclients/localclients.h"
#include "messages/nodemessages.h"
#include "nodedir/nodelist.h"
#include "nodesettings/nodesettings.h"
#include "ui/mainshell.h"
#include "updates/updates.h"
#include "users/nodeusers.h"
#include <utility>

Program::Program(const ProgramFolder &folder, Services services)
    : folder_(folder),
      clock_(services.clock ? std::move(services.clock) : std::make_unique<Clock>()),
      prompter_(services.prompter ? std::move(services.prompter)
                                  : std::unique_ptr<Prompter>(new BoxPrompter)),
      secretStore_(services.secretStore ? std::move(services.secretStore)
                                        : std::make_unique<SecretStore>()),
      nodeRows_(std::make_unique<NodeRows>())
{
    folder_.ensureExists();
    // The window's controls exist before any module touches them; the
    // modules are created in the order of the subsystems.
    form1_ = std::make_unique<Form1>(*this);
    core_ = std::make_unique<Core>(*this);
    referenceData_ = std::make_unique<ReferenceData>(*this);
    nodeList_ = std::make_unique<NodeList>(*this);
    nodeMessages_ = std::make_unique<NodeMessages>(*this);
    nodeFilters_ = std::make_unique<NodeFilters>(*this);
    nodeSettings_ = std::make_unique<NodeSettings>(*this);
    alarms_ = std::make_unique<Alarms>(*this);
    localClients_ = std::make_unique<LocalClients>(*this);
    nodeUsers_ = std::make_unique<NodeUsers>(*this);
    updates_ = std::make_unique<Updates>(*this);
    mainShell_ = std::make_unique<MainShell>(*this);
    core().wireModules();
}

Program::~Program()
{
    delete frmMsg_;
    // Modules go before the window whose controls they hold pointers to.
    mainShell_.reset();
    updates_.reset();
    nodeUsers_.reset();
    localClients_.reset();
    alarms_.reset();
    nodeSettings_.reset();
    nodeFilters_.reset();
    nodeMessages_.reset();
    nodeList_.reset();
    referenceData_.reset();
    core_.reset();
    form1_.reset();
}

FrmMsg &Program::frmMsg()
{
    if (!frmMsg_)
        frmMsg_ = new FrmMsg(*this);
    return *frmMsg_;
}

void Program::unloadFrmMsg()
{
    // Deleted later: OK unloads the window from inside its own handler.
    if (FrmMsg *w = std::exchange(frmMsg_, nullptr)) {
        w->hide();
        w->deleteLater();
    }
}
