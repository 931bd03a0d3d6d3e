/*
 * Drives the main window and its shell through button clicks, menu triggers, tab changes and
 * direct handler calls, then checks the settings, widgets, web views and lines sent to a node that
 * result. The fixtures build on one another: ShellFixture supplies a program with default
 * settings, and its descendants add a local web server, a pseudo-terminal, seeded band data, a
 * scripted node or an exposed window. A derived SetUp runs its base's first, because the base
 * applies the defaults that the derived one then alters. The timer scale, port map and URL opener
 * are set through static calls and outlive a single program, so they have to be put back after
 * use. Where a test checks a change, it first puts the state in the opposite condition, so that a
 * default cannot pass for a result.
 */
#include "program/core.h"
#include "program/program.h"
#include "display/display.h"
#include "display/frmar17.h"
#include "display/displaywindows.h"
#include "filters/keywordfilter.h"
#include "filters/nodefilters.h"
#include "messages/messagepanes.h"
#include "messages/nodemessages.h"
#include "messages/wwvhistory.h"
#include "nodelink/nodelink.h"
#include "nodesettings/nodemacros.h"
#include "nodesettings/nodesettings.h"
#include "platform/commcontrol.h"
#include "platform/richtextpane.h"
#include "platform/urlopener.h"
#include "platform/vbtimer.h"
#include "spots/dupestore.h"
#include "spots/spots.h"
#include "support/fakenode.h"
#include "support/linessent.h"
#include "support/nodegreetings.h"
#include "support/startedprogram.h"
#include "support/pageserver.h"
#include "support/webpagetext.h"
#include "support/ptypair.h"
#include "support/testprogram.h"
#include "support/waituntil.h"
#include "ui/form1.h"
#include "ui/mainshell.h"
#include "ui/twips.h"
#include <cmath>
#include "ui/webpanes.h"
#include "updates/frmweb2.h"
#include "updates/updates.h"
#include "updates/userwebpages.h"
#include "updates/webviews.h"
#include "platform/webview.h"
#include <QAction>
#include <QCheckBox>
#include <QDateTime>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture object for each test, so the program in tp is not shared between
// tests. The short accessors look the program up through tp on each call instead of keeping a
// reference, which lets them follow tp.restart().
struct ShellFixture : ::testing::Test
{
    TestProgram tp;
    Form1 &f() { return tp->form1(); }
    Settings &s() { return tp->core().settings; }
    MainShell &shell() { return tp->mainShell(); }
    NodeLink &nl() { return tp->nodeLink(); }

    // CharacterHeight is set after applyDefaults, so 225 stands whatever the defaults hold. The
    // pane tests depend on it: one press of a size button moves the raw pane by 225 twips.
    void SetUp() override
    {
        VbTimer::setTimeScale(0.01);
        s().applyDefaults(9000);
        s().CharacterHeight = 225;
    }
    // Both calls undo static state. Left in place, the shortened timer scale and a port mapped to
    // a test device would carry over into the next test of the same process.
    void TearDown() override
    {
        VbTimer::setTimeScale(1);
        CommPortMap::reset();
    }
    // Widgets have whole-pixel heights, so the conversion back to twips may come out slightly
    // under the intended figure. Adding 0.5 before the cast rounds to the nearest twip where a
    // plain cast would cut 674.9 down to 674.
    int rawHeight() { return int(Twips::fromPixelsY(f().Text2, f().Text2->height()) + 0.5); }
    void setRawHeight(int twips) { f().Text2->resize(f().Text2->width(), Twips::toPixelsY(f().Text2, twips)); }
};

// ---- raw display mode

TEST_F(ShellFixture, DisplayOptionsSetTheModeAndThePane)
{
    // One row is a press on an option button, the mode number it must set, and whether the raw
    // pane stays up. The option's index is not the mode: 10 gives 1, 11 gives 0, 12 gives 3 and 13
    // gives 4.
    struct Case
    {
        int option;
        int mode;
        bool paneShown;
    };
    // Option 11 comes twice on purpose. The last row follows 12, which hides the pane, so it
    // checks that the pane and its three size buttons come back as well as go.
    const Case cases[] = {{11, 0, true}, {10, 1, true}, {13, 4, true}, {12, 3, false}, {11, 0, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.option);
        f().Option1[c.option]->click();
        EXPECT_EQ(s().RawDisplayMode, c.mode);
        // The mode is held twice, in the settings and in the link's monitor, and a press has to
        // change both or the two would disagree about what is shown.
        EXPECT_EQ(nl().monitor.RawDisplayMode, c.mode);
        // isHidden reads the widget's own flag. isVisible would also require shown ancestors, and
        // this test does not show the window.
        EXPECT_EQ(!f().Text2->isHidden(), c.paneShown);
        for (int i = 0; i <= 2; ++i)
            EXPECT_EQ(!f().cmdRawplus[i]->isHidden(), c.paneShown) << i;
    }
}

