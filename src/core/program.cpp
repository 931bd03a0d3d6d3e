#include "core/program.h"
#include "core/core.h"
#include "spots/spots.h"
#include "ui/form1.h"

Program::Program(const ProgramFolder &folder, Services services)
    : folder_(folder),
      clock_(services.clock ? std::move(services.clock) : std::make_unique<Clock>()),
      prompter_(services.prompter ? std::move(services.prompter)
                                  : std::unique_ptr<Prompter>(new BoxPrompter))
{
    folder_.ensureExists();
    // The window's controls exist before any module touches them; the
    // modules are created in the order of the subsystems.
    form1_ = std::make_unique<Form1>(*this);
    core_ = std::make_unique<Core>(*this);
    // DX spot pipeline
    spots_ = std::make_unique<Spots>(*this);
}

Program::~Program()
{
    // Modules go before the window whose controls they hold pointers to.
    spots_.reset();
    core_.reset();
    form1_.reset();
}
