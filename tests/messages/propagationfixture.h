#pragma once
#include "program/core.h"
#include "program/program.h"
#include "messages/messagelinehome.h"
#include "messages/nodemessages.h"
#include "messages/sunreport.h"
#include "messages/wwvbulletins.h"
#include "messages/wwvhistory.h"
#include "nodelink/nodelink.h"
#include "platform/commcontrol.h"
#include "platform/vbtimer.h"
#include "platform/winsockcontrol.h"
#include "support/fakenode.h"
#include "support/heldsoundqueue.h"
#include "support/linessent.h"
#include "support/testprogram.h"
#include "support/waituntil.h"
#include "ui/form1.h"
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

// The program with three connection slots, slot 1 current on a node of the
// given type, the clock pinned, the sound queue held.
struct Propagation : ::testing::Test
{
    TestProgram tp;
    HeldSoundQueue sounds{*tp};
    // Slot 1's node: it records what the program sends it.
    FakeNode fakeNode;

    void SetUp() override
    {
        VbTimer::setTimeScale(0.01);
        pin(2026, 1, 5, 18, 30);
        NodeLink &nl = tp->nodeLink();
        nl.SizeNodeSlots(3);
        nl.CurrentSlot = 1;
        fakeNode.setMode(FakeNode::Mode::Silent);
        WinsockControl *sock = nl.WinsockOut(1);
        sock->Connect(QStringLiteral("127.0.0.1"), fakeNode.port());
        ASSERT_TRUE(waitUntil([sock] { return sock->State() == WinsockControl::sckConnected; }));
        ASSERT_TRUE(fakeNode.waitForConnections(1));
        nl.ShownSlot = 1;
        nl.slot(1).LoginCall = QStringLiteral("W1AW-2");
        node(QStringLiteral("DXS"));
        sounds.hold();
    }
    void TearDown() override
    {
        VbTimer::setTimeScale(1);
        CommPortMap::reset();
    }

    // The lines slot 1's node was sent since the last clearSent(): a marker
    // line follows through the same link, so all before it has arrived.
    QStringList sent()
    {
        return linesReceivedSoFar(fakeNode, tp->nodeLink());
    }
    void clearSent()
    {
        sent(); // what is still on its way arrives first
        fakeNode.clearReceived();
    }

    void pin(int y, int mo, int d, int h, int mi)
    {
        tp.clock->pin(QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::UTC));
    }
    void node(const QString &type) { tp->nodeLink().slot(1).NodeType = type; }
    WwvBulletins &wwv() { return tp->nodeMessages().wwv(); }
    WwvHistoryRing &history() { return tp->nodeMessages().wwvHistory(); }
    SunTimes &sun() { return tp->nodeMessages().sun(); }
    Form1 &f() { return tp->form1(); }
    NodeMessages &m() { return tp->nodeMessages(); }

    // The history step as the scheduler runs it, 100 ms after the last row.
    void waitForHistoryStep()
    {
        VbTimer &t = tp->core().scheduler().TimeCounter(33);
        ASSERT_TRUE(waitUntil([&] { return !t.Enabled(); }, 3000));
    }
    QStringList paneRows() const
    {
        QStringList rows = tp.program->form1().txtWWV->toPlainText().split(QStringLiteral("\n"));
        QStringList out;
        for (QString r : rows) {
            r.remove(u'\r');
            if (!r.isEmpty())
                out << r;
        }
        return out;
    }
    QString solar(int i) { return f().lblSolar[i]->text(); }
    bool solarShown(int i) { return !f().lblSolar[i]->isHidden(); }
};

// A text of blanks with fields put at 1-based columns.
inline QString columns(std::initializer_list<std::pair<int, QString>> fields)
{
    QString s;
    for (const auto &[col, text] : fields) {
        if (s.size() < col - 1 + text.size())
            s += QString(col - 1 + text.size() - s.size(), u' ');
        s.replace(col - 1, text.size(), text);
    }
    return s;
}
