#pragma once
#include "program/program.h"
#include "platform/recordingsoundout.h"
#include "support/scriptedprompter.h"
#include "support/tempfolder.h"
#include <QStringList>
#include <functional>
#include <memory>

// A whole program on a temporary folder, with a pinned clock and a scripted
// prompter, for tests that drive modules and windows together.
struct TestProgram
{
    TestProgram();
    ~TestProgram();
    // Ends the program and starts a new one on the same folder (a restart),
    // with a fresh clock and prompter.
    void restart();
    TempFolder temp;
    Clock *clock = nullptr;              // owned by program
    ScriptedPrompter *prompter = nullptr; // owned by program
    // The sound device: records what would play; it reports no device
    // until a test gives it one (devices).
    RecordingSoundOut *sound = nullptr;  // owned by program
    std::unique_ptr<Program> program;
    // Modal windows: recorded by objectName and closed at once (rejected),
    // unless a test asks for the real, blocking one.
    QStringList modalsShown;
    bool realModals = false;
    // The program asked to end (the entry routine would leave its loop).
    bool quitAsked = false;
    // Connection-table row 1 for a node on 127.0.0.1 at `port`, logging in
    // as `loginCall`, and its connect button pressed.
    void connectRow1(quint16 port, const QString &loginCall = QStringLiteral("W1AW-2"));
    // Holds back the start-up's auto-connect walk (it presses the connect
    // button of each auto row once, three seconds after start), for a test
    // that connects its rows itself: a walk that came upon a dropped auto
    // row would connect it before its retry, or against a refusal to.
    void holdAutoConnectWalk();
    // When set, answers a modal window in place of closing it (it may fill
    // the window's boxes and press its buttons); its result is returned.
    std::function<int(QDialog &)> answerModal;
    Program &operator*() { return *program; }
    Program *operator->() { return program.get(); }
};
