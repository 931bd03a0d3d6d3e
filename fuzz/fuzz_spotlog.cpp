// Today's daily spot log, reloaded into the panes and the duplicate stores.
#include "harness.h"
#include "program/core.h"
#include "program/program.h"
#include "core/timedate.h"
#include "spots/spotlog.h"
#include "spots/spots.h"
#include "support/testprogram.h"
#include <QDir>
#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    TestProgram &tp = FuzzHarness::program();
    Program &p = *tp;
    // The path follows the UTC date and is worked out anew for each input; readFile wants it
    // relative to the program folder.
    const QString path = SpotLog::logFilePath(p.folder().root(), QDateTime::currentDateTimeUtc().date());
    const QString name = QDir(p.folder().root()).relativeFilePath(path);
    FuzzHarness::readFile(name, data, size, [](Program &pr) { pr.spots().ReloadSpots(); });
    // Without this the input's log would stay in the shared folder after the target returns.
    QFile::remove(path);
    return 0;
}
