#pragma once
#include <QString>
#include <array>
#include <memory>

class Program;
class SunTimes;
class WwvBulletins;
class WwvHistoryRing;

// Node messages: announcements, weather, WWV/WCY, talk, chat and mail. What
// exists so far is what start-up fills.
class NodeMessages
{
public:
    explicit NodeMessages(Program &program);
    ~NodeMessages();

    static constexpr int WwvRingSize = 101;
    // The WWV history, lines of "wwv.dat" from index 0 (0..100).
    std::array<QString, WwvRingSize> WwvRing;
    int WwvRingIndex = 0;

    // Start-up: "wwv.dat" into WwvRing, the first 101 lines; the rest empty.
    void readWwvHistory();
    // Fills the new-mail notice texts (nothing to fill until mail exists).
    void StringConstants();

    // ---- propagation: WWV/WCY bulletins, the WWV history and listings, the
    // sun report and count-down
    WwvBulletins &wwv() { return *wwv_; }
    WwvHistoryRing &wwvHistory() { return *wwvHistory_; }
    SunTimes &sun() { return *sun_; }
    // Rows taken from the listing being received (one listing at a time).
    int ListingLineCount = 0;

private:
    void wirePropagation();
    Program &program_;
    std::unique_ptr<WwvBulletins> wwv_;
    std::unique_ptr<WwvHistoryRing> wwvHistory_;
    std::unique_ptr<SunTimes> sun_;
};
