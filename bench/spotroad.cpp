// The spot road from a classic node line to the parsed, accepted,
// duplicate-tested spot, its pane line and its daily-log record, headless,
// with the reference tables loaded (country, bearing and distance, LoTW and
// eQSL marks). The road benches take spots the log has not seen, so each
// one is parsed, accepted, logged and shown; they print that work per spot.
#include "program/core.h"
#include "program/program.h"
#include "platform/cp1252.h"
#include "spots/ar17record.h"
#include "spots/dxdeparser.h"
#include "spots/qv11record.h"
#include "spots/referencedata.h"
#include "spots/spots.h"
#include "freshspots.h"
#include "roadwork.h"
#include "support/testprogram.h"
#include <QApplication>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

// Counts heap allocations, so the benchmark can show what one spot costs.
static std::atomic<long long> gAllocations{0};
// Replaces the global allocator for the whole program, library calls through new included. The
// default array and nothrow forms forward here and count too, while a direct malloc call does not.
void *operator new(std::size_t n)
{
    ++gAllocations;
    // malloc(0) may return null, which would look like exhausted memory, so an empty request asks
    // for one byte.
    if (void *p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
// Memory from the operator new above comes from malloc, so both delete forms must give it back
// with free. The sized form is needed because the compiler may call it when it knows the size.
void operator delete(void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }

namespace {

// 1000 different spots, so that the 200-slot ring holds no repeat of the next
// one and every spot goes the whole way.
std::vector<QString> makeLines()
{
    std::vector<QString> lines;
    const char *comments[] = {"CQ up 2", "599 tnx QSO", "CW 22 dB 25 WPM CQ", "loud in EU", ""};
    for (int i = 0; i < 1000; ++i) {
        const QString spotter = QStringLiteral("DL%1ABC").arg(i % 10);
        const QString freq = QString::number(14000.0 + i * 0.7, 'f', 1);
        // The letter carries i % 26 and the number i / 26, so no two calls are alike. For i = 27
        // the spot is VK7XB1 on 14018.9 from DL7ABC.
        const QString call = QStringLiteral("VK%1X%2").arg(i % 10).arg(QChar(u'A' + i % 26))
                             + QString::number(i / 26);
        QString s = QStringLiteral("DX de ") + spotter + u':';
        // Pads so that the frequency ends at column 24: "DX de DL7ABC:" is 13 characters and
        // "14018.9" is 7, which leaves 4 blanks. Two more blanks put the call at index 26, where
        // Road cuts it out again, so this layout and that cut must change together.
        s += QString(std::max<qsizetype>(1, 24 - s.size() - freq.size()), u' ') + freq;
        // The node's country token ends the comment area.
        s += QStringLiteral("  ") + call.leftJustified(12) + u' '
             + QString::fromLatin1(comments[i % 5]).leftJustified(25)
             + QStringLiteral("VK%1").arg(i % 10).leftJustified(5) + QStringLiteral(" 1200Z JN58");
        lines.push_back(s);
    }
    return lines;
}

// Stands in for a live connection: the flags describe a connected, logged-in slot that sends
// classic lines, and spotRoad passes it along with every spot.
SpotSlotContext dxSpider()
{
    SpotSlotContext c;
    c.slot = 1;
    c.NodeType = u"DXS";
    c.SlotConnected = c.SlotLoggedIn = c.ClassicSpotNode = true;
    return c;
}

struct Road
{
    // Order matters here: clock and settings first, then the table files are written to the temp
    // directory, and only then are they read.
    Road()
    {
        // spotRoad gives RoadWork this same date to find the daily log, so the two must change
        // together. The hour agrees with the 1200Z in the generated lines.
        tp.clock->pin(QDateTime(QDate(2026, 1, 5), QTime(12, 0), Qt::UTC));
        Spots &s = tp->spots();
        Settings &o = tp->core().settings;
        // The defaults go in first, so that the choices below are not overwritten by them.
        o.applyDefaults(9000);
        o.SaveSpotsToLog = true;
        o.LoggerEnabled = true; // build the local-client lines too
        o.ArDate = true;
        SpotLineLayout &l = s.layout;
        // Listed by rising position, 1 to 73, not by index; all of them start within the line
        // width of 76.
        l.ColumnPos[3] = 1;
        l.ColumnPos[0] = 13;
        l.ColumnPos[5] = 35;
        l.ColumnPos[2] = 42;
        l.ColumnPos[16] = 57;
        l.ColumnPos[18] = 61;
        l.ColumnPos[1] = 67;
        l.ColumnPos[17] = 73;
        l.DxLineWidth = 76;
        l.FreqFieldWidth = 8;

        // A country file of 350 entities (VK0..VK9 among them) and member
        // lists holding every third call of the stream.
        o.MyLocation = QStringLiteral("52 30 N 13 24 E");
        // MyLocation in decimal degrees: 30/60 gives 52.5 and 24/60 gives 13.4. East longitude is
        // negative here.
        o.HomeLatitude = 52.5;
        o.HomeLongitude = -13.4;
        o.ArKm = o.ArCty = o.ArBearing = o.ArDistance = o.ShowCountryName = true;
        o.ShowLotw = o.ShowEqsl = true;
        static const char *const continents[] = {"NA", "EU", "AF", "AS", "SA", "OC"};
        QStringList cty;
        for (int i = 0; i < 350; ++i) {
            // From 10 on, the prefix is a letter for i / 14 and two digits for i % 14, so each is
            // unique. Entity 20 becomes B06 on AF at -39.75 and 90.50; the last, 349, becomes Y13.
            const QString prefix = i < 10 ? QStringLiteral("VK%1").arg(i)
                                          : QStringLiteral("%1%2").arg(QChar(u'A' + i / 14)).arg(i % 14, 2, 10, QLatin1Char('0'));
            cty.append(QStringLiteral("Entity %1:").arg(i).leftJustified(26) + QStringLiteral("15:  28:  ")
                       + QLatin1String(continents[i % 6]) + u':'
                       + QString::number(-60 + (i * 7) % 120 + 0.25, 'f', 2).rightJustified(8) + u':'
                       + QString::number(-170 + (i * 13) % 340 + 0.5, 'f', 2).rightJustified(9)
                       + QStringLiteral(":    -1.0:  ") + prefix + u':');
        }
        // Compares from the eighth colon field on, which is the prefix. In this text order VK0 to
        // VK9 fall between V13 and W00.
        std::sort(cty.begin(), cty.end(), [](const QString &a, const QString &b) {
            return a.section(u':', 7).trimmed() < b.section(u':', 7).trimmed();
        });
        tp.temp.put(QStringLiteral("cty.dat"), Cp1252::encode(cty.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
        QStringList lotw{QStringLiteral("Logbook of The World users")};
        QString eqsl = QStringLiteral("List of AG Members as of 01-Jan-2026\r\n");
        const auto lines = makeLines();
        QString row;
        for (int i = 0; i < 6000; ++i) {
            // The first 1000 calls are cut from the generated lines; the rest are fillers, W1000XX
            // to W5999XX, that only give the lists their size.
            const QString call = i < 1000 ? lines[size_t(i)].mid(26, 12).trimmed() : QStringLiteral("W%1XX").arg(i);
            // Takes 334 of the stream's calls and all 5000 fillers, 5334 in total. Calls have at
            // most 7 characters, so the 14-wide cells always leave a gap.
            if (i % 3 == 0 || i >= 1000)
                row += call.leftJustified(14);
            // The eQSL list takes every fifth call instead, fillers included: 1200 of 6000.
            if (i % 5 == 0)
                eqsl += call + QStringLiteral("\r\n");
            // Five cells of 14 fill a row of 70.
            if (row.size() >= 70) {
                lotw.append(row);
                row.clear();
            }
        }
        // 5334 calls leave four over after the last full row, and without this line they would be
        // lost.
        lotw.append(row);
        tp.temp.put(QStringLiteral("lotw.txt"), Cp1252::encode(lotw.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
        tp.temp.put(QStringLiteral("eqsl.txt"), Cp1252::encode(eqsl));
        ReferenceData &r = tp->referenceData();
        r.ReadWLCty();
        r.members().ReadLotw(0);
        r.members().ReadeQSL(0);
        // The limits lie below the 350, 5334 and 1200 entries written, so they catch a file that
        // was not read or was mostly refused, before a bench times lookups in empty tables.
        if (r.countries().EntityLastIndex() < 300 || r.members().LotwCount() < 5000 || r.members().EqslCount() < 1000)
        {
            std::fprintf(stderr, "tables not loaded: %d entities, %d LoTW, %d eQSL\n",
                         r.countries().EntityLastIndex(), r.members().LotwCount(), r.members().EqslCount());
            std::abort(); // the tables must really be in use
        }
    }
    TestProgram tp;
};

// Times the parser alone, without Road's tables, log or display. The lines are built before the
// loop and used in a circle, so making them is not timed.
void BM_ClassicLineParse(benchmark::State &state)
{
    const auto lines = makeLines();
    TestProgram tp;
    TimeDate &today = tp->core().timeDate;
    today.MakeTodaysDate(QDateTime(QDate(2026, 1, 5), QTime(12, 0), Qt::UTC));
    CurrentSpot spot;
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(DxDeParser::parse(lines[i], u"DXS", today, spot));
        i = (i + 1) % lines.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ClassicLineParse);

// The same 1000 spots as QV11 records (21 fields, as Corvane sends them) and
// as AR17 records (19 fields).
std::vector<QString> makeRecords(bool qv11)
{
    std::vector<QString> out;
    for (int i = 0; i < 1000; ++i) {
        const QString freq = QString::number(14000.0 + i * 0.7, 'f', 2);
        // Same formula as in makeLines, so record i names the same call as line i.
        const QString call = QStringLiteral("VK%1X%2").arg(i % 10).arg(QChar(u'A' + i % 26))
                             + QString::number(i / 26);
        const QString spotter = QStringLiteral("DL%1ABC").arg(i % 10);
        if (qv11)
            out.push_back(QStringLiteral("QV11^%1^%2^05-Jan-2026^1200^CQ up 2^%3^^^DB0XYZ^5^30^28^14^^^VK-VK^DL(EU)^QF22^JN58^")
                              .arg(freq, call, spotter));
        else
            out.push_back(QStringLiteral("AR17^x^%1^%2^05-Jan-2026^1200^CQ up 2^%3^N0ARC^+VK^^^30^5^^DL^^^")
                              .arg(freq, call, spotter));
    }
    return out;
}

void recordParse(benchmark::State &state, bool qv11)
{
    const auto records = makeRecords(qv11);
    CurrentSpot spot;
    // Warm the spot's buffers once around the set.
    for (const QString &r : records)
        qv11 ? void(Qv11Record::parse(r, u"QVZ", spot)) : void(Ar17Record::parse(r, spot));
    size_t i = 0;
    // Taken after the warm-up round, so that first-time buffer growth is not charged to the
    // records.
    const long long before = gAllocations.load();
    for (auto _ : state) {
        if (qv11)
            benchmark::DoNotOptimize(Qv11Record::parse(records[i], u"QVZ", spot));
        else
            benchmark::DoNotOptimize(Ar17Record::parse(records[i], spot));
        i = (i + 1) % records.size();
    }
    state.SetItemsProcessed(state.iterations());
    // The lower bound of 1 avoids a division by zero if the loop never ran.
    state.counters["allocs/record"] =
        double(gAllocations.load() - before) / double(std::max<int64_t>(1, state.iterations()));
}
void BM_Qv11RecordParse(benchmark::State &state) { recordParse(state, true); }
void BM_Ar17RecordParse(benchmark::State &state) { recordParse(state, false); }
BENCHMARK(BM_Qv11RecordParse);
BENCHMARK(BM_Ar17RecordParse);

void spotRoad(benchmark::State &state, bool expanded)
{
    // Owns the program that the references below point into, so it must outlive them.
    Road road;
    road.tp->core().settings.ClassicDisplay = !expanded;
    road.tp->display().SetupBands();
    const SpotSlotContext ctx = dxSpider();
    Spots &spots = road.tp->spots();
    // One stream feeds both the warm-up and the timed loop, so the timed spots carry on where the
    // warm-up stopped.
    FreshSpots::Stream fresh;
    // Warm the buffers once around a set.
    for (int i = 0; i < 1000; ++i) {
        bool handled = false;
        spots.dx(fresh.next(), handled, ctx);
    }
    // Built after the warm-up, whose spots would otherwise count as timed work. Its constructor
    // runs events and flushes the log, so the allocation count is read after it.
    RoadWork work(road.tp, QDate(2026, 1, 5));
    const long long before = gAllocations.load();
    for (auto _ : state) {
        bool handled = false;
        spots.dx(fresh.next(state), handled, ctx);
        benchmark::DoNotOptimize(spots.assembler.PaneLine.size());
    }
    state.SetItemsProcessed(state.iterations());
    // Must come before the report, which runs events, flushes the log and builds strings whose
    // allocations would be counted as the spots' own.
    state.counters["allocs/spot"] =
        double(gAllocations.load() - before) / double(std::max<int64_t>(1, state.iterations()));
    work.report(state, double(state.iterations()));
}

void BM_SpotRoadExpanded(benchmark::State &state) { spotRoad(state, true); }
void BM_SpotRoadClassic(benchmark::State &state) { spotRoad(state, false); }
BENCHMARK(BM_SpotRoadExpanded);
BENCHMARK(BM_SpotRoadClassic);

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin when QApplication is constructed, so this must come first. A
    // value already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // QApplication has by now taken its own options out of argv, which leaves the rest to the
    // benchmark library.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
