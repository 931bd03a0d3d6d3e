/*
 * Checks the row of mode checkboxes in two steps: the layout rule that turns the first box's left
 * edge into seven positions in twips, and SetupModeChecks, which fills in the mode names and
 * places boxes made after the first one.
 */
#include "program/program.h"
#include "nodesettings/modechecks.h"
#include "nodesettings/nodesettings.h"
#include "support/testprogram.h"
#include "ui/form1.h"
#include "ui/twips.h"
#include <QCheckBox>
#include <QGroupBox>
#include <gtest/gtest.h>

namespace {

TEST(ModeChecks, SevenBoxesInTwoColumns)
{
    const auto p = ModeChecks::places(120);
    // Four boxes go down the first column, 240 apart; index 4 starts the second column at 1100,
    // back at the top.
    const ModeChecks::Place want[7] = {{120, 240}, {120, 480}, {120, 720}, {120, 960},
                                       {1100, 240}, {1100, 480}, {1100, 720}};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(p[size_t(i)].left, want[i].left) << i;
        EXPECT_EQ(p[size_t(i)].top, want[i].top) << i;
    }
}

TEST(ModeChecks, BoxesAreCopiedFromTheFirstAndCaptionedWithTheModeNames)
{
    TestProgram tp;
    QGroupBox *frame = tp->form1().Frame11;
    QCheckBox *first = tp->form1().ChkMode[0];
    ASSERT_NE(first, nullptr);
    // Read before the setup runs, because the setup places the first box as well.
    const int left0 = int(Twips::fromPixelsX(first, first->x()));

    NodeSettings &ns = tp->nodeSettings();
    ns.SetupModeChecks();
    const char *names[7] = {"CW", "RTTY", "PSK", "FT4", "FT8", "MSK144", "BEACON"};
    const auto places = ModeChecks::places(left0);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ns.SpotModeNames[size_t(i)], QString::fromLatin1(names[i]));
        auto *box = frame->findChild<QCheckBox *>(QStringLiteral("ChkMode(%1)").arg(i));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box, tp->form1().ChkMode[i]); // the settings rules reach it there
        EXPECT_EQ(box->text(), QString::fromLatin1(names[i]));
        EXPECT_FALSE(box->isHidden());
        // The first box's size, or wider where the mode's name needs it.
        EXPECT_EQ(box->height(), first->height());
        EXPECT_GE(box->width(), first->width());
        EXPECT_GE(box->width(), box->sizeHint().width());
        // The expected twips go through the same conversion to pixels as the box, so rounding
        // cannot make them differ.
        EXPECT_EQ(box->pos(), QPoint(Twips::toPixelsX(box, places[size_t(i)].left),
                                     Twips::toPixelsY(box, places[size_t(i)].top)));
    }
}

TEST(ModeChecks, NamesAreThereWithoutBoxes)
{
    TestProgram tp;
    // Unlike the test above, nothing here asks for the main form before the setup.
    tp->nodeSettings().SetupModeChecks();
    EXPECT_EQ(tp->nodeSettings().SpotModeNames[6], QStringLiteral("BEACON"));
}

}
