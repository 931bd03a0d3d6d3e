// The WWV history.
#include "harness.h"
#include "program/program.h"
#include "messages/nodemessages.h"
#include "messages/wwvhistory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Reading fills the history from the file; the second call then works on whatever that read
    // left behind.
    FuzzHarness::readFile(QStringLiteral("wwv.dat"), data, size, [](Program &p) { p.nodeMessages().readWwvHistory(); p.nodeMessages().wwvHistory().WwvHistory(); });
    return 0;
}
