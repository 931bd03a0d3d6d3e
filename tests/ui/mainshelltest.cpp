/*
 * Resizes the real main window, or calls its layout passes directly, and compares the resulting
 * widget geometry with the layout formulas. The formulas are in twips and the widgets in pixels,
 * so the fixture converts between them and waits for each resize to be laid out before a test
 * measures. Settings that steer the layout are changed by hand and need an explicit pass to take
 * effect. The last test leaves the main window aside and checks the topmost switch on a plain
 * widget.
 */
#include "program/core.h"
#include "support/testprogram.h"
#include "support/waituntil.h"
#include "platform/richtextpane.h"
#include "ui/form1.h"
#include "ui/mainshell.h"
#include "ui/twips.h"
#include "platform/vbtimer.h"
#include "core/scheduler.h"
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include "display/display.h"
#include <QTabWidget>
#include <gtest/gtest.h>
#include <cmath>

namespace {
// The real main window after start-up, shown offscreen.
class MainWindowLayout : public ::testing::Test
{
protected:
    void SetUp() override
    {
        t.temp.put(QStringLiteral("kavlo.ini"), "\"My Call\",\"W1AW\"\r\n");
        t->core().Main();
        ASSERT_TRUE(form().isVisible());
        // The window must have finished loading, since a resize during loading does not ask for
        // the deferred save.
        ASSERT_FALSE(t->core().FormLoading);
    }
    Form1 &form() { return t->form1(); }
    MainShell &shell() { return t->mainShell(); }
    // Twips are 1/1440 inch, so at 96 dpi one pixel is 15 twips and 1200 pixels are 18000.
    double tw(const QWidget *w, int px) const { return Twips::fromPixelsX(w, px); }
    int px(double twips) { return Twips::toPixelsX(&form(), twips); }
    double innerWidth() { return tw(form().centralWidget(), form().centralWidget()->width()); }
    double innerHeight() { return Twips::fromPixelsY(form().centralWidget(), form().centralWidget()->height()); }
    // Resizes the window and waits until the pass for the new client size ran.
    void resizeTo(int width, int height)
    {
        form().resize(width, height);
        // Both conditions are needed. After a change of height alone the stored width matches
        // already, and only the position of the command line shows that the new pass has run. A
        // failure here returns from this helper only.
        ASSERT_TRUE(waitUntil([&] {
            return form().centralWidget()->width() > 0 && shell().FormInnerWidth == std::round(innerWidth())
                   && form().txtCmdLine->y() == px(innerHeight() - 420);
        }));
    }
    TestProgram t;
};
}

TEST_F(MainWindowLayout, FrameFollowsTheWindowSize)
{
    // The sizes grow and then shrink, so a layout that only follows growth would fail.
    for (QSize size : {QSize(1200, 800), QSize(1500, 950), QSize(1000, 700)}) {
        SCOPED_TRACE(size.width());
        resizeTo(size.width(), size.height());
        // The width is rounded because the shell keeps its inner width rounded; the height is used
        // as it is.
        const double W = std::round(innerWidth()), H = innerHeight();
        const QRect raw = form().Text2->geometry();
        EXPECT_EQ(raw.width(), px(W - 350));
        const QRect tabs = form().SSTab1->geometry();
        EXPECT_EQ(tabs.x(), px(120));
        // The tabs hang 50 twips below the raw pane's real bottom edge, so they follow whatever
        // height that pane got.
        EXPECT_EQ(tabs.y(), px(tw(form().Text2, raw.y() + raw.height()) + 50));
        EXPECT_EQ(tabs.width(), px(W - 200));
        // One pixel of slack covers the rounding of the raw pane's height to pixels and back to
        // twips.
        EXPECT_NEAR(tabs.height(), px(H - tw(form().Text2, raw.height()) - 1000), 1);
        // This width comes from the outer window frame, not from the client area as the others do.
        EXPECT_EQ(form().txtCmdLine->width(), px(tw(&form(), form().frameGeometry().width()) - 660));
        EXPECT_EQ(form().lblclock[0]->x(), px(W - 1785));
        EXPECT_EQ(form().Text4->x(), form().lblclock[0]->x());
        // The sun labels stand right to left before the clock, edge to edge.
        EXPECT_EQ(form().lblSun[6]->x(), px(W - 2785));
        // QRect::right() is the last pixel inside the rectangle, so one more is where the next
        // label must begin.
        EXPECT_EQ(form().lblSun[8]->geometry().right() + 1, form().lblSun[6]->x());
        EXPECT_EQ(form().lblSun[9]->geometry().right() + 1, form().lblSun[8]->x());
        // Everything the strip and the tabs hold stays inside the client area.
        EXPECT_LE(tabs.bottom(), form().txtCmdLine->y());
        EXPECT_LE(form().txtCmdLine->geometry().bottom(), form().centralWidget()->height());
    }
}

