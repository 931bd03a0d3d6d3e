#include "program/program.h"
#include "program/core.h"
#include "app/schedulerelements.h"
#include "app/settingskeys.h"
#include "app/shutdown.h"
#include "ui/frmmsg.h"
#include "display/display.h"
#include "display/displaywindows.h"
#include "nodedir/commsettings.h"
#include "nodedir/connectiontable.h"
#include "nodedir/frmcomm.h"
#include "nodedir/frmnodeinfo.h"
#include "nodedir/nodedirectory.h"
#include "nodedir/noderows.h"
#include "nodelink/loginmodule.h"
#include "nodelink/nodelink.h"
#include "nodelink/tnclink.h"
#include "nodelink/tncscript.h"
#include "spots/referencedata.h"
#include "spots/spots.h"
#include "ui/events.h"
#include "ui/form1.h"
#include "alarms/alarms.h"
#include "filters/nodefilters.h"
#include "localclients/localclients.h"
#include "messages/nodemessages.h"
#include "nodesettings/nodesettings.h"
#include "ui/mainshell.h"
#include "ui/strippaintstyle.h"
#include "updates/updates.h"
#include "users/nodeusers.h"
#include <utility>

// The making of the program object: every module in the order of the
// subsystems, and the calls start-up wires between them; the destruction in
// reverse. The entry routine and the tests build it this way.
Program::Program(const ProgramFolder &folder, Services services)
    : folder_(folder),
      clock_(services.clock ? std::move(services.clock) : std::make_unique<Clock>()),
      prompter_(services.prompter ? std::move(services.prompter)
                                  : std::unique_ptr<Prompter>(new BoxPrompter)),
      secretStore_(services.secretStore ? std::move(services.secretStore)
                                        : std::make_unique<SecretStore>()),
      soundOut_(services.soundOut ? std::move(services.soundOut)
                                  : std::make_unique<QtSoundOut>()),
      runModal_(std::move(services.runModal)),
      quit_(std::move(services.quit)),
      shippedFiles_(std::move(services.shippedFiles)), makerHost_(std::move(services.makerHost)),
      nodeRows_(std::make_unique<NodeRows>())
{
    folder_.ensureExists();
    // The style the window's controls are made with.
    StripPaintStyle::install();
    // The window's controls exist before any module touches them; the
    // modules are created in the order of the subsystems.
    form1_ = std::make_unique<Form1>(*this);
    schedulerElements_ = std::make_unique<SchedulerElementTable>(*this);
    shutDown_ = std::make_unique<ShutDown>(*this);
    core_ = std::make_unique<Core>(*this, *schedulerElements_, settingsKeyTable(), *shutDown_);
    connectionTable_ = std::make_unique<ConnectionTable>(*this);
    nodeLink_ = std::make_unique<NodeLink>(*this);
    loginModule_ = std::make_unique<LoginModule>(*this);
    tncLink_ = std::make_unique<TncLink>(*this);
    tncScript_ = std::make_unique<TncScript>(*this);
    // The node list plugs itself into the node link's menus.
    nodeDirectory_ = std::make_unique<NodeDirectory>(*this);
    commSetup_ = std::make_unique<CommSetup>(*this);
    Events::onMenuClick(form1_->Communications, [this] { commWindow().Communications_Click(); });
    Events::onMenuClick(form1_->OutgoingConnections, [this] { nodeLink_->OutgoingConnections_Click(); });
    referenceData_ = std::make_unique<ReferenceData>(*this);
    spots_ = std::make_unique<Spots>(*this);
    // The display holds references into the spot pipeline's layout.
    display_ = std::make_unique<SpotDisplay>(*this);
    displayWindows_ = std::make_unique<DisplayWindows>(*this);
    nodeMessages_ = std::make_unique<NodeMessages>(*this);
    nodeFilters_ = std::make_unique<NodeFilters>(*this);
    nodeSettings_ = std::make_unique<NodeSettings>(*this);
    alarms_ = std::make_unique<Alarms>(*this);
    localClients_ = std::make_unique<LocalClients>(*this);
    nodeUsers_ = std::make_unique<NodeUsers>(*this);
    updates_ = std::make_unique<Updates>(*this);
    mainShell_ = std::make_unique<MainShell>(*this);
    tncLink_->plugIn();
    core().wireModules();
    wireStartupCalls();
}

Program::~Program()
{
    // The scheduler's elements call into the modules, which go now.
    core_->scheduler().setModulesReady(false);
    delete frmMsg_;
    // Modules go in reverse order, before the window whose controls they
    // hold pointers to.
    mainShell_.reset();
    updates_.reset();
    nodeUsers_.reset();
    localClients_.reset();
    alarms_.reset();
    nodeSettings_.reset();
    nodeFilters_.reset();
    nodeMessages_.reset();
    displayWindows_.reset();
    display_.reset();
    spots_.reset();
    referenceData_.reset();
    delete std::exchange(frmNodeInfo_, nullptr);
    delete frmComm_;
    commSetup_.reset();
    nodeDirectory_.reset();
    tncScript_.reset();
    tncLink_.reset();
    loginModule_.reset();
    nodeLink_.reset();
    connectionTable_.reset();
    core_.reset();
    shutDown_.reset();
    schedulerElements_.reset();
    form1_.reset();
}
