#pragma once
#include "core/core.h"
#include "core/program.h"
#include "messages/nodemessages.h"
#include "nodedir/noderows.h"
#include "nodelink/nodelink.h"
#include "platform/richtextpane.h"
#include "platform/vbtimer.h"
#include "support/fakenode.h"
#include "support/testprogram.h"
#include "support/waituntil.h"
#include "ui/form1.h"
#include <QStringList>
#include <gtest/gtest.h>

// The program with the mail notices filled, the sound queue recorded and
// the clock at 5 January 2026 12:00 UTC; connectTo logs row 1 in to a fake
// node as W1AW-2.
class MessageFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        VbTimer::setTimeScale(0.01);
        tp.clock->pin(QDateTime(QDate(2026, 1, 5), QTime(12, 0), Qt::UTC));
        Settings &s = tp->core().settings;
        s.applyDefaults(9000);
        s.LoginCall0 = QStringLiteral("W1AW");
        s.ColourTalkTalkee = QStringLiteral("16777152");
        s.NodeDiscColour = QStringLiteral("255");
        tp->nodeLink().slot(0).LoginCall = QStringLiteral("W1AW");
        tp->nodeMessages().StringConstants();
        tp->nodeMessages().WaveQue = [this](const QString &type) { sounds << type; };
        tp->form1().show();
        // Every line that reaches the chain, in order (the TNC is not used).
        link().hooks.TncLinkState = [this](const QString &line) {
            chainLines << line;
            return false;
        };
    }
    void TearDown() override { VbTimer::setTimeScale(1); }

    void connectTo(const QByteArray &banner, const QByteArray &afterCall)
    {
        node.setBanner(banner);
        node.whenLineIs(QStringLiteral("W1AW-2"), afterCall);
        NodeRows &rows = tp->nodeRows();
        rows.ensureRows(1);
        NodeRow &row = rows.row(1);
        row.txtAddress = QStringLiteral("127.0.0.1");
        row.txtPort = QString::number(node.port());
        row.txtMyCall = QStringLiteral("W1AW-2");
        row.txtNode = QStringLiteral("TESTNODE");
        link().txtConn_Click(1);
        ASSERT_TRUE(waitUntil([&] { return link().slot(1).SlotLoggedIn; })) << banner.constData();
        // Let the login's own commands arrive, then record only what follows.
        spinFor(100);
        node.clearReceived();
        link().ShownSlot = link().QuerySlot = 1;
    }
    void connectSpider()
    {
        connectTo("Welcome to DXSpider\r\nlogin: ",
                  "Hello W1AW-2, this is GB7DJK running DXSpider V1.50 build 0.40\r\n"
                  "W1AW-2 de GB7DJK 05-Jan-2026 1200Z dxspider >\r\n");
    }
    void connectArCluster()
    {
        connectTo("Welcome to AR-Cluster Version 6\r\nPlease enter your call: ",
                  "W1AW-2 de N0ARC 05-Jan-2026 1200Z arc >\r\n");
    }

    // Sends node lines and waits until the chain has seen the last one.
    void feed(const QStringList &lines)
    {
        const qsizetype before = chainLines.size();
        QByteArray bytes;
        for (const QString &l : lines)
            bytes += l.toLatin1() + "\r\n";
        node.send(bytes);
        ASSERT_TRUE(waitUntil([&] { return chainLines.size() >= before + lines.size(); }));
    }

    QStringList sent() const { return node.received(); }
    QString errorLog() const { return tp.temp.get(QStringLiteral("error.log")); }

    NodeLink &link() { return tp->nodeLink(); }
    Form1 &f() { return tp->form1(); }

    TestProgram tp;
    FakeNode node;
    QStringList sounds;
    QStringList chainLines;
};
