#pragma once
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QTcpServer;
class QTcpSocket;

// A scripted node on 127.0.0.1 (port chosen by the system) that plays a node
// program's banner, prompts and replies and records what it receives.
//
//   FakeNode node;
//   node.setBanner("Welcome to the test node\r\nlogin: ");
//   node.whenLineIs("W1AW", "Hello W1AW\r\nW1AW de TEST >\r\n");
//   node.whenLineStartsWith("sh/dx", "14025.0  K1ABC ...\r\n");
//   ... connect the program to node.port() ...
//   ASSERT_TRUE(node.waitForLine("W1AW"));
//
// Replies are sent byte for byte: write the line ends you want (CR LF, LF or
// none, as for a "login: " prompt). Received bytes are split into lines at
// CR, LF or CR LF. Clients are numbered 0, 1, ... in the order they came;
// their records stay after they go.
class FakeNode : public QObject
{
    Q_OBJECT
public:
    enum class Mode {
        Normal, // banner on connect, rules answer
        Refuse, // not listening: connects are refused
        Silent, // accepts and records, sends nothing of its own
    };

    explicit FakeNode(QObject *parent = nullptr);
    ~FakeNode() override;

    quint16 port() const { return port_; }
    // Refuse stops listening; Normal and Silent listen again on the same port.
    void setMode(Mode mode);
    Mode mode() const { return mode_; }

    // Sent to every client as it connects (not in Silent mode).
    void setBanner(const QByteArray &text) { banner_ = text; }
    // When a received line matches, send the reply to that client. The first
    // rule that matches, in the order added, answers.
    void whenLineIs(const QString &line, const QByteArray &reply);
    void whenLineStartsWith(const QString &prefix, const QByteArray &reply);
    void whenLineContains(const QString &part, const QByteArray &reply);
    // As whenLineIs / whenLineStartsWith, with a second part sent afterMs
    // later: a node that answers with its prompt first and the listing a
    // moment after it (DX Spider runs its history commands in a subprocess).
    void whenLineIs(const QString &line, const QByteArray &reply, const QByteArray &later, int afterMs);
    void whenLineStartsWith(const QString &prefix, const QByteArray &reply, const QByteArray &later,
                            int afterMs);
    void clearRules() { rules_.clear(); }

    // To one client, or to every connected one with client -1.
    void send(const QByteArray &text, int client = -1);
    // Closes one client's connection (all with -1), letting queued replies go.
    void closeClient(int client = -1);

    // Connections accepted so far, and those still open.
    int connectionCount() const { return int(clients_.size()); }
    int openCount() const;
    // Complete lines received (from all clients with -1), and the raw bytes.
    QStringList received(int client = -1) const;
    QByteArray receivedBytes(int client = -1) const;
    void clearReceived();

    bool waitForConnections(int count = 1, int timeoutMs = 5000) const;
    bool waitForLine(const QString &line, int timeoutMs = 5000) const;
    bool waitForBytes(qsizetype count, int client = -1, int timeoutMs = 5000) const;
    bool waitForClosed(int client = -1, int timeoutMs = 5000) const;

private:
    enum class Match { Is, StartsWith, Contains };
    struct Rule
    {
        Match match;
        QString text;
        QByteArray reply;
        QByteArray later;
        int laterMs = 0;
    };
    struct Client
    {
        QTcpSocket *socket = nullptr;
        QByteArray raw;
        QStringList lines;
        QByteArray pending;
        bool lastWasCr = false;
        bool open = true;
    };

    void listen();
    void onNewConnection();
    void onReadyRead(int index);
    void onLine(int index, const QString &line);

    QTcpServer *server_ = nullptr;
    quint16 port_ = 0;
    Mode mode_ = Mode::Normal;
    QByteArray banner_;
    QList<Rule> rules_;
    QList<Client> clients_;
};
