#include "program/core.h"
#include "support/testprogram.h"
#include "support/waituntil.h"
#include "ui/form1.h"
#include "ui/mainshell.h"
#include "ui/twips.h"
#include "users/userviews.h"
#include <QApplication>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// The main window after start-up as the entry routine does it, at the size
// the form is designed for.
class PageControls : public ::testing::Test
{
protected:
    void SetUp() override
    {
        t.temp.put(QStringLiteral("kavlo.ini"), "\"My Call\",\"W1AW\"\r\n");
        t->core().Main();
        ASSERT_TRUE(form().isVisible());
        form().resize(1160, 800);
        ASSERT_TRUE(waitUntil([&] { return form().centralWidget()->width() > 1000; }));
    }
    Form1 &form() { return t->form1(); }
    QWidget *control(const char *name) { return form().findChild<QWidget *>(QString::fromLatin1(name)); }
    // Opens a page as the user does: a click on its tab.
    void openTab(int index)
    {
        auto *bar = form().SSTab1->findChild<QTabBar *>();
        ASSERT_TRUE(bar);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        ASSERT_TRUE(waitUntil([&] { return form().SSTab1->currentIndex() == index; }));
    }
    TestProgram t;
};
}

// Each of these belongs to one page: it shows there, uncovered, and on no
// other page.
TEST_F(PageControls, PageButtonsShowOnlyOnTheirOwnPage)
{
    struct Case
    {
        const char *name;
        int page;
    };
    const Case cases[] = {{"cmdGet(0)", 6},      {"cmdGet(1)", 6},  {"cmdGet(4)", 6},
                          {"cmdGet(5)", 6},      {"cmdClear(0)", 6}, {"cmdRawplus(13)", 6},
                          {"cmdGet(2)", 8},      {"cmdGet(3)", 8},  {"cmdMacro(0)", 5},
                          {"Command5", 5},       {"cmdOpenSendFrm(4)", 5}, {"cmdOpenSendFrm(6)", 5}};
    for (int tab = 0; tab <= 10; ++tab) {
        SCOPED_TRACE(tab);
        openTab(tab);
        QWidget *page = form().SSTab1->currentWidget();
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            QWidget *w = control(c.name);
            ASSERT_TRUE(w);
            EXPECT_EQ(w->isVisible(), c.page == tab);
            if (c.page != tab || !w->isVisible())
                continue;
            EXPECT_TRUE(page->isAncestorOf(w));
            const QPoint centre = w->mapTo(&form(), w->rect().center());
            QWidget *found = form().childAt(centre);
            EXPECT_EQ(found, w) << (found ? found->objectName().toStdString() : "nothing");
        }
    }
}

TEST_F(PageControls, StripsStandInTheirPagesRows)
{
    openTab(6);
    // The order button moves with the WWV page's button column.
    QWidget *column = control("cmdGet(0)");
    ASSERT_TRUE(column);
    for (const char *name : {"cmdGet(1)", "cmdGet(4)", "cmdGet(5)", "cmdClear(0)", "cmdRawplus(13)"})
        EXPECT_EQ(control(name)->x(), column->x()) << name;
    openTab(5);
    // The macro strip and the stop-sound button stand in the DX bottom row.
    QWidget *page = form().tabPage(5);
    const int rowTop = form().cmdGetSpots->mapTo(page, QPoint(0, 0)).y();
    EXPECT_EQ(form().fraSendMacro->mapTo(page, QPoint(0, 0)).y(), rowTop);
    EXPECT_EQ(form().Command5->mapTo(page, QPoint(0, 0)).y(), rowTop);
    // "x" beside "Clear Sound", left of it.
    QWidget *clearSound = form().cmdOpenSendFrm[7];
    EXPECT_LT(form().Command5->geometry().right(), clearSound->x());
    EXPECT_GT(form().Command5->geometry().right() + 10, clearSound->x());
}

