/*
 * Runs a WinsockControl against loopback peers and checks which events it raises, in what order
 * and in which state. Connect returns at once with an error value that tests false when the
 * attempt was accepted; the outcome comes later as a signal, so the tests wait for recorded
 * events. Recorder logs the signals, FakeNode plays a peer that accepts or refuses, and Blackhole
 * one that never answers. After an error or a close by the peer, the control has to be closed
 * before it is used again.
 */
#include "platform/wait.h"
#include "platform/netreach.h"
#include "platform/winsockcontrol.h"
#include "support/netguard.h"
#include "support/fakenode.h"
#include "support/waituntil.h"
#include <QStringList>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// Records each event with the state the control reported while it ran.
struct Recorder
{
    // The lambdas capture this, so signals keep going to the object built here; a copy would
    // record nothing. The control is held by reference and must outlive the Recorder's use of it.
    explicit Recorder(WinsockControl &s) : sock(s)
    {
        QObject::connect(&s, &WinsockControl::ConnectEvent, [this] { log("Connect"); });
        QObject::connect(&s, &WinsockControl::DataArrival, [this](qint64 n) {
            // Logged before the data is taken, so the entry shows the count and state as the event
            // was raised.
            log(QStringLiteral("Data %1").arg(n));
            if (takeData)
                data += sock.GetData();
        });
        QObject::connect(&s, &WinsockControl::CloseEvent, [this] { log("Close"); });
        QObject::connect(&s, &WinsockControl::Error, [this](int n, const QString &d) {
            number = n;
            description = d;
            log(QStringLiteral("Error %1").arg(n));
        });
    }
    // Writes the event and the numeric state, as in "Data 20@7". The tests rely on 7 for
    // connected, 8 for closing and 9 for error.
    void log(const QString &what) { events << QStringLiteral("%1@%2").arg(what).arg(sock.State()); }
    // A prefix match: "Data 2" would also match "Data 20@7", so a test that means an exact count
    // writes the state too, "Data 2@7".
    bool saw(const QString &prefix) const
    {
        for (const QString &e : events)
            if (e.startsWith(prefix))
                return true;
        return false;
    }
    // An entry already in the list satisfies this at once, so a test that waits for a second event
    // of the same kind must clear events first.
    bool waitFor(const QString &prefix) const
    {
        return waitUntil([&] { return saw(prefix); });
    }

    WinsockControl &sock;
    QStringList events;
    QByteArray data;
    // When false, arriving bytes stay unread in the control, for tests about unread data.
    bool takeData = true;
    // Number and description hold the latest error only; the events list keeps the sequence.
    int number = 0;
    QString description;
};

// A loopback listener whose accept queue is full, so a further connect stays
// in the connecting state (its SYN is dropped) until the test gives up.
struct Blackhole
{
    Blackhole()
    {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        // Zeroed, so the port is 0 and bind lets the system pick a free one; getsockname below
        // reads it back into the same structure, which the filler then connects to.
        sockaddr_in a {};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener, reinterpret_cast<sockaddr *>(&a), sizeof a);
        ::listen(listener, 0);
        socklen_t len = sizeof a;
        ::getsockname(listener, reinterpret_cast<sockaddr *>(&a), &len);
        port = ntohs(a.sin_port);
        // On Linux a backlog of 0 still admits one waiting connection. The filler takes that place
        // and is never accepted, so it must stay open as long as the listener is to look full.
        filler = ::socket(AF_INET, SOCK_STREAM, 0);
        ::connect(filler, reinterpret_cast<sockaddr *>(&a), sizeof a);
    }
    ~Blackhole()
    {
        ::close(filler);
        ::close(listener);
    }
    int listener = -1;
    int filler = -1;
    int port = 0;
};
}

TEST(WinsockControl, ConnectDataAndPeerClose)
{
    FakeNode node;
    node.setBanner("Welcome to TEST\r\nlogin: ");
    node.whenLineIs(QStringLiteral("W1AW"), "Hello W1AW\r\nW1AW de TEST >\r\n");
    WinsockControl sock;
    Recorder rec(sock);

    sock.setRemoteHost(QStringLiteral("127.0.0.1"));
    sock.setRemotePort(node.port());
    // False means only that the attempt began, as the connecting state on the next line shows.
    ASSERT_FALSE(sock.Connect());
    EXPECT_EQ(sock.State(), WinsockControl::sckConnecting);
    ASSERT_TRUE(rec.waitFor(QStringLiteral("Connect@7")));
    EXPECT_EQ(sock.RemoteHostIP(), QStringLiteral("127.0.0.1"));
    EXPECT_NE(sock.LocalPort(), 0);

    // TCP may deliver the banner in pieces, so the test waits for the collected bytes and not for
    // one event.
    ASSERT_TRUE(waitUntil([&] { return rec.data == "Welcome to TEST\r\nlogin: "; }));
    ASSERT_FALSE(sock.SendData(QStringLiteral("W1AW\r\n")));
    ASSERT_TRUE(node.waitForLine(QStringLiteral("W1AW")));
    ASSERT_TRUE(waitUntil([&] { return rec.data.endsWith("W1AW de TEST >\r\n"); }));

    node.closeClient(0);
    ASSERT_TRUE(rec.waitFor(QStringLiteral("Close@8")));
    // A close by the peer leaves the control in the closing state; only its own Close brings it to
    // closed.
    EXPECT_EQ(sock.State(), WinsockControl::sckClosing);
    EXPECT_FALSE(rec.saw(QStringLiteral("Error")));
    sock.Close();
    EXPECT_EQ(sock.State(), WinsockControl::sckClosed);

    // The same control connects again after a close.
    rec.events.clear();
    // Port 0 leaves the choice of local port to the system for the second connection.
    sock.setLocalPort(0);
    ASSERT_FALSE(sock.Connect());
    ASSERT_TRUE(rec.waitFor(QStringLiteral("Connect@7")));
    EXPECT_TRUE(node.waitForConnections(2));
}

