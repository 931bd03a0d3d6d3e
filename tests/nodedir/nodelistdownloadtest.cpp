/*
 * Runs the node list update against a web server on the local machine and checks the list file,
 * the loaded list, the view state, the error log and the questions asked. The fixture points the
 * downloader at that server and loads an old one-node list, so a failed update can be told from a
 * good one by what is left. A test sets the server's reply first, then calls update(), which
 * starts the fetch and runs the event loop until the end is signalled. Failed fetches are only
 * logged, while a fetched but unusable list is reported to the user.
 */
#include "nodedir/frmnode.h"
#include "nodedir/nodelistdownload.h"
#include "nodelistfixture.h"
#include "platform/vbtimer.h"
#include "support/loopbackhttp.h"
#include "support/waituntil.h"
#include <QPushButton>
#include <QSignalSpy>

namespace {

// One node plus the built-in entry, so a count of 2 below means that the old list is still loaded.
const QByteArray kOldList = "\"K1TTT\",\"k1ttt.example\",\"23\",\"CLX\"\r\n";
const QByteArray kNewList = "\"VERSION\",\"21.3.4\",\"x\"\r\n"
                            "\"DL0ABC-2\",\"dl0abc.example.org\",\"7300\",\"DX Spider\"\r\n"
                            "\"W3LPL\",\"w3lpl.example.net\",\"7373\",\"AR-Cluster\"\r\n";

class NodeListDownloadTest : public NodeListFixture
{
protected:
    NodeListDownloadTest()
    {
        // Shortens every VbTimer delay to a hundredth. The setting outlives the test, so the
        // destructor has to restore it.
        VbTimer::setTimeScale(0.01);
        tp->core().ProgramVersion = QStringLiteral("3.0271");
        dl.NodeListSiteScheme = QStringLiteral("http");
        dl.NodeListSiteHost = web.authority();
        // Only whether this is empty matters for the request: the fetch goes to the site set
        // above, and the address used replaces this one.
        dir.NodeListUrl = QStringLiteral("https://server.example/sent-by-the-server");
        put("dxclusters.dat", kOldList);
        dir.loadNodeList();
    }
    ~NodeListDownloadTest() override { VbTimer::setTimeScale(1.0); }

    // Presses "Update" and waits for the end of the update.
    bool update()
    {
        // The spy is made before the press, so an update that ends at once is not missed.
        QSignalSpy done(&dl, &NodeListDownload::updateFinished);
        dl.cmdNode_Click(0);
        // Exactly one end signal is accepted. False therefore stands for a failed update as well
        // as for one that did not end in time.
        if (!waitUntil([&] { return done.count() == 1; }))
            return false;
        return done.at(0).at(0).toBool();
    }

    LoopbackHttp web;
    NodeListDownload &dl = dir.download();
};

} // namespace

TEST_F(NodeListDownloadTest, NewListReplacesTheFileAndIsLoaded)
{
    web.reply(200, kNewList);
    // Opened so that the closing after a successful update can be observed.
    dir.loadFrmNode();
    ASSERT_TRUE(update());

    EXPECT_EQ(web.paths(), QStringList{QStringLiteral("/telnet/DXCLUSTERS.DAT")});
    EXPECT_EQ(dir.NodeListUrl, QStringLiteral("http://") + web.authority()
                                   + QStringLiteral("/telnet/DXCLUSTERS.DAT"));
    EXPECT_EQ(dir.list.NodeListVersion, 2134);
    ASSERT_EQ(dir.list.NodeListCount, 3);
    EXPECT_EQ(call(1), QStringLiteral("DL0ABC-2"));
    EXPECT_EQ(dir.view.txtCluster0, QStringLiteral("2134"));
    // Rewritten without the version line, and the old nodes are gone.
    EXPECT_EQ(get("dxclusters.dat"),
              builtIn(true)
                  + "\"DL0ABC-2\",\"dl0abc.example.org\",\"7300\",\"DX Spider\"\r\n"
                    "\"W3LPL\",\"w3lpl.example.net\",\"7373\",\"AR-Cluster\"\r\n");
    EXPECT_FALSE(has("download.txt"));
    EXPECT_TRUE(dir.view.updateOkVisible);
    EXPECT_FALSE(dir.view.progressVisible);
    // Whole-number division: the list is 125 bytes long, and 12500 / 14000 gives 0, so such a
    // short list does not move the bar.
    EXPECT_EQ(dir.view.progress, 100 * kNewList.size() / NodeListDownload::kExpectedBytes);
    EXPECT_EQ(dir.NodeListFormHeight, 0);
    EXPECT_EQ(dir.frmNode(), nullptr); // closed after the notice
    EXPECT_TRUE(tp.prompter->asked().isEmpty());
    EXPECT_EQ(errorLines(), 0);
}