TEST_F(ShellFixture, StoredModeTicksItsOptionOrNone)
{
    struct Case
    {
        int stored;
        int ticked; // -1: the design tick ("Off") stays
        bool paneShown;
    };
    // Stored 2 and 7 match no option. They must be kept as read, with the pane shown and the
    // design tick untouched, which differs from stored 3: that ticks the same button 12 but hides
    // the pane.
    const Case cases[] = {{0, 11, true}, {1, 10, true}, {3, 12, false}, {4, 13, true}, {2, -1, true}, {7, -1, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        // A tick left by the previous row would hide a failure to set one, and the rows expecting
        // the design tick need a form on which no other option was chosen. The restart comes
        // before the file is written and read.
        tp.restart();
        // The settings read ends by showing the stored mode.
        tp.temp.put(QStringLiteral("kavlo.ini"),
                    QByteArray("\"My Call\",\"W1AW\"\r\n\"Display\",") + QByteArray::number(c.stored) + "\r\n");
        ASSERT_EQ(tp->core().ReadCfg(), Core::CfgResult::Done);
        const int ticked = c.ticked < 0 ? 12 : c.ticked;
        EXPECT_TRUE(f().Option1[ticked]->isChecked());
        EXPECT_EQ(!f().Text2->isHidden(), c.paneShown);
        EXPECT_EQ(s().RawDisplayMode, c.stored);
        EXPECT_EQ(nl().monitor.RawDisplayMode, c.stored);
    }
}

// ---- raw pane size buttons

TEST_F(ShellFixture, ShrinkStopsAtTheSmallestPane)
{
    // The first press takes off one step, 900 - 225 = 675. The second would reach 450, which is
    // under the 555 threshold, so the pane goes to its floor of 330 instead, and the third press
    // finds it there and changes nothing.
    setRawHeight(900);
    f().cmdRawplus[1]->click();
    EXPECT_EQ(rawHeight(), 675);
    f().cmdRawplus[1]->click(); // 450 is below 555
    EXPECT_EQ(rawHeight(), 330);
    f().cmdRawplus[1]->click();
    EXPECT_EQ(rawHeight(), 330);
}

TEST_F(ShellFixture, GrowStopsOnceThePaneIsPastTheLimit)
{
    f().resize(f().width(), Twips::toPixelsY(&f(), 6000));
    // Measured back from the window and not taken as 6000, since resize works in whole pixels and
    // is bound by the window's minimum size. The limit below must come from the height the window
    // really has.
    const int windowTwips = int(Twips::fromPixelsY(&f(), f().height()) + 0.5);
    // The integer division matters: 1900 / 225 is 8, so 8 x 225 = 1800 twips are kept back, plus
    // 300. A window of 6000 twips gives a limit of 3900.
    const int limit = windowTwips - (1900 / 225) * 225 - 300;
    setRawHeight(900);
    // Pressed where the user sees it: the button must be the control found
    // at its own centre, not one lying over it.
    f().show();
    // Showing a window is not finished when show returns. childAt and the mouse presses below need
    // the exposed, laid-out window.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f()));
    QPushButton *grow = f().cmdRawplus[0];
    ASSERT_TRUE(grow->isVisible());
    // Forty presses are far more than needed, so the loop also covers presses after growth has
    // stopped. The centre is worked out again for each press because the layout may change as the
    // pane grows.
    for (int i = 0; i < 40; ++i) {
        const QPoint centre = grow->mapTo(&f(), grow->rect().center());
        QWidget *found = f().childAt(centre);
        ASSERT_EQ(found, grow) << (found ? found->objectName().toStdString() : "nothing");
        QTest::mouseClick(found, Qt::LeftButton, {}, found->mapFrom(&f(), centre));
    }
    // The pane stops once it is past the limit, so it overshoots by at most one step. With a limit
    // of 3900 and a start of 900, the 13th press gives 3825 and the 14th 4050, which lies between
    // 3900 and 4125; later presses must add nothing.
    EXPECT_GT(rawHeight(), limit);
    EXPECT_LE(rawHeight(), limit + 225);
}

TEST_F(ShellFixture, MaximiseThenRestoreGivesTheHeightBack)
{
    // The window is made tall enough that a maximised pane is higher than the 1230 twips set next;
    // otherwise the comparison after the first press would prove nothing.
    f().resize(f().width(), Twips::toPixelsY(&f(), 9000));
    setRawHeight(1230);
    f().fraTalk->show();
    QPushButton *max = f().cmdRawplus[2];
    max->click();
    EXPECT_EQ(max->text(), QStringLiteral("2"));
    EXPECT_EQ(max->toolTip(), QStringLiteral("Restore the \"Raw\" window."));
    EXPECT_GT(rawHeight(), 1230);
    EXPECT_TRUE(f().fraTalk->isHidden());
    // While the pane is maximised the Users page keeps the talk frame hidden.
    f().SSTab1->setCurrentIndex(4);
    EXPECT_TRUE(f().fraTalk->isHidden());
    // The second press must bring back the height from before the first, 1230, which means that
    // height has to be remembered across the maximised state and the tab change made meanwhile.
    max->click();
    EXPECT_EQ(max->text(), QStringLiteral("1"));
    EXPECT_EQ(rawHeight(), 1230);
}

// ---- talk and who frames

TEST_F(ShellFixture, TalkHeightStaysBetweenFourAndFifty)
{
    // A page tall enough for 50 talk rows.
    f().resize(1200, 1300);
    f().show();
    f().SSTab1->setCurrentIndex(4);
    // Two presses take 48 to 50 and the other three must leave it there. The frame starts hidden
    // with TalkHide set, so the presses must also show it and clear the flag. Going down, 6
    // reaches 4 in two presses and then stays.
    s().TalkHeight = 48;
    s().TalkHide = true;
    f().fraTalk->hide();
    for (int i = 0; i < 5; ++i)
        f().cmdRawplus[4]->click();
    EXPECT_EQ(s().TalkHeight, 50);
    EXPECT_FALSE(s().TalkHide);
    EXPECT_FALSE(f().fraTalk->isHidden());
    EXPECT_EQ(f().cmdRawplus[6]->text(), QStringLiteral("0"));
    s().TalkHeight = 6;
    for (int i = 0; i < 5; ++i)
        f().cmdRawplus[5]->click();
    EXPECT_EQ(s().TalkHeight, 4);
    s().TalkHeight = 2; // a short page may have lowered it
    // One press from 2 gives 4, not 3: a height under the minimum is lifted to the minimum instead
    // of being stepped by one.
    f().cmdRawplus[4]->click();
    EXPECT_EQ(s().TalkHeight, 4);
}

// The talk buttons lay the talk window out at once: the box's height on
// screen follows each press.
TEST_F(ShellFixture, TheTalkButtonsResizeTheTalkBoxAtOnce)
{
    f().resize(1200, 900);
    f().show();
    f().SSTab1->setCurrentIndex(4);
    s().TalkHeight = 6;
    shell().ResizeLocals();
    QWidget *box = f().txttalk;
    // Works back from pixels to rows, so the box on screen is compared and not just the stored
    // number. Six rows are 225 + 360 = 585 twips, and (585 - 360) / 225 + 5 gives 6 again. lround
    // absorbs the error left by whole-pixel heights.
    auto rowsShown = [&] {
        // (T - 5) x 225 + 360 twips for T of 6 and more.
        return int(std::lround((Twips::fromPixelsY(box, box->height()) - 360) / 225.0)) + 5;
    };
    ASSERT_EQ(rowsShown(), 6);
    // The steps run in sequence from 6 rows, and each row count depends on the step before. Hiding
    // keeps the 7 rows, so the following press both shows the frame and goes on to 8.
    const struct
    {
        const char *press;
        QAbstractButton *button;
        int rows;
    } steps[] = {
        {"taller", f().cmdRawplus[4], 7}, {"taller", f().cmdRawplus[4], 8},
        {"shorter", f().cmdRawplus[5], 7}, {"hide", f().cmdRawplus[6], 7},
        {"taller while hidden shows it", f().cmdRawplus[4], 8},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.press);
        step.button->click();
        EXPECT_EQ(s().TalkHeight, step.rows);
        // The box is measured only while the talk window is up. In the hidden step the stored
        // height alone is checked, since the test does not expect a hidden frame to be laid out.
        if (!s().TalkHide)
            EXPECT_EQ(rowsShown(), step.rows);
    }
    EXPECT_FALSE(f().fraTalk->isHidden());
    // The frame's close button and the who frame's: laid out again as well.
    f().fraTalk->setGeometry(0, 0, 40, 40);
    // The frame was just shrunk to 40 by 40 by hand, so a width above 40 afterwards can only come
    // from a fresh layout. Merely showing the frame would leave it at 40.
    shell().cmdEnd[2]->click();
    EXPECT_EQ(rowsShown(), 8);
    EXPECT_GT(f().fraTalk->width(), 40);
}

TEST_F(ShellFixture, HideAndRestoreTheTalkWindow)
{
    // Both frames are shown by hand first, so that their being hidden later is the work of the
    // button and not their starting state.
    f().fraTalk->show();
    f().fraWho[0]->show();
    QPushButton *talk = f().cmdRawplus[6];
    talk->click();
    EXPECT_TRUE(s().TalkHide);
    EXPECT_TRUE(f().fraTalk->isHidden());
    EXPECT_EQ(talk->text(), QStringLiteral("2"));
    EXPECT_EQ(talk->toolTip(), QStringLiteral("Restore the talk window."));
    talk->click();
    EXPECT_FALSE(s().TalkHide);
    EXPECT_FALSE(f().fraTalk->isHidden());
    // Restoring the talk window also closes the who frame.
    EXPECT_TRUE(f().fraWho[0]->isHidden());
}

TEST_F(ShellFixture, ClosingTheWhoFrameShowsTalkUnlessHidden)
{
    struct Case
    {
        int button;
        bool talkHidden;
    };
    // Buttons 0 and 2 must act alike, and each is tried with both values of TalkHide. Closing the
    // who frame gives the space back to the talk frame unless the user had hidden it.
    for (const Case c : {Case{0, false}, Case{2, false}, Case{0, true}, Case{2, true}}) {
        SCOPED_TRACE(c.button);
        s().TalkHide = c.talkHidden;
        // Talk is hidden before each press even when TalkHide is false, so its return in those
        // rows has to be caused by the press.
        f().fraTalk->hide();
        f().fraWho[0]->show();
        shell().cmdEnd[c.button]->click();
        EXPECT_TRUE(f().fraWho[0]->isHidden());
        EXPECT_EQ(f().fraTalk->isHidden(), c.talkHidden);
    }
    f().fraTalk->show();
    // Button 1 closes the talk frame itself and has to leave the same state as the hide button:
    // TalkHide set, and the caption of cmdRawplus[6] changed to \"2\", so that the next press
    // there restores it.
    shell().cmdEnd[1]->click();
    EXPECT_TRUE(s().TalkHide);
    EXPECT_TRUE(f().fraTalk->isHidden());
    EXPECT_EQ(f().cmdRawplus[6]->text(), QStringLiteral("2"));
}

// ---- weather page web pages and help pages

