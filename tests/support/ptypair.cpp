/*
 * Opens a pseudo-terminal, sets its slave side raw and collects what arrives at the master. The
 * notifier calls readMaster from the event loop, and that reads until nothing is left, which is
 * why the master is non-blocking. received_ and times_ stay the same length, one time for each
 * byte.
 */
#include "support/ptypair.h"
#include "support/waituntil.h"
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {
// The first call starts one clock shared by all pairs; each pair subtracts its own startNs_.
qint64 nowNs()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.nsecsElapsed();
}
}

PtyPair::PtyPair(QObject *parent) : QObject(parent)
{
    startNs_ = nowNs();
    const int m = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (m < 0)
        return;
    if (::grantpt(m) != 0 || ::unlockpt(m) != 0) {
        ::close(m);
        return;
    }
    const char *name = ::ptsname(m);
    if (!name) {
        ::close(m);
        return;
    }
    slavePath_ = QString::fromLocal8Bit(name);
    // Raw line on the slave side: no echo, no line editing, no CR/LF changes,
    // so bytes pass unchanged both ways as on a serial cable.
    slaveKeeper_ = ::open(name, O_RDWR | O_NOCTTY);
    if (slaveKeeper_ >= 0) {
        termios tio {};
        if (::tcgetattr(slaveKeeper_, &tio) == 0) {
            ::cfmakeraw(&tio);
            ::tcsetattr(slaveKeeper_, TCSANOW, &tio);
        }
    }
    ::fcntl(m, F_SETFL, ::fcntl(m, F_GETFL) | O_NONBLOCK);
    // Set only after the steps above, so an early return leaves it at -1 and isValid() false.
    master_ = m;
    notifier_ = new QSocketNotifier(master_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &PtyPair::readMaster);
}

PtyPair::~PtyPair()
{
    // The notifier goes first, so it does not watch a descriptor that is already closed.
    delete notifier_;
    if (master_ >= 0)
        ::close(master_);
    if (slaveKeeper_ >= 0)
        ::close(slaveKeeper_);
}

bool PtyPair::write(const QByteArray &bytes)
{
    qsizetype done = 0;
    // A write may take only part of the bytes, so done moves on by what was taken. A full buffer
    // pauses about a millisecond in waitUntil and tries again; an interrupted call retries at
    // once.
    while (master_ >= 0 && done < bytes.size()) {
        const ssize_t n = ::write(master_, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0)
            done += n;
        else if (n < 0 && errno != EINTR && errno != EAGAIN)
            return false;
        else if (n < 0 && errno == EAGAIN)
            waitUntil([] { return false; }, 1);
    }
    return done == bytes.size();
}

void PtyPair::clearReceived()
{
    received_.clear();
    times_.clear();
}

bool PtyPair::waitForBytes(qsizetype count, int timeoutMs)
{
    return waitUntil([&] { return received_.size() >= count; }, timeoutMs);
}

void PtyPair::readMaster()
{
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(master_, buf, sizeof buf);
        if (n > 0) {
            // Whole milliseconds, rounded down: 2500000 ns gives 2. Bytes from one read share one
            // time.
            const qint64 at = (nowNs() - startNs_) / 1000000;
            received_.append(buf, n);
            for (ssize_t i = 0; i < n; ++i)
                times_.append(at);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break; // EAGAIN: all read; EIO: no slave open right now
    }
}
