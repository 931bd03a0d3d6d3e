// The LoTW member list.
#include "harness.h"
#include "program/program.h"
#include "spots/referencedata.h"

// Runs the member-list reader ReadLotw on the fuzz input, handed over under the name lotw.txt.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzHarness::readFile(QStringLiteral("lotw.txt"), data, size, [](Program &p) { p.referenceData().members().ReadLotw(0); });
    return 0;
}