TEST_F(MainWindowLayout, AHeightChangeKeepsTheHorizontalLayout)
{
    resizeTo(1200, 800);
    const int rawWidth = form().Text2->width();
    const int tabWidth = form().SSTab1->width();
    const int clock = form().lblclock[0]->x();
    const int tabHeight = form().SSTab1->height();
    resizeTo(1200, 900);
    // The extra height goes to the tabs, while the widths and the clock's position must stay
    // exactly the same.
    EXPECT_GT(form().SSTab1->height(), tabHeight);
    EXPECT_EQ(form().Text2->width(), rawWidth);
    EXPECT_EQ(form().SSTab1->width(), tabWidth);
    EXPECT_EQ(form().lblclock[0]->x(), clock);
}

TEST_F(MainWindowLayout, RawPaneOffMovesTheTabsUp)
{
    resizeTo(1200, 800);
    t->core().settings.RawDisplayMode = 3;
    // Writing the setting does not lay out the window, so the pass is run by hand here and again
    // after the mode is put back.
    shell().Form_Resize();
    // With the raw pane off the tabs start at a fixed 601 twips, about 40 pixels at 96 dpi,
    // instead of below that pane.
    EXPECT_EQ(form().SSTab1->y(), px(601));
    EXPECT_NEAR(form().SSTab1->height(), px(innerHeight() - 1075), 1);
    t->core().settings.RawDisplayMode = 0;
    shell().Form_Resize();
    EXPECT_GT(form().SSTab1->y(), px(601));
}

TEST_F(MainWindowLayout, TechnicalFrameHidesWhenTheWindowIsNarrow)
{
    resizeTo(1300, 800); // wide enough for the full frame
    // isHidden() reads the widget's own state. isVisible() would also be false whenever another
    // tab is in front.
    EXPECT_FALSE(form().Frame2->isHidden());
    EXPECT_EQ(form().Frame2->width(), px(3375));
    EXPECT_FALSE(form().lblTech[8]->isHidden());
    resizeTo(950, 800);  // narrower than its full width: the small counters go
    EXPECT_FALSE(form().Frame2->isHidden());
    EXPECT_LT(form().Frame2->width(), px(3375));
    EXPECT_TRUE(form().lblTech[8]->isHidden());
    // The remaining label shrinks with the frame and keeps 240 twips free, which is 16 pixels at
    // 96 dpi.
    EXPECT_EQ(form().lblTech[4]->width(), form().Frame2->width() - px(240));
    resizeTo(900, 800);  // less than 3000 twips are left for it
    EXPECT_TRUE(form().Frame2->isHidden());
    // Widening again must undo the hiding, so the narrow state is not a one-way change.
    resizeTo(1300, 800);
    EXPECT_FALSE(form().Frame2->isHidden());
}

TEST_F(MainWindowLayout, DxPaneShowsWholeLinesAboveItsButtonRow)
{
    resizeTo(1400, 900);
    form().SSTab1->setCurrentIndex(5);
    // Lays out the page once more now that it is in front and has its real size.
    shell().ResizeTabElements();
    const int line = t->core().settings.CharacterHeight;
    ASSERT_GT(line, 0);
    const double height = Twips::fromPixelsY(form().RtbDx, form().RtbDx->height());
    const double lines = height / line;
    // 15 twips are one pixel at 96 dpi. With a line of 240 twips the pane may miss a whole number
    // of lines by 15 / 240, about 0.06 of a line.
    EXPECT_NEAR(lines, std::round(lines), 15.0 / line); // within a pixel of whole lines
    EXPECT_GT(shell().DxVisibleLines, 0);
    EXPECT_LE(shell().DxVisibleLines, std::lround(lines));
    // The two panes share one rectangle, so either can take the other's place.
    EXPECT_EQ(form().RtbDxLocked->geometry(), form().RtbDx->geometry());
    // The bottom row sits under the pane, packed from its right edge.
    const QRect pane = form().RtbDx->geometry();
    QPushButton *getAll = form().cmdGetSpots;
    EXPECT_NEAR(getAll->y(), pane.y() + pane.height() + px(40), 1);
    EXPECT_EQ(getAll->geometry().right(), pane.right());
    // The gap is 50 twips, and the last -1 is there because right() is inclusive. With a gap of 3
    // pixels and the next button at x 900, this one ends at 896.
    EXPECT_EQ(form().cmdOpenSendFrm[3]->geometry().right(), getAll->x() - px(50) - 1);
    EXPECT_LE(pane.bottom(), form().tabPage(5)->height());
    EXPECT_LE(getAll->geometry().bottom(), form().tabPage(5)->height());
}

