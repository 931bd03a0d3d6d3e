// The node list.
#include "harness.h"
#include "program/program.h"
#include "nodedir/nodedirectory.h"

// Runs the node directory's loadNodeList on the fuzz input, handed over under the name
// dxclusters.dat.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzHarness::readFile(QStringLiteral("dxclusters.dat"), data, size, [](Program &p) { p.nodeDirectory().loadNodeList(); });
    return 0;
}
