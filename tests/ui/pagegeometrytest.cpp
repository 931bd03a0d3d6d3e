// Every page of the main window, opened as a user opens it at a small, the
// design and a large window size: each visible control lies inside its page
// and its frame, shows its whole caption, covers no other control, and a
// press at a button's centre lands on that button.
#include "controlfaults.h"
#include "support/pageserver.h"
#include "support/startedprogram.h"
#include "support/waituntil.h"
#include "ui/form1.h"
#include "ui/frmcolour.h"
#include "ui/mainshell.h"
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <iostream>

namespace {

struct WindowSize
{
    int width, height;
};

// Pairs a page puts one over the other on purpose: a web view in place of
// its pane, list buttons over their labels. Matched by name, either order.
const std::pair<const char *, const char *> kDesignedOver[] = {
    {"Web1", "txtWWV"},
    {"WebWx", "rtbWx"},
    {"WebWx", "cmdRawplus(8)"},
    {"WebWx", "cmdRawplus(9)"},
    {"WebWx", "cmdRawplus(12)"},
    {"Web1", "cmdRawplus(10)"},
    {"Web1", "cmdRawplus(11)"},
    {"RtbDxLocked", "RtbDx"},
    {"RichTextBox1", "RtbDx"},
    {"RichTextBox1", "RtbDxLocked"},
};

// The scroll area a page of fixed design stands in, if it has one.
QScrollArea *scrollerOf(QWidget *page)
{
    QWidget *viewport = page->parentWidget();
    return viewport ? qobject_cast<QScrollArea *>(viewport->parentWidget()) : nullptr;
}

class PageGeometry : public ::testing::TestWithParam<WindowSize>
{
protected:
    Form1 &form() { return p->form1(); }
    void openTab(int index)
    {
        auto *bar = form().SSTab1->findChild<QTabBar *>();
        ASSERT_TRUE(bar);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        ASSERT_TRUE(waitUntil([&] { return form().SSTab1->currentIndex() == index; }));
        QApplication::processEvents();
    }
    bool resizedTo(int width, int height)
    {
        form().resize(width, height);
        return waitUntil([&] { return form().width() == width && form().height() == height; });
    }
    // Every fault of the page in view, one line each.
    QStringList faultsOf(int tab);
    // The weather page's web pane shows the club's page, served here.
    PageServer site;
    // A window of its own size, not maximised on the screen.
    StartedProgram p{{"\"Form\",\"Normal\"", "\"Web Page\",\"ORLAC\"", clubPageRecord(site)}};
};

QStringList PageGeometry::faultsOf(int tab)
{
    return controlFaults(form().tabPage(tab), QStringLiteral("tab %1: ").arg(tab), kDesignedOver);
}

TEST_P(PageGeometry, EveryPageShowsItsControlsWholeInsideItAndApart)
{
    ASSERT_TRUE(p.running);
    const WindowSize size = GetParam();
    ASSERT_TRUE(resizedTo(size.width, size.height));
    for (int tab = 0; tab < Form1::TabCount; ++tab) {
        SCOPED_TRACE(tab);
        openTab(tab);
        // GEOMETRY_DUMP=1 prints each page's controls, for mending a layout.
        if (qEnvironmentVariableIsSet("GEOMETRY_DUMP")) {
            QWidget *pg = form().tabPage(tab);
            std::cout << "form " << form().width() << "x" << form().height() << " tabs "
                      << form().SSTab1->geometry().y() << "+" << form().SSTab1->height() << " page " << pg->width()
                      << "x" << pg->height() << '\n';
            for (QWidget *w : pg->findChildren<QWidget *>())
                if (w->isVisible() && isControl(w, pg)) {
                    const QRect r(w->mapTo(pg, QPoint()), w->size());
                    std::cout << "  " << w->objectName().toStdString() << " " << r.x() << "," << r.y() << " "
                              << r.width() << "x" << r.height() << '\n';
                }
        }
        // SCREENSHOT_DIR=<folder> keeps a picture of every page, named by
        // window size and tab, for looking at the pages.
        if (const QString dir = qEnvironmentVariable("SCREENSHOT_DIR"); !dir.isEmpty()) {
            QDir().mkpath(dir);
            form().grab().save(QDir(dir).filePath(
                QStringLiteral("main-%1x%2-tab%3.png").arg(size.width).arg(size.height).arg(tab, 2, 10, QLatin1Char('0'))));
        }
        // From the design size up, every page fits without scrolling; below
        // it, a page shows a bar only where its controls need one.
        if (QScrollArea *area = scrollerOf(form().tabPage(tab))) {
            const QScrollBar *across = area->horizontalScrollBar(), *down = area->verticalScrollBar();
            if (size.width >= 1160) {
                EXPECT_FALSE(across->isVisible()) << "tab " << tab << " scrolls across";
                EXPECT_FALSE(down->isVisible()) << "tab " << tab << " scrolls down";
            }
            const QSize need = form().tabPage(tab)->minimumSize(), view = area->maximumViewportSize();
            if (down->isVisible())
                EXPECT_GT(need.height(), view.height() - (across->isVisible() ? across->height() : 0)) << tab;
            if (across->isVisible())
                EXPECT_GT(need.width(), view.width() - (down->isVisible() ? down->width() : 0)) << tab;
        }
        for (const QString &fault : faultsOf(tab))
            ADD_FAILURE() << fault.toStdString();
    }
    // The colour and font window, opened from its menu entry.
    if (const QString dir = qEnvironmentVariable("SCREENSHOT_DIR"); !dir.isEmpty()) {
        form().ColourSelection->trigger();
        QWidget *colours = p->mainShell().colourWindow();
        ASSERT_TRUE(colours);
        ASSERT_TRUE(waitUntil([&] { return colours->isVisible(); }));
        colours->grab().save(
            QDir(dir).filePath(QStringLiteral("colour-%1x%2.png").arg(size.width).arg(size.height)));
        colours->close();
    }
}

// "Missed Spots" and the keyword panel beside it show wherever they fit the
// page, at start-up as after a change of the window's size, and give way
// where they do not.
TEST_P(PageGeometry, BandsPageFramesShowWhereTheyFit)
{
    ASSERT_TRUE(p.running);
    const WindowSize size = GetParam();
    auto shownAt = [&](int width, int height, const char *name) {
        EXPECT_TRUE(resizedTo(width, height));
        openTab(3);
        auto *frame = form().tabPage(3)->findChild<QWidget *>(QString::fromLatin1(name));
        return frame && frame->isVisible();
    };
    // The Missed Spots frame fits every size the window is tested at; the
    // keyword panel right of it needs more than 1000 pixels.
    EXPECT_TRUE(shownAt(size.width, size.height, "fraFreq(0)"));
    EXPECT_EQ(shownAt(size.width, size.height, "fraBandTime(2)"), size.width > 1000);
    EXPECT_FALSE(shownAt(800, size.height, "fraFreq(0)"));
    EXPECT_TRUE(shownAt(size.width, size.height, "fraFreq(0)"));
    EXPECT_EQ(shownAt(size.width, size.height, "fraBandTime(2)"), size.width > 1000);
}

// Missed spots asked without frequencies: the band rows hide, the frame
// narrows and its other members take their place, whole and apart.
TEST_P(PageGeometry, MissedSpotsWithoutFrequenciesKeepItsMembersWhole)
{
    ASSERT_TRUE(p.running);
    const WindowSize size = GetParam();
    ASSERT_TRUE(resizedTo(size.width, size.height));
    openTab(3);
    auto *frequency = form().tabPage(3)->findChild<QCheckBox *>(QStringLiteral("chkBy(0)"));
    auto *rows = form().tabPage(3)->findChild<QWidget *>(QStringLiteral("fraFrequencies(0)"));
    ASSERT_TRUE(frequency && rows);
    ASSERT_TRUE(frequency->isVisible() && frequency->isChecked());
    frequency->click();
    EXPECT_FALSE(rows->isVisible());
    for (const QString &fault : faultsOf(3))
        ADD_FAILURE() << fault.toStdString();
    frequency->click();
    EXPECT_TRUE(rows->isVisible());
    for (const QString &fault : faultsOf(3))
        ADD_FAILURE() << fault.toStdString();
}

// The DX header names each column once: the column buttons name theirs,
// the header label the others.
TEST_P(PageGeometry, DxHeaderNamesEachColumnOnce)
{
    ASSERT_TRUE(p.running);
    const WindowSize size = GetParam();
    ASSERT_TRUE(resizedTo(size.width, size.height));
    openTab(5);
    const QString header = form().lblDX[1]->text();
    const QStringList words = header.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList named;
    for (int i = 0; i < 19; ++i)
        if (form().optSortBy[i]->isVisible())
            named << form().optSortBy[i]->text().trimmed();
    for (const char *column : {"Spotter", "Freq", "DX", "Time"})
        EXPECT_TRUE(named.contains(QString::fromLatin1(column))) << column;
    // The time column's word "Date" stands under the "Time" button.
    for (const char *once : {"Spotter", "DX", "Date"})
        EXPECT_FALSE(words.contains(QString::fromLatin1(once))) << once << " in \"" << header.toStdString() << '"';
    EXPECT_TRUE(words.contains(QStringLiteral("Comments"))) << header.toStdString();
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, PageGeometry,
                         ::testing::Values(WindowSize{1000, 700}, WindowSize{1160, 800}, WindowSize{1900, 1150}),
                         [](const ::testing::TestParamInfo<WindowSize> &info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace
