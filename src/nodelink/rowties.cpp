/*
 * Carries each row's slot and status across a rebuild of the connection table, by matching the
 * node name, host and port that take copied beforehand with the rows that restore finds
 * afterwards.
 */
#include "nodelink/rowties.h"
#include "nodedir/noderows.h"
#include "nodelink/nodelink.h"

RowTies RowTies::take(const NodeLink &link, const NodeRows &rows)
{
    RowTies out;
    for (int r = 1; r <= rows.count() && size_t(r) < link.Rows.size(); ++r) {
        const RowLink &rl = link.Rows[size_t(r)];
        if (rl.RowSlot == 0)
            continue;
        const NodeRow &row = rows.row(r);
        out.ties_.push_back({row.txtNode, row.txtAddress, row.txtPort, rl});
    }
    return out;
}

void RowTies::restore(NodeLink &link, const NodeRows &rows) const
{
    if (ties_.empty())
        return;
    std::vector<RowLink> fresh(size_t(rows.count()) + 1);
    // Several rows may hold the same node. Each tie is given out once, so the first tie goes to
    // the first such row and the second tie to the next.
    std::vector<bool> used(ties_.size(), false);
    for (int r = 1; r <= rows.count(); ++r) {
        const NodeRow &row = rows.row(r);
        for (size_t i = 0; i < ties_.size(); ++i) {
            const Tie &t = ties_[i];
            if (used[i] || t.node != row.txtNode || t.host != row.txtAddress || t.port != row.txtPort)
                continue;
            used[i] = true;
            fresh[size_t(r)] = t.link;
            if (t.link.RowSlot < int(link.Slots.size()))
                link.slot(t.link.RowSlot).SlotRow = r;
            break;
        }
    }
    for (size_t i = 0; i < ties_.size(); ++i)
        if (!used[i] && ties_[i].link.RowSlot < int(link.Slots.size()))
            link.slot(ties_[i].link.RowSlot).SlotRow = 0;
    // The whole vector is replaced, so a row that matched no tie starts with default link data and
    // no slot.
    link.Rows = std::move(fresh);
    for (int r = 1; r <= rows.count(); ++r)
        Q_EMIT link.rowDisplayChanged(r);
}
