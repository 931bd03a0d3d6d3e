#include "core/core.h"
#include "nodedir/nodedirectory.h"
#include "support/testprogram.h"
#include "support/waituntil.h"
#include "updates/updates.h"
#include "updates/versioncheck.h"
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {

// A version server on 127.0.0.1: greets the token, answers the report with
// a scripted reply and records what the program sent.
class ScriptedVersionServer : public QObject
{
public:
    ScriptedVersionServer()
    {
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *c = server.nextPendingConnection();
            QObject::connect(c, &QTcpSocket::readyRead, this, [this, c] {
                const QString text = QString::fromLatin1(c->readAll());
                received << text;
                if (text == u"^QEZ^0^")
                    c->write("^KAVLO^ version server");
                else if (text.startsWith(u"^QVY^"))
                    c->write(replyText.toLatin1());
            });
        });
    }
    quint16 port() const { return server.serverPort(); }
    QTcpServer server;
    QStringList received;
    QString replyText;
};

class VersionCheckTest : public ::testing::Test
{
protected:
    VersionCheckTest()
    {
        tp->core().ProgramVersion = QStringLiteral("3.0271");
        tp->core().settings.VersionServerAddress = QStringLiteral("127.0.0.1");
        up.VersionServerPort = QString::number(server.port());
    }
    TestProgram tp;
    Updates &up = tp->updates();
    ScriptedVersionServer server;
};

} // namespace

TEST_F(VersionCheckTest, DialogueReportsAndTakesTheReply)
{
    QStringList f(15);
    f[5] = QStringLiteral("3.03");
    f[11] = QStringLiteral("http://nodes.example/list");
    f[12] = QStringLiteral("2300");
    f[13] = QStringLiteral("77");
    server.replyText = f.join(QLatin1Char('^'));
    tp->core().scheduler().UpdateCheckMinutes = 40;

    up.GetLastestVersions();
    ASSERT_TRUE(waitUntil([&] { return server.received.contains(QStringLiteral("Bye")); }));

    ASSERT_EQ(server.received.size(), 3);
    EXPECT_EQ(server.received[0], QStringLiteral("^QEZ^0^"));
    const QStringList report = server.received[1].split(QLatin1Char('^'));
    ASSERT_EQ(report.size(), 17);
    EXPECT_EQ(report[6], QStringLiteral("3.0271"));
    EXPECT_EQ(report[16], QStringLiteral("3.0271"));
    EXPECT_TRUE(up.UpdateProgramShown);
    EXPECT_EQ(up.ServerNodeListVersion, 2300);
    EXPECT_EQ(up.NodeListUrl, QStringLiteral("http://nodes.example/list"));
    EXPECT_EQ(up.ServerEqslCount, 77);
    EXPECT_EQ(up.LastOutcome.programVersionText, QStringLiteral("3.0271  -> 3.03"));
    EXPECT_EQ(tp->core().scheduler().UpdateCheckMinutes, 0);
    EXPECT_EQ(up.VersionServerAttempt, 0);
    EXPECT_EQ(tp->core().settings.VersionServerAddress, QStringLiteral("127.0.0.1"));
    // The node-list window learns of the newer list and where it is.
    NodeDirectory &dir = tp->nodeDirectory();
    EXPECT_EQ(dir.NodeListUrl, QStringLiteral("http://nodes.example/list"));
    EXPECT_EQ(dir.view.txtCluster1, QStringLiteral("2300"));
    EXPECT_EQ(dir.NodeListFormHeight, 6885);
    EXPECT_EQ(dir.view.caption, QStringLiteral("Select Telnet Cluster.  (An Updated Node List is Available)"));
}

TEST_F(VersionCheckTest, AShortReplyChangesNothingAndSaysBye)
{
    server.replyText = QStringLiteral("^a^b^c^d^9.99");
    up.GetLastestVersions();
    ASSERT_TRUE(waitUntil([&] { return server.received.contains(QStringLiteral("Bye")); }));
    EXPECT_FALSE(up.UpdateProgramShown);
    EXPECT_TRUE(up.LastOutcome.programVersionText.isEmpty());
}

TEST_F(VersionCheckTest, SocketErrorsAlternateThePortAndWalkTheHosts)
{
    // A port that refuses: take one from a server and close it.
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    const quint16 refused = closed.serverPort();
    closed.close();
    up.VersionServerPort = QString::number(refused);
    up.GetLastestVersions();
    EXPECT_EQ(up.WinsockUpdateRemoteHost, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(up.VersionServerAttempt, 1);
    ASSERT_TRUE(waitUntil([&] { return up.VersionServerPort == u"7388"; }));
    up.versionCheck().close();

    up.VersionServerHost2 = QStringLiteral("127.0.0.1");
    up.VersionServerAttempt = 2;
    up.GetLastestVersions();
    EXPECT_EQ(up.VersionServerAttempt, 0);
    ASSERT_TRUE(waitUntil([&] { return up.VersionServerPort == u"9001"; }));
}

TEST_F(VersionCheckTest, LoginNoticeOffersTheUpdateUntilLater)
{
    EXPECT_TRUE(up.NewVersionNotice(QStringLiteral("Quessel program now at ver. Beta 3.10")));
    EXPECT_TRUE(up.UpdateProgramShown);
    EXPECT_TRUE(up.NewVersionNotice(QStringLiteral("Quessel program now at ver. 3.0271")));
    EXPECT_FALSE(up.UpdateProgramShown);
    up.UpgradeLater();
    EXPECT_TRUE(up.NewVersionNotice(QStringLiteral("Quessel program now at ver. 3.10")));
    EXPECT_FALSE(up.UpdateProgramShown);
    EXPECT_FALSE(up.NewVersionNotice(QStringLiteral("DX de K1TTT: 14025.0 W1AW")));
}
