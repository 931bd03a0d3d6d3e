#pragma once
#include "program/core.h"
#include "program/program.h"
#include "filters/bandmodepage.h"
#include "filters/filtererrors.h"
#include "filters/keywordfilter.h"
#include "filters/nodefilters.h"
#include "nodedir/noderows.h"
#include "nodelink/nodelink.h"
#include "platform/vbtimer.h"
#include "support/fakenode.h"
#include "support/fakenoderow.h"
#include "support/testprogram.h"
#include "support/waituntil.h"
#include "ui/form1.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

// One node program's greeting: what it sends before and after the login call.
struct NodeGreeting
{
    const char *type;
    QByteArray banner;
    QByteArray afterCall;
    const char *nodeCall;
    const char *lastAfterLogin; // the last command the program sends after the login
};

inline const NodeGreeting kSpider{"DXS", "Welcome to DXSpider\r\nlogin: ",
                                  "Hello W1AW-2, this is GB7DJK running DXSpider V1.55 build 0.123\r\n"
                                  "W1AW-2 de GB7DJK 12-Jan-2024 1200Z dxspider >\r\n",
                                  "GB7DJK", "set/kavlo"};
inline const NodeGreeting kArCluster{"ARC", "Welcome to AR-Cluster Version 6\r\nPlease enter your call: ",
                                     "W1AW-2 de N0ARC 12-Jan-2024 1200Z arc >\r\n", "N0ARC",
                                     "set/dx_arpc on"};
inline const NodeGreeting kCorvane{"QVZ", "This is a Corvane node\r\nlogin: ",
                                   "\r\nW1AW-2 de KAVLO-1 12-Jan-2024 1200Z QVZ >\r\n", "KAVLO-1", "SH/SETTINGS"};
inline const NodeGreeting kClx{"CLX", "DL0XYZ CLX node\r\nlogin: ", "w1aw-2 de DL0XYZ 12-Jan-2024 1200Z clx >\r\n",
                               "DL0XYZ", ""};

// The program with the bands tab built and one node connected on slot 1.
struct BandModeFixture : ::testing::Test
{
    TestProgram tp;
    FakeNode node;

    void SetUp() override
    {
        VbTimer::setTimeScale(0.01);
        Settings &s = tp->core().settings;
        s.applyDefaults(9000);
        s.LoginCall0 = QStringLiteral("W1AW");
        nl().slot(0).LoginCall = QStringLiteral("W1AW");
    }
    void TearDown() override { VbTimer::setTimeScale(1); }

    // Logs in to the fake node; the profile of its program comes into force.
    void connectNode(const NodeGreeting &g)
    {
        node.setBanner(g.banner);
        node.whenLineIs(QStringLiteral("W1AW-2"), g.afterCall);
        pointRowAtFakeNode(tp->nodeRows(), 1, node);
        nl().txtConn_Click(1);
        ASSERT_TRUE(waitUntil([&] { return nl().slot(1).SlotLoggedIn; }));
        ASSERT_EQ(nl().slot(1).NodeType, QString::fromLatin1(g.type));
        ASSERT_EQ(nl().ShownSlot, 1);
        // Let the post-login commands go by before recording.
        ASSERT_TRUE(node.waitForLine(QString::fromLatin1(g.lastAfterLogin)));
        spinFor(100);
        node.clearReceived();
    }

    // Logs a further node in on row `row` (its slot's number); its banner
    // brings its program's profile into force as the banner says.
    bool logInAnother(int row, FakeNode &other, const NodeGreeting &g)
    {
        other.setBanner(g.banner);
        other.whenLineIs(QStringLiteral("W1AW-2"), g.afterCall);
        pointRowAtFakeNode(tp->nodeRows(), row, other);
        nl().txtConn_Click(row);
        return waitUntil([&] { return nl().slot(row).SlotLoggedIn; });
    }

    // Waits until the node has received this many lines and returns them.
    QStringList receivedLines(int count)
    {
        waitUntil([&] { return node.received().size() >= count; });
        spinFor(50);
        return node.received();
    }

    NodeLink &nl() { return tp->nodeLink(); }
    Form1 &f() { return tp->form1(); }
    BandModePage &page() { return tp->nodeFilters().bandMode(); }
    KeywordPanels &keys() { return tp->nodeFilters().keywords(); }

    void tick(int k, bool on = true) { page().chkBand[k]->setChecked(on); }
    QList<int> tickedBoxes()
    {
        QList<int> out;
        for (int k = 31; k <= 75; ++k)
            if (page().chkBand[k]->isChecked())
                out << k;
        return out;
    }
    void setMask(int mask)
    {
        tp->core().settings.DxBandMask = mask;
        page().FreqDxbmColours();
    }
};
