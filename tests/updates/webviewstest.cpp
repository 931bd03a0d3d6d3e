#include "core/core.h"
#include "display/displaywindows.h"
#include "platform/urlopener.h"
#include "support/loopbackhttp.h"
#include "support/testprogram.h"
#include "support/waituntil.h"
#include "ui/form1.h"
#include "ui/twips.h"
#include "updates/frmweb2.h"
#include "updates/updates.h"
#include "updates/webviews.h"
#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

struct WebViewsTest : ::testing::Test
{
    TestProgram tp;
    Settings &s = tp->core().settings;
    WebViews &web = tp->updates().webViews();
    RecordingUrlOpener opener;
    LoopbackHttp server;

    WebViewsTest()
    {
        s.applyDefaults(9000);
        UrlOpener::setInstance(&opener);
    }
    ~WebViewsTest() override { UrlOpener::setInstance(nullptr); }
    QString page(const char *path) const
    {
        return QStringLiteral("http://") + server.authority() + QString::fromLatin1(path);
    }
    QString shown() const { return web.window()->WebBrowser2->toPlainText(); }
    bool loaded(const QString &text) const
    {
        return web.window() && web.window()->WebBrowser2->isVisible() && shown().contains(text);
    }
};

} // namespace

TEST_F(WebViewsTest, OpenUrlHandsOnlyWebAddressesToTheBrowser)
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
        opener.opened.clear();
        const int rc = web.OpenUrl(QString::fromLatin1(c.address));
        EXPECT_EQ(rc > 32, c.opens) << c.address;
        EXPECT_EQ(opener.opened.size(), c.opens ? 1 : 0) << c.address;
    }
}

TEST_F(WebViewsTest, WebLinkMenuEntriesOpenTheirPages)
{
    Form1 &f = tp->form1();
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
        opener.opened.clear();
        c.entry->trigger();
        ASSERT_EQ(opener.opened.size(), 1) << c.page;
        EXPECT_EQ(opener.opened.first().toString(QUrl::FullyEncoded), QString::fromLatin1(c.page));
    }
}

TEST_F(WebViewsTest, APageIsShownAsTextAndAReloadDropsTheKeptCopy)
{
    server.reply(200, "<html><head><script>document.write('x')</script></head>"
                      "<body><b>Solar</b> flux <a href='file:///etc/passwd'>here</a></body></html>");
    QLabel *notice = tp->form1().lblCluster[2];
    ASSERT_TRUE(notice);
    web.ShowWebPage(page("/solar.htm"));
    ASSERT_TRUE(waitUntil([&] { return loaded(QStringLiteral("Solar flux")); }));
    EXPECT_FALSE(shown().contains(QLatin1Char('<')));
    EXPECT_EQ(tp->form1().findChild<frmWeb2 *>(), nullptr); // a window of its own
    EXPECT_TRUE(web.window()->isVisible());
    EXPECT_EQ(web.window()->windowTitle(), QStringLiteral("Web"));
    EXPECT_TRUE(notice->isHidden());

    // The same page again: the kept copy is dropped and fetched anew.
    web.ShowWebPage(page("/solar.htm"));
    EXPECT_FALSE(notice->isHidden());
    EXPECT_FALSE(web.kept(page("/solar.htm")));
    notice->hide();
    EXPECT_FALSE(web.ClearUrlCache(page("/solar.htm")));
    EXPECT_TRUE(notice->isHidden());
    ASSERT_TRUE(waitUntil([&] { return server.paths().size() == 2 && web.kept(page("/solar.htm")); }));
}

TEST_F(WebViewsTest, ANavigationErrorMarksTheRequestBad)
{
    server.reply(404, "missing");
    web.ShowWebPage(page("/gone.htm"));
    ASSERT_TRUE(waitUntil([&] { return web.WebPageUrl == QStringLiteral("bad"); }));
    EXPECT_TRUE(web.window()->isVisible());
    EXPECT_TRUE(shown().startsWith(QStringLiteral("The page could not be loaded")));
    EXPECT_FALSE(web.kept(page("/gone.htm")));

    // An address that is no web page is never fetched.
    web.ShowWebPage(QStringLiteral("file:///etc/passwd"));
    EXPECT_EQ(web.WebPageUrl, QStringLiteral("bad"));
    EXPECT_EQ(server.paths().size(), 1);
}

