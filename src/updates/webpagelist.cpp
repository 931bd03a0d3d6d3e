/*
 * Filters the edited rows down to complete, trimmed pairs; index 0 is skipped, so an input of no
 * rows or one gives an empty list.
 */
#include "updates/webpagelist.h"

namespace WebPageList {

std::vector<Entry> kept(const std::vector<Entry> &rows)
{
    std::vector<Entry> out;
    for (size_t i = 1; i < rows.size(); ++i) {
        Entry e{rows[i].name.trimmed(), rows[i].address.trimmed()};
        if (!e.name.isEmpty() && !e.address.isEmpty())
            out.push_back(std::move(e));
    }
    return out;
}

} // namespace WebPageList
