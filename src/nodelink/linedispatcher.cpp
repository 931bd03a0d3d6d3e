#include "nodelink/linedispatcher.h"

void LineDispatcher::add(const char *name, Handler handler, bool tncStopAfter)
{
    links_.push_back(Link{name, std::move(handler), tncStopAfter});
}

bool LineDispatcher::setHandler(const QString &name, Handler handler)
{
    for (Link &l : links_)
        if (name == QLatin1String(l.name)) {
            l.handler = std::move(handler);
            return true;
        }
    return false;
}

int LineDispatcher::run(const QString &line, const std::function<void()> &restore,
                        const std::function<bool()> &tncStop) const
{
    for (size_t i = 0; i < links_.size(); ++i) {
        const Link &l = links_[i];
        const Flag f = l.handler ? l.handler(line) : Passed;
        // A handler that waited may have let another slot's events change
        // the current slot; the rest of the chain works on this line's slot.
        if (restore)
            restore();
        if (f == Claimed)
            return int(i);
        if (l.tncStopAfter && tncStop && tncStop())
            return -1;
    }
    return -1;
}