struct PageFixture : ShellFixture
{
    // Stands in for the opener of outside addresses and keeps a list of what it was given. The
    // tests end by checking that this list is empty, which shows that pages stayed within the
    // program's own views.
    RecordingUrlOpener pages;
    PageServer site;
    void SetUp() override
    {
        ShellFixture::SetUp();
        UrlOpener::setInstance(&pages);
        tp->updates().webViews().SiteHost = site.base();
    }
    // The opener is a member of this fixture and is destroyed before the program in the base
    // class. Clearing the instance here keeps the static pointer from outliving the object it
    // points to.
    void TearDown() override
    {
        UrlOpener::setInstance(nullptr);
        ShellFixture::TearDown();
    }
    WebViews &web() { return tp->updates().webViews(); }
    // A failed ASSERT returns from this helper but not from the test that called it, so callers
    // check HasFatalFailure afterwards. The page is chosen after exposure, when its controls can
    // really become visible.
    void showWindowOn(int page)
    {
        f().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f()));
        f().SSTab1->setCurrentIndex(page);
    }
    // The address a view shows, as path and fragment.
    static QString shownPage(const WebView &view)
    {
        // Host and port are left out because they belong to the test server. A view on the
        // server's /kavlo/default.htm#StateFilter gives \"/kavlo/default.htm#StateFilter\", and
        // without a fragment no \"#\" is added.
        const QUrl url = view.url();
        return url.path() + (url.hasFragment() ? QStringLiteral("#") + url.fragment() : QString());
    }
    // A page of one text and one link (block-sized, so a click at its centre
    // hits it) that counts its clicks.
    static QByteArray pageWithLink(const char *text, const char *id, const char *href)
    {
        // The arguments go into the markup unescaped, and id and href stand in single quotes, so
        // neither may contain one.
        return QByteArray("<html><head>") + WebPageText::kClickCounter + "</head><body><p>" + text
               + "</p><a id='" + id + "' href='" + href + "' style='display:block;height:40px'>link</a></body></html>";
    }
    // True when the four controls all agree with the argument. A mixed state gives false for both
    // values, so wxButtonsShown(false) demands more than the negation of wxButtonsShown(true). It
    // uses isVisible, so the weather page must be open.
    bool wxButtonsShown(bool shown)
    {
        for (int i : {8, 9, 12})
            if (f().cmdRawplus[i]->isVisible() != shown)
                return false;
        return f().cmdWx[3]->isVisible() == shown;
    }
};

TEST_F(PageFixture, UserWebPageShowsInTheWeatherPagesView)
{
    site.page(QStringLiteral("/wx/radar.htm"), pageWithLink("Radar picture", "sat", "/wx/sat.htm"));
    site.page(QStringLiteral("/wx/sat.htm"), "<html><body><p>Satellite picture</p></body></html>");
    // Entry 0 is filler and the pages start at 1, which is why four strings go with a count of 3.
    // Entry n belongs to button cmdWx[n + 3]: 4 is a served page, 5 an address that cannot be
    // loaded, and 6 a file address.
    s().WebPageNames = {QString(), QStringLiteral("Radar"), QStringLiteral("Gone"), QStringLiteral("Local")};
    s().WebPageAddresses = {QString(), site.url(QStringLiteral("/wx/radar.htm")),
                            PageServer::deadUrl(QStringLiteral("/wx/gone.htm")), QStringLiteral("file:///etc/passwd")};
    s().WebPageCount = 3;
    // Called once the lists and the count are filled, since the buttons are made from them.
    tp->updates().userWebPages().ensureButtons();
    showWindowOn(9);
    ASSERT_FALSE(HasFatalFailure());
    WebPanes &panes = shell().webPanes();
    ASSERT_TRUE(f().cmdWx[4]->isVisible());
    // Opening the weather page is not enough to start the web engine; it waits until a page is
    // asked for.
    EXPECT_FALSE(f().WebWx->engineStarted());

    f().cmdWx[4]->click();
    ASSERT_TRUE(WebPageText::shows(*f().WebWx, QStringLiteral("Radar picture")));
    EXPECT_TRUE(f().WebWx->isVisible());
    EXPECT_TRUE(f().rtbWx->isHidden());
    EXPECT_TRUE(s().WxWebView);
    EXPECT_TRUE(f().lblWx->isVisible());
    EXPECT_EQ(f().lblWx->text(), site.url(QStringLiteral("/wx/radar.htm")));
    EXPECT_TRUE(wxButtonsShown(true));

    // A link inside opens in the view, and the address follows it; back,
    // forward and reload move the view.
    ASSERT_TRUE(WebPageText::click(*f().WebWx, QStringLiteral("sat")));
    ASSERT_TRUE(WebPageText::shows(*f().WebWx, QStringLiteral("Satellite picture")));
    EXPECT_EQ(f().lblWx->text(), site.url(QStringLiteral("/wx/sat.htm")));
    f().cmdRawplus[8]->click();
    ASSERT_TRUE(WebPageText::shows(*f().WebWx, QStringLiteral("Radar picture")));
    f().cmdRawplus[9]->click();
    ASSERT_TRUE(WebPageText::shows(*f().WebWx, QStringLiteral("Satellite picture")));
    // Back and forward may be answered from the view's history, so the number of requests so far
    // is not fixed. Counting from here makes the reload show itself as one more request, where the
    // page text would look the same.
    const int satBefore = site.requestsFor(QStringLiteral("/wx/sat.htm"));
    f().cmdRawplus[12]->click();
    ASSERT_TRUE(waitUntil([&] { return site.requestsFor(QStringLiteral("/wx/sat.htm")) > satBefore; },
                          WebPageText::kLoadMs));

    // "Show Wx" brings the text pane back.
    f().cmdWx[3]->click();
    EXPECT_TRUE(f().rtbWx->isVisible());
    EXPECT_TRUE(f().WebWx->isHidden());
    EXPECT_FALSE(s().WxWebView);
    EXPECT_TRUE(f().lblWx->isHidden());
    EXPECT_TRUE(wxButtonsShown(false));

    // A page that cannot be loaded, and one that is no web page, leave the
    // text pane in place and no request.
    for (int button : {5, 6}) {
        SCOPED_TRACE(button);
        // Both failures must end in the same state: the failed flag set, no request left over, and
        // the text pane in front. The press on \"Show Wx\" at the end of the round puts the page
        // back before the next address is tried.
        f().cmdWx[button]->click();
        ASSERT_TRUE(waitUntil([&] { return panes.WxNavigateFailed; }, WebPageText::kLoadMs));
        EXPECT_TRUE(panes.WxRequestUrl.isEmpty());
        EXPECT_TRUE(f().rtbWx->isVisible());
        EXPECT_TRUE(f().WebWx->isHidden());
        f().cmdWx[3]->click();
    }
    EXPECT_TRUE(pages.opened.isEmpty());
}

TEST_F(PageFixture, TheWwvPagesViewTakesThePanesPlaceWithItsButtons)
{
    site.page(QStringLiteral("/wwv/a.htm"), pageWithLink("Solar data", "next", "/wwv/b.htm"));
    // The small \"s\" keeps the two pages apart. If this text contained \"Solar data\", the wait
    // after going back would be met by the page still on screen.
    site.page(QStringLiteral("/wwv/b.htm"), "<html><body><p>More solar data</p></body></html>");
    showWindowOn(6);
    ASSERT_FALSE(HasFatalFailure());
    WebPanes &panes = shell().webPanes();
    // An address that is no web page is refused with false before anything changes on the page, so
    // the web view must still be hidden. The served address below returns true and takes the
    // pane's position.
    EXPECT_FALSE(panes.showWwvPage(QStringLiteral("file:///etc/passwd")));
    EXPECT_TRUE(f().Web1->isHidden());
    ASSERT_TRUE(panes.showWwvPage(site.url(QStringLiteral("/wwv/a.htm"))));
    ASSERT_TRUE(WebPageText::shows(*f().Web1, QStringLiteral("Solar data")));
    EXPECT_TRUE(f().txtWWV->isHidden());
    EXPECT_EQ(f().Web1->pos(), f().txtWWV->pos());
    ASSERT_TRUE(f().cmdRawplus[10]->isVisible() && f().cmdRawplus[11]->isVisible());

    ASSERT_TRUE(WebPageText::click(*f().Web1, QStringLiteral("next")));
    ASSERT_TRUE(WebPageText::shows(*f().Web1, QStringLiteral("More solar data")));
    f().cmdRawplus[10]->click();
    ASSERT_TRUE(WebPageText::shows(*f().Web1, QStringLiteral("Solar data"))); // page A's capital S
    f().cmdRawplus[11]->click();
    ASSERT_TRUE(WebPageText::shows(*f().Web1, QStringLiteral("More solar data")));

    // The buttons go with the page and come back with it.
    f().SSTab1->setCurrentIndex(8);
    // isHidden is the button's own flag, so this proves that the tab change hid the button, not
    // just that its page went out of sight.
    EXPECT_TRUE(f().cmdRawplus[10]->isHidden());
    f().SSTab1->setCurrentIndex(6);
    EXPECT_TRUE(f().cmdRawplus[10]->isVisible());
    panes.hideWwvWeb();
    EXPECT_TRUE(f().txtWWV->isVisible());
    EXPECT_TRUE(f().Web1->isHidden());
    EXPECT_TRUE(f().cmdRawplus[11]->isHidden());
    EXPECT_TRUE(pages.opened.isEmpty());
}

