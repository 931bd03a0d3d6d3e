#pragma once
#include <QString>
#include <array>

class Program;

// Node messages: announcements, weather, WWV/WCY, talk, chat and mail. What
// exists so far is what start-up fills.
class NodeMessages
{
public:
    explicit NodeMessages(Program &program);

    static constexpr int WwvRingSize = 101;
    // The WWV history, lines of "wwv.dat" from index 0 (0..100).
    std::array<QString, WwvRingSize> WwvRing;
    int WwvRingIndex = 0;

    // Start-up: "wwv.dat" into WwvRing, the first 101 lines; the rest empty.
    void readWwvHistory();
    // Fills the new-mail notice texts (nothing to fill until mail exists).
    void StringConstants();

private:
    Program &program_;
};
