/*
 * Builds a program from test services and keeps raw pointers to those it handed over. The
 * constructor and a restart share one path, so both begin with the same wiring.
 */
#include "support/testprogram.h"
#include "program/core.h"
#include "core/scheduler.h"
#include "support/fakenoderow.h"
#include "nodedir/noderows.h"
#include "nodelink/nodelink.h"
#include <QDialog>

TestProgram::TestProgram()
{
    restart();
}

void TestProgram::restart()
{
    // The old program ends before its successor opens the same folder. From here until they are
    // set again below, clock, prompter and sound point to destroyed objects.
    program.reset();
    Program::Services services;
    services.clock = std::make_unique<Clock>();
    services.prompter = std::make_unique<ScriptedPrompter>();
    // Passwords are sealed with a key of this test only, never the user's.
    services.secretStore = std::make_unique<SecretStore>(temp.path(QStringLiteral(".key/secret.key")));
    // The members are read when a window opens, so a test may set them after construction; they
    // also carry over a restart.
    services.runModal = [this](QDialog &dialog) {
        modalsShown << dialog.objectName();
        if (answerModal)
            return answerModal(dialog);
        return realModals ? dialog.exec() : int(QDialog::Rejected);
    };
    quitAsked = false;
    services.quit = [this] { quitAsked = true; };
    // The maker's servers are on this machine, where none listens.
    services.makerHost = QStringLiteral("127.0.0.1");
    auto soundOut = std::make_unique<RecordingSoundOut>();
    soundOut->devices = 0;
    sound = soundOut.get();
    services.soundOut = std::move(soundOut);
    // The pointers must be taken before the services are moved away.
    clock = services.clock.get();
    prompter = static_cast<ScriptedPrompter *>(services.prompter.get());
    program = std::make_unique<Program>(temp.folder(), std::move(services));
}

TestProgram::~TestProgram() = default;

void TestProgram::connectRow1(quint16 port, const QString &loginCall)
{
    pointRowAtPort(program->nodeRows(), 1, port, loginCall);
    program->nodeLink().txtConn_Click(1);
}

void TestProgram::holdAutoConnectWalk()
{
    Scheduler &s = program->core().scheduler();
    s.TimeCounter(12).setEnabled(false);
    s.TimeCounter(18).setEnabled(false);
}
