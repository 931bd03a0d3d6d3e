/*
 * Drives the user's own weather pages from the saved list through the setup window to the buttons
 * on the weather tab. The list lives in three settings that must agree: names, addresses and a
 * count, with entries starting at index 1. The window edits its own rows and only its Save button
 * writes them back, after which the tab's buttons are built again from the settings. Entry n
 * belongs to button n + 3, a shift the tests use throughout. Two tests need no program at all and
 * check the list filter and the address check alone.
 */
#include "program/core.h"
#include "platform/urlopener.h"
#include "support/testprogram.h"
#include "support/waituntil.h"
#include "platform/richtextpane.h"
#include "platform/webview.h"
#include "ui/form1.h"
#include "ui/mainshell.h"
#include "ui/webpanes.h"
#include "ui/twips.h"
#include "updates/frmwebwx.h"
#include "updates/updates.h"
#include "updates/userwebpages.h"
#include "updates/webpagelist.h"
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Member order matters: the references are bound from tp, so tp has to be declared, and thereby
// constructed, before them.
struct UserWebPagesTest : ::testing::Test
{
    TestProgram tp;
    Core &core = tp->core();
    Settings &s = core.settings;
    Form1 &f = tp->form1();
    UserWebPages &pages = tp->updates().userWebPages();
    RecordingUrlOpener opener;

    UserWebPagesTest()
    {
        // Defaults go in first, so that whatever a test sets afterwards is not overwritten.
        s.applyDefaults(9000);
        UrlOpener::setInstance(&opener);
    }
    // The destructor body runs before the members are destroyed, so the global pointer is cleared
    // while opener still exists.
    ~UserWebPagesTest() override { UrlOpener::setInstance(nullptr); }

    // Takes a flat list of name, address, name, address; a last name without an address is
    // ignored. Only the settings change here, so a test must still open the window or restart to
    // get the buttons.
    void saved(const QStringList &namesAndAddresses)
    {
        // Index 0 is an empty filler that keeps the entries 1-based: two pairs give vectors of
        // size 3 and a count of 2.
        s.WebPageNames.assign(1, QString());
        s.WebPageAddresses.assign(1, QString());
        for (qsizetype i = 0; i + 1 < namesAndAddresses.size(); i += 2) {
            s.WebPageNames.push_back(namesAndAddresses[i]);
            s.WebPageAddresses.push_back(namesAndAddresses[i + 1]);
        }
        s.WebPageCount = int(s.WebPageNames.size()) - 1;
    }
    // The reference is good only for this showing of the window. Save opens a new one and Exit
    // leaves none, so ask pages.window() again after either.
    frmWebWx &open()
    {
        f.WebWeather->trigger();
        EXPECT_TRUE(pages.window());
        return *pages.window();
    }
    // Captions of the weather tab's page buttons, in order.
    QStringList buttons() const
    {
        QStringList out;
        // Indexes up to 3 are the tab's fixed buttons; the user's pages start at 4.
        for (int i : f.cmdWx.indexes())
            if (i > 3)
                out << f.cmdWx[i]->text();
        return out;
    }
    // Presses the window's add button, which makes a row in the window but leaves the settings
    // alone until Save.
    void add(frmWebWx &w, const QString &name, const QString &address)
    {
        w.txtName->setText(name);
        w.txtAddress->setText(address);
        w.cmdNodes[0]->click();
    }
};

} // namespace

TEST(WebPageList, SaveKeepsCompleteRowsTrimmedAndInOrder)
{
    // Row 0 has both fields filled, so only its position can drop it. The third and fourth rows
    // each lack one field, the blanks counting as empty once trimmed, which leaves two of five.
    const std::vector<WebPageList::Entry> rows = {
        {QStringLiteral("ignored"), QStringLiteral("row 0")},
        {QStringLiteral("  Radar "), QStringLiteral(" https://a.example/ ")},
        {QString(), QStringLiteral("https://b.example/")},
        {QStringLiteral("NoAddress"), QStringLiteral("   ")},
        {QStringLiteral("Sat"), QStringLiteral("http://c.example/")},
    };
    const auto kept = WebPageList::kept(rows);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].name, QStringLiteral("Radar"));
    EXPECT_EQ(kept[0].address, QStringLiteral("https://a.example/"));
    EXPECT_EQ(kept[1].name, QStringLiteral("Sat"));
}

TEST(WebPageList, OnlyWebAddressesAreLoaded)
{
    // Trims before the strict parse, since the blanks around an address would otherwise be part of
    // what is parsed.
    const auto loadable = [](const char *address) {
        return WebView::isWebUrl(QUrl(QString::fromLatin1(address).trimmed(), QUrl::StrictMode));
    };
    EXPECT_TRUE(loadable("https://radar.example/"));
    EXPECT_TRUE(loadable(" http://a.example/x?y=1 "));
    for (const char *bad : {"http://", "file:///home", "ftp://a.example/", "notepad.exe", "javascript:x", ""})
        EXPECT_FALSE(loadable(bad)) << bad;
}

