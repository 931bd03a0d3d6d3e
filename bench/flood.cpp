// A flood from a node at full speed into the whole program, over loopback.
//
//   bench_flood [--lines N] [--unknown] [--hidden] [--started] [--system-clock] [--logger]
//
// A child process plays a DX Spider node on 127.0.0.1 (with --unknown, a
// node whose program the login does not recognise): it logs the program in,
// waits until the program is idle, then writes N distinct classic spot lines
// as fast as the socket takes them. The whole program runs in this process
// on a temporary program folder (as the tests build it), its main window
// shown on the DX tab (--hidden: not shown), spots kept in the daily log.
// With --started the program is started as the entry routine starts it
// (settings file read, timers and start-up work running), as a user runs it;
// with --system-clock the program reads the system's clock (spots are then
// of a time the day has had or will have, as a live node's are); with
// --logger the feed to a logging program is on with no program connected.
//
// Reported: CPU seconds of the program from the first byte to idle, wall
// time, spots per second, peak resident memory over the idle program, the
// longest gap between the ticks of a 10 ms timer (the longest event-loop
// stall, with the processor time of the program's thread within it), how
// many spots reached the daily log and the DX pane, and per spot the bytes
// logged and the spots the DX tab counts as shown and as rejected.
//
// Under valgrind --tool=callgrind --instr-atstart=no only the flood, from the
// node's first byte to idle, is profiled.
#include "program/core.h"
#include "program/program.h"
#include "display/display.h"
#include "nodelink/nodelink.h"
#include "platform/richtextpane.h"
#include "platform/winsockcontrol.h"
#include "spots/spots.h"
#include "support/startedprogram.h"
#include "ui/form1.h"
#include "freshspots.h"
#include "processfigures.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTabWidget>
#include <QTimer>
#include <arpa/inet.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>
#include <netinet/in.h>
#include <signal.h>
#include <time.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

namespace {

struct Options
{
    long lines = 100000;
    bool unknownNode = false;
    bool hidden = false;
    bool started = false;
    bool systemClock = false;
    bool logger = false;
};

Options parse(int argc, char **argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--lines") && i + 1 < argc)
            o.lines = std::max(1L, std::atol(argv[++i]));
        else if (!std::strcmp(argv[i], "--unknown"))
            o.unknownNode = true;
        else if (!std::strcmp(argv[i], "--hidden"))
            o.hidden = true;
        else if (!std::strcmp(argv[i], "--started"))
            o.started = true;
        else if (!std::strcmp(argv[i], "--system-clock"))
            o.systemClock = true;
        else if (!std::strcmp(argv[i], "--logger"))
            o.logger = true;
        else {
            std::fprintf(stderr, "usage: %s [--lines N] [--unknown] [--hidden] [--started] [--system-clock] [--logger]\n", argv[0]);
            std::exit(2);
        }
    }
    return o;
}

bool writeAll(int fd, const char *p, size_t n)
{
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w <= 0)
            return false;
        p += w;
        n -= size_t(w);
    }
    return true;
}

// The node: banner, login, then the flood once the program says go.
[[noreturn]] void runNode(int listener, int go, const Options &o)
{
    const int fd = ::accept(listener, nullptr, nullptr);
    if (fd < 0)
        _exit(1);
    const char *banner = o.unknownNode ? "Welcome to the club node\r\nlogin: " : "Welcome to DXSpider\r\nlogin: ";
    writeAll(fd, banner, std::strlen(banner));
    // The login call, up to its line end.
    char c;
    while (::read(fd, &c, 1) == 1 && c != '\n') {
    }
    const char *login = o.unknownNode
                            ? "W1AW-2 de XX9ZZ 05-Jan-2026 1200Z >\r\n"
                            : "Hello W1AW-2, this is GB7DJK running DXSpider V1.50 build 0.40\r\n"
                              "W1AW-2 de GB7DJK 05-Jan-2026 1200Z dxspider >\r\n";
    writeAll(fd, login, std::strlen(login));
    // Whatever the program sends is read and dropped, so it never blocks.
    if (::fork() == 0) {
        char sink[4096];
        while (::read(fd, sink, sizeof sink) > 0) {
        }
        _exit(0);
    }
    if (::read(go, &c, 1) != 1)
        _exit(1);
    std::vector<char> buf(64 * 1024);
    size_t used = 0;
    for (long i = 0; i < o.lines; ++i) {
        used += size_t(FreshSpots::line(i, buf.data() + used));
        if (used > buf.size() - 128) {
            if (!writeAll(fd, buf.data(), used))
                _exit(1);
            used = 0;
        }
    }
    if (used && !writeAll(fd, buf.data(), used))
        _exit(1);
    // Keep the link open until the program goes.
    while (::read(go, &c, 1) > 0) {
    }
    _exit(0);
}

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Counts the records of the daily log as it grows, reading only new bytes.
struct LogCounter
{
    QString path;
    qint64 offset = 0;
    long records = 0;
    void poll()
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly) || f.size() <= offset)
            return;
        f.seek(offset);
        const QByteArray more = f.readAll();
        offset += more.size();
        // memchr per line: this runs beside the program and is not its cost.
        for (const char *p = more.cbegin(), *end = more.cend();
             p < end && (p = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p)))); ++p)
            ++records;
    }
};

