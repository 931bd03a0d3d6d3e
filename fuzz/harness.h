#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>

class Program;
struct TestProgram;

// What every fuzz target shares: one application and one whole program on a
// temporary program folder, built at the first input and kept for the run
// (building a program per input would leave no time for the inputs).
namespace FuzzHarness {

// The program, built on first use (offscreen, modal windows closed at once).
TestProgram &program();

// Runs the event loop briefly, so queued and zero-time work of the input runs
// too before the next one.
void drain();

// The input cut at each byte 0xFF: the replies of a scripted peer, the
// files of a target that reads several.
QList<QByteArray> parts(const std::uint8_t *data, std::size_t size);

// Runs the event loop until done() holds or about `ms` milliseconds of
// waiting have passed.
bool runUntil(const std::function<bool()> &done, int ms = 200);

// Writes bytes as the program folder's file `name` (replacing it whole).
void writeFile(const QString &name, const QByteArray &bytes);

// Writes data as the program folder's file `name` (replacing it whole), then
// calls read(program) and lets queued work run.
void readFile(const QString &name, const std::uint8_t *data, std::size_t size,
              const std::function<void(Program &)> &read);

}

class QTcpServer;
class QTcpSocket;

// A peer on 127.0.0.1 that plays an input's parts: the first as soon as a
// connection comes, then the next for each line (or each arrival) it
// receives; when the parts run out it hangs up. One connection at a time.
class ScriptedPeer
{
public:
    enum class Turn { PerLine, PerArrival };
    explicit ScriptedPeer(Turn turn);
    ~ScriptedPeer();
    quint16 port() const;
    // The parts for the next connection (and the one under way).
    void play(const QList<QByteArray> &parts);
    // All parts are out and the connection is closed.
    bool done() const;
    // Closes the connection under way, parts left or not.
    void hangUp();

private:
    void onData();
    void next();
    Turn turn_;
    QTcpServer *server_;
    QTcpSocket *peer_ = nullptr;
    QList<QByteArray> parts_;
    qsizetype at_ = 0;
    QByteArray rest_;
};
