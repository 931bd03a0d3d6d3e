/*
 * Tests the fake node that stands in for a server, using real sockets on the local machine. A Peer
 * connects to the node's port and gathers what it is sent, while the node's own records show what
 * arrived from each client. The node is given its banner and rules before a peer connects.
 */
#include "support/fakenode.h"
#include "support/waituntil.h"
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {
struct Peer
{
    explicit Peer(quint16 port) { socket.connectToHost(QStringLiteral("127.0.0.1"), port); }
    QByteArray readUntil(const QByteArray &end)
    {
        // What arrives is added to got, which keeps earlier text until the test clears it. The
        // wait's result is not checked here; the caller's comparison fails if the end never came.
        waitUntil([&] {
            got += socket.readAll();
            return got.endsWith(end);
        });
        return got;
    }
    QTcpSocket socket;
    QByteArray got;
};
}

TEST(FakeNode, RulesLineSplittingAndClients)
{
    FakeNode node;
    node.setBanner("Hello\r\nlogin: ");
    node.whenLineIs(QStringLiteral("W1AW"), "Password: ");
    node.whenLineStartsWith(QStringLiteral("sh/"), "listing\n");
    // "sh/dx" fits this rule as well, but the "sh/" rule was added earlier and answers alone.
    node.whenLineContains(QStringLiteral("dx"), "never: the rule before wins\r\n");
    node.whenLineContains(QStringLiteral("talk"), "talked\r\n");

    Peer a(node.port());
    EXPECT_EQ(a.readUntil("login: "), QByteArray("Hello\r\nlogin: "));
    a.socket.write("W1AW\r\n");
    EXPECT_EQ(a.readUntil("Password: "), QByteArray("Hello\r\nlogin: Password: "));
    a.got.clear();
    // CR LF, a lone LF and a lone CR each end one line; an empty line counts.
    a.socket.write("sh/dx\n\r\nmy talk\rpartial");
    EXPECT_EQ(a.readUntil("talked\r\n"), QByteArray("listing\ntalked\r\n"));
    // 6 bytes for the login line, then 6, 2, 8 and 7 for the pieces of the second write, the
    // unended "partial" included.
    ASSERT_TRUE(node.waitForBytes(29));
    EXPECT_EQ(node.received(),
              (QStringList {QStringLiteral("W1AW"), QStringLiteral("sh/dx"), QString(),
                            QStringLiteral("my talk")}));
    EXPECT_TRUE(node.receivedBytes().endsWith("partial"));

    // A second client gets its own banner and records; send picks the client.
    Peer b(node.port());
    // Client 1 must exist on the node's side before send can address it.
    ASSERT_TRUE(node.waitForConnections(2));
    EXPECT_EQ(b.readUntil("login: "), QByteArray("Hello\r\nlogin: "));
    a.got.clear();
    b.got.clear();
    node.send("to b only\r\n", 1);
    node.send("to all\r\n");
    EXPECT_EQ(b.readUntil("to all\r\n"), QByteArray("to b only\r\nto all\r\n"));
    EXPECT_EQ(a.readUntil("to all\r\n"), QByteArray("to all\r\n"));
    b.socket.write("B1ZZ\r\n");
    ASSERT_TRUE(node.waitForLine(QStringLiteral("B1ZZ")));
    EXPECT_EQ(node.received(1), QStringList {QStringLiteral("B1ZZ")});

    node.closeClient(0);
    ASSERT_TRUE(node.waitForClosed(0));
    EXPECT_TRUE(waitUntil([&] { return a.socket.state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_EQ(node.openCount(), 1);
    // The count of connections still includes the closed client, unlike the open count.
    EXPECT_EQ(node.connectionCount(), 2);
}

TEST(FakeNode, SilentModeAcceptsAndRecordsButNeverAnswers)
{
    FakeNode node;
    node.setMode(FakeNode::Mode::Silent);
    node.setBanner("banner\r\n");
    node.whenLineIs(QStringLiteral("hi"), "reply\r\n");
    Peer a(node.port());
    a.socket.write("hi\r\n");
    ASSERT_TRUE(node.waitForLine(QStringLiteral("hi")));
    // Leaves time for a wrong answer to arrive; reading at once could find nothing merely because
    // it was early.
    spinFor(100);
    EXPECT_TRUE(a.socket.readAll().isEmpty());
    EXPECT_EQ(node.connectionCount(), 1);
}
