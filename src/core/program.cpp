#include "core/program.h"
#include "core/core.h"
#include "core/frmmsg.h"
#include "display/display.h"
#include "nodedir/nodedirectory.h"
#include "nodedir/noderows.h"
#include "nodelink/loginmodule.h"
#include "nodelink/nodelink.h"
#include "nodelink/tnclink.h"
#include "nodelink/tncscript.h"
#include "spots/referencedata.h"
#include "spots/spots.h"
#include "ui/form1.h"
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
    nodeLink_ = std::make_unique<NodeLink>(*this);
    loginModule_ = std::make_unique<LoginModule>(*this);
    tncLink_ = std::make_unique<TncLink>(*this);
    tncScript_ = std::make_unique<TncScript>(*this);
    referenceData_ = std::make_unique<ReferenceData>(*this);
    spots_ = std::make_unique<Spots>(*this);
    // The display holds references into the spot pipeline's layout.
    display_ = std::make_unique<SpotDisplay>(*this);
    tncLink_->plugIn();
    // The node directory plugs itself into the node link's menus.
    nodeDirectory_ = std::make_unique<NodeDirectory>(*this);
}

Program::~Program()
{
    delete frmMsg_;
    // Modules go in reverse order, before the window whose controls they
    // hold pointers to.
    nodeDirectory_.reset();
    display_.reset();
    spots_.reset();
    referenceData_.reset();
    tncScript_.reset();
    tncLink_.reset();
    loginModule_.reset();
    nodeLink_.reset();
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
