// The alarm range file.
#include "harness.h"
#include "alarms/alarmfiles.h"
#include "alarms/alarms.h"
#include "program/program.h"

// Runs ReadFreqs, the alarm files' range reader, on the fuzz input, handed over as freq.dat.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzHarness::readFile(QStringLiteral("freq.dat"), data, size, [](Program &p) { p.alarms().files().ReadFreqs(); });
    return 0;
}