TEST_F(PageFixture, HelpButtonsShowTheirPagesInTheWebWindow)
{
    // Each page carries its own path in its text, so a wrong page is noticed. The bold tags around
    // the path serve the rendering check: \"page /kavlo/keyword.htm\" reads as one run only once
    // the markup has been interpreted.
    for (const char *path : {"/kavlo/default.htm", "/kavlo/bandtime.htm", "/kavlo/keyword.htm", "/kavlo/downloader.htm"})
        site.page(QString::fromLatin1(path),
                  QByteArray("<html><body><h1>Help</h1><p>page <b>") + path + "</b></p></body></html>");
    struct Case
    {
        int index;
        int page; // -1: pressed through the handler (no button on a page)
        const char *path; // nullptr: nothing shows
    };
    // The first three rows share one document and differ only in the fragment, and 7 and 9 lead to
    // the same page. The rows without a path are indexes for which the handler must do nothing at
    // all.
    const Case cases[] = {{0, 2, "/kavlo/default.htm#StateFilter"},
                          {1, 1, "/kavlo/default.htm#CountryFilter"},
                          {2, 3, "/kavlo/default.htm#BandFilter"},
                          {5, 3, "/kavlo/bandtime.htm"},
                          {7, 3, "/kavlo/keyword.htm"},
                          {9, 3, "/kavlo/keyword.htm"},
                          {8, -1, "/kavlo/downloader.htm"},
                          {3, -1, nullptr},
                          {4, -1, nullptr},
                          {6, -1, nullptr},
                          {10, -1, nullptr},
                          {12, -1, nullptr}};
    // The keyword panels show for a node that keeps keyword filters: logged
    // in on a Corvane node, the pages are dressed for it.
    showWindowOn(0);
    ASSERT_FALSE(HasFatalFailure());
    f().resize(1900, 1150); // wide enough for both
    ASSERT_TRUE(waitUntil([&] { return f().SSTab1->width() > 1800; }));
    FakeNode node;
    s().LoginCall0 = QStringLiteral("W1AW");
    nl().slot(0).LoginCall = QStringLiteral("W1AW");
    logInAs(tp, node, QStringLiteral("QVZ"));
    ASSERT_FALSE(HasFatalFailure());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        // The address from the previous row is wiped and the requests are counted from here, so a
        // row that shows nothing cannot be judged by what an earlier row left behind.
        web().WebPageUrl.clear();
        const int asked = int(site.requests().size());
        if (c.page >= 0) {
            f().SSTab1->setCurrentIndex(c.page);
            QPushButton *help = f().cmdHelp[c.index];
            ASSERT_TRUE(help);
            ASSERT_TRUE(f().tabPage(c.page)->isAncestorOf(help));
            ASSERT_TRUE(help->isVisible() && help->isEnabled());
            help->click();
        } else {
            shell().cmdHelp_Click(c.index);
        }
        if (!c.path) {
            EXPECT_TRUE(web().WebPageUrl.isEmpty());
            EXPECT_EQ(site.requests().size(), asked);
            continue;
        }
        const QString expected = QString::fromLatin1(c.path);
        // The web window is null until a page has first been shown, so it is tested before its
        // view is read. The fragment is part of the comparison, as it is what tells the first
        // three rows apart.
        ASSERT_TRUE(waitUntil([&] { return web().window() && web().window()->isVisible()
                                           && shownPage(*web().window()->WebBrowser2) == expected; },
                              WebPageText::kLoadMs));
        // Rendered: the page's text, not its markup.
        const WebView &view = *web().window()->WebBrowser2;
        // The served text knows nothing of the fragment, so it is cut off first:
        // \"/kavlo/default.htm#StateFilter\" is looked for as \"page /kavlo/default.htm\".
        ASSERT_TRUE(WebPageText::shows(view, QStringLiteral("page ") + expected.section(QLatin1Char('#'), 0, 0)));
        EXPECT_FALSE(WebPageText::of(view).contains(QLatin1Char('<')));
    }
    EXPECT_TRUE(pages.opened.isEmpty());
}

// At a first start the weather page's default page is chosen: it loads in
// the weather page's view, and nothing outside the program opens.
TEST(FirstStart, OpensNothingOutsideTheProgram)
{
    RecordingUrlOpener pages;
    // This test has no fixture to install the opener, and it must be in place before the program
    // is built, because start-up itself is what is being watched.
    UrlOpener::setInstance(&pages);
    {
        StartedProgram tp;
        ASSERT_TRUE(tp.running);
        Form1 &f = tp->form1();
        const Settings &s = tp->core().settings;
        EXPECT_TRUE(s.WxWebView);
        // Guards the reads of entry 1 below; entry 0 is not a page, so a list with one page has
        // two entries.
        ASSERT_GE(s.WebPageAddresses.size(), 2u);
        EXPECT_EQ(f.lblWx->text(), s.WebPageAddresses[1]);
        EXPECT_EQ(f.WebWx->url(), QUrl(s.WebPageAddresses[1]));
        EXPECT_FALSE(f.lblWx->isHidden());
        EXPECT_FALSE(f.WebWx->isHidden());
        EXPECT_TRUE(f.rtbWx->isHidden());
        // The page waits for its tab: no web engine runs before it is shown.
        EXPECT_FALSE(f.WebWx->engineStarted());
        // An opening put off by a timer or a queued event would not have happened yet. The short
        // spin gives it time to show up in the list.
        spinFor(200);
        EXPECT_TRUE(pages.opened.isEmpty());
    }
    // The page itself loads when the weather page is opened.
    PageServer site;
    // The page is registered before the second program starts, since that program reads its
    // address from the settings records passed to it and loads it as soon as the tab is opened.
    site.page(QStringLiteral("/wx.htm"), "<html><body>Local weather</body></html>");
    {
        StartedProgram tp({"\"Web Page\",\"Local\"", "\"Web Address\",\"" + site.url(QStringLiteral("/wx.htm")).toLatin1() + "\""});
        ASSERT_TRUE(tp.running);
        Form1 &f = tp->form1();
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        f.SSTab1->setCurrentIndex(9);
        ASSERT_TRUE(WebPageText::shows(*f.WebWx, QStringLiteral("Local weather")));
        EXPECT_EQ(f.lblWx->text(), site.url(QStringLiteral("/wx.htm")));
        EXPECT_TRUE(pages.opened.isEmpty());
    }
    UrlOpener::setInstance(nullptr);
}

// ---- clear buttons

TEST_F(ShellFixture, ClearWwvEmptiesThePaneAndItsHistory)
{
    NodeMessages &m = tp->nodeMessages();
    // The same bulletin is put in three places: the ring, the history buffer and the pane.
    // Clearing has to reach all three, or the redraw by WwvHistory below would bring the old line
    // back.
    m.WwvRing[0] = QStringLiteral("26-Dec-26 18 SFI=150 A=5 K=1");
    m.wwvHistory().WwvBuffer[0] = QStringLiteral("line");
    f().txtWWV->setPlainText(QStringLiteral("26-Dec-26 18 SFI=150 A=5 K=1"));
    f().cmdClear[0]->click();
    EXPECT_TRUE(f().txtWWV->toPlainText().isEmpty());
    EXPECT_TRUE(m.WwvRing[0].isEmpty());
    EXPECT_TRUE(m.wwvHistory().WwvBuffer[0].isEmpty());
    // The emptied history stays empty when the pane is drawn again.
    m.wwvHistory().WwvHistory();
    // Trimmed, because a redraw of an empty history may leave blank lines; what matters is that no
    // bulletin text returns.
    EXPECT_TRUE(f().txtWWV->toPlainText().trimmed().isEmpty());
    f().lstDir->addItem(QStringLiteral("1 W1AW hello"));
    f().cmdClear[3]->click();
    EXPECT_EQ(f().lstDir->count(), 0);
}