TEST_F(UserWebPagesTest, SaveDropsADeletedRowAndRestacksTheButtons)
{
    saved({QStringLiteral("One"), QStringLiteral("https://one.example/"), QStringLiteral("Two"),
           QStringLiteral("https://two.example/"), QStringLiteral("Three"), QStringLiteral("https://three.example/")});
    frmWebWx &w = open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Web Setup for Wx Plus"));
    EXPECT_EQ(buttons(), (QStringList{QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")}));
    ASSERT_TRUE(w.cmdDel[2]);
    // Deleting only empties the row's text. The row disappears at Save, when "Three" moves from
    // entry 3 to entry 2 and from button 6 to button 5.
    w.cmdDel[2]->click();
    EXPECT_TRUE(w.txtWebName[2]->text().isEmpty());
    w.txtWebName[1]->setText(QStringLiteral("  First  "));
    w.cmdNodes[1]->click();
    ASSERT_TRUE(pages.window());
    EXPECT_NE(pages.window(), &w); // opened afresh

    EXPECT_EQ(s.WebPageCount, 2);
    EXPECT_EQ(s.WebPageNames[1], QStringLiteral("First"));
    EXPECT_EQ(s.WebPageAddresses[2], QStringLiteral("https://three.example/"));
    ASSERT_TRUE(waitUntil([&] { return buttons() == QStringList{QStringLiteral("First"), QStringLiteral("Three")}; }));
    // Rows are 420 twips apart; the tolerance of 15 twips is one pixel at 96 dpi, to allow for
    // rounding to whole pixels.
    const double gap = Twips::fromPixelsY(f.cmdWx[5], f.cmdWx[5]->y() - f.cmdWx[4]->y());
    EXPECT_NEAR(gap, 420, 15);
    // The file was rewritten at once.
    const QString file = QString::fromLatin1(tp.temp.get(QStringLiteral("kavlo.ini")));
    EXPECT_TRUE(file.contains(QStringLiteral("\"Web Page\",\"Three\"")));
    EXPECT_FALSE(file.contains(QStringLiteral("\"Two\"")));
    EXPECT_FALSE(pages.window()->txtWebName.has(3));
}

TEST_F(UserWebPagesTest, AddedRowsReachTheSavedListOnlyBySave)
{
    saved({QStringLiteral("One"), QStringLiteral("https://one.example/")});
    frmWebWx &w = open();
    // Typed before the rows are added, to show that adding does not refill the window from the
    // settings.
    w.txtWebName[1]->setText(QStringLiteral("Edited"));
    add(w, QStringLiteral(" Blank "), w.txtAddress->text()); // the untouched "http://"
    // Without a name no row is made, which is why row 3 must not exist below.
    add(w, QString(), QStringLiteral("https://ignored.example/"));
    ASSERT_TRUE(w.txtWebName.has(2));
    EXPECT_FALSE(w.txtWebName.has(3));
    EXPECT_EQ(w.txtWebName[2]->text(), QStringLiteral(" Blank "));
    EXPECT_EQ(w.txtWebAddress[2]->text(), QStringLiteral("http://"));
    EXPECT_EQ(w.txtWebName[1]->text(), QStringLiteral("Edited")); // the typed edit stays
    EXPECT_TRUE(w.txtName->text().isEmpty());

    // Exit: nothing of the edits is kept, the weather tab is unchanged.
    w.cmdNodes[2]->click();
    EXPECT_FALSE(pages.window());
    EXPECT_EQ(s.WebPageCount, 1);
    EXPECT_EQ(s.WebPageNames.size(), 2u);
    EXPECT_EQ(buttons(), QStringList{QStringLiteral("One")});

    frmWebWx &again = open();
    add(again, QStringLiteral(" Blank "), QStringLiteral("http://"));
    again.cmdNodes[1]->click();
    EXPECT_EQ(s.WebPageCount, 2);
    EXPECT_EQ(s.WebPageNames[2], QStringLiteral("Blank"));
    EXPECT_EQ(s.WebPageAddresses[2], QStringLiteral("http://"));
}

TEST_F(UserWebPagesTest, PageButtonsShowOnlyWebAddressesOnTheWeatherPage)
{
    saved({QStringLiteral("Radar"), QStringLiteral("https://radar.example/"), QStringLiteral("Local"),
           QStringLiteral("file:///etc/passwd"), QStringLiteral("Blank"), QStringLiteral("http://"),
           QStringLiteral("Script"), QStringLiteral("javascript:alert(1)")});
    // Opened and left at once, just to have the buttons built from the settings.
    open().cmdNodes[2]->click();
    WebPanes &panes = tp->mainShell().webPanes();
    struct Case
    {
        int button;
        bool shown;
    };
    // The loadable page comes first, so the next press also proves that a refused address clears
    // the earlier request and hides the view again.
    for (const Case c : {Case{4, true}, Case{5, false}, Case{6, false}, Case{7, false}}) {
        const QString address = s.WebPageAddresses[size_t(c.button - 3)];
        SCOPED_TRACE(address.toStdString());
        f.cmdWx[c.button]->click();
        EXPECT_TRUE(s.WxWebView);
        EXPECT_EQ(f.lblWx->text(), address);
        EXPECT_EQ(f.WebWx->isHidden(), !c.shown);
        EXPECT_EQ(f.rtbWx->isHidden(), c.shown);
        EXPECT_EQ(panes.WxRequestUrl, c.shown ? address : QString());
        EXPECT_EQ(panes.WxNavigateFailed, !c.shown);
        // Off the screen the view only keeps the address: no engine yet.
        EXPECT_FALSE(f.WebWx->engineStarted());
        if (c.shown)
            EXPECT_EQ(f.WebWx->url(), QUrl(address));
    }
    // Refused addresses are not handed to the system's opener either.
    EXPECT_TRUE(opener.opened.isEmpty());
}

TEST_F(UserWebPagesTest, WebSetupOpensTheWindowAndStacksThePageButtonsBelowIt)
{
    saved({QStringLiteral("Radar"), QStringLiteral("https://radar.example/"), QStringLiteral("Sat"),
           QStringLiteral("https://sat.example/")});
    QPushButton *setup = f.findChild<QPushButton *>(QStringLiteral("Command3(1)"));
    ASSERT_TRUE(setup);
    EXPECT_EQ(setup->text(), QStringLiteral("Web Setup"));
    setup->click();
    ASSERT_TRUE(pages.window());
    EXPECT_TRUE(pages.window()->isVisible());
    EXPECT_EQ(setup->x(), f.cmdWx[0]->x());
    // The setup button is the origin of the stack: page 1 stands 420 twips below it and page 2
    // stands 840 below.
    const double top = Twips::fromPixelsY(setup, setup->y());
    for (int i : {1, 2}) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(f.cmdWx[i + 3]);
        EXPECT_NEAR(Twips::fromPixelsY(f.cmdWx[i + 3], f.cmdWx[i + 3]->y()), top + 420 * i, 15);
        EXPECT_EQ(f.cmdWx[i + 3]->x(), f.cmdWx[0]->x());
    }
}

TEST_F(UserWebPagesTest, TheWindowComesBackAtItsLastPlaceAndSize)
{
    s.WebSetupLeft = 1000;
    s.WebSetupTop = 2000;
    s.WebSetupWidth = 7800;
    s.WebSetupHeight = 4300;
    frmWebWx &w = open();
    w.resize(Twips::toPixelsX(&w, 9000), Twips::toPixelsY(&w, 5000));
    w.close();
    // The size may reach the settings after close() returns, so the wait watches for the width to
    // leave its starting 7800; the new width must therefore differ from it.
    ASSERT_TRUE(waitUntil([&] { return s.WebSetupWidth != 7800; }));
    EXPECT_NEAR(s.WebSetupWidth, 9000, 15);
    EXPECT_NEAR(s.WebSetupHeight, 5000, 15);
    pages.ShowWebWx();
    ASSERT_TRUE(pages.window());
    EXPECT_NEAR(Twips::fromPixelsX(pages.window(), pages.window()->width()), 9000, 15);
}

TEST_F(UserWebPagesTest, ButtonsReadFromTheSettingsFileAppearAtStartUp)
{
    saved({QStringLiteral("Radar"), QStringLiteral("https://radar.example/"), QStringLiteral("Sat"),
           QStringLiteral("https://sat.example/")});
    ASSERT_EQ(core.WriteCfg(), Core::CfgResult::Done);
    // The fixture's references were bound before the restart, so everything below is fetched anew
    // through tp.
    tp.restart();
    ASSERT_EQ(tp->core().ReadCfg(), Core::CfgResult::Done);
    Form1 &f2 = tp->form1();
    ASSERT_TRUE(f2.cmdWx[5]);
    EXPECT_EQ(f2.cmdWx[4]->text(), QStringLiteral("Radar"));
    EXPECT_EQ(f2.cmdWx[5]->text(), QStringLiteral("Sat"));
    // Below the page's fixed buttons, one row apart, so none covers "Help"
    // or "Clear".
    EXPECT_GT(f2.cmdWx[4]->y(), f2.cmdClear[2]->geometry().bottom());
    EXPECT_GT(f2.cmdWx[4]->y(), f2.cmdHelp[11]->geometry().bottom());
    EXPECT_NEAR(Twips::fromPixelsY(f2.cmdWx[5], f2.cmdWx[5]->y() - f2.cmdWx[4]->y()), 420, 15);
}
