/*
 * Drives the program's own page window and the hand-over of web addresses to the desktop browser.
 * The fixture's tests share one program, a loopback page server and an opener that records
 * addresses instead of starting a browser. A typical test puts a page on the server, shows it,
 * waits for its path or text, and then looks at the history, the requests, the settings or the
 * files on disk. Since the window and its kept pages outlive a test, each test uses paths of its
 * own and puts back what it changes in the shared program. The geometry test at the end needs none
 * of this.
 */
#include "program/core.h"
#include "display/displaywindows.h"
#include "display/frmspots.h"
#include "platform/urlopener.h"
#include "platform/webview.h"
#include "support/loopbackhttp.h"
#include "support/pageserver.h"
#include "support/testprogram.h"
#include "support/waituntil.h"
#include "support/webpagetext.h"
#include "ui/form1.h"
#include "ui/twips.h"
#include "updates/frmweb2.h"
#include "updates/updates.h"
#include "updates/webviews.h"
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// One program for the file: a web engine start is slow, and the pages of
// one test do not disturb the next (each shows its own addresses).
struct WebWindow : ::testing::Test
{
    // Created and deleted by the suite functions below, not by the single tests, so a test must
    // leave them usable for the next one.
    static inline TestProgram *tp = nullptr;
    static inline PageServer *site = nullptr;
    static inline RecordingUrlOpener *opener = nullptr;

    // The recording opener is in place before the program exists, so no address can reach a real
    // browser, even during start-up.
    static void SetUpTestSuite()
    {
        opener = new RecordingUrlOpener;
        UrlOpener::setInstance(opener);
        tp = new TestProgram;
        (*tp)->core().settings.applyDefaults(9000);
        site = new PageServer;
    }
    // The program goes first, while the server and the opener it may still use are alive. The
    // opener is unregistered before its deletion so that UrlOpener is not left with a dangling
    // pointer.
    static void TearDownTestSuite()
    {
        delete tp;
        delete site;
        UrlOpener::setInstance(nullptr);
        delete opener;
        tp = nullptr;
        site = nullptr;
        opener = nullptr;
    }
    // The recorder is shared, so addresses from an earlier test would otherwise count in this one.
    void SetUp() override { opener->opened.clear(); }

    WebViews &web() { return (*tp)->updates().webViews(); }
    Settings &s() { return (*tp)->core().settings; }
    // Null while there is no page window. Ask again after a close rather than keeping the pointer,
    // since the next page may be shown in a new window.
    WebView *view() { return web().window() ? web().window()->WebBrowser2 : nullptr; }
    // Compares the path alone, not the host or the query. It does not say that the text has been
    // drawn, so tests that read or click the page also wait with WebPageText::shows.
    bool showing(const QString &path)
    {
        return waitUntil([&] { return view() && view()->isVisible() && view()->url().path() == path; },
                         WebPageText::kLoadMs);
    }
};

// The windows a user could see, besides the main window.
QStringList visibleWindows()
{
    QStringList out;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            out << w->objectName();
    // The order of topLevelWidgets is not fixed; sorting lets two snapshots be compared as lists.
    out.sort();
    return out;
}

// Goes down into subfolders. A folder that does not exist gives an empty list, so a download
// folder that was never created compares as unchanged.
QStringList filesUnder(const QString &folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next();
    return out;
}

} // namespace

