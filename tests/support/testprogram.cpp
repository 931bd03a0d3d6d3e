#include "support/testprogram.h"

TestProgram::TestProgram()
{
    restart();
}

void TestProgram::restart()
{
    program.reset();
    Program::Services services;
    services.clock = std::make_unique<Clock>();
    services.prompter = std::make_unique<ScriptedPrompter>();
    // Passwords are sealed with a key of this test only, never the user's.
    services.secretStore = std::make_unique<SecretStore>(temp.path(QStringLiteral(".key/secret.key")));
    clock = services.clock.get();
    prompter = static_cast<ScriptedPrompter *>(services.prompter.get());
    program = std::make_unique<Program>(temp.folder(), std::move(services));
}

TestProgram::~TestProgram() = default;
