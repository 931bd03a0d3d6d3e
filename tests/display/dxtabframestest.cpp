#include "display/display.h"
#include "nodelink/nodelink.h"
#include "platform/richtextpane.h"
#include "program/core.h"
#include "support/fakenode.h"
#include "support/testprogram.h"
#include "support/waituntil.h"
#include "ui/form1.h"
#include <QEvent>
#include <QPixmap>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The program shown on its DX tab, logged in to a DX Spider node on
// loopback that sends spots when the test says.
struct DxTabFrames : ::testing::Test
{
    TestProgram tp;
    FakeNode node;
    Form1 &f = tp->form1();
    SpotDisplay &d = tp->display();

    void SetUp() override
    {
        tp.clock->pin(QDateTime(QDate(2026, 1, 5), QTime(12, 0), Qt::UTC));
        tp->core().settings.applyDefaults(9000);
        tp->core().settings.LoginCall0 = QStringLiteral("W1AW");
        tp->nodeLink().slot(0).LoginCall = QStringLiteral("W1AW");
        d.SetupBands();
        d.ArPcScreenSetup();
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        f.SSTab1->setCurrentIndex(5);
        node.setBanner("Welcome to DXSpider\r\nlogin: ");
        node.whenLineIs(QStringLiteral("W1AW-2"),
                        "Hello W1AW-2, this is GB7DJK running DXSpider V1.50 build 0.40\r\n"
                        "W1AW-2 de GB7DJK 05-Jan-2026 1200Z dxspider >\r\n");
        tp.connectRow1(node.port());
        ASSERT_TRUE(waitUntil([&] { return tp->nodeLink().slot(1).SlotLoggedIn; }));
    }

    int button(const char *caption) const
    {
        for (int i : f.optBand.indexes())
            if (f.optBand[i]->text() == QLatin1String(caption))
                return i;
        return -1;
    }
    static QByteArray spotLine(const char *freq, const QString &call)
    {
        const QString line = QStringLiteral("DX de DL1ABC:  ") + QString::fromLatin1(freq).rightJustified(9)
                             + QStringLiteral("  ") + call.leftJustified(12) + QLatin1Char(' ')
                             + QStringLiteral("cq up 2").leftJustified(30) + QStringLiteral(" 1159Z JN58\r\n");
        return line.toLatin1();
    }
    void sendSpot(const char *freq, const QString &call) { node.send(spotLine(freq, call)); }
    // The line at the bottom edge of the pane's view, as the user reads it.
    QString lastVisibleLine() const
    {
        return f.RtbDx->cursorForPosition(QPoint(2, f.RtbDx->viewport()->height() - 2)).block().text();
    }
    // The spot lines the pane's document holds, as it is drawn: read past
    // the pane's own reader, which would first write the lines waiting.
    int drawnSpotLines() const
    {
        const QTextDocument *doc = static_cast<const QPlainTextEdit *>(f.RtbDx)->document();
        int n = 0;
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
            if (!b.text().isEmpty() && !b.text().startsWith(QLatin1Char('*')))
                ++n;
        return n;
    }
};

// What a paint of the pane shows: its spot lines and, beside them, a band
// counter label.
struct Frame
{
    int lines;
    QString counter;
};

class FrameRecorder : public QObject
{
public:
    FrameRecorder(DxTabFrames &t, QLabel *counter) : t_(t), counter_(counter)
    {
        t.f.RtbDx->viewport()->installEventFilter(this);
    }
    std::vector<Frame> frames;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            frames.push_back({t_.drawnSpotLines(), counter_->text()});
        return false;
    }

private:
    DxTabFrames &t_;
    QLabel *counter_;
};

TEST_F(DxTabFrames, ABandsCounterIsDrawnWithThePanesNewLine)
{
    // The pane shows 20 m; a 40 m spot changes only the counters, so their
    // interval starts anew just before each 20 m spot reaches the pane.
    const int twenty = button("20"), forty = button("40");
    ASSERT_GT(twenty, 0);
    ASSERT_GT(forty, 0);
    f.optBand[twenty]->click();
    FrameRecorder recorder(*this, f.lblBandTotal[twenty]);
    for (int round = 1; round <= 3; ++round) {
        sendSpot("7010.0", QStringLiteral("DL%1FF").arg(round));
        ASSERT_TRUE(waitUntil([&] { return f.lblBandTotal[forty]->text() == QString::number(round); }));
        sendSpot("14025.0", QStringLiteral("DL%1TW").arg(round));
        ASSERT_TRUE(waitUntil([&] {
            return !recorder.frames.empty() && recorder.frames.back().lines == round;
        }));
    }
    // Every frame that drew the pane's spot lines showed their count beside
    // them: the label never trails the pane by a frame.
    for (const Frame &frame : recorder.frames) {
        if (frame.lines > 0)
            EXPECT_EQ(frame.counter, QString::number(frame.lines));
    }
}

// More spots in one go than the pane keeps, again and again: each write
// replaces the whole pane, and once the flood is in the pane holds the
// view's stored lines, the newest at the bottom of the view.
TEST_F(DxTabFrames, AFloodBeyondThePaneEndsWithItsNewestLinesInView)
{
    d.options.SpotMemory = {5, 5};
    f.optBand[0]->click();
    int sent = 0;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        QByteArray burst;
        for (int i = 0; i < 300; ++i, ++sent)
            burst += spotLine(sent % 2 ? "14025.0" : "7010.0", QStringLiteral("VK%1FL").arg(sent));
        node.send(burst);
        const QString newest = QStringLiteral("VK%1FL").arg(sent - 1);
        ASSERT_TRUE(waitUntil([&] { return lastVisibleLine().contains(newest); }, 20000))
            << lastVisibleLine().toStdString();
        EXPECT_GT(f.RtbDx->lineCount(), 10);
        EXPECT_LT(f.RtbDx->lineCount(), 300);
        EXPECT_EQ(f.RtbDx->plainText(), d.BandPaneText.text(0, 0));
        EXPECT_EQ(f.lblBandTotal[0]->text(), QString::number(sent));
    }
    // SCREENSHOT_DIR names a folder for a picture of the tab after the flood.
    if (const QString dir = qEnvironmentVariable("SCREENSHOT_DIR"); !dir.isEmpty())
        f.grab().save(dir + QStringLiteral("/dxtab-after-flood.png"));
}

} // namespace
