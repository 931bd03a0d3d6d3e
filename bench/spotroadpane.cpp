// The whole spot road from a node line on a connection slot through the
// node link's line chain (InputLine) to the appended DX-pane line and the
// daily-log record: headless (main window not shown) and with the main
// window shown offscreen on the DX tab. Per spot with events every 100
// spots, and per socket read with events after each read. Every timed
// spot is one the log has not seen; the work per spot is printed.
#include "program/core.h"
#include "program/program.h"
#include "display/display.h"
#include "nodelink/nodelink.h"
#include "platform/richtextpane.h"
#include "spots/spots.h"
#include "freshspots.h"
#include "roadwork.h"
#include "support/testprogram.h"
#include "ui/form1.h"
#include <QApplication>
#include <QFile>
#include <QTabWidget>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

// 1000 different spots over the HF bands, so that the duplicate ring holds
// no repeat of the next one and every spot goes the whole way.
std::vector<QString> makeLines()
{
    static const double bands[] = {1820.0, 3510.0, 7010.0, 10110.0, 14010.0,
                                   18070.0, 21010.0, 24891.0, 28010.0, 50100.0};
    const char *comments[] = {"CQ up 2", "599 tnx QSO", "CW 22 dB 25 WPM CQ", "loud in EU", ""};
    std::vector<QString> lines;
    for (int i = 0; i < 1000; ++i) {
        const QString spotter = QStringLiteral("DL%1ABC").arg(i % 10);
        const QString freq = QString::number(bands[i % 10] + (i / 10) * 0.7, 'f', 1);
        const QString call = QStringLiteral("VK%1X%2").arg(i % 10).arg(QChar(u'A' + i % 26))
                             + QString::number(i / 26);
        QString s = QStringLiteral("DX de ") + spotter + u':';
        s += QString(std::max<qsizetype>(1, 24 - s.size() - freq.size()), u' ') + freq;
        s += QStringLiteral("  ") + call.leftJustified(12) + u' '
             + QString::fromLatin1(comments[i % 5]).leftJustified(30) + QStringLiteral(" 1200Z JN58");
        lines.push_back(s);
    }
    return lines;
}

struct PaneRoad
{
    explicit PaneRoad(bool shown, bool classic)
    {
        tp.clock->pin(QDateTime(QDate(2026, 1, 5), QTime(12, 0), Qt::UTC));
        Settings &o = tp->core().settings;
        o.applyDefaults(9000);
        o.SaveSpotsToLog = true;
        o.ClassicDisplay = classic;
        o.SpotMemory = {16, 50}; // the spot-memory window's 200 and 625
        SpotDisplay &d = tp->display();
        d.SetupBands();
        d.ArPcScreenSetup();
        NodeLink &nl = tp->nodeLink();
        nl.SizeNodeSlots(1);
        NodeSlot &s = nl.slot(1);
        s.NodeType = QStringLiteral("DXS");
        s.SlotConnected = s.SlotLoggedIn = s.ClassicSpotNode = true;
        s.SunAskedOnce = true;
        nl.CurrentSlot = 1;
        if (shown) {
            tp->form1().show();
            tp->form1().SSTab1->setCurrentIndex(5);
            QApplication::processEvents();
        }
    }
    // One round of the lines warms the buffers and the stored texts.
    void warm(const std::vector<QString> &lines)
    {
        NodeLink &nl = tp->nodeLink();
        for (const QString &l : lines)
            nl.InputLine(l);
        QApplication::processEvents();
    }
    TestProgram tp;
};

void road(benchmark::State &state, bool shown, bool classic)
{
    PaneRoad r(shown, classic);
    NodeLink &nl = r.tp->nodeLink();
    r.warm(makeLines());
    FreshSpots::Stream fresh;
    RoadWork work(r.tp, QDate(2026, 1, 5));
    int n = 0;
    for (auto _ : state) {
        nl.CurrentSlot = 1;
        nl.InputLine(fresh.next(state));
        if (++n % 100 == 0)
            QApplication::processEvents();
    }
    QApplication::processEvents();
    state.SetItemsProcessed(state.iterations());
    work.report(state, double(state.iterations()));
    state.counters["paneChars"] = double(r.tp->form1().RtbDx->plainText().size());
}

// The same road as a flood takes it: the node's bytes in the socket reads
// of the intake (whole lines up to its chunk per read, as a steady flood
// fills them), one pass of the event loop after each read, so the pane
// writes and repaints per pass, not per spot.
void roadPerPass(benchmark::State &state, bool shown, bool classic)
{
    PaneRoad r(shown, classic);
    NodeLink &nl = r.tp->nodeLink();
    r.warm(makeLines());
    constexpr long kSpotsPerRead = NodeLink::kIntakeChunkBytes / 90;
    long next = 0;
    RoadWork work(r.tp, QDate(2026, 1, 5));
    for (auto _ : state) {
        state.PauseTiming();
        const QByteArray read = FreshSpots::bytes(next, kSpotsPerRead);
        next += kSpotsPerRead;
        state.ResumeTiming();
        nl.CurrentSlot = 1;
        nl.InputBytes(read.constData(), read.size());
        QApplication::processEvents();
    }
    QApplication::processEvents();
    state.SetItemsProcessed(next);
    work.report(state, double(next));
    state.counters["paneChars"] = double(r.tp->form1().RtbDx->plainText().size());
}

void BM_RoadHeadlessExpanded(benchmark::State &state) { road(state, false, false); }
void BM_RoadHeadlessClassic(benchmark::State &state) { road(state, false, true); }
void BM_RoadPaneShownExpanded(benchmark::State &state) { road(state, true, false); }
void BM_RoadPaneShownClassic(benchmark::State &state) { road(state, true, true); }
void BM_ReadsPaneShownExpanded(benchmark::State &state) { roadPerPass(state, true, false); }
void BM_ReadsPaneShownClassic(benchmark::State &state) { roadPerPass(state, true, true); }
void BM_ReadsHeadlessExpanded(benchmark::State &state) { roadPerPass(state, false, false); }
BENCHMARK(BM_ReadsPaneShownExpanded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadsPaneShownClassic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadsHeadlessExpanded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoadHeadlessExpanded);
BENCHMARK(BM_RoadHeadlessClassic);
BENCHMARK(BM_RoadPaneShownExpanded);
BENCHMARK(BM_RoadPaneShownClassic);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
