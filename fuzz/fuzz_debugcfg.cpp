// The one-run debug switch file, read as start-up reads it.
#include "harness.h"
#include "program/core.h"
#include "program/debugswitch.h"
#include "program/program.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzHarness::readFile(QLatin1String(DebugSwitch::FileName), data, size, [](Program &p) { DebugSwitch::readAtStart(p); });
    return 0;
}
