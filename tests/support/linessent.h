#pragma once
#include "nodelink/nodelink.h"
#include "support/fakenode.h"
#include "support/waituntil.h"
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

// Every line the fake node received so far (blank lines and markers left
// out), once all the link sent before this call has arrived: a marker line
// follows through the same link on slot `slot`.
inline QStringList linesReceivedSoFar(FakeNode &node, NodeLink &link, int slot = 1)
{
    const QString marker = QStringLiteral("=END=");
    const qsizetype before = node.received().count(marker);
    link.SendAsIs(marker, slot);
    EXPECT_TRUE(waitUntil([&] { return node.received().count(marker) > before; }));
    QStringList got = node.received();
    got.removeAll(marker);
    got.removeAll(QString());
    return got;
}
