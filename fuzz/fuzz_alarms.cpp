// The three alarm lists: calls ("alarm.dat"), CQ zones ("alarmZone.dat") and
// states ("alarmSt.dat"), read together. A byte 0xFF in the input ends the
// first file's bytes, a second one the second's.
#include "harness.h"
#include "alarms/alarmfiles.h"
#include "alarms/alarms.h"
#include "program/program.h"
#include "support/testprogram.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray in = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const QList<QByteArray> parts = in.split('\xff');
    FuzzHarness::writeFile(QStringLiteral("alarmZone.dat"), parts.value(1));
    FuzzHarness::writeFile(QStringLiteral("alarmSt.dat"), parts.value(2));
    FuzzHarness::writeFile(QStringLiteral("alarm.dat"), parts.value(0));
    FuzzHarness::program()->alarms().files().ReadAlarm();
    FuzzHarness::drain();
    return 0;
}
