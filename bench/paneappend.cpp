// Appending spot lines to the DX pane and to the band texts, the display's
// share of the spot road. Run offscreen with the main window shown.
#include "program/core.h"
#include "display/display.h"
#include "platform/richtextpane.h"
#include "support/testprogram.h"
#include "ui/form1.h"
#include <QApplication>
#include <QTabWidget>
#include <benchmark/benchmark.h>

namespace {

QString spotLine(int n)
{
    return QStringLiteral("K1ABC         %1  DL%2XX        1200Z 21 cq cq test")
        .arg(14000.0 + n % 350, 8, 'f', 1)
        .arg(n % 100000, 5, 10, QLatin1Char('0'));
}

// Pane lines only: the stand-in's append path.
void BM_PaneAppendLine(benchmark::State &state)
{
    RichTextPane pane;
    pane.resize(900, 500);
    pane.show();
    int n = 0;
    for (auto _ : state) {
        pane.appendLine(spotLine(n++), 0x00ff00);
        if (n % 200 == 0) {
            pane.clear(); // the stored text's bound keeps the pane short
            QCoreApplication::processEvents();
        }
    }
    state.counters["lines/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PaneAppendLine);

// One write of a shown pane in a flood: a pane's worth of new lines, each in
// another band's colour, replacing every line it had, then drawn. Per line;
// under callgrind --toggle-collect='*writePaneBatch*' the write alone.
Q_NEVER_INLINE void writePaneBatch(RichTextPane &pane, const std::vector<QString> &lines)
{
    pane.dropLeadingLines(pane.lineCount() - 1);
    for (size_t i = 0; i < lines.size(); ++i)
        pane.appendLine(lines[i], 0x00ff00 + int(i % 10) * 0x101);
    pane.flushAppends();
}

void BM_PaneFlushBatch(benchmark::State &state)
{
    RichTextPane pane;
    pane.resize(900, 500);
    pane.show();
    std::vector<QString> lines;
    for (int i = 0; i < 860; ++i)
        lines.push_back(spotLine(i));
    for (auto _ : state) {
        writePaneBatch(pane, lines);
        pane.viewport()->repaint();
    }
    state.counters["lines/s"] = benchmark::Counter(double(state.iterations() * lines.size()),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PaneFlushBatch);

// Band texts only: filing with the trimming.
void BM_BandTextsFile(benchmark::State &state)
{
    BandTexts texts;
    const QString line = spotLine(1);
    for (auto _ : state) {
        texts.trim(0, 16, 0);
        texts.trim(6, 50, 0);
        texts.append(0, 0, line);
        texts.append(0, 2, line);
        texts.append(6, 0, line);
        texts.append(6, 2, line);
    }
    state.counters["lines/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BandTextsFile);

// The whole intake: counters, band texts with trimming and the pane, main
// window shown on the DX tab, events let run every 100 spots.
void BM_UpdateText5(benchmark::State &state)
{
    TestProgram tp;
    SpotDisplay &d = tp->display();
    // Spot memory as the window's 200 all-bands (16) and 625 per band (50).
    tp->core().settings.applyDefaults(9000);
    d.options.SpotMemory = {int(state.range(0)), int(state.range(1))};
    d.SetupBands();
    d.ArPcScreenSetup();
    tp->form1().show();
    tp->form1().SSTab1->setCurrentIndex(5);
    std::vector<QString> lines;
    for (int i = 0; i < 1000; ++i)
        lines.push_back(spotLine(i));
    DisplaySpot spot;
    spot.Spotter = u"K1ABC";
    int n = 0;
    for (auto _ : state) {
        spot.SpotFreq = 14000.0 + n % 350;
        d.UpdateText5(lines[n % 1000], spot);
        if (++n % 100 == 0)
            QCoreApplication::processEvents();
    }
    state.counters["spots/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_UpdateText5)->Args({16, 50})->Args({160, 500});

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
