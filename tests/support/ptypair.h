#pragma once
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

class QSocketNotifier;

// A pseudo-terminal pair standing in for a serial cable: the program opens
// slavePath() as its serial port, the test reads and writes the master side.
// Received bytes are recorded with the time each arrived (milliseconds since
// the pair was made), so the pacing of a sender can be measured. Reading runs
// from the event loop; the waits below keep it running.
class PtyPair : public QObject
{
    Q_OBJECT
public:
    explicit PtyPair(QObject *parent = nullptr);
    ~PtyPair() override;

    bool isValid() const { return master_ >= 0; }
    QString slavePath() const { return slavePath_; }

    // Bytes towards the program.
    bool write(const QByteArray &bytes);
    // Everything the program wrote so far, and when each byte came.
    QByteArray received() const { return received_; }
    const QList<qint64> &receivedAtMs() const { return times_; }
    void clearReceived();

    // Runs the event loop until count bytes have been received in all.
    bool waitForBytes(qsizetype count, int timeoutMs = 5000);
    // Takes what the program has written so far without running the event
    // loop (to check that a write reached the device at once).
    void readMaster();

private:
    int master_ = -1;
    int slaveKeeper_ = -1; // holds the line open while the program has it closed
    QString slavePath_;
    QSocketNotifier *notifier_ = nullptr;
    QByteArray received_;
    QList<qint64> times_;
    qint64 startNs_ = 0;
};
