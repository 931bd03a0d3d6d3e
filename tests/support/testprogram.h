#pragma once
#include "core/program.h"
#include "support/scriptedprompter.h"
#include "support/tempfolder.h"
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
    std::unique_ptr<Program> program;
    Program &operator*() { return *program; }
    Program *operator->() { return program.get(); }
};