TEST_F(NodeListDownloadTest, WithoutAServerAddressThePageIsFetched)
{
    // Without an address the other page is asked for, and the field stays empty instead of
    // receiving the address used.
    dir.NodeListUrl.clear();
    web.reply(200, kNewList);
    ASSERT_TRUE(update());
    EXPECT_EQ(web.paths(), QStringList{QStringLiteral("/telnet/dxclusters.php")});
    EXPECT_TRUE(dir.NodeListUrl.isEmpty());
}

TEST_F(NodeListDownloadTest, OlderProgramVersionsWriteClusterDat)
{
    tp->core().ProgramVersion = QStringLiteral("2.3599");
    web.reply(200, "\"VERSION\",\"21.3.4\",\"x\"\r\n\"K9AAA\",\"k9.example\",\"23\"\r\n");
    ASSERT_TRUE(update());
    EXPECT_EQ(get("dxclusters.dat"), builtIn(true) + kOldList); // untouched
    // This file keeps the reply byte for byte, version line included, whereas dxclusters.dat is
    // rewritten without it and with the built-in entry.
    EXPECT_EQ(get("cluster.dat"), "\"VERSION\",\"21.3.4\",\"x\"\r\n\"K9AAA\",\"k9.example\",\"23\"\r\n");
    EXPECT_EQ(NodeListDownload::targetFileName(QStringLiteral("3.0271")), QStringLiteral("dxclusters.dat"));
    EXPECT_EQ(NodeListDownload::targetFileName(QStringLiteral("2.3599")), QStringLiteral("cluster.dat"));
}

TEST_F(NodeListDownloadTest, FailedFetchesLeaveTheListAndLogOneLine)
{
    // The time-out and oversize cases keep status 200 and start from a good list, so that only the
    // silence or the size can make them fail.
    struct Case
    {
        const char *what;
        int status;
        bool silent;
        bool oversized;
    } cases[] = {
        {"HTTP error", 404, false, false},
        {"server error", 500, false, false},
        {"time-out", 200, true, false},
        {"too large", 200, false, true},
    };
    dl.TimeoutMs = 20000; // 200 ms at the test's time scale
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, because errorLines() counts the whole log and exactly one line is
        // expected per failure.
        tp.temp.put(QStringLiteral("error.log"), QByteArray());
        QByteArray body = kNewList;
        // The padding alone is already kMaxBytes long, so together with the list the body is over
        // the limit.
        if (c.oversized)
            body += QByteArray(NodeListDownload::kMaxBytes, 'x');
        web.reply(c.status, body);
        web.setSilent(c.silent);
        const QByteArray before = get("dxclusters.dat");
        EXPECT_FALSE(update());
        EXPECT_EQ(get("dxclusters.dat"), before);
        EXPECT_EQ(dir.list.NodeListCount, 2);
        EXPECT_EQ(errorLines(), 1);
        EXPECT_TRUE(errorLog().contains("CopyURLToFile"));
        EXPECT_TRUE(tp.prompter->asked().isEmpty());
        EXPECT_FALSE(dir.view.progressVisible);
        EXPECT_TRUE(dir.view.updateEnabled);
        EXPECT_FALSE(has("download.txt"));
    }
}