// ---- menu option entries

TEST_F(ShellFixture, AutoFilterOffAlsoClearsFilterErrorCorrection)
{
    f().AutoFilter->setChecked(true);
    // QAction::setChecked does not emit triggered, so a handler on that signal has not run and the
    // setting is brought into line by hand.
    s().AutoFilter = true;
    f().CorrectErrors->setChecked(true);
    f().AutoFilter->trigger();
    EXPECT_FALSE(f().AutoFilter->isChecked());
    EXPECT_FALSE(s().AutoFilter);
    EXPECT_FALSE(f().CorrectErrors->isChecked());
    // The link between the two entries works one way. Switching AutoFilter off takes CorrectErrors
    // with it, but switching it on again must not bring the correction back.
    f().AutoFilter->trigger();
    EXPECT_TRUE(f().AutoFilter->isChecked());
    EXPECT_TRUE(s().AutoFilter);
    EXPECT_FALSE(f().CorrectErrors->isChecked());
}

TEST_F(ShellFixture, CloseWithoutAskingIsInTheFileAtOnce)
{
    ASSERT_FALSE(s().DoNotAsk);
    f().DontAsk->trigger();
    EXPECT_TRUE(f().DontAsk->isChecked());
    // The value in memory is wiped before the file is read again, so the true found afterwards can
    // only have come from the file. It proves the entry was saved on the spot and not left for
    // closing.
    s().DoNotAsk = false;
    tp->core().ReadCfg();
    EXPECT_TRUE(s().DoNotAsk);
}

TEST_F(ShellFixture, ToggleEntriesFlipTheirMark)
{
    // "Auto Reconnect" is hidden, so only code reaches its handler.
    const bool reconnect = f().AutoReconnect->isChecked();
    shell().AutoReconnect_Click();
    EXPECT_NE(f().AutoReconnect->isChecked(), reconnect);
    for (QAction *a : {f().SelectedAlert, f().AutoTalk, f().AutoStart,
                       f().ShowSkimmerDupes, f().LocalUserSpot}) {
        SCOPED_TRACE(a->objectName().toStdString());
        const bool before = a->isChecked();
        // Triggered twice, so the second press checks the way back and leaves the entry as it was
        // found.
        a->trigger();
        EXPECT_NE(a->isChecked(), before);
        a->trigger();
        EXPECT_EQ(a->isChecked(), before);
    }
    f().ShowSkimmerDupes->trigger();
    EXPECT_EQ(s().ShowSkimmerDupes, f().ShowSkimmerDupes->isChecked());
    f().LocalUserSpot->trigger();
    EXPECT_EQ(s().LocalUserSpot, f().LocalUserSpot->isChecked());
}

TEST_F(ShellFixture, FindFormsBringsWindowsBackToTheCorner)
{
    frmAR17 &w = tp->displayWindows().loadFrmAR17();
    w.show();
    // The window is both moved away and maximised, so the command has two things to undo. Its
    // position is compared only after it is known to be no longer maximised.
    w.move(4000, 3000);
    w.showMaximized();
    f().FindForms->trigger();
    EXPECT_FALSE(w.isMaximized());
    EXPECT_EQ(w.pos(), QPoint(0, 0));
}

TEST_F(ShellFixture, AboutNamesTheVersion)
{
    tp->core().ProgramVersion = QStringLiteral("3.1.7");
    f().About->trigger();
    ASSERT_EQ(tp.prompter->asked().size(), 1);
    EXPECT_TRUE(tp.prompter->texts().at(0).contains(QStringLiteral("Version 3.1.7")));
}

// ---- connect start

struct ConnectStart : ShellFixture
{
    // The slave end plays the serial device the program opens, and the test listens at the other
    // end, so real bytes can be checked without hardware.
    PtyPair pty;
    void SetUp() override
    {
        ShellFixture::SetUp();
        ASSERT_TRUE(pty.isValid());
        CommPortMap::setDevicePath(5, pty.slavePath());
        s().LocalNetwork = true;
        s().NetworkPort = 5;
        s().NetworkBaud = 4800;
        // The marks that the preparation leaves are set the other way round first: reconnecting is
        // suspended and the macro button hidden. prepared() can then turn true only if the
        // preparation has run.
        tp->core().AutoReconnectSuspended = true;
        f().AutoReconnect->setEnabled(false);
        f().fraSendMacro->hide();
        f().cmdMacro[0]->hide();
    }
    bool prepared()
    {
        // Both marks must have changed. The button is read through isHidden because this fixture
        // does not show the window, and isVisible would stay false.
        return !tp->core().AutoReconnectSuspended && !f().cmdMacro[0]->isHidden();
    }
};

TEST_F(ConnectStart, FullIdentityPreparesAndKeepsAnOpenPortOpen)
{
    s().LoginCall0 = QStringLiteral("W1AW");
    s().MyName = QStringLiteral("Hiram");
    s().MyQTH = QStringLiteral("Newington");
    // ConnectAfterSettings and NodeMacrosLoaded both start as true, because the connect start is
    // expected to clear them: the connect is no longer owed, and the macros must be loaded again
    // for the new link.
    tp->core().userInfo().ConnectAfterSettings = true;
    tp->nodeSettings().macros().NodeMacrosLoaded = true;
    tp->mainShell().cmdButton_Click(2);
    EXPECT_TRUE(prepared());
    EXPECT_FALSE(tp->core().userInfo().ConnectAfterSettings);
    EXPECT_FALSE(tp->nodeSettings().macros().NodeMacrosLoaded);
    EXPECT_EQ(nl().CurrentSlot, 1);
    ASSERT_TRUE(f().MSComm2->PortOpen());
    // The speed comes from NetworkBaud, set to 4800 in SetUp; the rest of the string is parity,
    // data bits and stop bits.
    EXPECT_EQ(f().MSComm2->Settings(), QStringLiteral("4800,n,8,1"));
    // The link is live: what the program writes reaches the other end.
    f().MSComm2->Output(QByteArray("ping\r\n"));
    // Six bytes are the four letters of \"ping\" and the carriage return and line feed.
    EXPECT_TRUE(pty.waitForBytes(6));
    // A second press with the port already open must neither close it nor put up a dialog.
    tp->mainShell().cmdButton_Click(2);
    EXPECT_TRUE(f().MSComm2->PortOpen());
    EXPECT_TRUE(tp.modalsShown.isEmpty());
}

TEST_F(ConnectStart, MissingIdentityTable)
{
    struct Case
    {
        const char *call, *name, *qth;
        bool owed;      // ConnectAfterSettings afterwards
        bool portOpen;
        bool goesOn;    // the preparation ran
        bool formatWindow;
    };
    // The missing parts do not weigh the same. Without a usable call, blank or marked with a
    // leading \"-\", the port still opens and the preparation runs, with the connect owed and the
    // format window up. Without a name or a QTH the start stops before the port is opened.
    const Case cases[] = {
        {"-W1AW", "Hiram", "Newington", true, true, true, true},
        {"", "Hiram", "Newington", true, true, true, true},
        {"W1AW", "Hiram", "", false, false, false, false},
        {"W1AW", "", "Newington", false, false, false, false},
    };
    for (const Case &c : cases) {
        // The std::string in the middle is needed: adding two character pointers does not compile.
        SCOPED_TRACE(c.call + std::string("/") + c.name + "/" + c.qth);
        // One program serves all the rows, so the port, the dialog list, the format window and the
        // marks are put back first. Otherwise a port opened by the first row would make the later
        // ones look wrong.
        f().MSComm2->setPortOpen(false);
        tp.modalsShown.clear();
        tp->displayWindows().unloadFrmAR17();
        tp->core().AutoReconnectSuspended = true;
        f().cmdMacro[0]->hide();
        tp->core().userInfo().ConnectAfterSettings = false;
        s().LoginCall0 = QString::fromLatin1(c.call);
        s().MyName = QString::fromLatin1(c.name);
        s().MyQTH = QString::fromLatin1(c.qth);
        shell().cmdButton_Click(2);
        EXPECT_EQ(tp.modalsShown.size(), 1);
        EXPECT_EQ(tp->core().userInfo().ConnectAfterSettings, c.owed);
        EXPECT_EQ(f().MSComm2->PortOpen(), c.portOpen);
        EXPECT_EQ(prepared(), c.goesOn);
        // The window may not exist at all after it was unloaded, so the pointer is tested before
        // its visibility is asked.
        EXPECT_EQ(tp->displayWindows().ar17() != nullptr && tp->displayWindows().ar17()->isVisible(), c.formatWindow);
        // A call with the leading \"-\" is not kept: the stored \"-W1AW\" must be empty after the
        // press. For the blank call, element 0 is the terminating zero, so the test is valid and
        // false.
        if (c.call[0] == '-')
            EXPECT_TRUE(s().LoginCall0.isEmpty());
    }
}

