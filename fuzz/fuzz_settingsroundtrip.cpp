// The settings file's fixed point: whatever file a start reads, the file the
// program then writes is read by the next start and written again byte for
// byte (but for its time stamp, the first record). A fresh program on a
// folder of its own for every input, started as the entry routine starts it.
#include "harness.h"
#include "program/core.h"
#include "program/program.h"
#include "support/testprogram.h"
#include <QFile>
#include <cstdio>
#include <cstdlib>

namespace {

QString iniPath(TestProgram &tp) { return tp->folder().path(QStringLiteral("kavlo.ini")); }

bool start(TestProgram &tp)
{
    tp.holdAutoConnectWalk();
    return tp->core().Main() && !tp.quitAsked;
}

// The file a save writes, without its time stamp; null when the program
// ended instead (a refused save).
QByteArray saved(TestProgram &tp)
{
    if (tp->core().WriteCfg() != Core::CfgResult::Done)
        return {};
    QFile f(iniPath(tp));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray all = f.readAll();
    return all.mid(all.indexOf('\n') + 1);
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The application, offscreen, engine off; the harness's proxy holds
    // every connection a started program makes beyond this machine (the
    // auto-connect walk, "Auto Start", the version server, downloads, mail).
    FuzzHarness::program();
    TestProgram tp;
    {
        QFile f(iniPath(tp));
        if (!f.open(QIODevice::WriteOnly))
            return 0;
        f.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    if (!start(tp))
        return 0;
    const QByteArray first = saved(tp);
    if (first.isNull())
        return 0;
    tp.restart();
    if (!start(tp)) {
        std::fprintf(stderr, "a file the program wrote ended the next start\n");
        std::abort();
    }
    const QByteArray second = saved(tp);
    if (second != first) {
        const QList<QByteArray> a = first.split('\n'), b = second.split('\n');
        for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i)
            if (a.value(i) != b.value(i)) {
                std::fprintf(stderr, "written again differently at record %lld:\n  %s\n  %s\n",
                             static_cast<long long>(i + 2), a.value(i).constData(), b.value(i).constData());
                break;
            }
        std::abort();
    }
    FuzzHarness::drain();
    return 0;
}
