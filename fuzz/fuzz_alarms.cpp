// The alarm call list (the zone, state and range files take the same reader road).
#include "harness.h"
#include "alarms/alarmfiles.h"
#include "alarms/alarms.h"
#include "core/program.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzHarness::readFile(QStringLiteral("alarm.dat"), data, size, [](Program &p) { p.alarms().files().ReadAlarm(); });
    return 0;
}
