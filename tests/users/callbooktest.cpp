/*
 * Checks how a call sign becomes a web address for a call-book look-up, where that address opens
 * and how the settings window changes the choice. The address cases call callBookUrl directly; the
 * window tests drive the program and watch the page window, the DX pane's cursor and a recorder
 * standing in for the desktop browser. Where the page window has to fetch, a RefusingProxy is set
 * up first, so the load fails quickly and WebPageUrl turns to "bad". The last test runs a started
 * program and watches for its settings file on disk.
 */
#include "program/core.h"
#include "program/program.h"
#include "platform/richtextpane.h"
#include "platform/urlopener.h"
#include "refusingproxy.h"
#include "platform/webview.h"
#include "support/waituntil.h"
#include "support/startedprogram.h"
#include "support/testprogram.h"
#include "ui/form1.h"
#include "users/callbook.h"
#include "users/frmqrz.h"
#include "updates/frmweb2.h"
#include "updates/updates.h"
#include "updates/webviews.h"
#include "users/nodeusers.h"
#include <QAction>
#include <QFile>
#include <QPlainTextEdit>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

struct CallBook : ::testing::Test
{
    TestProgram tp;
    RecordingUrlOpener opener;
    // The recorder belongs to the fixture, so TearDown has to take the global pointer back before
    // the fixture is destroyed. Otherwise a later test could open an address through a dead
    // object.
    void SetUp() override { UrlOpener::setInstance(&opener); }
    void TearDown() override { UrlOpener::setInstance(nullptr); }
    Settings &settings() { return tp->core().settings; }
};

TEST_F(CallBook, AddressesPerCallBookAndService)
{
    struct Case
    {
        const char *what;
        bool qrz, premium, detailed;
        const char *call;
        const char *url;
    };
    // The suffix goes before the call enters the address: W1AW-5 is looked up as W1AW and K1ABC/P
    // as K1ABC. K1A, with three characters, still gives an address, while K1 gives none.
    const Case cases[] = {
        {"HamCall", false, false, false, "W1AW-5", "https://hamcall.net/cgi-bin/do_hamcallexe?call=W1AW"},
        {"QRZ standard", true, false, false, "K1ABC/P", "https://www.qrz.com/db/K1ABC"},
        {"QRZ detailed", true, false, true, "G4XYZ", "https://www.qrz.com/db/G4XYZ"},
        {"QRZ premium keeps the password out of the address", true, true, false, "DL1ABC", "https://www.qrz.com/db/DL1ABC"},
        {"three characters are enough", false, false, false, "K1A", "https://hamcall.net/cgi-bin/do_hamcallexe?call=K1A"},
        {"two are not", true, false, false, "K1", ""},
    };
    // Set for every case, not just the premium one, so that the check for the password in the
    // address has something to find.
    settings().QrzPassword = QStringLiteral("s3cret");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        settings().QrzLookUp = c.qrz;
        settings().PremiumService = c.premium;
        settings().DetailedService = c.detailed;
        const QUrl url = callBookUrl(QString::fromLatin1(c.call), settings());
        EXPECT_EQ(url.toString(QUrl::FullyEncoded), QString::fromLatin1(c.url));
        EXPECT_FALSE(url.toString().contains(QStringLiteral("s3cret")));
    }
}

TEST_F(CallBook, LookUpsOpenInThePageWindowOrTheDefaultBrowser)
{
    // Has to be in place before QrzCom starts the first fetch, and lives to the end of the test,
    // so it covers the RacCa fetch too.
    RefusingProxy offline;
    WebViews &web = tp->updates().webViews();
    settings().QrzLookUp = true;
    QrzCom(*tp, QStringLiteral("K1ABC"));
    // The page window fetches it; the DX pane waits with the hourglass.
    ASSERT_NE(web.window(), nullptr);
    // Read straight after the call, before waitUntil gives the failing load a chance to end the
    // hourglass.
    EXPECT_EQ(tp->form1().RtbDx->viewport()->cursor().shape(), Qt::WaitCursor);
    ASSERT_TRUE(waitUntil([&] { return web.WebPageUrl == QLatin1String("bad"); }, 60000));
    EXPECT_NE(tp->form1().RtbDx->viewport()->cursor().shape(), Qt::WaitCursor);
    EXPECT_TRUE(web.window()->WebBrowser2->url().toString(QUrl::FullyEncoded).contains(QStringLiteral("https://www.qrz.com/db/K1ABC")));

    RacCa(*tp, QStringLiteral("VE3ABC-2"));
    // WebPageUrl may still be "bad" from the first look-up, so waiting for that could end at once.
    // The address shown by the browser tells the second look-up apart.
    ASSERT_TRUE(waitUntil([&] { return web.window()->WebBrowser2->url().toString(QUrl::FullyEncoded).contains(QStringLiteral("www.rac.ca")); }, 60000));
    const QString shown = web.window()->WebBrowser2->url().toString(QUrl::FullyEncoded);
    EXPECT_TRUE(shown.contains(QStringLiteral("https://www.rac.ca/callbook/search.php?QueryText=VE3ABC&QueryType=call&perpage=25")))
        << shown.toStdString();
    EXPECT_TRUE(opener.opened.isEmpty());

    // The default browser: no hourglass, since nothing there would end it.
    settings().DefaultBrowser = true;
    QrzCom(*tp, QStringLiteral("K1ABC"));
    // The recorder was still empty just before, so this one address comes from the last QrzCom
    // call.
    ASSERT_EQ(opener.opened.size(), 1);
    EXPECT_EQ(opener.opened[0], QUrl(QStringLiteral("https://www.qrz.com/db/K1ABC")));
    EXPECT_NE(tp->form1().RtbDx->viewport()->cursor().shape(), Qt::WaitCursor);
}

