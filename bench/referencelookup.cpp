// Per-spot look-ups in the reference tables: the country prefix (bearing and
// distance, country name) and the LoTW/eQSL member lists. Each iteration is
// one look-up; the "allocs" counter must stay 0.
#include "platform/cp1252.h"
#include "spots/referencedata.h"
#include "support/testprogram.h"
#include <QApplication>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <new>

namespace {
// Atomic because operator new can be called from whichever thread is running. Relaxed order is
// enough, as only the total matters and no other data depends on it.
std::atomic<long> allocations{0};
std::atomic<bool> counting{false};
}

// Replaces the global operator new for the whole program, so calls made inside the look-ups are
// counted too, but only while counting is set. Building the tables and reporting stay out of the
// figure.
void *operator new(std::size_t n)
{
    if (counting.load(std::memory_order_relaxed))
        allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, so a request for 0 bytes asks for 1 and null here means only that
    // memory ran out.
    if (void *p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
// Both forms must free with free(), since the memory comes from malloc above.
void operator delete(void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }

namespace {
// The constructor writes the files into tp's temporary folder before it has them read, so tp must
// be the first member.
struct Tables
{
    TestProgram tp;
    QStringList prefixes; // what spots carry: mostly known prefixes, some unknown
    QStringList calls;    // members and non-members

    Tables()
    {
        static const char *const continents[] = {"NA", "EU", "AF", "AS", "SA", "OC"};
        QStringList lines;
        for (int i = 0; i < 346; ++i) {
            // A letter for each block of 14, then two digits: 0 gives A00, 14 gives B00 and 345
            // gives Y09. No two are alike and none begins with Z, which leaves the ZZ prefixes
            // below unknown.
            const QString prefix = QStringLiteral("%1%2").arg(QChar(u'A' + i / 14)).arg(i % 14, 2, 10, QLatin1Char('0'));
            lines.append((QStringLiteral("Entity %1:").arg(i)).leftJustified(26) + QStringLiteral("15:  28:  ")
                         + QLatin1String(continents[i % 6]) + QLatin1Char(':')
                         + QString::number(-60 + (i * 7) % 120 + 0.25, 'f', 2).rightJustified(8) + QLatin1Char(':')
                         + QString::number(-170 + (i * 13) % 340 + 0.5, 'f', 2).rightJustified(9)
                         + QStringLiteral(":    -1.0:  ") + prefix + QLatin1Char(':'));
            lines.append(QStringLiteral("    ") + prefix + QLatin1Char(';'));
            prefixes.append(prefix);
        }
        tp.temp.put(QStringLiteral("cty.dat"), Cp1252::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
        for (int i = 0; i < 40; ++i)
            prefixes.append(QStringLiteral("ZZ%1").arg(i));

        // 150000 LoTW users, 100000 eQSL members.
        QStringList lotw{QStringLiteral("LoTW users")};
        QString line;
        for (int i = 0; i < 150000; ++i) {
            line += QStringLiteral("K%1AB").arg(i * 7).leftJustified(14);
            // Five calls to a line. Only a full line is stored, so the number of calls must stay a
            // multiple of 5 or the last ones are lost.
            if (i % 5 == 4) {
                lotw.append(line);
                line.clear();
            }
        }
        tp.temp.put(QStringLiteral("lotw.txt"), Cp1252::encode(lotw.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
        QStringList eqsl{QStringLiteral("List of AG Members as of 01-Jan-2024")};
        for (int i = 0; i < 100000; ++i)
            eqsl.append(QStringLiteral("K%1AB").arg(i * 11));
        tp.temp.put(QStringLiteral("eqsl.txt"), Cp1252::encode(eqsl.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
        // The stride scatters the look-ups over the lists' number range. LoTW numbers are
        // multiples of 7 and eQSL numbers multiples of 11: K0AB is in both, K104729AB (i = 1) in
        // neither, K733103AB (i = 7) in LoTW only. The largest product, about 429 million, fits an
        // int.
        for (int i = 0; i < 4096; ++i)
            calls.append(QStringLiteral("K%1AB").arg((i * 104729) % 1100000));

        ReferenceData &ref = tp->referenceData();
        ref.ReadWLCty(OwnLocation{50, 5, true});
        ref.members().ReadLotw(0);
        ref.members().ReadeQSL(0);
    }
};

// Built on the first call and then shared by every benchmark.
Tables &tables()
{
    static Tables t;
    return t;
}

// The count arrives by value, so it is fixed before the counters are filled in. It is the run's
// total, not a rate per look-up, so even a single allocation shows.
void finish(benchmark::State &state, long allocs)
{
    state.SetItemsProcessed(state.iterations());
    state.counters["allocs"] = benchmark::Counter(double(allocs));
}

void BM_FindHeading(benchmark::State &state)
{
    Tables &t = tables();
    const CountryTable &countries = t.tp->referenceData().countries();
    QString SpotBearing, SpotDistance;
    qsizetype i = 0;
    allocations = 0;
    counting = true;
    for (auto _ : state) {
        // QString shares its data, so this copy only raises a reference count.
        QString prefix = t.prefixes.at(i); // the caller's copy of the spot's prefix
        benchmark::DoNotOptimize(countries.FindHeading(prefix, SpotBearing, SpotDistance));
        // Wrapping by comparison keeps a division out of the timed loop.
        if (++i == t.prefixes.size())
            i = 0;
    }
    counting = false;
    finish(state, allocations);
}
BENCHMARK(BM_FindHeading);

void BM_DxCountryName(benchmark::State &state)
{
    Tables &t = tables();
    const CountryTable &countries = t.tp->referenceData().countries();
    qsizetype i = 0;
    allocations = 0;
    counting = true;
    for (auto _ : state) {
        benchmark::DoNotOptimize(countries.DxCountryName(t.prefixes.at(i)));
        if (++i == t.prefixes.size())
            i = 0;
    }
    counting = false;
    finish(state, allocations);
}
BENCHMARK(BM_DxCountryName);

void BM_FindLotw(benchmark::State &state)
{
    Tables &t = tables();
    LotwList &members = t.tp->referenceData().members();
    qsizetype i = 0;
    allocations = 0;
    counting = true;
    for (auto _ : state) {
        benchmark::DoNotOptimize(members.FindLotw(t.calls.at(i), true, true));
        if (++i == t.calls.size())
            i = 0;
    }
    counting = false;
    finish(state, allocations);
}
BENCHMARK(BM_FindLotw);
}

int main(int argc, char **argv)
{
    // Must be set before QApplication is constructed, which is when Qt chooses its platform
    // plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The first call comes here, once QApplication exists, so that no benchmark has to build the
    // tables.
    tables();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