TEST_F(NodeListDownloadTest, MalformedListsNeverReplaceTheGoodOne)
{
    // Each body arrives with status 200, so only its content can stop it. The last one contains
    // the word VERSION but no version record, so finding the word is not enough.
    const char *bodies[] = {
        "<html><body>Service unavailable</body></html>",             // no VERSION at all
        "\"VERSION\",\"21.x\",\"x\"\r\n\"K9AAA\",\"k9\",\"23\",\"CLX\"\r\n", // no version number
        "\"VERSION\",\"21.3.4\",\"x\"\r\n",                           // no node
        "\"K9AAA\",\"k9\",\"23\",\"CLX\"\r\nVERSION\r\n",             // no version line
    };
    for (const char *body : bodies) {
        SCOPED_TRACE(body);
        // Earlier questions are dropped so that the single one counted below belongs to this body.
        tp.prompter->clear();
        web.reply(200, QByteArray(body));
        const QByteArray before = get("dxclusters.dat");
        EXPECT_FALSE(update());
        EXPECT_EQ(get("dxclusters.dat"), before);
        EXPECT_EQ(dir.list.NodeListCount, 2);
        ASSERT_EQ(tp.prompter->asked().size(), 1);
        const ScriptedPrompter::Asked &a = tp.prompter->asked().at(0);
        EXPECT_EQ(a.text, QStringLiteral("Please Try Later"));
        EXPECT_EQ(a.title, QStringLiteral("Update Failed"));
        EXPECT_EQ(a.icon, MsgIcon::Critical);
        EXPECT_FALSE(has("download.txt"));
    }
}

TEST_F(NodeListDownloadTest, ProgressAgainstTheExpectedSize)
{
    struct Case
    {
        qint64 done;
        // Percentages are cut, not rounded: 13999 of 14000 bytes shows 99. More than the expected
        // size is held at 100, where 30000 bytes would give 214.
        int shown;
    } cases[] = {{0, 0}, {7000, 50}, {13999, 99}, {14000, 100}, {30000, 100}};
    for (const Case &c : cases) {
        dl.ShowProgress(c.done, NodeListDownload::kExpectedBytes);
        EXPECT_EQ(dir.view.progress, c.shown) << c.done;
        EXPECT_TRUE(dir.view.progressVisible);
    }
}

TEST_F(NodeListDownloadTest, EmptyAddressIsRefusedAndLogged)
{
    // Both addresses are refused by the return value before anything is sent, the second for its
    // scheme. Each refusal writes one log line, hence two.
    EXPECT_FALSE(dl.CopyURLToFile(QUrl(), QStringLiteral("download.txt"), [](bool) {}));
    EXPECT_FALSE(dl.CopyURLToFile(QUrl(QStringLiteral("ftp://127.0.0.1/x")), QStringLiteral("download.txt"),
                                  [](bool) {}));
    EXPECT_EQ(errorLines(), 2);
    EXPECT_TRUE(web.paths().isEmpty());
}

TEST_F(NodeListDownloadTest, UpdateButtonIsDisabledWhileTheFetchRuns)
{
    // A silent server keeps the fetch running until the time-out, 20000 ms scaled to 200 ms, which
    // leaves time for the second press.
    web.setSilent(true);
    dl.TimeoutMs = 20000;
    FrmNode &w = dir.loadFrmNode();
    QSignalSpy done(&dl, &NodeListDownload::updateFinished);
    w.cmdNode[0]->click();
    EXPECT_FALSE(w.cmdNode[0]->isEnabled());
    EXPECT_TRUE(dl.busy());
    dl.cmdNode_Click(0); // a second press starts nothing
    ASSERT_TRUE(waitUntil([&] { return done.count() >= 1; }));
    // Gives a wrongly started second update the chance to signal its end before the signals are
    // counted.
    spinFor(50);
    EXPECT_EQ(done.count(), 1);
    EXPECT_EQ(web.paths().size(), 1);
    EXPECT_TRUE(w.cmdNode[0]->isEnabled());
    EXPECT_FALSE(w.cmdNode[1]->isEnabled()); // "Help" cannot be pressed
}
