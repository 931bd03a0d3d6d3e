/*
 * Checks how the program reacts when a node refuses a filter command, and what the CorrectErrors
 * menu item sets off. A refusal counts only from an AR-Cluster node and then opens the notice
 * window. Ticking CorrectErrors also switches AutoFilter on, and that change is what makes the
 * program ask for the node's filters.
 */
#include "bandmodefixture.h"
#include "ui/frmmsg.h"
#include <QAction>
#include <QPlainTextEdit>

namespace {

// The match is case-sensitive and anchored at the line's start, so a leading blank defeats it;
// whatever follows the phrase is ignored.
TEST(FilterCommandError, OnlyAnArClusterRefusal)
{
    const struct
    {
        const char *type, *line;
        bool error;
    } cases[] = {
        {"ARC", "SET/FILTER command error - too many entries", true},
        {"ARC", "SET/FILTER command error", true},
        {"DXS", "SET/FILTER command error", false},
        {"ARC", "set/filter command error", false},
        {"ARC", " SET/FILTER command error", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FilterErrors::isCommandError(QString::fromLatin1(c.type), QString::fromLatin1(c.line)), c.error)
            << c.type << " " << c.line;
}

using FilterErrorsTest = BandModeFixture;

TEST_F(FilterErrorsTest, ArClusterRefusalRaisesTheNotice)
{
    connectNode(kArCluster);
    node.send("SET/FILTER command error: list too long\r\n");
    ASSERT_TRUE(waitUntil([&] { return tp->frmMsgLoaded() && tp->frmMsg().isVisible(); }));
    EXPECT_EQ(tp->frmMsg().txtError->toPlainText(),
              QStringLiteral("\nYou have tried to set too many countries or band/modes\n\nDecrease the number and try again"));
    EXPECT_TRUE(tp->frmMsg().windowTitle().isEmpty());
    EXPECT_TRUE(tp->core().MsgIsNotice);
}

TEST_F(FilterErrorsTest, SpiderLineIsNoRefusal)
{
    connectNode(kSpider);
    node.send("SET/FILTER command error\r\n");
    // A window that must not appear can't be waited for, so the line gets a fixed time to be
    // handled.
    spinFor(200);
    EXPECT_FALSE(tp->frmMsgLoaded());
}

TEST_F(FilterErrorsTest, CorrectingErrorsTurnsOnAutoFilterAndAsksTheFilters)
{
    connectNode(kArCluster);
    Core &core = tp->core();
    // AutoFilter has to start off, or the first trigger would send no question.
    core.setMenuTick(QStringLiteral("AutoFilter"), false);
    core.setMenuTick(QStringLiteral("CorrectErrors"), false);
    nl().CurrentSlot = 1;
    f().CorrectErrors->trigger();
    EXPECT_TRUE(core.menuTick(QStringLiteral("CorrectErrors")));
    EXPECT_TRUE(core.menuTick(QStringLiteral("AutoFilter")));
    EXPECT_TRUE(core.settings.AutoFilter);
    EXPECT_EQ(receivedLines(1), QStringList{QStringLiteral("SH/FILTER")});

    // Forgets the first SH/FILTER, so the final check sees only what the next two triggers send.
    node.clearReceived();
    f().CorrectErrors->trigger();
    EXPECT_FALSE(core.menuTick(QStringLiteral("CorrectErrors")));
    f().CorrectErrors->trigger(); // AutoFilter is on now: nothing is asked
    EXPECT_TRUE(core.menuTick(QStringLiteral("CorrectErrors")));
    spinFor(200);
    EXPECT_TRUE(node.received().isEmpty());
}

}