TEST_F(ConnectStart, PortThatCannotOpenIsLoggedAndStopsThePreparation)
{
    // Replaces the mapping made in SetUp with a path where no device exists. The identity is
    // complete, so the port is the one thing that can stop the start.
    CommPortMap::setDevicePath(5, tp.temp.path(QStringLiteral("no-such-device")));
    s().LoginCall0 = QStringLiteral("W1AW");
    s().MyName = QStringLiteral("Hiram");
    s().MyQTH = QStringLiteral("Newington");
    shell().cmdButton_Click(2);
    EXPECT_FALSE(f().MSComm2->PortOpen());
    EXPECT_FALSE(prepared());
    EXPECT_TRUE(tp.temp.get(QStringLiteral("error.log")).contains("cmdButton_Click 2 10"));
}

TEST_F(ConnectStart, LocalNetworkOffLeavesThePortAlone)
{
    s().LocalNetwork = false;
    s().LoginCall0 = QStringLiteral("W1AW");
    s().MyName = QStringLiteral("Hiram");
    s().MyQTH = QStringLiteral("Newington");
    shell().cmdButton_Click(2);
    EXPECT_TRUE(prepared());
    EXPECT_FALSE(f().MSComm2->PortOpen());
    // The port number must equal that of a new control, which shows that NetworkPort was not
    // applied to it. The preparation itself does not depend on the local network and still runs.
    EXPECT_EQ(f().MSComm2->CommPort(), CommControl().CommPort());
}

// ---- "Clear Disp"

struct ClearDisplay : ShellFixture
{
    SpotDisplay &d() { return tp->display(); }
    void SetUp() override
    {
        ShellFixture::SetUp();
        // The bands are set up first because the loops below run up to the BandsLoaded it leaves.
        // At least two are needed, as one test works with band button 2.
        d().SetupBands();
        ASSERT_GE(d().BandsLoaded, 2);
        for (int e = 0; e < BandTexts::Entries; ++e)
            for (int m = 0; m < BandTexts::Modes; ++m)
                d().BandPaneText.append(e, m, QStringLiteral("14025.0 K1ABC"));
        // The loop includes both ends: index 0 stands for all bands together, and the single bands
        // follow from 1. The totals differ, 11 for band 1 and 12 for band 2, so a mix-up of
        // indexes shows in the numbers.
        for (int i = 0; i <= d().BandsLoaded; ++i) {
            d().BandSpotCount[size_t(i)] = 3;
            d().BandSpotTotal[size_t(i)] = 10 + i;
            f().lblBand[i]->setText(QStringLiteral("3"));
            f().lblBandTotal[i]->setText(QString::number(10 + i));
        }
        d().BandSpotTotal[0] = 100;
        f().RtbDx->appendLine(QStringLiteral("14025.0 K1ABC"), 0);
    }
};

TEST_F(ClearDisplay, AllClearsEveryBand)
{
    // Band 0 means \"All\", so the press has to empty the text of each band and mode, not just the
    // pane in view.
    d().CurrentBand = 0;
    f().cmdOpenSendFrm[3]->click();
    EXPECT_TRUE(f().RtbDx->plainText().isEmpty());
    for (int e = 0; e < BandTexts::Entries; ++e)
        for (int m = 0; m < BandTexts::Modes; ++m)
            EXPECT_TRUE(d().BandPaneText.text(e, m).isEmpty()) << e << "/" << m;
    for (int i = 0; i <= d().BandsLoaded; ++i) {
        EXPECT_EQ(d().BandSpotTotal[size_t(i)], 0);
        EXPECT_TRUE(f().lblBandTotal[i]->text().isEmpty());
    }
}

TEST_F(ClearDisplay, OneBandClearsOnlyThatBand)
{
    const int button = 2;
    // The text and the totals are numbered differently. Pane text is found by CurrentBand, here 6,
    // while counts and labels go by the band button, here 2; clearing has to use the right one for
    // each.
    d().CurrentBand = 6;
    d().SelectedBandButton = button;
    f().cmdOpenSendFrm[3]->click();
    for (int m = 0; m < BandTexts::Modes; ++m) {
        EXPECT_TRUE(d().BandPaneText.text(6, m).isEmpty());
        EXPECT_FALSE(d().BandPaneText.text(4, m).isEmpty());
    }
    EXPECT_EQ(d().BandSpotTotal[button], 0);
    // The cleared band's total is taken off the overall one: 100 - 12 = 88. Band 1 keeps its 11,
    // which shows that its neighbour was left alone.
    EXPECT_EQ(d().BandSpotTotal[0], 100 - (10 + button));
    EXPECT_EQ(f().lblBandTotal[0]->text(), QString::number(100 - (10 + button)));
    EXPECT_EQ(d().BandSpotTotal[1], 11);
}

// ---- tab change

struct TabChange : ShellFixture
{
    FakeNode node;
    // Logs in on `on` (the fixture's node unless told), a node of that
    // program; a link already up on the slot is closed first, so one test
    // can meet several programs.
    void connectNode(const QString &type, FakeNode *on = nullptr)
    {
        s().LoginCall0 = QStringLiteral("W1AW");
        nl().slot(0).LoginCall = QStringLiteral("W1AW");
        logInAs(tp, on ? *on : node, type);
    }
    // Returns the lines the given node receives on account of the action. A test that has logged
    // in on a second node must pass that node here, or the wrong one is watched.
    template <class F>
    QStringList sentBy(F action, FakeNode *to = nullptr)
    {
        return linesSentBy(to ? *to : node, nl(), action);
    }
    // The node announces new mail in its own words; the Mail page's caption
    // tells the user.
    void mailArrives(FakeNode &n, const QByteArray &notice)
    {
        // The notices the program knows, as start-up sets them.
        tp->nodeMessages().StringConstants();
        n.send(notice + "\r\n");
        // Waiting for the caption makes sure the notice has been dealt with before the test opens
        // the Mail page; otherwise the page could be opened without knowing of the mail.
        ASSERT_TRUE(waitUntil([&] { return f().SSTab1->tabText(10) == QStringLiteral("Mail > 0"); }));
    }
};

TEST_F(TabChange, TypeNamesFollowThePage)
{
    const char *names[] = {"Technical", "Country", "State", "Bands", "Users", "Dx",
                           "WWV",       "Talk",    "Announce", "Wx", "Mail"};
    // setCurrentIndex signals nothing for the page already open. The window starts on page 5, so
    // counting down from 10 makes each step a change.
    for (int i = 10; i >= 0; --i) {
        f().SSTab1->setCurrentIndex(i);
        EXPECT_EQ(shell().TabType, QString::fromLatin1(names[i]));
    }
    // Numbers past the last page have no tab to click, so the function is called directly; both
    // give \"Raw\".
    shell().SetTabType(11);
    EXPECT_EQ(shell().TabType, QStringLiteral("Raw"));
    shell().SetTabType(12);
    EXPECT_EQ(shell().TabType, QStringLiteral("Raw"));
}

