/*
 * Waits by running a local event loop that a timer ends, so other handlers run, and can re-enter,
 * before the call returns.
 */
#include "platform/wait.h"
#include "platform/vbtimer.h"
#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <cmath>

void Wait::pause(int ms)
{
    if (ms <= 0) {
        yield();
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(std::max(1, int(std::lround(ms * VbTimer::timeScale()))), &loop,
                       &QEventLoop::quit);
    loop.exec();
}

void Wait::until(const std::function<bool()> &done)
{
    if (done())
        return;
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(5);
    // The references captured here stay valid because exec() returns before loop, poll and done go
    // out of scope.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start();
    loop.exec();
}

void Wait::yield()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QThread::yieldCurrentThread();
}