TEST(WinsockControl, DataArrivalOnlyForNewBytes)
{
    FakeNode node;
    WinsockControl sock;
    Recorder rec(sock);
    rec.takeData = false;
    ASSERT_FALSE(sock.Connect(QStringLiteral("127.0.0.1"), node.port()));
    ASSERT_TRUE(rec.waitFor(QStringLiteral("Connect")));

    // Bytes left unread raise no further event until more bytes come.
    node.send("AB");
    ASSERT_TRUE(rec.waitFor(QStringLiteral("Data 2@7")));
    // Gives a wrongly repeated event time to show. The two entries expected are the connect and
    // one arrival.
    spinFor(100);
    EXPECT_EQ(rec.events.size(), 2);
    EXPECT_EQ(sock.BytesReceived(), 2);
    node.send("CD");
    // The count is the total waiting, 2 old bytes and 2 new, not just the new ones.
    ASSERT_TRUE(rec.waitFor(QStringLiteral("Data 4@7")));
    EXPECT_EQ(sock.GetData(), QByteArray("ABCD"));
    EXPECT_EQ(sock.BytesReceived(), 0);

    // Split reads: each arrival is taken on its own.
    rec.takeData = true;
    node.send("EF");
    ASSERT_TRUE(waitUntil([&] { return rec.data == "EF"; }));
    node.send("GH\r\n");
    ASSERT_TRUE(waitUntil([&] { return rec.data == "EFGH\r\n"; }));
    spinFor(50);
    for (const QString &e : rec.events)
        EXPECT_FALSE(e.startsWith(QStringLiteral("Data 0")));
}

TEST(WinsockControl, BytesArrivingDuringAHandlerRaiseAnotherEvent)
{
    FakeNode node;
    WinsockControl sock;
    int events = 0;
    QByteArray got;
    QObject::connect(&sock, &WinsockControl::DataArrival, [&](qint64) {
        ++events;
        got += sock.GetData();
        // Sends only in the first call; otherwise each arrival would cause another without end.
        if (events == 1) {
            node.send("second");
            Wait::pause(100); // a handler that waits lets events run
        }
    });
    ASSERT_FALSE(sock.Connect(QStringLiteral("127.0.0.1"), node.port()));
    ASSERT_TRUE(node.waitForConnections());
    node.send("first");
    ASSERT_TRUE(waitUntil([&] { return got == "firstsecond"; }));
    EXPECT_EQ(events, 2);
}

TEST(WinsockControl, DataBeforePeerCloseIsDeliveredWhileStillConnected)
{
    // A node that sends its last words and hangs up: the data event comes
    // first and sees the socket connected, then the close, then the bytes
    // are still there to read.
    FakeNode node;
    WinsockControl sock;
    Recorder rec(sock);
    rec.takeData = false;
    // Connected after the Recorder's own handler, and Qt calls handlers in the order of
    // connection, so "Connect@7" is logged before the node sends and hangs up.
    QObject::connect(&sock, &WinsockControl::ConnectEvent, [&] {
        node.send("Node shutting down\r\n");
        node.closeClient();
    });
    ASSERT_FALSE(sock.Connect(QStringLiteral("127.0.0.1"), node.port()));
    ASSERT_TRUE(rec.waitFor(QStringLiteral("Close")));
    ASSERT_EQ(rec.events.size(), 3);
    EXPECT_EQ(rec.events[0], QStringLiteral("Connect@7"));
    // 18 characters and the line end make 20 bytes, and the state is still 7 although the peer has
    // already closed.
    EXPECT_EQ(rec.events[1], QStringLiteral("Data 20@7"));
    EXPECT_EQ(rec.events[2], QStringLiteral("Close@8"));
    EXPECT_EQ(sock.GetData(), QByteArray("Node shutting down\r\n"));
    // The closing state still lets waiting bytes be read but refuses to send.
    EXPECT_EQ(sock.SendData(QByteArray("x")).Number, WinsockControl::sckBadState);
}

