// The "Updater" frame of a program started as the entry routine starts it:
// its place on the Settings page and the rows the settings file shows.
#include "program/core.h"
#include "support/startedprogram.h"
#include "ui/form1.h"
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(UpdaterFrame, StandsClearOfTheOtherFramesOfItsPage)
{
    StartedProgram t;
    ASSERT_TRUE(t.running);
    Form1 &f = t->form1();
    ASSERT_TRUE(f.Frame8);
    EXPECT_EQ(f.Frame8->parentWidget(), f.tabPage(0));
    EXPECT_EQ(f.Frame8->title(), QStringLiteral("Updater"));
    const QRect updater = f.Frame8->geometry();
    for (QGroupBox *other : f.tabPage(0)->findChildren<QGroupBox *>(Qt::FindDirectChildrenOnly)) {
        if (other == f.Frame8 || other->isHidden())
            continue;
        EXPECT_FALSE(updater.intersects(other->geometry())) << other->objectName().toStdString() << " "
                                                            << other->title().toStdString();
    }
    // The button row: package buttons, help, "Check".
    for (QWidget *w : {static_cast<QWidget *>(f.cmdTestDownloader[0]), static_cast<QWidget *>(f.cmdTestDownloader[1]),
                       static_cast<QWidget *>(f.cmdHelp[8]), static_cast<QWidget *>(f.Command3[0])}) {
        ASSERT_TRUE(w);
        EXPECT_EQ(w->parentWidget(), f.Frame8) << w->objectName().toStdString();
        EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
    }
    EXPECT_EQ(f.Command3[0]->text(), QStringLiteral("Check"));
    EXPECT_EQ(f.cmdHelp[8]->toolTip(), QStringLiteral("Downloader Help."));
}

// The rows the settings file's switches show: a list's row with its display
// switch, the state row with bearing or distance.
TEST(UpdaterFrame, SettingsShowTheirRows)
{
    struct Case
    {
        const char *label;
        QByteArrayList records;
        bool lotwRow, eqslRow, stateRow;
    } cases[] = {
        {"nothing on", {}, false, false, false},
        {"LoTW and bearing", {"\"ShLoTW\",-1", "\"ArBearing\",-1"}, true, false, true},
        {"eQSL and distance", {"\"SheQSL\",-1", "\"ArDistance\",-1"}, false, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        StartedProgram t(c.records);
        ASSERT_TRUE(t.running);
        Form1 &f = t->form1();
        EXPECT_EQ(!f.txtVersion[1]->isHidden(), c.lotwRow);
        EXPECT_EQ(!f.lblCheck[3]->isHidden(), c.lotwRow);
        EXPECT_EQ(!f.txtVersion[3]->isHidden(), c.eqslRow);
        EXPECT_EQ(!f.lblCheck[1]->isHidden(), c.eqslRow);
        EXPECT_EQ(!f.txtVersion[2]->isHidden(), c.stateRow);
        EXPECT_EQ(!f.lblCheck[2]->isHidden(), c.stateRow);
        // A list switched off has no button to press either.
        if (!c.lotwRow)
            EXPECT_TRUE(f.chkStatus[2]->isHidden());
        if (!c.eqslRow)
            EXPECT_TRUE(f.chkStatus[5]->isHidden());
    }
}
