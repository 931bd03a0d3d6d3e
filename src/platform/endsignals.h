#pragma once
#include <QObject>

class QSocketNotifier;

// The requests to end that reach the process from outside its windows: the
// session ending (the session manager asks the program to save its work, or
// a log-out or system shut-down sends SIGTERM) and an interrupt from the
// terminal (SIGINT). Each is handed on as endRequested from the event loop.
//
// The signal handler itself only writes one byte into a pipe, the one thing
// that is safe inside a handler; a notifier on the pipe's other end brings
// the request into the event loop. One object at a time holds the
// handlers; they go back to the system's when it is destroyed.
class EndSignals : public QObject
{
    Q_OBJECT
public:
    explicit EndSignals(QObject *parent = nullptr);
    ~EndSignals() override;

Q_SIGNALS:
    void endRequested();

private:
    void readPipe();
    QSocketNotifier *notifier_ = nullptr;
};