TEST_F(CallBook, TheSettingsWindowEditsTheChoices)
{
    settings().QrzLookUp = true;
    settings().PremiumService = true;
    settings().QrzPassword = QStringLiteral("s3cret");
    tp->nodeUsers().LookupDxCall_Click();
    frmQrz *w = tp->nodeUsers().qrzWindow();
    ASSERT_NE(w, nullptr);
    // optWho[1] is the QRZ choice and optWho[0] HamCall; optService runs premium, standard,
    // detailed.
    EXPECT_TRUE(w->optWho[1]->isChecked());
    EXPECT_TRUE(w->optService[0]->isChecked());
    // isVisibleTo asks whether the frame would show if the window did, so the answer does not
    // depend on the window being on screen.
    EXPECT_TRUE(w->fraService->isVisibleTo(w));
    // The password is never shown.
    EXPECT_EQ(w->txtQrz[1]->echoMode(), QLineEdit::Password);

    // "Standard " clears both flags at once but leaves the setup frame.
    w->optService[1]->click();
    EXPECT_FALSE(settings().PremiumService);
    EXPECT_FALSE(settings().DetailedService);
    EXPECT_TRUE(w->fraService->isVisibleTo(w));
    w->optService[2]->click();
    EXPECT_TRUE(settings().DetailedService);
    EXPECT_FALSE(w->fraService->isVisibleTo(w));

    // HamCall disables the QRZ frames.
    w->optWho[0]->click();
    EXPECT_FALSE(w->fraQRZ->isEnabled());

    // The first box works in reverse: unticked, it ends up as DontLookupDxCall being true. The
    // second goes into DefaultBrowser as it stands.
    w->chkCallLookup[0]->setChecked(false);
    w->chkCallLookup[1]->setChecked(true);
    w->txtQrz[0]->setText(QStringLiteral("W1AW"));
    w->cmdQRZ[0]->click();
    EXPECT_FALSE(settings().QrzLookUp);
    EXPECT_TRUE(settings().DontLookupDxCall);
    EXPECT_TRUE(settings().DefaultBrowser);
    EXPECT_EQ(settings().QrzName, QStringLiteral("W1AW"));
    EXPECT_FALSE(tp->form1().LookupDxCall->isChecked());

    // "Help" opens in the page window, whatever the browser box says.
    RefusingProxy offline;
    w->cmdQRZ[1]->click();
    // DefaultBrowser is true by now, so an address that followed that setting would turn up in the
    // recorder.
    EXPECT_TRUE(opener.opened.isEmpty());
    WebViews &web = tp->updates().webViews();
    ASSERT_NE(web.window(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return web.WebPageUrl == QLatin1String("bad"); }, 60000));
    EXPECT_TRUE(web.window()->WebBrowser2->url().toString(QUrl::FullyEncoded).contains(QStringLiteral("https://www.velmora.net/kavlo/qrz.htm")));
}

}

// The menu entry opens the settings window and asks for the deferred save,
// which writes the settings file a moment later.
TEST(CallBookMenu, DxCallLookupAsksForTheDeferredSave)
{
    StartedProgram t;
    ASSERT_TRUE(t.running);
    const QString file = t.temp.path(QStringLiteral("kavlo.ini"));
    // The save start-up asks for goes by first.
    ASSERT_TRUE(QFile::remove(file));
    // The result is not asserted: if the file does not come back within four seconds, the test
    // simply goes on.
    waitUntil([&] { return QFile::exists(file); }, 4000);
    // Removed again so that the file's next appearance marks the save asked for by the menu entry.
    QFile::remove(file);
    t->form1().LookupDxCall->trigger();
    frmQrz *w = t->nodeUsers().qrzWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(waitUntil([&] { return QFile::exists(file); }));
}