TEST_F(WebWindow, OpenUrlHandsOnlyWebAddressesToTheBrowser)
{
    struct Case { const char *address; bool opens; };
    const Case cases[] = {
        {"https://www.example.org/page.htm", true},
        {"http://example.org/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"calc.exe", false},
        {"", false},
    };
    for (const Case &c : cases) {
        opener->opened.clear();
        const int rc = web().OpenUrl(QString::fromLatin1(c.address));
        // Success is a result above 32, as with ShellExecute on Windows. A refused address must
        // return 32 or less and must not reach the opener.
        EXPECT_EQ(rc > 32, c.opens) << c.address;
        EXPECT_EQ(opener->opened.size(), c.opens ? 1 : 0) << c.address;
    }
    // Handing an address over must not create the page window. This holds as long as no earlier
    // test has left one open.
    EXPECT_FALSE(web().windowLoaded());
}

TEST_F(WebWindow, WebLinkMenuEntriesOpenTheirPagesInTheDesktopBrowser)
{
    Form1 &f = (*tp)->form1();
    struct Case { QAction *entry; const char *page; };
    const Case cases[] = {
        {f.Web, "https://www.velmora.net/kavlo/default.htm#prog"},
        {f.Web2, "https://www.velmora.net/kavlo/qvz/QVZ_Commands.htm"},
        {f.V3Help, "https://www.velmora.net/kavlo/Ver3/V3Help.htm"},
        {f.RevNr, "https://www.velmora.net/kavlo/default.htm#Revisions"},
        {f.Donate, "https://www.velmora.net/kavlo/Donate.htm"},
        {f.Web3, "https://groups.io/g/Velmora/topics"},
    };
    for (const Case &c : cases) {
        opener->opened.clear();
        c.entry->trigger();
        // Stops here on a miscount, because first() on an empty list is not allowed.
        ASSERT_EQ(opener->opened.size(), 1) << c.page;
        // Compared in fully encoded form, so the fragment, such as #prog, has to survive the way
        // to the opener.
        EXPECT_EQ(opener->opened.first().toString(QUrl::FullyEncoded), QString::fromLatin1(c.page));
    }
}

// Where no browser takes the page the entry says so, with its address,
// instead of doing nothing visible.
TEST_F(WebWindow, WebLinkMenuEntriesSayWhenNoBrowserTakesThePage)
{
    // Stands in for a desktop where nothing accepts the page: openWebPage reports failure for each
    // address.
    struct NoBrowser : UrlOpener
    {
        bool openWebPage(const QUrl &) override { return false; }
    } none;
    UrlOpener::setInstance(&none);
    Form1 &f = (*tp)->form1();
    struct Case { QAction *entry; const char *page; };
    const Case cases[] = {
        {f.Web, "https://www.velmora.net/kavlo/default.htm#prog"},
        {f.Web2, "https://www.velmora.net/kavlo/qvz/QVZ_Commands.htm"},
        {f.V3Help, "https://www.velmora.net/kavlo/Ver3/V3Help.htm"},
        {f.RevNr, "https://www.velmora.net/kavlo/default.htm#Revisions"},
        {f.Donate, "https://www.velmora.net/kavlo/Donate.htm"},
        {f.Web3, "https://groups.io/g/Velmora/topics"},
    };
    for (const Case &c : cases) {
        // The prompter keeps its texts from the whole run, so only those added after this point
        // belong to the click.
        const qsizetype before = tp->prompter->texts().size();
        c.entry->trigger();
        const QStringList told = tp->prompter->texts().mid(before);
        ASSERT_EQ(told.size(), 1) << c.page;
        EXPECT_TRUE(told.first().contains(QString::fromLatin1(c.page))) << told.first().toStdString();
        EXPECT_TRUE(told.first().contains(QLatin1String("No web browser"))) << told.first().toStdString();
    }
    // Must happen before the function ends, because "none" lives on its stack. It also gives the
    // click below an opener that accepts the page.
    UrlOpener::setInstance(opener);
    // A browser that takes the page needs no word.
    const qsizetype before = tp->prompter->texts().size();
    f.Web->trigger();
    EXPECT_EQ(tp->prompter->texts().size(), before);
}

TEST_F(WebWindow, LinksStayInTheWindowAndNothingLeavesIt)
{
    // Each link a block of its own, so a click at its centre hits it.
    site->page(QStringLiteral("/links/a.htm"),
               "<html><head><title>A</title><style>a{display:block;height:36px}</style>"
               + QByteArray(WebPageText::kClickCounter) + "</head><body>"
               "<p><b>Solar</b> flux</p>"
               "<a id='file' href='file:///etc/hostname'>a local file</a>"
               "<a id='script' href=\"javascript:alert('hello');confirm('sure?')\">a script</a>"
               "<a id='download' href='/links/data.bin' download>a download</a>"
               "<a id='next' href='/links/b.htm'>next page</a>"
               "<a id='window' href='/links/c.htm' target='_blank'>a new window</a>"
               "</body></html>");
    site->page(QStringLiteral("/links/b.htm"), "<html><body><p id='b'>Page B</p></body></html>");
    site->page(QStringLiteral("/links/c.htm"), "<html><body><p>Page C</p></body></html>");
    site->page(QStringLiteral("/links/data.bin"), QByteArray(4096, 'x'), "application/octet-stream");
    // Snapshots of the program's folder and the engine's download folder, taken before the first
    // page and compared at the end to show that the download link wrote nothing to either.
    const QStringList filesBefore = filesUnder((*tp)->folder().path(QString()));
    const QString downloads = WebView::engineDownloadFolder();
    const QStringList downloadsBefore = filesUnder(downloads);

    web().ShowWebPage(site->url(QStringLiteral("/links/a.htm")));
    ASSERT_TRUE(showing(QStringLiteral("/links/a.htm")));
    frmWeb2 *w = web().window();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Web"));
    EXPECT_EQ((*tp)->form1().findChild<frmWeb2 *>(), nullptr); // a window of its own
    // Rendered: the markup is read, not shown.
    ASSERT_TRUE(WebPageText::shows(*view(), QStringLiteral("Solar flux")));
    EXPECT_FALSE(WebPageText::of(*view()).contains(QLatin1Char('<')));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    QStringList addresses;
    // Serves as the connection's context. Declared after the address list, it is destroyed first,
    // which ends the connection before the list goes away.
    QObject listening;
    QObject::connect(view(), &WebView::NavigateComplete2, &listening, [&](const QString &url) { addresses << url; });
    // Taken once the page window is open, so that window is part of the baseline and only a
    // further one makes a difference.
    const QStringList windowsBefore = visibleWindows();

    // A file, a script (its dialogs silent) and a download stay where they
    // are; then a link and a new-window link both open in the window.
    for (const char *id : {"file", "script", "download", "next"})
        ASSERT_TRUE(WebPageText::click(*view(), QString::fromLatin1(id))) << id;
    ASSERT_TRUE(showing(QStringLiteral("/links/b.htm")));
    ASSERT_TRUE(WebPageText::shows(*view(), QStringLiteral("Page B")));
    w->cmdWeb[0]->click();
    ASSERT_TRUE(showing(QStringLiteral("/links/a.htm")));
    // The path can match before the link is laid out, and a click needs its position.
    ASSERT_TRUE(WebPageText::shows(*view(), QStringLiteral("a new window")));
    ASSERT_TRUE(WebPageText::click(*view(), QStringLiteral("window")));
    ASSERT_TRUE(showing(QStringLiteral("/links/c.htm")));
    ASSERT_TRUE(WebPageText::shows(*view(), QStringLiteral("Page C")));

    // Back and forward walk the history: C replaced B after A.
    w->cmdWeb[0]->click();
    ASSERT_TRUE(showing(QStringLiteral("/links/a.htm")));
    w->cmdWeb[1]->click();
    ASSERT_TRUE(showing(QStringLiteral("/links/c.htm")));
    w->cmdWeb[1]->click(); // nothing further: the page stays
    ASSERT_TRUE(WebPageText::shows(*view(), QStringLiteral("Page C")));

    // A followed file or script link would show up here as an address that does not start with the
    // server's base.
    for (const QString &a : addresses)
        EXPECT_TRUE(a.startsWith(site->base())) << a.toStdString();
    EXPECT_TRUE(opener->opened.isEmpty());
    EXPECT_EQ(visibleWindows(), windowsBefore);
    EXPECT_EQ(filesUnder((*tp)->folder().path(QString())), filesBefore);
    EXPECT_EQ(filesUnder(downloads), downloadsBefore);
    // The arrows are drawn as arrows.
    EXPECT_EQ(w->cmdWeb[0]->text(), QString(QChar(0x25C0)));
    EXPECT_EQ(w->cmdWeb[1]->text(), QString(QChar(0x25B6)));
}

TEST_F(WebWindow, AShownPageIsFetchedFreshTheNextTime)
{
    const QString path = QStringLiteral("/fresh/solar.htm");
    site->page(path, "<html><body>Solar flux 150</body></html>");
    // This label appears when a kept page is dropped to be fetched anew. Hiding it first makes its
    // later state meaningful.
    QLabel *notice = (*tp)->form1().lblCluster[2];
    ASSERT_TRUE(notice);
    notice->hide();
    EXPECT_FALSE(web().ClearUrlCache(site->url(path))); // never loaded
    web().ShowWebPage(site->url(path));
    ASSERT_TRUE(showing(path));
    ASSERT_TRUE(WebPageText::shows(*view(), QStringLiteral("Solar flux 150")));
    EXPECT_TRUE(notice->isHidden());
    // A page counts as kept only some time after it is shown. Showing it again too early would
    // find nothing to drop, and the label would stay hidden.
    ASSERT_TRUE(waitUntil([&] { return web().kept(site->url(path)); }));

    site->page(path, "<html><body>Solar flux 160</body></html>");
    web().ShowWebPage(site->url(path));
    EXPECT_FALSE(notice->isHidden());
    ASSERT_TRUE(WebPageText::shows(*view(), QStringLiteral("Solar flux 160")));
    // Two requests prove that the second showing went to the server and was not answered from a
    // cache.
    ASSERT_EQ(site->requestsFor(path), 2);
    // The engine asks for other things too (the site's icon) whenever it
    // gets round to it: only the page's own requests count.
    QList<PageServer::Request> pageRequests;
    QStringList asked;
    for (const PageServer::Request &r : site->requests()) {
        asked << r.path;
        if (r.path == path)
            pageRequests << r;
    }
    SCOPED_TRACE(asked.join(u' ').toStdString());
    // Only the repeat asks for a fresh copy: the first showing had nothing kept to get past.
    EXPECT_FALSE(pageRequests.first().hasHeader("Cache-Control: no-cache"));
    EXPECT_TRUE(pageRequests.last().hasHeader("Cache-Control: no-cache"));
    // Dropped once: the label is not touched again.
    notice->hide();
    ASSERT_TRUE(waitUntil([&] { return web().kept(site->url(path)); }));
    // Returns whether there was something to drop: true for the page just loaded again, false
    // straight after, when it is gone.
    EXPECT_TRUE(web().ClearUrlCache(site->url(path)));
    EXPECT_FALSE(web().ClearUrlCache(site->url(path)));
}

TEST_F(WebWindow, AFailedPageMarksTheRequestBad)
{
    web().ShowWebPage(PageServer::deadUrl(QStringLiteral("/gone.htm")));
    // The failure arrives later, from the engine, so it has to be waited for. The window stays
    // open all the same.
    ASSERT_TRUE(waitUntil([&] { return web().WebPageUrl == QStringLiteral("bad"); }, WebPageText::kLoadMs));
    EXPECT_TRUE(web().window()->isVisible());

    // An address that is no web page is never loaded.
    const int asked = int(site->requests().size());
    for (const char *address : {"file:///etc/passwd", "javascript:alert(1)", "about:blank"}) {
        web().ShowWebPage(QString::fromLatin1(address));
        EXPECT_EQ(web().WebPageUrl, QStringLiteral("bad")) << address;
        // The view must still hold an address of another scheme, which shows that the refused one
        // was not handed to the engine.
        EXPECT_NE(view()->url().scheme(), QUrl(QString::fromLatin1(address)).scheme()) << address;
    }
    EXPECT_EQ(site->requests().size(), asked);
}

TEST_F(WebWindow, ANewerPageReplacesOneStillLoadingWithoutMarkingItBad)
{
    LoopbackHttp slow;
    slow.setSilent(true); // the first page never arrives
    web().ShowWebPage(QStringLiteral("http://") + slow.authority() + QStringLiteral("/slow.htm"));
    // Wait until the silent server has the request, so the first load is truly under way when the
    // second page is shown.
    ASSERT_TRUE(waitUntil([&] { return slow.paths().size() == 1; }, WebPageText::kLoadMs));
    const QString path = QStringLiteral("/newer/b.htm");
    site->page(path, "<html><body>second page</body></html>");
    web().ShowWebPage(site->url(path));
    ASSERT_TRUE(WebPageText::shows(*view(), QStringLiteral("second page")));
    // Breaking off the first load also ends it without success. That must not write "bad" over the
    // address of the newer page.
    EXPECT_EQ(web().WebPageUrl, site->url(path));
}

TEST_F(WebWindow, LoadedPagesKeptAreBounded)
{
    site->page(QStringLiteral("/kept"), "<html><body>page</body></html>");
    // Runs one time more than the limit, so the oldest address has to go. Were the limit 3, n=0 to
    // n=3 would be loaded and 1, 2 and 3 remain. The query makes each address a different one.
    for (int i = 0; i <= WebViews::MaxKeptPages; ++i) {
        const QString address = site->url(QStringLiteral("/kept")) + QStringLiteral("?n=") + QString::number(i);
        web().ShowWebPage(address);
        // Each load has to finish before the next starts, as a newer page replaces one still
        // loading and the replaced one might never be kept.
        ASSERT_TRUE(waitUntil([&] { return web().kept(address); }, WebPageText::kLoadMs));
    }
    EXPECT_FALSE(web().kept(site->url(QStringLiteral("/kept?n=0"))));
    EXPECT_TRUE(web().kept(site->url(QStringLiteral("/kept?n=1"))));
}

TEST_F(WebWindow, ClosingSavesThePlacementUnlessMinimised)
{
    const QString path = QStringLiteral("/place/x.htm");
    site->page(path, "<html><body>page</body></html>");
    // A window left over from an earlier test is closed first, because closing can write its
    // placement into the settings set below.
    if (web().window())
        web().window()->close();
    s().WebLeft = 1500;
    s().WebTop = 1500;
    s().WebWidth = 6000;
    s().WebHeight = 6000;
    web().ShowWebPage(site->url(path));
    ASSERT_TRUE(showing(path));
    web().window()->setWindowState(Qt::WindowMinimized);
    // A marker value that no placement has produced: it is still there after the close only if a
    // minimised window leaves the settings alone.
    s().WebWidth = 1234;
    web().window()->close();
    EXPECT_FALSE(web().windowLoaded());
    EXPECT_EQ(s().WebWidth, 1234);

    web().ShowWebPage(site->url(path));
    ASSERT_TRUE(showing(path));
    web().window()->resize(400, 300);
    web().window()->close();
    // An ordinary close does save. The settings hold twips, so the 400 pixels are converted before
    // the comparison.
    EXPECT_EQ(s().WebWidth, qRound(Twips::fromPixelsX(&(*tp)->form1(), 400)));
}

TEST_F(WebWindow, OtherWindowsHelpPagesOpenInThePageWindow)
{
    const QString path = QStringLiteral("/kavlo/spots.htm");
    site->page(path, "<html><body>help text</body></html>");
    // The spot-log window's Help button, pressed as the user does.
    const QString siteHost = web().SiteHost;
    // Help pages are looked up under SiteHost, so pointing it at the loopback server makes the
    // button load the page set up above. The old value is put back at the end for the tests that
    // follow.
    web().SiteHost = site->url(QString());
    (*tp)->displayWindows().showFrmSpots();
    frmSpots *spots = (*tp)->displayWindows().spotsWindow();
    ASSERT_TRUE(spots);
    spots->cmdMemory[1]->click();
    ASSERT_TRUE(showing(path));
    ASSERT_TRUE(WebPageText::shows(*view(), QStringLiteral("help text")));
    EXPECT_TRUE(opener->opened.isEmpty());
    (*tp)->displayWindows().unloadFrmSpots();
    web().SiteHost = siteHost;
}

TEST(WebViewsGeometry, PaneFollowsTheWindowAndStopsWhenTooSmall)
{
    const auto g = WebViews::browserGeometry(5000, 3000, 4880, 2600);
    // The result is empty when there is no room for the pane, so it is checked before it is read.
    ASSERT_TRUE(g);
    EXPECT_DOUBLE_EQ(g->top, 495);
    EXPECT_DOUBLE_EQ(g->height, 2000);
    EXPECT_DOUBLE_EQ(g->left, 90);
    // A margin of 90 on each side: 90 + 4700 + 90 = 4880, the third argument.
    EXPECT_DOUBLE_EQ(g->width, 4700);
    // Too low here, too narrow in the next line. With the pane's top at 495, a height of 500
    // leaves only 5, and a width of 150 is less than the two margins of 90 together.
    EXPECT_FALSE(WebViews::browserGeometry(5000, 900, 4880, 500));
    EXPECT_FALSE(WebViews::browserGeometry(200, 3000, 150, 2600));
}
