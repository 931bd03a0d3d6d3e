#pragma once
#include "program/core.h"
#include "nodedir/noderows.h"
#include "nodelink/nodelink.h"
#include "platform/vbtimer.h"
#include "support/chainlines.h"
#include "support/testprogram.h"
#include <gtest/gtest.h>
#include <QStringList>

// A whole program with the link's timers at a hundredth of their time and
// the start-up walk held back, so each test connects what it wants.
struct ScaledTime
{
    explicit ScaledTime(double scale) { VbTimer::setTimeScale(scale); }
    ~ScaledTime() { VbTimer::setTimeScale(1.0); }
};

class LinkFixture : public ::testing::Test
{
protected:
    LinkFixture()
    {
        tp.holdAutoConnectWalk();
        // Every line that reaches the chain, in order.
        recordChainLines(*tp, lines);
    }

    int addRow(quint16 port, const QString &host = QStringLiteral("127.0.0.1"), int autoBox = 0,
               const QString &ip = QString())
    {
        NodeRows &rows = tp->nodeRows();
        const int r = rows.count() + 1;
        rows.ensureRows(r);
        NodeRow &row = rows.row(r);
        row.txtNode = QStringLiteral("NODE%1").arg(r);
        row.txtAddress = host;
        row.txtPort = QString::number(port);
        row.txtMyCall = QStringLiteral("W1AW");
        row.chkAuto = autoBox;
        row.lblIP = ip;
        return r;
    }

    ScaledTime scale{0.01};
    TestProgram tp;
    NodeLink &link = tp->nodeLink();
    QStringList lines;
};