TEST_F(TabChange, WinClusterLandsOnTheDxPage)
{
    connectNode(QStringLiteral("WIN"));
    if (HasFatalFailure())
        return;
    for (int tab : {1, 2, 3, 9, 10}) {
        // Each round starts from page 0. After the first refusal the window stands on page 5,
        // where the check for 5 would hold even if the next request did nothing.
        f().SSTab1->setCurrentIndex(0);
        f().SSTab1->setCurrentIndex(tab);
        EXPECT_EQ(f().SSTab1->currentIndex(), 5) << tab;
        EXPECT_EQ(shell().TabType, QStringLiteral("Dx"));
    }
    f().SSTab1->setCurrentIndex(6);
    EXPECT_EQ(f().SSTab1->currentIndex(), 6);
    // The refused page was never open: the page really left is cleaned up,
    // here the Ann page's new-items row.
    MessagePanes &panes = tp->nodeMessages().panes();
    // The lines have to arrive while another page is open, for then the Ann page marks where the
    // new items begin. The asserted marker is what the departure further down must remove, while
    // the lines themselves stay.
    f().SSTab1->setCurrentIndex(0);
    panes.AnnounceTxtUpdate(QStringLiteral("first\r\n"));
    panes.AnnounceTxtUpdate(QStringLiteral("second\r\n"));
    ASSERT_TRUE(f().rtbAnnounce->plainText().contains(MessagePanes::markerRow()));
    f().SSTab1->setCurrentIndex(8);
    f().SSTab1->setCurrentIndex(1);
    EXPECT_EQ(f().SSTab1->currentIndex(), 5);
    EXPECT_FALSE(f().rtbAnnounce->plainText().contains(MessagePanes::markerRow()));
    EXPECT_TRUE(f().rtbAnnounce->plainText().contains(QStringLiteral("second")));
}

TEST_F(TabChange, MailPageAsksForTheDirectoryOnlyAfterNewMail)
{
    struct Case
    {
        const char *type;
        const char *notice; // the node's new-mail line, if any
        QStringList sent;
    };
    const Case cases[] = {
        {"DXS", nullptr, {}},
        {"DXS", "New mail has arrived for you", {QStringLiteral("dir/o")}},
        {"DXN", "You have mail from K1ABC", {QStringLiteral("LN")}},
        {"ARC", "New mail for W1AW", {QStringLiteral("dir/o")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + (c.notice ? c.notice : "no mail"));
        FakeNode n;
        connectNode(QString::fromLatin1(c.type), &n);
        ASSERT_FALSE(HasFatalFailure());
        // Leaves the Mail page open from the previous row, so that opening it again is a change
        // and runs its steps.
        f().SSTab1->setCurrentIndex(5);
        if (c.notice) {
            mailArrives(n, c.notice);
            ASSERT_FALSE(HasFatalFailure());
        }
        const QStringList sent = sentBy([&] { f().SSTab1->setCurrentIndex(10); }, &n);
        // A tab change may send other lines too, so only the two directory commands are kept. The
        // comparison is with the whole list, so a request sent twice fails as surely as a missing
        // one.
        EXPECT_EQ(sent.filter(QRegularExpression(QStringLiteral("^(dir/o|LN)$"))), c.sent);
        EXPECT_EQ(f().SSTab1->tabText(10), QStringLiteral("Mail"));
    }
}

TEST_F(TabChange, ADirectoryTheDroppedLinkNeverSentLetsTheNextLoginThrough)
{
    // The Mail page asks a DX Spider node for its directory after new mail;
    // the node hangs up before it answers.
    connectNode(QStringLiteral("DXS"));
    ASSERT_FALSE(HasFatalFailure());
    f().SSTab1->setCurrentIndex(5);
    mailArrives(node, "New mail has arrived for you");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(sentBy([&] { f().SSTab1->setCurrentIndex(10); }).contains(QStringLiteral("dir/o")));
    // The link drops while the reply to dir/o is still owed. If the program went on waiting for
    // directory rows, it would take the next node's banner and prompt for them and that login
    // would not finish.
    node.closeClient();
    ASSERT_TRUE(waitUntil([&] { return !nl().slot(1).SlotConnected; }));
    // The next node's banner and prompt are its login, not directory rows.
    FakeNode dxnet;
    connectNode(QStringLiteral("DXN"), &dxnet);
    ASSERT_FALSE(HasFatalFailure());
    // The DxNet node's own directory buttons are on the Mail page.
    EXPECT_EQ(f().cmdDir[0]->text(), QStringLiteral("LL 10"));
    EXPECT_EQ(f().lstDir->count(), 1); // the header the page showed, no node line
}

TEST_F(TabChange, WeatherHelpAsksTheNodeUnlessQvz)
{
    RecordingUrlOpener pages;
    UrlOpener::setInstance(&pages);
    connectNode(QStringLiteral("DXS"));
    ASSERT_FALSE(HasFatalFailure());
    // Old text is put in the pane so that clearing it can be seen: asking the node for help must
    // empty the pane and note that a reply is due.
    f().rtbWx->appendLine(QStringLiteral("old weather"), 0);
    const QStringList sent = sentBy([&] { f().cmdHelp[11]->click(); });
    EXPECT_TRUE(sent.contains(QStringLiteral("Help")));
    EXPECT_TRUE(f().rtbWx->plainText().isEmpty());
    EXPECT_TRUE(nl().WxReplyPending);
    EXPECT_TRUE(pages.opened.isEmpty());
    // On a Corvane node the command reference shows in the page window.
    PageServer site;
    site.page(QStringLiteral("/kavlo/qvz/QVZ_Commands.htm"), "<html><body>QVZ commands</body></html>");
    tp->updates().webViews().SiteHost = site.base();
    FakeNode corvane;
    connectNode(QStringLiteral("QVZ"), &corvane);
    ASSERT_FALSE(HasFatalFailure());
    const QStringList none = sentBy([&] { f().cmdHelp[11]->click(); }, &corvane);
    EXPECT_FALSE(none.contains(QStringLiteral("Help")));
    // Exactly one request is expected, so a press that loaded the page twice would be noticed. The
    // wait is needed because the view loads in its own time.
    ASSERT_TRUE(waitUntil([&] { return site.requestsFor(QStringLiteral("/kavlo/qvz/QVZ_Commands.htm")) == 1; },
                          WebPageText::kLoadMs));
    EXPECT_TRUE(pages.opened.isEmpty());
    UrlOpener::setInstance(nullptr);
}

TEST_F(TabChange, DxPageResetsItsCaptionAndCount)
{
    f().SSTab1->setCurrentIndex(0);
    // Count and caption are set by hand in step with each other; opening the page must reset both,
    // or the next spot would go on counting from 7.
    tp->display().NewSpotCount = 7;
    f().SSTab1->setTabText(5, QStringLiteral("DX = 7"));
    f().SSTab1->setCurrentIndex(5);
    EXPECT_EQ(f().SSTab1->tabText(5), QStringLiteral("DX"));
    EXPECT_EQ(tp->display().NewSpotCount, 0);
}

TEST_F(TabChange, SkimmerBoxesShowOnlyOnTheDxPageOnceSeen)
{
    tp->display().SkimmerSeen = true;
    f().SSTab1->setCurrentIndex(0); // the window opens on the DX page
    f().SSTab1->setCurrentIndex(5);
    EXPECT_FALSE(f().chkShSkm[0]->isHidden());
    f().SSTab1->setCurrentIndex(6);
    EXPECT_TRUE(f().chkShSkm[0]->isHidden());
    // Being on the DX page is not enough. With the flag taken back, the same page that showed the
    // boxes before must now keep them hidden.
    tp->display().SkimmerSeen = false;
    f().SSTab1->setCurrentIndex(5);
    EXPECT_TRUE(f().chkShSkm[1]->isHidden());
}

}

namespace {

// A tab change as the user makes it (a press on the tab) or as code does.
enum class ChangeBy { Click, Code };

// Unlike its base, this fixture shows the window, since a mouse press needs a tab bar that is laid
// out. The band rows must exist as well, because the tests tick one of the State page's rows.
struct TabSteps : TabChange
{
    void SetUp() override
    {
        TabChange::SetUp();
        // The band rows, as start-up creates them.
        tp->display().SetupBands();
        tp->nodeFilters().SetupFilterBands();
        f().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f()));
    }
    // The two ways must lead to the same steps, so tests run them side by side. Neither branch
    // checks that the page was reached; callers do that themselves.
    void open(int tab, ChangeBy by)
    {
        if (by == ChangeBy::Code) {
            f().SSTab1->setCurrentIndex(tab);
            return;
        }
        auto *bar = f().SSTab1->findChild<QTabBar *>();
        ASSERT_TRUE(bar);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    }
    QString wwvText() { return f().txtWWV->toPlainText(); }
};

