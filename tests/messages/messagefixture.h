#pragma once
#include "program/core.h"
#include "program/program.h"
#include "support/chainlines.h"
#include "display/display.h"
#include "messages/announcements.h"
#include "messages/fakenodelogin.h"
#include "messages/messagepanes.h"
#include "messages/nodemessages.h"
#include "messages/weather.h"
#include "nodedir/noderows.h"
#include "nodelink/nodelink.h"
#include "nodelink/nodeprogram.h"
#include "platform/richtextpane.h"
#include "platform/urlopener.h"
#include "platform/vbtimer.h"
#include "spots/spots.h"
#include "support/fakenode.h"
#include "support/heldsoundqueue.h"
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

inline const QByteArray kArcBanner = "Welcome to AR-Cluster Version 6\r\nPlease enter your call: ";
inline const QByteArray kArcLogin = "W1AW-2 de N0ARC 20-Dec-2026 1234Z arc >\r\n";

// The program with its sound queue held (what it asks to hear stays
// queued), the mail notices filled, the clock
// pinned (20 December 2026 12:34 UTC unless a test asks for another start),
// the DX tab on show and every line that reaches the node line chain
// recorded; connectNode logs connection row 1 in to a fake node as W1AW-2.
struct MessageFixture : ::testing::Test
{
    explicit MessageFixture(QDateTime start = QDateTime(QDate(2026, 12, 20), QTime(12, 34), Qt::UTC))
        : startUtc(start)
    {
    }

    TestProgram tp;
    FakeNode node;
    HeldSoundQueue sounds{*tp};
    QStringList chainLines;
    RecordingUrlOpener opener;
    const QDateTime startUtc;

    void SetUp() override
    {
        VbTimer::setTimeScale(0.01);
        UrlOpener::setInstance(&opener);
        tp.clock->pin(startUtc);
        Settings &s = tp->core().settings;
        s.applyDefaults(9000);
        s.LoginCall0 = QStringLiteral("W1AW");
        s.ColourTalkTalkee = QStringLiteral("16777152");
        s.NodeDiscColour = QStringLiteral("255");
        nl().slot(0).LoginCall = QStringLiteral("W1AW");
        tp->display().SetupBands();
        tp->display().ArPcScreenSetup();
        tp->nodeMessages().StringConstants();
        sounds.hold();
        f().show();
        f().SSTab1->setCurrentIndex(5);
        // Every line that reaches the chain, in order; the TNC's own
        // handler still sees it.
        recordChainLines(*tp, chainLines);
    }
    void TearDown() override
    {
        UrlOpener::setInstance(nullptr);
        VbTimer::setTimeScale(1);
    }

    void connectNode(const QByteArray &banner = kSpiderBanner, const QByteArray &login = kSpiderLogin)
    {
        loginRow1(tp, node, banner, login);
        if (HasFatalFailure())
            return;
        ASSERT_EQ(nl().ShownSlot, 1);
        nl().QuerySlot = 1;
    }
    void connectArCluster() { connectNode(kArcBanner, kArcLogin); }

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
    // What the node received, the link's keep-alive probes left out (their
    // timers run shortened and may fire at any time).
    QStringList sent() const
    {
        QStringList l = node.received();
        l.removeIf([](const QString &line) { return line.startsWith(QLatin1String("echo ")); });
        return l;
    }
    QString errorLog() const { return tp.temp.get(QStringLiteral("error.log")); }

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
    // The pane's lines without the empty ones.
    static QStringList nonEmptyLines(RichTextPane *pane)
    {
        QStringList l = pane->plainText().split(QStringLiteral("\r\n"));
        l.removeAll(QString());
        return l;
    }
    // The text colour (red in the low byte) of the pane's first line that
    // holds part; -1 when none does.
    static int lineColour(RichTextPane *pane, const QString &part)
    {
        QTextDocument *d = pane->document();
        for (QTextBlock b = d->begin(); b.isValid(); b = b.next())
            if (b.text().contains(part)) {
                QTextCursor c(b);
                c.movePosition(QTextCursor::Right);
                const QColor q = c.charFormat().foreground().color();
                return q.red() | (q.green() << 8) | (q.blue() << 16);
            }
        return -1;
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
