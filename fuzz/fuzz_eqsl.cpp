// The eQSL member list.
#include "harness.h"
#include "program/program.h"
#include "spots/referencedata.h"

// Runs the member-list reader ReadeQSL on the fuzz input, handed over under the name eqsl.txt.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzHarness::readFile(QStringLiteral("eqsl.txt"), data, size, [](Program &p) { p.referenceData().members().ReadeQSL(0); });
    return 0;
}
