#include "linkfixture.h"
#include "support/waituntil.h"
#include "nodelink/rawmonitor.h"
#include "support/fakenode.h"
#include "ui/form1.h"
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

namespace {

TEST(RawMonitorRules, ModesAndTags)
{
    struct Case
    {
        const char *name;
        int mode;
        bool spot;
        int slot, shown, slotCount, buttons;
        std::optional<QString> shown_as;
        bool flagAfter;
        QString call = QStringLiteral("N2");
    };
    const Case cases[] = {
        {"all, two slots: tagged", 0, false, 2, 1, 2, 2, QStringLiteral("\r\nline (N2)"), false},
        {"all, one slot: no tag", 0, false, 1, 1, 1, 1, QStringLiteral("\r\nline"), false},
        {"primary, shown slot", 1, false, 1, 1, 2, 2, QStringLiteral("\r\nline"), false},
        {"primary, other slot", 1, false, 2, 1, 2, 2, std::nullopt, false},
        {"off", 3, false, 1, 1, 1, 1, std::nullopt, false},
        {"off, a spot clears the flag", 3, true, 1, 1, 1, 1, std::nullopt, false},
        {"all, a spot is not shown", 0, true, 1, 1, 1, 1, std::nullopt, false},
        {"spots, ordinary line", 4, false, 1, 1, 1, 1, std::nullopt, false},
        {"spots, spot with two buttons", 4, true, 2, 1, 2, 2, QStringLiteral("\r\nline (N2)"), true},
        {"spots, spot with one button", 4, true, 1, 1, 1, 1, QStringLiteral("\r\nline"), true},
        // A line of no node (the daily-log reload's) or of a node whose call
        // is not known yet: no empty tag.
        {"all, two slots, no call", 0, false, 0, 1, 2, 2, QStringLiteral("\r\nline"), false, QString()},
        {"spots, two buttons, no call", 4, true, 2, 1, 2, 2, QStringLiteral("\r\nline"), true, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RawMonitor m;
        m.RawDisplayMode = c.mode;
        m.SpotLineFlag = c.spot;
        RawMonitor::Source src{c.slot, c.shown, c.slotCount, c.buttons, c.call};
        EXPECT_EQ(m.lineFor(QStringLiteral("line"), src), c.shown_as);
        EXPECT_EQ(m.SpotLineFlag, c.flagAfter); // append clears it for a shown spot
    }
}

TEST(RawMonitorRules, ThePaneIsCutThroughTheFirstLineEndAfter5000)
{
    RawMonitor m;
    QString text;
    while (text.size() < 19990)
        text += QStringLiteral("\r\n") + QString(98, QLatin1Char('a'));
    text.truncate(19990);
    m.appendRaw(text);
    const QString line = QStringLiteral("\r\n") + QString(18, QLatin1Char('z'));
    const qsizetype cr = text.indexOf(QLatin1Char('\r'), 4999);
    EXPECT_TRUE(m.append(line));
    EXPECT_EQ(m.text(), text.mid(cr + 2) + line);
    EXPECT_LE(m.text().size(), RawMonitor::kPaneLimit);
    // Below the limit nothing is cut.
    RawMonitor small;
    small.appendRaw(QStringLiteral("abc"));
    EXPECT_FALSE(small.append(line));
    EXPECT_EQ(small.text(), QStringLiteral("abc") + line);
}

class RawMonitorPane : public LinkFixture
{
protected:
    // The main window shown and slot 1 logged in to a fake node.
    QPlainTextEdit *loggedInPane(FakeNode &node)
    {
        tp->form1().show();
        node.setBanner("Welcome to DXSpider\r\nlogin: ");
        node.whenLineIs(QStringLiteral("W1AW-2"),
                        "Hello W1AW-2, this is GB7DJK running DXSpider V1.50 build 0.40\r\n"
                        "W1AW-2 de GB7DJK 20-Dec-2026 1234Z dxspider >\r\n");
        node.whenLineIs(QStringLiteral("WHO"), "Invalid command\r\n");
        tp.connectRow1(node.port());
        EXPECT_TRUE(waitUntil([&] { return link.slot(1).SlotLoggedIn; }));
        QPlainTextEdit *pane = tp->form1().Text2;
        pane->resize(pane->width(), pane->fontMetrics().height() * 12); // a dozen lines in view
        return pane;
    }

    // count lines "tag i" in one piece, as a flooding node sends them.
    static void burst(FakeNode &node, const QString &tag, int count)
    {
        QByteArray text;
        for (int i = 0; i < count; ++i)
            text += QStringLiteral("%1 %2\r\n").arg(tag).arg(i).toLatin1();
        node.send(text);
    }
};

TEST_F(RawMonitorPane, ThePaneMirrorsTheKeptText)
{
    tp->form1().show();
    link.SlotCount = 1;
    link.CurrentSlot = 1;
    for (int i = 0; i < 400; ++i)
        link.updateText2(QStringLiteral("line %1 ").arg(i) + QString(60, QLatin1Char('x')));
    QString kept = link.monitor.text();
    kept.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The pane takes what was added in batches, by itself.
    EXPECT_TRUE(waitUntil([&] { return tp->form1().Text2->toPlainText() == kept; }));
    EXPECT_LE(link.monitor.text().size(), RawMonitor::kPaneLimit);
    link.AppendText2(QStringLiteral("*"));
    EXPECT_TRUE(waitUntil([&] { return tp->form1().Text2->toPlainText().endsWith(QStringLiteral("xx*")); }));
}

TEST_F(RawMonitorPane, ThePaneStaysTheMirrorThroughCutsWhateverTheLineEnds)
{
    // Lines flushed one by one, in bursts, and raw pieces whose CR and LF
    // arrive apart, so that some cuts fall between a CR and its LF.
    tp->form1().show();
    link.SlotCount = 1;
    link.CurrentSlot = 1;
    QPlainTextEdit *pane = tp->form1().Text2;
    auto paneOf = [](QString t) {
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        return t;
    };
    int cuts = 0;
    for (int i = 0; i < 3000; ++i) {
        const QString before = link.monitor.text();
        if (i % 7 == 3)
            link.AppendText2(QStringLiteral("raw %1\r").arg(i));
        else if (i % 7 == 4)
            link.AppendText2(QStringLiteral("\n"));
        link.updateText2(QStringLiteral("line %1 ").arg(i) + QString(i % 90, QLatin1Char('x')));
        if (link.monitor.text().size() < before.size())
            ++cuts;
        if (i % 13 != 0) // every thirteenth line waits for the next one
            QCoreApplication::processEvents();
        if (i % 97 == 0 || i == 2999) {
            waitUntil([&] { return pane->toPlainText() == paneOf(link.monitor.text()); });
            ASSERT_EQ(pane->toPlainText(), paneOf(link.monitor.text())) << "after line " << i;
        }
    }
    EXPECT_GT(cuts, 20);
}

TEST_F(RawMonitorPane, AHiddenPaneWaitsAndTakesTheKeptTextWhenShown)
{
    link.SlotCount = 1;
    link.CurrentSlot = 1;
    QPlainTextEdit *pane = tp->form1().Text2;
    link.updateText2(QStringLiteral("before"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(pane->toPlainText().isEmpty()); // the main window is hidden
    for (int i = 0; i < 500; ++i)
        link.updateText2(QStringLiteral("line %1 ").arg(i) + QString(60, QLatin1Char('x')));
    QCoreApplication::processEvents();
    tp->form1().show();
    QString kept = link.monitor.text();
    kept.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(pane->toPlainText(), kept);
    // Shown, it follows again; hidden again, it waits again.
    link.updateText2(QStringLiteral("shown"));
    EXPECT_TRUE(waitUntil([&] { return pane->toPlainText().endsWith(QStringLiteral("\nshown")); }));
    tp->form1().hide();
    link.updateText2(QStringLiteral("hidden again"));
    spinFor(120); // longer than the pane's batching
    EXPECT_TRUE(pane->toPlainText().endsWith(QStringLiteral("\nshown")));
    tp->form1().show();
    EXPECT_TRUE(waitUntil([&] { return pane->toPlainText().endsWith(QStringLiteral("\nhidden again")); }));
}


// The line at the bottom edge of the pane's view, as the user reads it.
QString lastVisibleLine(QPlainTextEdit *pane)
{
    return pane->cursorForPosition(QPoint(2, pane->viewport()->height() - 2)).block().text();
}

QString firstVisibleLine(QPlainTextEdit *pane)
{
    return pane->cursorForPosition(QPoint(2, 2)).block().text();
}

TEST_F(RawMonitorPane, TheViewFollowsTheNodeUnlessTheUserScrolledUp)
{
    FakeNode node;
    QPlainTextEdit *pane = loggedInPane(node);
    ASSERT_TRUE(link.slot(1).SlotLoggedIn);
    QScrollBar *bar = pane->verticalScrollBar();
    auto burst = [&](const QString &tag, int count) { RawMonitorPane::burst(node, tag, count); };

    // A flood and a command's answer: each shows as the newest line.
    burst(QStringLiteral("node line"), 60);
    ASSERT_TRUE(waitUntil([&] { return lastVisibleLine(pane) == QStringLiteral("node line 59"); }))
        << lastVisibleLine(pane).toStdString() << " " << bar->value() << "/" << bar->maximum() << " h "
        << pane->viewport()->height() << " vis " << pane->isVisible() << " blocks " << pane->blockCount();
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
    link.Send(QStringLiteral("who"), 1);
    ASSERT_TRUE(waitUntil([&] { return lastVisibleLine(pane) == QStringLiteral("Invalid command"); }))
        << lastVisibleLine(pane).toStdString();

    // Scrolled up to read: later lines come in below and the view stays.
    bar->setValue(3);
    const QString reading = firstVisibleLine(pane);
    burst(QStringLiteral("more"), 40);
    ASSERT_TRUE(waitUntil([&] { return pane->toPlainText().endsWith(QStringLiteral("more 39")); }));
    EXPECT_EQ(bar->value(), 3);
    EXPECT_EQ(firstVisibleLine(pane), reading);
    EXPECT_NE(lastVisibleLine(pane), QStringLiteral("more 39"));

    // Back at the bottom, the view follows again, also through the cuts
    // that keep the pane small.
    const QString flood = QStringLiteral("flood ") + QString(60, QLatin1Char('x'));
    bar->setValue(bar->maximum());
    burst(flood, 600);
    ASSERT_TRUE(waitUntil([&] { return lastVisibleLine(pane) == flood + QStringLiteral(" 599"); }))
        << lastVisibleLine(pane).toStdString();
    EXPECT_EQ(bar->value(), bar->maximum());

    // Scrolled up a little while cuts drop the oldest lines: the same lines
    // stay in view.
    bar->setValue(bar->maximum() - 5);
    const QString kept = firstVisibleLine(pane);
    burst(QStringLiteral("late ") + QString(60, QLatin1Char('y')), 200);
    ASSERT_TRUE(waitUntil([&] { return pane->toPlainText().endsWith(QStringLiteral("y 199")); }));
    EXPECT_EQ(firstVisibleLine(pane), kept);
}

TEST_F(RawMonitorPane, AFloodThatOutrunsThePaneLeavesItTheNewestLines)
{
    // Thousands of lines in one piece: every batch of the pane cuts past all
    // it holds, and the pane still ends up with exactly the kept lines.
    FakeNode node;
    QPlainTextEdit *pane = loggedInPane(node);
    ASSERT_TRUE(link.slot(1).SlotLoggedIn);
    QScrollBar *bar = pane->verticalScrollBar();
    const QString flood = QStringLiteral("flood ") + QString(70, QLatin1Char('x'));
    burst(node, flood, 5000);
    const QString last = flood + QStringLiteral(" 4999");
    ASSERT_TRUE(waitUntil([&] { return lastVisibleLine(pane) == last; })) << lastVisibleLine(pane).toStdString();
    QString kept = link.monitor.text();
    kept.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(pane->toPlainText(), kept);
    EXPECT_FALSE(pane->toPlainText().contains(flood + QStringLiteral(" 100\n")));
    EXPECT_EQ(bar->value(), bar->maximum());

    // Scrolled up, the user stays where he was through the next flood (or
    // at the top, once the lines he read are cut): the view doesn't jump to
    // the newest line.
    bar->setValue(4);
    const QString more = QStringLiteral("more ") + QString(70, QLatin1Char('y'));
    burst(node, more, 5000);
    ASSERT_TRUE(waitUntil([&] { return pane->toPlainText().endsWith(more + QStringLiteral(" 4999")); }));
    kept = link.monitor.text();
    kept.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(pane->toPlainText(), kept);
    EXPECT_LE(bar->value(), 4);
    EXPECT_LT(bar->value(), bar->maximum());
    EXPECT_NE(lastVisibleLine(pane), more + QStringLiteral(" 4999"));
}

}