// "Alarm" and "Log" open their windows, pressed where they are drawn and
// with no node connected.
TEST_F(PageControls, AlarmAndLogOpenTheirWindows)
{
    openTab(5);
    const std::pair<int, const char *> cases[] = {{4, "frmAlarmSetup"}, {6, "frmSpots"}};
    for (const auto &c : cases) {
        const int index = c.first;
        const char *const window = c.second;
        SCOPED_TRACE(window);
        QWidget *button = form().cmdOpenSendFrm[index];
        const QPoint centre = button->mapTo(&form(), button->rect().center());
        QWidget *found = form().childAt(centre);
        ASSERT_EQ(found, button);
        QTest::mouseClick(found, Qt::LeftButton, {}, found->mapFrom(&form(), centre));
        EXPECT_TRUE(waitUntil([&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String(window) && w->isVisible())
                    return true;
            return false;
        }));
    }
}

// At first start, before any listing: the users list is as wide as the
// users views' own figure for it, and the shown view buttons stand right to
// left from its right edge inside "Local Users"; the sysop view's
// "Classic" and "Local Node" do not show.
TEST_F(PageControls, UsersPageShowsTheListAtItsWidthWithItsButtonsAboveIt)
{
    openTab(4);
    QWidget *list = control("lstLocalUsers");
    QWidget *frame5 = control("Frame5");
    ASSERT_TRUE(list && frame5);
    EXPECT_TRUE(list->isVisible());
    EXPECT_TRUE(frame5->isAncestorOf(list));
    // The default width of the list, 61 characters of the users views'
    // fixed cell (the one its rows and a press's column are counted in).
    const int charWidth = UserViews::kFixedsysCharWidth;
    EXPECT_NEAR(list->width(), Twips::toPixelsX(list, 61.0 * charWidth), 1);
    int right = list->geometry().right() + 1;
    for (const char *name : {"cmdUpdate(0)", "cmdUpdate(4)", "cmdUpdate(5)", "cmdUpdate(3)", "cmdUpdate(6)"}) {
        SCOPED_TRACE(name);
        QWidget *b = control(name);
        ASSERT_TRUE(b);
        ASSERT_TRUE(b->isVisible());
        EXPECT_EQ(b->parentWidget(), frame5);
        EXPECT_LT(b->geometry().right(), right);
        EXPECT_GE(b->x(), 0);
        EXPECT_LE(b->geometry().bottom(), list->y());
        right = b->x();
    }
    for (const char *name : {"cmdUpdate(2)", "cmdUpdate(8)"})
        EXPECT_FALSE(control(name)->isVisible()) << name;
}

// The band rows of the Country and State pages form one column under
// "All", each row clear of the next and inside its frame.
TEST_F(PageControls, FilterBandRowsFormOneColumnUnderAll)
{
    struct Case
    {
        int tab;
        const char *array;
    };
    for (const Case c : {Case{1, "optFilterBand"}, Case{2, "optFilterBandState"}}) {
        SCOPED_TRACE(c.array);
        openTab(c.tab);
        QWidget *all = control(QStringLiteral("%1(0)").arg(QLatin1String(c.array)).toLatin1().constData());
        ASSERT_TRUE(all);
        QWidget *frame = all->parentWidget();
        int rows = 0;
        QWidget *previous = all;
        for (int n = 1;; ++n) {
            QWidget *row = control(QStringLiteral("%1(%2)").arg(QLatin1String(c.array)).arg(n).toLatin1().constData());
            if (!row || !row->isVisible())
                break;
            ++rows;
            EXPECT_EQ(row->x(), all->x()) << n;
            EXPECT_GT(row->y(), previous->geometry().bottom()) << n;
            EXPECT_TRUE(frame->rect().contains(row->geometry())) << n;
            previous = row;
        }
        EXPECT_GE(rows, 9); // the default band mask shows ten bands
    }
}
