// Bytes to dispatched lines: the intake's byte routine and the whole line
// chain, on typical spot traffic of a logged-in slot.
#include "core/core.h"
#include "nodelink/nodelink.h"
#include "support/testprogram.h"
#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

QByteArray spotTraffic()
{
    const char *lines[] = {
        "DX de K1TTT:     14025.0  JA1ABC       CW 599 loud                    1234Z\r\n",
        "DX de DL8AAM-#:   7012.5  VK2XYZ       CW 21 dB 24 WPM CQ             1235Z FN42\r\n",
        "DX de W3LPL:     21074.0  ZS6ABC       FT8 -12 dB                     1236Z\r\n",
        "WWV de W0MU <18>:   SFI=150, A=5, K=1, No Storms -> No Storms\r\n",
        "To ALL de G4ABC: contest starts at 0000Z\r\n",
    };
    QByteArray out;
    for (int i = 0; i < 200; ++i)
        out += lines[i % 5];
    return out;
}

void BM_BytesToDispatchedLines(benchmark::State &state)
{
    TestProgram tp;
    NodeLink &link = tp->nodeLink();
    link.monitor.RawDisplayMode = 3; // the pane is measured by its own bench
    link.SlotCount = 1;
    NodeSlot &s = link.slot(1);
    s.SlotLoggedIn = true;
    s.SlotConnected = true;
    const QByteArray bytes = spotTraffic();
    const qint64 linesPerPass = bytes.count('\r');
    for (auto _ : state) {
        for (char c : bytes) {
            link.CurrentSlot = 1;
            link.InputCharacter(static_cast<unsigned char>(c));
        }
    }
    state.counters["lines/s"] = benchmark::Counter(double(linesPerPass) * double(state.iterations()),
                                                   benchmark::Counter::kIsRate);
    state.SetBytesProcessed(qint64(bytes.size()) * qint64(state.iterations()));
}
BENCHMARK(BM_BytesToDispatchedLines)->Unit(benchmark::kMicrosecond);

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
