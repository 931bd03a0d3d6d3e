#pragma once
#include "program/core.h"
#include "program/program.h"
#include "nodedir/noderows.h"
#include "nodelink/nodelink.h"
#include "nodesettings/nodemacros.h"
#include "nodesettings/nodesettings.h"
#include "nodesettings/settingsreports.h"
#include "platform/vbtimer.h"
#include "support/fakenode.h"
#include "support/fakenoderow.h"
#include "support/testprogram.h"
#include "support/waituntil.h"
#include "ui/form1.h"
#include "ui/mainshell.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

// Readable texts in test failures.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

inline const QByteArray kSpiderBanner = "Welcome to DXSpider\r\nlogin: ";
inline const QByteArray kSpiderLogin = "Hello W1AW-2, this is GB7DJK running DXSpider V1.50 build 0.40\r\n"
                                       "W1AW-2 de GB7DJK 20-Dec-2026 1234Z dxspider >\r\n";
inline const QString kSpiderPromptLine = QStringLiteral("W1AW-2 de GB7DJK 20-Dec-2026 1234Z dxspider >");

// The program with a fake DX Spider node logged in on slot 1 (login call
// W1AW-2, node call GB7DJK) and shown; tests switch the node type of the slot
// where another node program's dialect is wanted.
struct NodeSettingsFixture : ::testing::Test
{
    TestProgram tp;
    FakeNode node;

    void SetUp() override
    {
        VbTimer::setTimeScale(0.01);
        tp.clock->pin(QDateTime(QDate(2026, 12, 20), QTime(12, 34), Qt::UTC));
        Settings &s = tp->core().settings;
        s.applyDefaults(9000);
        s.LoginCall0 = QStringLiteral("W1AW");
        nl().slot(0).LoginCall = QStringLiteral("W1AW");
        // The spot-mode boxes 1 to 6 and their names, as start-up makes them.
        ns().SetupModeChecks();
        f().show();
    }
    void TearDown() override { VbTimer::setTimeScale(1); }

    void connectNode()
    {
        node.setBanner(kSpiderBanner);
        node.whenLineIs(QStringLiteral("W1AW-2"), kSpiderLogin);
        pointRowAtFakeNode(tp->nodeRows(), 1, node);
        nl().txtConn_Click(1);
        ASSERT_TRUE(waitUntil([&] { return nl().slot(1).SlotLoggedIn; }));
        ASSERT_EQ(nl().ShownSlot, 1);
        // What the login asked by itself is over once the node has it.
        ASSERT_TRUE(node.waitForLine(QStringLiteral("stat/user")));
        flushed();
        node.clearReceived();
        nl().slot(1).SlotNodeCall = QStringLiteral("GB7DJK");
    }

    // Every line the node has received so far: a marker sent after them
    // on the same connection arrives last.
    QStringList flushed()
    {
        const QString mark = QStringLiteral("zz-mark-%1").arg(++marks_);
        nl().SendAsIs(mark, 1);
        EXPECT_TRUE(node.waitForLine(mark));
        QStringList got = node.received();
        got.removeAll(mark);
        for (int i = 1; i < marks_; ++i)
            got.removeAll(QStringLiteral("zz-mark-%1").arg(i));
        return got;
    }
    // What the node received since the last call.
    QStringList sent()
    {
        const QStringList got = flushed();
        node.clearReceived();
        return got;
    }
    int marks_ = 0;

    // A line as if slot 1's node had sent it, through the whole line chain.
    void fromNode(const QString &line)
    {
        nl().CurrentSlot = 1;
        nl().InputLine(line);
    }
    void setType(const char *type) { nl().slot(1).NodeType = QString::fromLatin1(type); }

    // Ticks of the settings boxes as a string of 0 and 1, box 0 first.
    QString ticks()
    {
        QString out;
        for (int i = 0; i < 20; ++i)
            out += ns().box(i) ? u'1' : u'0';
        return out;
    }
    // The boxes as the user sees them: 1 ticked, 0 blank, ? partly ticked
    // (waiting for the node's report), box 0 first.
    QString shown()
    {
        QString out;
        for (int i = 0; i < 20; ++i) {
            const Qt::CheckState st = f().chkSettings[i]->checkState();
            out += st == Qt::Checked ? u'1' : st == Qt::Unchecked ? u'0' : u'?';
        }
        return out;
    }
    void setTicks(const QString &pattern)
    {
        for (int i = 0; i < 20; ++i)
            ns().setBox(i, pattern.at(i) == u'1');
    }
    static int fore(QWidget *w) { return MainShell::foreColour(w); }

    NodeLink &nl() { return tp->nodeLink(); }
    Form1 &f() { return tp->form1(); }
    NodeSettings &ns() { return tp->nodeSettings(); }
};
