// The web engine costs nothing until a page is shown: the program starts
// without mapping it (nor the GL driver it draws with), and the first page a
// user opens loads it. An engine that cannot start leaves the program
// running and its view says why.
#include "program/core.h"
#include "program/program.h"
#include "platform/webengineloader.h"
#include "platform/webview.h"
#include "support/pageserver.h"
#include "support/startedprogram.h"
#include "support/waituntil.h"
#include "support/webpagetext.h"
#include "ui/form1.h"
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// The libraries of this process that are the web engine or draw with GL.
QStringList engineLibraries()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("/proc/self/maps unreadable")};
    QStringList found;
    for (const QByteArray &line : maps.readAll().split('\n'))
        for (const char *name : {"libQt6WebEngineCore", "libQt6WebEngineWidgets", "swrast_dri", "libgallium",
                                 "libLLVM", "_dri.so"})
            if (line.contains(name) && !found.contains(QString::fromLatin1(name)))
                found << QString::fromLatin1(name);
    return found;
}

QByteArrayList weatherPage(const PageServer &site)
{
    return {"\"Web Page\",\"Local\"", "\"Web Address\",\"" + site.url(QStringLiteral("/wx.htm")).toLatin1() + "\""};
}

// The Wx Plus page and its first user page button, as a user opens them.
WebView &openWeatherPage(StartedProgram &tp)
{
    Form1 &f = tp->form1();
    f.SSTab1->setCurrentIndex(9);
    f.cmdWx[4]->click();
    return *f.WebWx;
}

TEST(WebEngineLoad, NotLoadedAtStartLoadedWithTheFirstPageShown)
{
    if (WebEngineLoader::loaded())
        GTEST_SKIP() << "an earlier test of this process showed a page";
    PageServer site;
    site.page(QStringLiteral("/wx.htm"), "<html><body><p>Cloudy with sun</p></body></html>");
    StartedProgram tp(weatherPage(site));
    ASSERT_TRUE(tp.running);
    spinFor(500);
    EXPECT_EQ(engineLibraries(), QStringList());

    WebView &view = openWeatherPage(tp);
    ASSERT_EQ(tp->form1().cmdWx[4]->text(), QStringLiteral("Local"));
    ASSERT_TRUE(WebPageText::shows(view, QStringLiteral("Cloudy with sun"), 60000));
    EXPECT_TRUE(engineLibraries().contains(QStringLiteral("libQt6WebEngineCore"))) << engineLibraries().join(u' ').toStdString();
}

// Each case runs in a process of its own: the engine starts (or fails to)
// once per process.
TEST(WebEngineLoad, AnEngineThatCannotStartLeavesTheProgramRunningAndTheViewSaysWhy)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case
    {
        const char *what;
        std::function<void()> environment;
        const char *shown;
        bool applies;
    };
    const Case cases[] = {
        {"helper program missing",
         [] { qputenv("QTWEBENGINEPROCESS_PATH", "/nonexistent/QtWebEngineProcess"); },
         "its helper program /nonexistent/QtWebEngineProcess is missing", true},
        {"root with the sandbox on",
         [] {
             qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
             qunsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
         },
         "run as root, it needs its sandbox turned off", ::geteuid() == 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.applies)
            continue;
        EXPECT_EXIT(
            {
                c.environment();
                PageServer site;
                site.page(QStringLiteral("/wx.htm"), "<html><body><p>Cloudy</p></body></html>");
                StartedProgram tp(weatherPage(site));
                WebView &view = openWeatherPage(tp);
                const bool said = waitUntil([&] {
                    auto *label = view.findChild<QLabel *>(QStringLiteral("lblWebFailure"));
                    return label && label->isVisible() && label->text().contains(QLatin1String(c.shown));
                });
                // Still running: the window answers and nothing was loaded.
                const bool running = tp.running && !tp.quitAsked && tp->form1().isVisible()
                                     && !WebEngineLoader::loaded();
                std::fflush(nullptr);
                std::_Exit(said && running ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

}
