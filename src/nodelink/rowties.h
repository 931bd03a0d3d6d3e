#pragma once
#include "nodelink/rowlink.h"
#include <QString>
#include <vector>

class NodeLink;
class NodeRows;

// A re-reading of the settings rebuilds the connection table, auto rows
// first, so a node may move to another row number. What the link keeps per
// row (the slot, its status, caption and retry state) is taken before and
// given back to the row that now holds the same node (name, host, port), so
// that a slot and its retries keep to their own node.
class RowTies
{
public:
    // The rows that have a slot, with what the link keeps for them.
    static RowTies take(const NodeLink &link, const NodeRows &rows);
    // Ties each slot to the row of its node again; a slot whose node is no
    // longer in the table keeps no row (so nothing retries it elsewhere).
    void restore(NodeLink &link, const NodeRows &rows) const;

private:
    struct Tie
    {
        QString node, host, port;
        RowLink link;
    };
    std::vector<Tie> ties_;
};
