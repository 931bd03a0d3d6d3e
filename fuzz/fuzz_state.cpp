// The state and province file.
#include "harness.h"
#include "program/program.h"
#include "spots/referencedata.h"

// Every input becomes the whole of state.dat, which ReadState then parses in the shared program.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzHarness::readFile(QStringLiteral("state.dat"), data, size, [](Program &p) { p.referenceData().ReadState(); });
    return 0;
}