TEST_F(MainWindowLayout, MessagePanesFillTheirPagesBesideTheButtonColumns)
{
    resizeTo(1400, 900);
    const double W = std::round(innerWidth());
    // Each pane is the formula's width unless its button column, as wide as
    // its widest caption, would then pass the page's right edge: the pane
    // gives way, and the column stands 60 right of it, inside the page.
    const struct
    {
        int page;
        QWidget *pane;
        std::vector<QWidget *> column;
    } columns[] = {
        {6, form().txtWWV, {form().findChild<QWidget *>(QStringLiteral("cmdGet(0)")), form().cmdClear[0]}},
        {8, form().rtbAnnounce, {form().findChild<QWidget *>(QStringLiteral("cmdGet(2)")), form().cmdClear[1]}},
        {10, form().lstDir, {form().cmdDir[0], form().cmdDir[2], form().cmdDir[5], form().cmdClear[3]}},
    };
    for (const auto &c : columns) {
        SCOPED_TRACE(c.page);
        form().SSTab1->setCurrentIndex(c.page);
        QWidget *page = form().tabPage(c.page);
        const QRect pane = c.pane->geometry();
        // The formula gives the upper limit: an inner width of 21000 twips allows 19555 for the
        // pane.
        EXPECT_LE(pane.width(), px(W - 1445));
        for (QWidget *b : c.column) {
            // Some buttons are found by name and may be null, so this check has to come before the
            // first use.
            ASSERT_TRUE(b);
            SCOPED_TRACE(b->objectName().toStdString());
            EXPECT_NEAR(b->x(), pane.x() + pane.width() + px(60), 1);
            EXPECT_EQ(b->width(), c.column.front()->width());
            EXPECT_LE(b->geometry().right(), page->width() - px(60) + 1);
            // The unchecked cast means that only push buttons may be put in the column lists.
            EXPECT_GE(b->width(), QFontMetrics(b->font()).horizontalAdvance(static_cast<QPushButton *>(b)->text()));
        }
        // The pane gave way only as far as the column needs.
        if (pane.width() < px(W - 1445) - 1)
            EXPECT_GE(c.column.front()->geometry().right(), page->width() - px(60) - 2);
    }
    const QRect dir = form().lstDir->geometry();
    // Each button must begin below the end of the one before it, so the column may be spread out
    // but not overlap.
    for (int i = 1; i <= 5; ++i)
        EXPECT_GT(form().cmdDir[i]->y(), form().cmdDir[i - 1]->geometry().bottom()) << i;
    EXPECT_EQ(dir.y(), px(120));
    // The clamp keeps the expected height at zero when the tabs are lower than 900 twips.
    const double H = std::max(0.0, std::round(Twips::fromPixelsY(form().SSTab1, form().SSTab1->height()) - 900));
    EXPECT_NEAR(form().rtbLoginMsg->height(), Twips::toPixelsY(&form(), H), 1);
    // The login pane has no button column beside it and so takes nearly the whole width: 20580 of
    // 21000 twips.
    EXPECT_EQ(form().rtbLoginMsg->width(), px(W - 420));
    // Pane bottoms stay inside their pages (a page takes its size when shown).
    const struct
    {
        int page;
        QWidget *pane;
    } panes[] = {{6, form().txtWWV}, {7, form().rtbLoginMsg}, {8, form().rtbAnnounce}, {10, form().lstDir}};
    for (const auto &p : panes) {
        form().SSTab1->setCurrentIndex(p.page);
        EXPECT_LE(p.pane->geometry().bottom(), form().tabPage(p.page)->height()) << p.page;
        EXPECT_LE(p.pane->geometry().right(), form().tabPage(p.page)->width()) << p.page;
    }
}