TEST(WinsockControl, RefusedPortRaisesErrorAndNeedsClose)
{
    FakeNode node;
    node.setMode(FakeNode::Mode::Refuse);
    WinsockControl sock;
    Recorder rec(sock);
    ASSERT_FALSE(sock.Connect(QStringLiteral("127.0.0.1"), node.port()));
    ASSERT_TRUE(rec.waitFor(QStringLiteral("Error")));
    // One entry only: no Connect or Close accompanies the refusal, and the state is already 9 when
    // the handler runs.
    EXPECT_EQ(rec.events, QStringList {QStringLiteral("Error 10061@9")});
    EXPECT_EQ(rec.number, WinsockControl::sckConnectionRefused);
    EXPECT_FALSE(rec.description.isEmpty());
    EXPECT_EQ(sock.State(), WinsockControl::sckError);

    // A socket in error must be closed before it connects again.
    EXPECT_EQ(sock.Connect().Number, WinsockControl::sckInvalidOp);
    sock.Close();
    node.setMode(FakeNode::Mode::Normal);
    // Without arguments Connect reuses the host and port of the first call, now that the node
    // accepts.
    ASSERT_FALSE(sock.Connect());
    EXPECT_TRUE(rec.waitFor(QStringLiteral("Connect@7")));
}

TEST(WinsockControl, ErrorsOfBadTargets)
{
    struct Case
    {
        const char *host;
        int port;
        int number;
    };
    // Ports 0 and 70000 lie outside the usable 1 to 65535.
    const Case cases[] = {
        {"nonexistent.invalid", 7300, WinsockControl::sckHostNotFound},
        {"127.0.0.1", 0, WinsockControl::sckAddressNotAvailable},
        {"127.0.0.1", 70000, WinsockControl::sckAddressNotAvailable},
    };
    // No name is looked up in a test: the guard refuses the unknown name
    // before the resolver sees it, and the control fails as for one the
    // resolver does not know.
    QStringList refused;
    // The destructor puts the usual guard back even when an assert leaves the test early. Declared
    // after refused, it runs before that list is destroyed, while the callback still refers to it.
    struct Restore
    {
        ~Restore() { confineTestsToLoopback(); }
    } restore;
    NetReach::confineToLoopback([&](const QString &host, const char *) { refused << host; });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.host);
        WinsockControl sock;
        Recorder rec(sock);
        ASSERT_FALSE(sock.Connect(QString::fromLatin1(c.host), c.port));
        // Even an impossible target is reported through the Error event and not by Connect itself,
        // so callers handle failures in one place.
        EXPECT_EQ(sock.State(), WinsockControl::sckConnecting);
        ASSERT_TRUE(rec.waitFor(QStringLiteral("Error")));
        EXPECT_EQ(rec.number, c.number);
        EXPECT_EQ(sock.State(), WinsockControl::sckError);
    }
    // The numeric address must not reach the refusal callback; the two port cases fail for their
    // port alone.
    EXPECT_EQ(refused, QStringList{QStringLiteral("nonexistent.invalid")});
}

TEST(WinsockControl, CloseWhileConnectingRaisesNothing)
{
    Blackhole hole;
    WinsockControl sock;
    Recorder rec(sock);
    ASSERT_FALSE(sock.Connect(QStringLiteral("127.0.0.1"), hole.port));
    // Time enough for a stray connect or error event to appear; the full accept queue should keep
    // the attempt pending.
    spinFor(150);
    EXPECT_EQ(sock.State(), WinsockControl::sckConnecting);
    EXPECT_EQ(sock.SendData(QByteArray("x")).Number, WinsockControl::sckBadState);
    sock.Close();
    EXPECT_EQ(sock.State(), WinsockControl::sckClosed);

    // Closed before the event loop ran: the attempt leaves no trace either.
    FakeNode node;
    ASSERT_FALSE(sock.Connect(QStringLiteral("127.0.0.1"), node.port()));
    sock.Close();
    spinFor(150);
    // Covers both attempts, as the same Recorder listened throughout: a Close by the program
    // raises no CloseEvent.
    EXPECT_TRUE(rec.events.isEmpty()) << rec.events.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(sock.State(), WinsockControl::sckClosed);
}

TEST(WinsockControl, CloseHandsQueuedTextToTheNode)
{
    FakeNode node;
    WinsockControl sock;
    Recorder rec(sock);
    ASSERT_FALSE(sock.Connect(QStringLiteral("127.0.0.1"), node.port()));
    ASSERT_TRUE(rec.waitFor(QStringLiteral("Connect")));
    ASSERT_FALSE(sock.SendData(QByteArray("bye\r\n")));
    // Closes straight after sending, with no wait between, so the text may still be queued. Close
    // must deliver it before the connection ends; the node then has to see both the line and the
    // close.
    sock.Close();
    EXPECT_TRUE(node.waitForLine(QStringLiteral("bye")));
    EXPECT_TRUE(node.waitForClosed(0));
}
