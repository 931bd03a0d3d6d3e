#pragma once
#include <array>

class Program;

// Node settings, user information and node-type profiles. What exists so
// far is what start-up calls.
class NodeSettings
{
public:
    explicit NodeSettings(Program &program);

    // The settings boxes chkSettings(0..19) of the main window; box 13 is
    // "BoB=Ann".
    std::array<bool, 20> chkSettings{};

    // Adds the mode boxes ChkMode(1..6) (they come with the filter pages).
    void SetupModeChecks();

private:
    Program &program_;
};
