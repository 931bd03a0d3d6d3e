// The reject lists.
#include "harness.h"
#include "program/program.h"
#include "spots/spots.h"

// Every input replaces reject.dat whole, then ReadReject parses it inside the one shared program.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzHarness::readFile(QStringLiteral("reject.dat"), data, size, [](Program &p) { p.spots().ReadReject(); });
    return 0;
}
