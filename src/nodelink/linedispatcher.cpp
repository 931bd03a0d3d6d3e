/*
 * Appends links in call order and replaces a handler by exact name, leaving the link's position
 * and stop setting as they were.
 */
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
