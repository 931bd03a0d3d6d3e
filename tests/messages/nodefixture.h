#pragma once
#include "program/core.h"
#include "program/program.h"
#include "messages/fakenodelogin.h"
#include "messages/nodemessages.h"
#include "nodedir/noderows.h"
#include "nodelink/nodelink.h"
#include "platform/vbtimer.h"
#include "support/fakenode.h"
#include "support/testprogram.h"
#include "support/waituntil.h"
#include <gtest/gtest.h>

// A program logged in to a FakeNode of one node program on slot 1, which is
// the shown slot; what the node received at the login is forgotten.
struct NodeFixture : ::testing::Test
{
    TestProgram tp;
    FakeNode node;

    void SetUp() override
    {
        VbTimer::setTimeScale(0.01);
        tp->core().settings.LoginCall0 = QStringLiteral("W1AW");
        nl().slot(0).LoginCall = QStringLiteral("W1AW");
    }
    void TearDown() override { VbTimer::setTimeScale(1); }
    NodeLink &nl() { return tp->nodeLink(); }
    NodeMessages &nm() { return tp->nodeMessages(); }

    struct Program_
    {
        QByteArray banner, afterCall;
    };
    static Program_ nodeProgram(const QString &type)
    {
        if (type == QLatin1String("DXS"))
            return {"Welcome to DXSpider\r\nlogin: ",
                    "Hello W1AW-2, this is GB7DJK running DXSpider V1.55 build 0.123\r\n"
                    "W1AW-2 de GB7DJK 12-Jan-2024 1200Z dxspider >\r\n"};
        if (type == QLatin1String("ARC"))
            return {"Welcome to AR-Cluster Version 6\r\nPlease enter your call: ",
                    "W1AW-2 de N0ARC 12-Jan-2024 1200Z arc >\r\n"};
        if (type == QLatin1String("QVZ"))
            return {"This is a Corvane node\r\nlogin: ", "\r\nW1AW-2 de KAVLO-1 12-Jan-2024 1200Z QVZ >\r\n"};
        if (type == QLatin1String("CLX"))
            return {"DL0XYZ CLX node\r\nlogin: ", "w1aw-2 de DL0XYZ 12-Jan-2024 1200Z clx >\r\n"};
        if (type == QLatin1String("DXN"))
            return {"DL0DXN DxNet. V6.1\r\nlogin: ", "W1AW-2 de DL0DXN DxNet>\r\n"};
        return {"WinCluster 3\r\nlogin: ", "W1AW-2 de WW1WIN WinCluster>\r\n"};
    }

    // Logs in to a node of this type on slot 1 and makes it the shown slot.
    void login(const QString &type)
    {
        const Program_ p = nodeProgram(type);
        loginRow1(tp, node, p.banner, p.afterCall);
        if (HasFatalFailure())
            return;
        ASSERT_EQ(nl().slot(1).NodeType, type);
        nl().ShownSlot = 1;
        nl().QuerySlot = 1;
    }
};
