#pragma once
#include <QString>
#include <functional>
#include <vector>

// The fixed chain of line handlers that every node line passes. A link
// either claims the line (ending the chain), passes it, or has no flag at
// all and never ends the chain. The chain's order is part of its meaning.
class LineDispatcher
{
public:
    enum Flag { Passed = 0, Claimed = 1, NoFlag = -1 };
    using Handler = std::function<Flag(const QString &line)>;

    struct Link
    {
        const char *name;
        Handler handler;
        // After this link, in packet-radio mode, the line goes no further
        // while its slot's link is not up.
        bool tncStopAfter = false;
    };

    void add(const char *name, Handler handler, bool tncStopAfter = false);
    // Replaces the handler of the named link (tests and late binders).
    bool setHandler(const QString &name, Handler handler);
    const std::vector<Link> &links() const { return links_; }

    // Runs the chain. restore() runs after every link (the dispatcher puts
    // the line's slot back as the current one); tncStop() tells whether the
    // packet-radio stop applies. Returns the index of the claiming link, or
    // -1 when none claimed. Both are called directly: this runs per line.
    template <class Restore, class TncStop>
    int run(const QString &line, Restore &&restore, TncStop &&tncStop) const
    {
        for (size_t i = 0; i < links_.size(); ++i) {
            const Link &l = links_[i];
            const Flag f = l.handler ? l.handler(line) : Passed;
            // A handler that waited may have let another slot's events change
            // the current slot; the rest of the chain works on this line's slot.
            restore();
            if (f == Claimed)
                return int(i);
            if (l.tncStopAfter && tncStop())
                return -1;
        }
        return -1;
    }

private:
    std::vector<Link> links_;
};