TEST_F(TabSteps, EveryPageRunsItsStepsOnceByClickAndByCode)
{
    // Per page: the caption it is given before the change and the one it
    // shows after, the node requests the change sends, and whether the
    // Users page's talk buttons are up.
    struct Case
    {
        int tab;
        const char *type, *before, *after;
        int directoryRequests;
    } cases[] = {
        {0, "Technical", "Settings", "Settings", 0}, {1, "Country", "Country", "Country", 0},
        {2, "State", "State", "State", 0},           {3, "Bands", "Bands", "Bands/Key", 0},
        {4, "Users", "Users = 2", "Users", 0},       {5, "Dx", "DX = 3", "DX", 0},
        {6, "WWV", "WWV = 1", "WWV", 0},             {7, "Talk", "Login", "Login", 0},
        {8, "Announce", "Ann = 2", "Ann", 0},        {9, "Wx", "Wx Plus", "Wx Plus", 0},
        {10, "Mail", "Mail > 0", "Mail", 1},
    };
    connectNode(QStringLiteral("DXS"));
    ASSERT_FALSE(HasFatalFailure());
    tp->nodeFilters().keywords().KeywordFilterSeen = true;
    for (ChangeBy by : {ChangeBy::Click, ChangeBy::Code}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::to_string(c.tab) + (by == ChangeBy::Click ? " by click" : " by code"));
            // The starting page is 7, or 0 when 7 itself is tested, so the step that follows is a
            // change in each row. The captions and counts are set after this move, so its own
            // steps cannot disturb them.
            open(c.tab == 7 ? 0 : 7, by);
            // Setting the Mail caption by hand would not do: the directory request depends on a
            // notice having arrived, so the node has to send one for each round.
            if (c.tab == 10) {
                mailArrives(node, "New mail has arrived for you");
                ASSERT_FALSE(HasFatalFailure());
            } else {
                f().SSTab1->setTabText(c.tab, QString::fromLatin1(c.before));
            }
            f().optFilterBandState[1]->setChecked(true);
            tp->display().NewSpotCount = 3;
            const QStringList sent = sentBy([&] { open(c.tab, by); });
            ASSERT_EQ(f().SSTab1->currentIndex(), c.tab);
            EXPECT_EQ(shell().TabType, QString::fromLatin1(c.type));
            EXPECT_EQ(f().SSTab1->tabText(c.tab), QString::fromLatin1(c.after));
            // The requests are counted and not just looked for. Steps that ran twice for one tab
            // change would send dir/o twice and give 2 where 1 is expected.
            EXPECT_EQ(sent.count(QStringLiteral("dir/o")), c.directoryRequests);
            // Every change: the state page's rows back at "All", the
            // talk-height buttons only on the Users page, the DX count
            // taken back only by the DX page.
            EXPECT_TRUE(f().optFilterBandState[0]->isChecked());
            EXPECT_EQ(f().cmdRawplus[4]->isVisible(), c.tab == 4);
            EXPECT_EQ(tp->display().NewSpotCount, c.tab == 5 ? 0 : 3);
            // The DX panel frame is hidden first and shown again by the DX
            // page's own step.
            EXPECT_EQ(f().dxPanel()->isHidden(), c.tab != 5);
            EXPECT_TRUE(shell().cmdEnd[2]->isHidden());
        }
    }
}

TEST_F(TabSteps, LeavingWwvRemovesOnlyTheProgramsOwnStarLine)
{
    // The bulletin of hour 12 is fresh at 12:30; on the wall clock it would
    // be refused as too old from 17:00 on.
    tp.clock->pin(QDateTime(QDate(2026, 1, 5), QTime(12, 30), Qt::UTC));
    connectNode(QStringLiteral("DXS"));
    ASSERT_FALSE(HasFatalFailure());
    open(6, ChangeBy::Click);
    // A node's forecast may hold a run of asterisks: it is node text.
    const QString stars(40, QLatin1Char('*'));
    node.send(QByteArray("WWV de VE7CC <12>:   SFI=151, A=7, K=2, ") + stars.toLatin1() + " quiet\r\n");
    // The word after the asterisks is part of the wait, so the whole bulletin has arrived before
    // its text is taken as the reference.
    ASSERT_TRUE(waitUntil([&] { return wwvText().contains(stars + QStringLiteral(" quiet")); }));
    const QString nodeRows = wwvText();
    // Two marker lines of the program's own form below the rows.
    const QString marker = QString(88, QLatin1Char('*')) + QLatin1Char(' ');
    f().txtWWV->appendPlainText(marker);
    f().txtWWV->appendPlainText(QStringLiteral("after the first"));
    f().txtWWV->appendPlainText(marker);
    for (ChangeBy by : {ChangeBy::Click, ChangeBy::Code}) {
        SCOPED_TRACE(by == ChangeBy::Click ? "by click" : "by code");
        open(8, by); // one departure, one marker line
        // The click round runs first and takes the two markers to one; the code round takes that
        // one to none. The node's 40 asterisks cannot be counted by mistake, as a marker needs 88
        // and a space.
        EXPECT_EQ(wwvText().count(marker), by == ChangeBy::Click ? 1 : 0);
        EXPECT_TRUE(wwvText().startsWith(nodeRows));
        EXPECT_TRUE(wwvText().contains(QStringLiteral("\nafter the first")));
        // Returns to the WWV page, because the next round needs another departure from it.
        open(6, by);
    }
    // No marker left: a departure leaves the node's rows as they are.
    const QString before = wwvText();
    open(0, ChangeBy::Code);
    EXPECT_EQ(wwvText(), before);
    EXPECT_TRUE(before.contains(stars + QStringLiteral(" quiet")));
}

TEST_F(TabSteps, UsersPageShowsTheLoginFrameWhileLoginsIsTicked)
{
    QWidget *frame1 = f().findChild<QWidget *>(QStringLiteral("Frame1"));
    ASSERT_TRUE(frame1);
    open(0, ChangeBy::Click);
    // The box may be ticked already, depending on the defaults, and a blind click would then
    // untick it.
    if (!f().chkSettings[9]->isChecked())
        f().chkSettings[9]->click();
    ASSERT_TRUE(f().chkSettings[9]->isChecked());
    open(4, ChangeBy::Click);
    // Shown with an empty log, inside the page, right of the users frame.
    EXPECT_TRUE(frame1->isVisible());
    // The frame may sit inside other containers, so its corner is mapped to the page before the
    // two rectangles are compared.
    EXPECT_TRUE(f().tabPage(4)->rect().contains(QRect(frame1->mapTo(f().tabPage(4), QPoint()), frame1->size())));
    // Its row whole and apart inside it, its list at least a row high.
    QRect before;
    for (QWidget *w : {f().findChild<QWidget *>(QStringLiteral("chkNode")), static_cast<QWidget *>(f().cmdClear[5]),
                       static_cast<QWidget *>(f().cmdClear[6])}) {
        ASSERT_TRUE(w);
        const QString caption = w->property("text").toString();
        SCOPED_TRACE(caption.toStdString());
        // The width must exceed the bare text, because a check box or button also needs room for
        // its mark or border. The first round's overlap check passes by itself, since an empty
        // rectangle intersects nothing.
        EXPECT_GT(w->width(), QFontMetrics(w->font()).horizontalAdvance(caption));
        EXPECT_TRUE(frame1->rect().contains(w->geometry()));
        EXPECT_FALSE(w->geometry().intersects(before));
        before = w->geometry();
    }
    QWidget *log = f().findChild<QWidget *>(QStringLiteral("lstLocalUpdate(1)"));
    // Two lists share the place and one may be hidden, so the one in use is measured.
    if (log->isHidden())
        log = f().findChild<QWidget *>(QStringLiteral("lstLocalUpdate(0)"));
    EXPECT_GE(log->height(), QFontMetrics(log->font()).height());
    open(5, ChangeBy::Click);
    EXPECT_TRUE(frame1->isHidden());
    f().SSTab1->setCurrentIndex(0);
    // Unticked on the settings page, where the box can be pressed. Opening the Users page
    // afterwards must then leave the login frame out, this time with the change made by code.
    f().chkSettings[9]->click();
    open(4, ChangeBy::Code);
    EXPECT_FALSE(frame1->isVisible());
}

} // namespace
