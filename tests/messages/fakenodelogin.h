#pragma once
#include "nodedir/noderows.h"
#include "nodelink/nodelink.h"
#include "nodelink/nodeprogram.h"
#include "support/fakenode.h"
#include "support/fakenoderow.h"
#include "support/testprogram.h"
#include "support/waituntil.h"
#include <gtest/gtest.h>

// Logs connection row 1 in to the fake node as W1AW-2: the node shows the
// banner, answers the call with afterCall, and once the slot is logged in
// the login's own commands are waited for and forgotten, so that a test
// sees only what follows.
inline void loginRow1(TestProgram &tp, FakeNode &node, const QByteArray &banner, const QByteArray &afterCall)
{
    node.setBanner(banner);
    node.whenLineIs(QStringLiteral("W1AW-2"), afterCall);
    pointRowAtFakeNode(tp->nodeRows(), 1, node);
    NodeLink &nl = tp->nodeLink();
    nl.txtConn_Click(1);
    ASSERT_TRUE(waitUntil([&] { return nl.slot(1).SlotLoggedIn; })) << banner.constData();
    for (const QString &c : NodeProgram::postLoginCommands(nl.slot(1).NodeType))
        ASSERT_TRUE(node.waitForLine(c)) << c.toStdString();
    // Some node programs are asked more (settings, user status), paced by
    // the link: wait until a tenth of a second passes with nothing new.
    qsizetype heard = -1;
    for (int i = 0; i < 50 && node.received().size() != heard; ++i) {
        heard = node.received().size();
        spinFor(100);
    }
    node.clearReceived();
}
