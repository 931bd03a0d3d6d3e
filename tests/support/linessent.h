#pragma once
#include "nodelink/nodelink.h"
#include "support/fakenode.h"
#include <QStringList>
#include <gtest/gtest.h>

// The lines a fake node receives on slot `slot` while `action` runs, in
// order: a closing marker line follows the action through the same link,
// so everything the action sent has arrived once the marker has.
template <class F>
QStringList linesSentBy(FakeNode &node, NodeLink &link, F action, int slot = 1)
{
    node.clearReceived();
    action();
    link.SendAsIs(QStringLiteral("=END="), slot);
    EXPECT_TRUE(node.waitForLine(QStringLiteral("=END=")));
    const QStringList got = node.received();
    return got.mid(0, got.indexOf(QStringLiteral("=END=")));
}
