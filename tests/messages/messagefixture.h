#pragma once
#include "core/core.h"
#include "core/program.h"
#include "display/display.h"
#include "messages/announcements.h"
#include "messages/messagepanes.h"
#include "messages/nodemessages.h"
#include "messages/weather.h"
#include "nodedir/noderows.h"
#include "nodelink/nodelink.h"
#include "platform/richtextpane.h"
#include "platform/urlopener.h"
#include "platform/vbtimer.h"
#include "spots/spots.h"
#include "support/fakenode.h"
#include "support/testprogram.h"
#include "support/waituntil.h"
#include "ui/form1.h"
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

inline const QByteArray kSpiderBanner = "Welcome to DXSpider\r\nlogin: ";
inline const QByteArray kSpiderLogin = "Hello W1AW-2, this is GB7DJK running DXSpider V1.50 build 0.40\r\n"
                                       "W1AW-2 de GB7DJK 20-Dec-2026 1234Z dxspider >\r\n";
inline const QByteArray kSpiderPrompt = "W1AW-2 de GB7DJK 20-Dec-2026 1234Z dxspider >\r\n";

// The program with one DX Spider node connected on slot 1, the clock at
// 20 December 2026 12:34 UTC, the DX tab on show and the sounds recorded.
struct MessageFixture : ::testing::Test
{
    TestProgram tp;
    FakeNode node;
    QStringList sounds;
    RecordingUrlOpener opener;

    void SetUp() override
    {
        VbTimer::setTimeScale(0.01);
        UrlOpener::setInstance(&opener);
        tp.clock->pin(QDateTime(QDate(2026, 12, 20), QTime(12, 34), Qt::UTC));
        Settings &s = tp->core().settings;
        s.applyDefaults(9000);
        s.LoginCall0 = QStringLiteral("W1AW");
        nl().slot(0).LoginCall = QStringLiteral("W1AW");
        tp->display().SetupBands();
        tp->display().ArPcScreenSetup();
        tp->nodeMessages().messageHooks.WaveQue = [this](const QString &r) { sounds << r; };
        f().show();
        f().SSTab1->setCurrentIndex(5);
    }
    void TearDown() override
    {
        UrlOpener::setInstance(nullptr);
        VbTimer::setTimeScale(1);
    }

    void connectNode(const QByteArray &banner = kSpiderBanner, const QByteArray &login = kSpiderLogin)
    {
        node.setBanner(banner);
        node.whenLineIs(QStringLiteral("W1AW-2"), login);
        NodeRows &rows = tp->nodeRows();
        rows.ensureRows(1);
        NodeRow &row = rows.row(1);
        row.txtAddress = QStringLiteral("127.0.0.1");
        row.txtPort = QString::number(node.port());
        row.txtMyCall = QStringLiteral("W1AW-2");
        row.txtNode = QStringLiteral("TESTNODE");
        nl().txtConn_Click(1);
        ASSERT_TRUE(waitUntil([&] { return nl().slot(1).SlotLoggedIn; }));
        ASSERT_EQ(nl().ShownSlot, 1);
        node.clearReceived();
    }

    // A line as if node slot 1 had sent it, through the whole chain.
    void lineFromSlot1(const QString &line)
    {
        nl().CurrentSlot = 1;
        nl().InputLine(line);
    }

    NodeLink &nl() { return tp->nodeLink(); }
    Form1 &f() { return tp->form1(); }
    MessagePanes &panes() { return tp->nodeMessages().panes(); }
    RichTextPane *ann() { return f().rtbAnnounce; }
    RichTextPane *wx() { return f().rtbWx; }

    // The pane's lines, the empty first one left out.
    static QStringList lines(RichTextPane *pane)
    {
        QStringList l = pane->plainText().split(QStringLiteral("\r\n"));
        if (!l.isEmpty() && l.first().isEmpty())
            l.removeFirst();
        return l;
    }
    // Colour (red in the low byte) and underline of a pane's character.
    static std::pair<int, bool> formatAt(QTextDocument *doc, int line, int column)
    {
        const QTextBlock b = doc->findBlockByNumber(line);
        QTextCursor c(b);
        c.setPosition(b.position() + column + 1);
        const QTextCharFormat cf = c.charFormat();
        const QColor col = cf.foreground().color();
        return {col.red() | (col.green() << 8) | (col.blue() << 16), cf.fontUnderline()};
    }
    // A user's click at a 0-based line and column of a pane.
    void clickAt(RichTextPane *pane, int line, int column)
    {
        const QTextBlock b = pane->document()->findBlockByNumber(line);
        QTextCursor c(b);
        c.setPosition(b.position() + column);
        pane->setTextCursor(c);
        panes().rtbToWeb(pane);
    }
};
