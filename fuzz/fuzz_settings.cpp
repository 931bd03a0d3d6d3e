// The settings file: read it as start-up does, then write it back.
#include "harness.h"
#include "program/core.h"
#include "program/program.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzHarness::readFile(QStringLiteral("kavlo.ini"), data, size, [](Program &p) { if (p.core().ReadCfg() == Core::CfgResult::Done) p.core().WriteCfg(); });
    return 0;
}