TEST_F(MainWindowLayout, ShortPageLowersTheTalkRowsOneStepPerPass)
{
    resizeTo(1200, 330);
    // A talk row counts as 225 twips here, so tabs 2250 twips high hold 10 rows. More than two are
    // required because two passes each take one away.
    const int rows = int(std::floor(Twips::fromPixelsY(form().SSTab1, form().SSTab1->height()) / 225));
    ASSERT_GT(rows, 2);
    // A talk box as high as the page: each pass takes one row off.
    t->core().settings.TalkHeight = rows;
    // A pass lowers the setting by a single row and does not loop until the box fits, hence the
    // separate check after each call.
    shell().ResizeLocals();
    EXPECT_EQ(t->core().settings.TalkHeight, rows - 1);
    shell().ResizeLocals();
    EXPECT_EQ(t->core().settings.TalkHeight, rows - 2);
    // A tall page brings a talk box below four rows back to four, not to
    // its earlier height.
    t->core().settings.TalkHeight = 2;
    resizeTo(1200, 900);
    EXPECT_EQ(t->core().settings.TalkHeight, 4);
    EXPECT_EQ(form().fraTalk->width(), px(std::round(innerWidth()) - 400));
    EXPECT_EQ(form().txttalk->height(), Twips::toPixelsY(&form(), 360));
    // One row, or one whole line of its text where the font needs more.
    QPlainTextEdit *comments = form().txtComments;
    // The least height that shows a whole line: the font height plus frame and document margin,
    // above and below. A 16 pixel font with frame 1 and margin 4 needs 16 + 2 + 8 = 26 pixels,
    // more than the 19 that 285 twips give at 96 dpi.
    const int line = comments->fontMetrics().height() + 2 * comments->frameWidth()
                     + 2 * int(std::ceil(comments->document()->documentMargin()));
    EXPECT_EQ(comments->height(), std::max(Twips::toPixelsY(&form(), 285), line));
    EXPECT_EQ(form().txtComments->y(), form().txttalk->geometry().bottom() + 1 + Twips::toPixelsY(&form(), 100));
    // The talk frame ends inside the Users page.
    form().SSTab1->setCurrentIndex(4);
    shell().ResizeTabElements();
    EXPECT_LE(form().fraTalk->geometry().bottom(), form().tabPage(4)->height());
    EXPECT_GT(form().fraTalk->y(), form().tabPage(4)->height() / 2);
}

TEST_F(MainWindowLayout, AUserResizeAsksForTheDeferredSave)
{
    VbTimer &save = t->core().scheduler().TimeCounter(9);
    // The timer is switched off first, so finding it enabled afterwards can only come from the
    // resize.
    save.setEnabled(false);
    resizeTo(1250, 820);
    EXPECT_TRUE(save.Enabled());
    // Not while the window is still loading.
    save.setEnabled(false);
    t->core().FormLoading = true;
    // The layout itself still runs while loading, as resizeTo() waits for it; only the save must
    // not be asked for.
    resizeTo(1300, 840);
    EXPECT_FALSE(save.Enabled());
    t->core().FormLoading = false;
}

TEST_F(MainWindowLayout, SpotNumberBoxesFollowTheSetting)
{
    t->core().settings.ShowSpotNrs = true;
    // The boxes follow the setting when this is called, so each change of the setting is followed
    // by a call.
    shell().SetupSpotNrs();
    EXPECT_FALSE(form().txtRtbdx->isHidden());
    EXPECT_FALSE(form().txtTime->isHidden());
    EXPECT_EQ(form().txtRtbdx->text(), QStringLiteral("0"));
    t->core().settings.ShowSpotNrs = false;
    shell().SetupSpotNrs();
    EXPECT_TRUE(form().txtRtbdx->isHidden());
    EXPECT_TRUE(form().txtrtb2->isHidden());
    EXPECT_TRUE(form().txtTime->isHidden());
}

TEST_F(MainWindowLayout, BandRowsStackUnderTheHeader)
{
    shell().DxTitleSize();
    QWidget *page = form().tabPage(5);
    const int header = form().lblDX[1]->height();
    // The button's own position is relative to its parent, so it is mapped to the page before it
    // is compared with the header.
    const QPoint all = form().optBand[0]->mapTo(page, QPoint());
    EXPECT_NEAR(all.y(), header - px(20), 1);
    const int rows = t->display().BandsLoaded;
    ASSERT_GT(rows, 0);
    // Offsets are compared exactly: row n stands n button heights below row 0, with no gaps and no
    // rounding that adds up.
    for (int n = 1; n <= rows; ++n)
        EXPECT_EQ(form().optBand[n]->y() - form().optBand[0]->y(), n * form().optBand[0]->height()) << n;
    for (int i : {0, 1}) {
        EXPECT_NEAR(form().fraDxCounter[i]->y(), header - px(120), 1);
        // Row 0 comes on top of the loaded bands, hence rows + 1. With 10 bands and buttons of 255
        // twips the height is 11 * 255 + 145 = 2950 twips.
        EXPECT_NEAR(form().fraDxCounter[i]->height(),
                    Twips::toPixelsY(&form(), Twips::fromPixelsY(form().optBand[0], form().optBand[0]->height())
                                                  * (rows + 1) + 145), 1);
    }
}

TEST(MainShellWindows, TopmostSwitchKeepsThePlace)
{
    QWidget w;
    w.setGeometry(100, 120, 300, 200);
    w.show();
    // The result tells the new state: nonzero when the window is now on top, 0 when it is not, and
    // 0 for a null window.
    EXPECT_NE(MainShell::SetTopMost(&w, true), 0);
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(w.size(), QSize(300, 200));
    EXPECT_EQ(MainShell::SetTopMost(&w, false), 0);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    // Qt hides a widget when its window flags change, so the switch has to show it again.
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.size(), QSize(300, 200));
    EXPECT_EQ(MainShell::SetTopMost(nullptr, true), 0);
}
