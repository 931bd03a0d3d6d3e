/*
 * Logs slot 1 in on the fake node with canned greeting texts for the wanted node type, then waits
 * until the login's own commands have arrived. The ASSERT checks return from logInAs only, so a
 * caller that must stop as well has to look at HasFatalFailure().
 */
#include "support/nodegreetings.h"
#include "program/program.h"
#include "nodelink/nodelink.h"
#include "support/linessent.h"
#include "support/waituntil.h"
#include <gtest/gtest.h>

namespace {

struct Greeting
{
    const char *type;
    QByteArray banner, afterCall;
    // When null, as for CLX and WIN, there is no line to wait for, so a marker sent through the
    // link shows that earlier traffic has arrived.
    const char *lastCommand; // the login's last command, if any
};

const Greeting kGreetings[] = {
    {"DXS", "Welcome to DXSpider\r\nlogin: ",
     "Hello W1AW-2, this is GB7DJK running DXSpider V1.50 build 0.40\r\n"
     "W1AW-2 de GB7DJK 20-Dec-2026 1234Z dxspider >\r\n",
     "set/kavlo"},
    {"ARC", "Welcome to AR-Cluster Version 6\r\nPlease enter your call: ",
     "W1AW-2 de GB7DJK 20-Dec-2026 1234Z arc >\r\n", "set/dx_arpc on"},
    {"QVZ", "This is a Corvane node\r\nlogin: ", "\r\nW1AW-2 de GB7DJK 20-Dec-2026 1234Z QVZ >\r\n", "SH/SETTINGS"},
    {"CLX", "GB7DJK CLX node\r\nlogin: ", "w1aw-2 de GB7DJK 20-Dec-2026 1234Z clx >\r\n", nullptr},
    {"DXN", "GB7DJK DxNet. V6.1\r\nlogin: ", "W1AW-2 de GB7DJK DxNet>\r\n", "set/page 0"},
    {"WIN", "WinCluster 3\r\nlogin: ", "W1AW-2 de GB7DJK WinCluster>\r\n", nullptr},
};

}

void logInAs(TestProgram &tp, FakeNode &node, const QString &nodeType)
{
    const Greeting *g = nullptr;
    for (const Greeting &each : kGreetings)
        if (nodeType == QLatin1String(each.type))
            g = &each;
    ASSERT_NE(g, nullptr) << nodeType.toStdString();
    NodeLink &nl = tp->nodeLink();
    if (nl.slot(1).SlotConnected || nl.slot(1).SlotLoggedIn)
        nl.Disconnected(1);
    // Banner and rule are set before connecting, because the node sends its banner as soon as it
    // accepts.
    node.setBanner(g->banner);
    node.whenLineIs(QStringLiteral("W1AW-2"), g->afterCall);
    tp.connectRow1(node.port());
    ASSERT_TRUE(waitUntil([&] { return nl.slot(1).SlotLoggedIn; }));
    ASSERT_EQ(nl.ShownSlot, 1);
    // Nothing here sets the type: the program has to arrive at it during the login.
    ASSERT_EQ(nl.slot(1).NodeType, nodeType);
    // The login's own commands have gone out before the test listens.
    if (g->lastCommand)
        ASSERT_TRUE(node.waitForLine(QString::fromLatin1(g->lastCommand)));
    else
        linesReceivedSoFar(node, nl);
}