// Runs the event loop until done() holds; false after timeoutMs.
bool runUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    QTimer wake; // the loop wakes to look at done() even when nothing happens
    wake.start(20);
    while (!done()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    const Options o = parse(argc, argv);

    // The node's listening socket and its go pipe exist before any thread.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0
        || ::listen(listener, 1) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr *>(&addr), &len) != 0) {
        std::perror("listen");
        return 1;
    }
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return 1;
    const pid_t node = ::fork();
    if (node == 0) {
        ::close(pipeFds[1]);
        runNode(listener, pipeFds[0], o);
    }
    ::close(pipeFds[0]);
    ::close(listener);

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int status = 0;
    {
        std::unique_ptr<TestProgram> started;
        if (o.started)
            started = std::make_unique<StartedProgram>();
        else
            started = std::make_unique<TestProgram>();
        TestProgram &tp = *started;
        if (o.systemClock)
            tp.clock->release();
        else
            tp.clock->pin(QDateTime(QDate(2026, 1, 5), QTime(12, 0), Qt::UTC));
        Settings &s = tp->core().settings;
        s.applyDefaults(9000);
        s.LoginCall0 = QStringLiteral("W1AW");
        s.SaveSpotsToLog = true;
        s.LoggerEnabled = o.logger;
        tp->nodeLink().slot(0).LoginCall = QStringLiteral("W1AW");
        tp->display().SetupBands();
        tp->display().ArPcScreenSetup();
        if (!o.hidden) {
            tp->form1().show();
            tp->form1().SSTab1->setCurrentIndex(5);
        }
        tp.connectRow1(ntohs(addr.sin_port));
        NodeLink &nl = tp->nodeLink();
        const bool up = runUntil(
            [&] {
                const NodeSlot &sl = nl.slot(1);
                return o.unknownNode ? sl.SlotConnected : sl.SlotLoggedIn && sl.ClassicSpotNode;
            },
            20000);
        if (!up) {
            std::fprintf(stderr, "the program did not log in\n");
            ::kill(node, SIGTERM);
            return 1;
        }
        // Idle: the login's follow-up commands and timers have run.
        runUntil([] { return false; }, 2000);
        const long idleRssKiB = ProcessFigures::statusKiB("VmRSS:");
        ProcessFigures::restartPeak(); // from the idle program

        LogCounter log{SpotLog::logFilePath(tp.temp.path(QString()), tp->clock().nowUtc().date())};
        log.poll();
        const long before = log.records;
        const qint64 logBytesBefore = log.offset;
        const int shownBefore = tp->display().BandSpotTotal[0];
        const int rejectedBefore = tp->spots().RejectedCount;

        // The longest gap between ticks, and how much of it the program's
        // thread spent on the processor (the rest is a shared machine's).
        qint64 longestGapMs = 0;
        double longestGapCpuMs = 0;
        double cpuAtTick = threadCpuMs();
        QElapsedTimer sinceTick;
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        tick.setInterval(10);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const qint64 gap = sinceTick.restart();
            const double cpuNow = threadCpuMs();
            if (gap > longestGapMs) {
                longestGapMs = gap;
                longestGapCpuMs = cpuNow - cpuAtTick;
            }
            cpuAtTick = cpuNow;
        });

        const double cpu0 = ProcessFigures::cpuSeconds();
        QElapsedTimer wall;
        wall.start();
        sinceTick.start();
        tick.start();
        // Under valgrind --tool=callgrind --instr-atstart=no, only the
        // flood is profiled.
        CALLGRIND_START_INSTRUMENTATION;
        if (::write(pipeFds[1], "g", 1) != 1)
            return 1;
        QTimer poll;
        poll.setInterval(100);
        QObject::connect(&poll, &QTimer::timeout, [&] { log.poll(); });
        poll.start();
        const bool all = runUntil([&] { return log.records - before >= o.lines; }, 600000);
        // Idle: nothing waiting in the socket, the pane written.
        runUntil([&] { return nl.WinsockOut(1)->BytesReceived() == 0; }, 5000);
        QCoreApplication::processEvents();
        const double cpu = ProcessFigures::cpuSeconds() - cpu0;
        CALLGRIND_STOP_INSTRUMENTATION;
        const double secs = double(wall.elapsed()) / 1000.0;
        tick.stop();
        poll.stop();
        log.poll();
        const long peakKiB = ProcessFigures::statusKiB("VmHWM:");
        const int paneLines = tp->form1().RtbDx->lineCount();

        std::printf("flood: %ld lines from a %s node, DX pane %s\n", o.lines,
                    o.unknownNode ? "not recognised" : "DX Spider", o.hidden ? "hidden" : "shown");
        std::printf("  cpu to idle      %.3f s (%.2f us per spot)\n", cpu, cpu * 1e6 / double(o.lines));
        std::printf("  wall             %.3f s (%.0f spots/s)\n", secs, double(o.lines) / secs);
        std::printf("  idle rss         %.1f MiB\n", double(idleRssKiB) / 1024.0);
        std::printf("  peak rss growth  %.1f MiB\n", double(peakKiB - idleRssKiB) / 1024.0);
        std::printf("  longest stall    %lld ms (10 ms timer; %.0f ms of it on the processor)\n",
                    static_cast<long long>(longestGapMs), longestGapCpuMs);
        std::printf("  daily log        %ld of %ld spots (%.1f bytes logged per spot)\n", log.records - before,
                    o.lines, double(log.offset - logBytesBefore) / double(o.lines));
        std::printf("  shown, rejected  %.3f, %.3f per spot\n",
                    double(tp->display().BandSpotTotal[0] - shownBefore) / double(o.lines),
                    double(tp->spots().RejectedCount - rejectedBefore) / double(o.lines));
        std::printf("  pane lines       %d\n", paneLines);
        status = all ? 0 : 1;
    }
    ::close(pipeFds[1]);
    ::kill(node, SIGTERM);
    ::waitpid(node, nullptr, 0);
    return status;
}