TEST_F(WebViewsTest, ANewerPageReplacesOneStillLoadingWithoutMarkingItBad)
{
    server.setSilent(true); // the first page never arrives
    web.ShowWebPage(page("/slow.htm"));
    ASSERT_TRUE(waitUntil([&] { return server.paths().size() == 1; }));
    server.reply(200, "second page");
    web.ShowWebPage(page("/b.htm"));
    EXPECT_EQ(web.WebPageUrl, page("/b.htm"));
    ASSERT_TRUE(waitUntil([&] { return loaded(QStringLiteral("second page")); }));
    EXPECT_EQ(web.WebPageUrl, page("/b.htm"));
}

TEST_F(WebViewsTest, BackAndForwardShowKeptPagesWithoutFetching)
{
    server.reply(200, "first page");
    web.ShowWebPage(page("/a.htm"));
    ASSERT_TRUE(waitUntil([&] { return loaded(QStringLiteral("first page")); }));
    web.cmdWeb_Click(0); // no history: nothing happens
    EXPECT_EQ(shown(), QStringLiteral("first page"));

    server.reply(200, "second page");
    web.ShowWebPage(page("/b.htm"));
    ASSERT_TRUE(waitUntil([&] { return loaded(QStringLiteral("second page")); }));
    web.window()->cmdWeb[0]->click();
    EXPECT_EQ(shown(), QStringLiteral("first page"));
    web.window()->cmdWeb[1]->click();
    EXPECT_EQ(shown(), QStringLiteral("second page"));
    web.cmdWeb_Click(1); // nothing further
    EXPECT_EQ(shown(), QStringLiteral("second page"));
    EXPECT_EQ(server.paths().size(), 2);
}

TEST_F(WebViewsTest, KeptPagesAreBounded)
{
    server.reply(200, "page");
    for (int i = 0; i <= WebViews::MaxKeptPages; ++i) {
        const QString address = page("/p") + QString::number(i);
        web.ShowWebPage(address);
        ASSERT_TRUE(waitUntil([&] { return web.kept(address); }));
    }
    EXPECT_FALSE(web.kept(page("/p0")));
    EXPECT_TRUE(web.kept(page("/p1")));
}

TEST_F(WebViewsTest, ClosingSavesThePlacementUnlessMinimised)
{
    server.reply(200, "page");
    s.WebLeft = 1500;
    s.WebTop = 1500;
    s.WebWidth = 6000;
    s.WebHeight = 6000;
    web.ShowWebPage(page("/x.htm"));
    ASSERT_TRUE(waitUntil([&] { return loaded(QStringLiteral("page")); }));
    web.window()->setWindowState(Qt::WindowMinimized);
    s.WebWidth = 1234;
    web.window()->close();
    EXPECT_FALSE(web.windowLoaded());
    EXPECT_EQ(s.WebWidth, 1234);

    web.ShowWebPage(page("/x.htm"));
    ASSERT_TRUE(waitUntil([&] { return loaded(QStringLiteral("page")); }));
    web.window()->resize(400, 300);
    web.window()->close();
    EXPECT_EQ(s.WebWidth, qRound(Twips::fromPixelsX(&tp->form1(), 400)));
}

TEST(WebViewsGeometry, PaneFollowsTheWindowAndStopsWhenTooSmall)
{
    const auto g = WebViews::browserGeometry(5000, 3000, 4880, 2600);
    ASSERT_TRUE(g);
    EXPECT_DOUBLE_EQ(g->top, 495);
    EXPECT_DOUBLE_EQ(g->height, 2000);
    EXPECT_DOUBLE_EQ(g->left, 90);
    EXPECT_DOUBLE_EQ(g->width, 4700);
    EXPECT_FALSE(WebViews::browserGeometry(5000, 900, 4880, 500));
    EXPECT_FALSE(WebViews::browserGeometry(200, 3000, 150, 2600));
}

TEST_F(WebViewsTest, OtherWindowsHelpPagesOpenInThePageWindow)
{
    server.reply(200, "help text");
    ASSERT_TRUE(tp->displayWindows().hooks.ShowWebPage);
    tp->displayWindows().hooks.ShowWebPage(QUrl(page("/kavlo/spots.htm")));
    ASSERT_TRUE(waitUntil([&] { return loaded(QStringLiteral("help text")); }));
    EXPECT_EQ(server.paths(), QStringList{QStringLiteral("/kavlo/spots.htm")});
}
