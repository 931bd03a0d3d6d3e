#pragma once
#include <QString>
#include <array>
// Mail composer and reader, announcement listings.
#include "messages/listingrequests.h"
#include "messages/mailcomposer.h"
#include "messages/mailreader.h"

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

public:
    // ---- mail composer and reader, announcement listings (after program_,
    // which they are built with)
    MailComposer mailComposer{program_};
    MailReader mailReader{program_};
    ListingRequests listings{program_};
};
