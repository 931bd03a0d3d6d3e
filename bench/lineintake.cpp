// Bytes to dispatched lines: the intake's byte routine and the whole line
// chain of a logged-in slot, apart for new spots (each line parsed,
// accepted, logged and shown) and for traffic that repeats (after the first
// pass the duplicate test ends its spots' road). The clock is
// pinned a few minutes after the spots' times, as a live flood has it: the
// skimmer's duplicate test looks only at spots of the last minutes, so on the
// system clock the skimmer line would take the whole road or not depending on
// the time of day the bench ran.
#include "program/core.h"
#include "nodelink/nodelink.h"
#include "display/display.h"
#include "freshspots.h"
#include "roadwork.h"
#include "support/testprogram.h"
#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// A flood as a busy node sends it: spot lines with an announcement now and
// then; a WWV bulletin comes once in the thousand lines (nodes send one every
// three hours).
QByteArray spotTraffic()
{
    const char *lines[] = {
        "DX de K1TTT:     14025.0  JA1ABC       CW 599 loud                    1234Z\r\n",
        "DX de DL8AAM-#:   7012.5  VK2XYZ       CW 21 dB 24 WPM CQ             1235Z FN42\r\n",
        "DX de W3LPL:     21074.0  ZS6ABC       FT8 -12 dB                     1236Z\r\n",
        "To ALL de G4ABC: contest starts at 0000Z\r\n",
    };
    QByteArray out = "WWV de W0MU <18>:   SFI=150, A=5, K=1, No Storms -> No Storms\r\n";
    for (int i = 1; i < 1000; ++i)
        out += lines[i % 4];
    return out;
}

// The slot as the login leaves it for a DX Spider node (recognised: classic
// spot lines known), or for a node whose program the login did not recognise.
void setUpSlot(NodeLink &link, bool recognised)
{
    link.monitor.RawDisplayMode = 3; // the pane is measured by its own bench
    link.SizeNodeSlots(1);
    link.SlotCount = 1;
    NodeSlot &s = link.slot(1);
    s.SlotLoggedIn = recognised;
    s.SlotConnected = true;
    s.NodeType = recognised ? QStringLiteral("DXS") : QString();
    s.ClassicSpotNode = recognised;
    s.SunAskedOnce = true;
}

// The bytes as the socket's data event hands them over: reads of at most
// the intake's chunk.
[[gnu::noinline]] void feed(NodeLink &link, const QByteArray &bytes)
{
    for (qsizetype from = 0; from < bytes.size(); from += NodeLink::kIntakeChunkBytes) {
        link.CurrentSlot = 1;
        link.InputBytes(bytes.constData() + from,
                        std::min<qsizetype>(NodeLink::kIntakeChunkBytes, bytes.size() - from));
    }
}

// The timed passes feed the bytes (valgrind --tool=callgrind
// --toggle-collect='*feed*' gives stable instruction counts on a busy
// machine); new spots are made for each pass with the clock stopped.
void intake(benchmark::State &state, bool recognised, bool newSpots)
{
    TestProgram tp;
    const QDate day(2026, 3, 14);
    tp.clock->pin(QDateTime(day, QTime(12, 37), Qt::UTC));
    tp->core().settings.applyDefaults(9000);
    tp->core().settings.SaveSpotsToLog = true;
    tp->display().SetupBands();
    tp->display().ArPcScreenSetup();
    NodeLink &link = tp->nodeLink();
    setUpSlot(link, recognised);
    constexpr long kSpotsPerPass = 1000;
    long fresh = 0;
    QByteArray bytes = newSpots ? FreshSpots::bytes(fresh, kSpotsPerPass) : spotTraffic();
    fresh += kSpotsPerPass;
    const qint64 linesPerPass = bytes.count('\r');
    // One pass before the clock runs: an unknown node is asked for its
    // prompt once, on its first spot.
    feed(link, bytes);
    RoadWork work(tp, day);
    for (auto _ : state) {
        if (newSpots) {
            state.PauseTiming();
            bytes = FreshSpots::bytes(fresh, kSpotsPerPass);
            fresh += kSpotsPerPass;
            state.ResumeTiming();
        }
        feed(link, bytes);
    }
    const double lines = double(linesPerPass) * double(state.iterations());
    state.counters["lines/s"] = benchmark::Counter(lines, benchmark::Counter::kIsRate);
    state.SetBytesProcessed(qint64(bytes.size()) * qint64(state.iterations()));
    work.report(state, lines);
}

void BM_NewSpots(benchmark::State &state) { intake(state, true, true); }
void BM_NewSpotsNodeNotRecognised(benchmark::State &state) { intake(state, false, true); }
void BM_RepeatedTraffic(benchmark::State &state) { intake(state, true, false); }
void BM_RepeatedTrafficNodeNotRecognised(benchmark::State &state) { intake(state, false, false); }
BENCHMARK(BM_NewSpots)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NewSpotsNodeNotRecognised)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RepeatedTraffic)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RepeatedTrafficNodeNotRecognised)->Unit(benchmark::kMicrosecond);

}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
