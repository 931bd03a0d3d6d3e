// The country file.
#include "harness.h"
#include "program/program.h"
#include "spots/referencedata.h"

// Runs the country-file reader ReadWLCty on the fuzz input, handed over under the name cty.dat.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzHarness::readFile(QStringLiteral("cty.dat"), data, size, [](Program &p) { p.referenceData().ReadWLCty(); });
    return 0;
}
