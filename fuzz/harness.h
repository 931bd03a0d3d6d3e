#pragma once
#include <QByteArray>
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

// Writes bytes as the program folder's file `name` (replacing it whole).
void writeFile(const QString &name, const QByteArray &bytes);

// Writes data as the program folder's file `name` (replacing it whole), then
// calls read(program) and lets queued work run.
void readFile(const QString &name, const std::uint8_t *data, std::size_t size,
              const std::function<void(Program &)> &read);

}
