// HTTP bodies through the download glue: the four reference lists (checked,
// stored and read again) and the program update's checksum file and
// package. The first byte picks the download and the reply status; the
// rest is the body, served from loopback.
#include "harness.h"
#include "program/program.h"
#include "support/loopbackhttp.h"
#include "support/testprogram.h"
#include "updates/programupdate.h"
#include "updates/referencelists.h"
#include "updates/updates.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    TestProgram &tp = FuzzHarness::program();
    static LoopbackHttp web;
    ReferenceListDownload &lists = tp->updates().lists();
    ProgramUpdate &update = tp->updates().programUpdate();
    static const bool pointed = [&] {
        lists.LotwHost = lists.EqslHost = lists.CtyHost = lists.StateHost = web.authority();
        lists.Scheme = QStringLiteral("http");
        lists.TimeoutMs = 500;
        update.UpdateSiteHost = web.authority();
        update.TimeoutMs = 500;
        return true;
    }();
    (void)pointed;
    const int statuses[] = {200, 200, 200, 404};
    web.reply(statuses[(data[0] >> 4) & 3],
              QByteArray(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1)));
    const int pick = data[0] % 5;
    if (pick < 4)
        lists.download(RefList(pick));
    else
        update.cmdTestDownloader_Click(1);
    FuzzHarness::runUntil([&] { return !lists.busy() && !update.busy(); }, 2000);
    FuzzHarness::drain();
    return 0;
}
