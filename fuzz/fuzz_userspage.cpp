// The node users page the program writes and reads back at start-up.
#include "harness.h"
#include "program/core.h"
#include "program/program.h"
#include "support/testprogram.h"
#include "users/nodeusers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzHarness::readFile(QStringLiteral("spots.htm"), data, size, [](Program &p) {
        p.core().settings.HtmlFile = p.folder().path(QStringLiteral("spots.htm"));
        p.nodeUsers().ReadHTML();
        p.nodeUsers().WriteHTML();
    });
    return 0;
}
