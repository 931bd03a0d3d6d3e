#include "core/core.h"
#include "core/program.h"
#include "core/frmsettings.h"
#include "nodelink/frmtnc.h"
#include "nodelink/tncscript.h"
#include "support/testprogram.h"
#include "support/timescale.h"
#include "support/waituntil.h"
#include "ui/form1.h"
#include "ui/mainshell.h"
#include "ui/twips.h"
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QElapsedTimer>
#include <ctime>
#include <gtest/gtest.h>

namespace {

QStringList recordsOf(const QByteArray &file)
{
    QStringList out = QString::fromLatin1(file).split(QStringLiteral("\r\n"));
    // The time of writing is the one record that may differ.
    out.removeIf([](const QString &r) { return r.startsWith(QStringLiteral("\"DTS\",")); });
    return out;
}

// Start as the entry routine does, then close as the user does with
// "DoNotAsk" (no question).
void startAndClose(TestProgram &t)
{
    ASSERT_TRUE(t->core().Main());
    t->core().settings.DoNotAsk = true;
    EXPECT_FALSE(t->core().shutDown.Form_QueryUnload(0));
}

double rawPaneTwips(TestProgram &t)
{
    QPlainTextEdit *raw = t->form1().Text2;
    return Twips::fromPixelsY(raw, raw->height());
}

// The quiet period after the start-up's reading, and any deferred save the
// start-up asked for, are over.
void settle(TestProgram &t)
{
    Scheduler &sch = t->core().scheduler();
    ASSERT_TRUE(waitUntil([&] { return !sch.TimeCounter(9).Enabled() && !sch.TimeCounter(22).Enabled(); }));
}

class SettingsRoundTrip : public ::testing::Test
{
protected:
    TimeScale scale{0.01};
    TestProgram t;
};

// What the program wrote reads back and is written again unchanged, every
// default included.
TEST_F(SettingsRoundTrip, AFileTheProgramWroteIsWrittenAgainUnchanged)
{
    t.prompter->answer(MsgAnswer::Yes); // create the settings file
    startAndClose(t);
    const QStringList first = recordsOf(t.temp.get(QStringLiteral("kavlo.ini")));
    ASSERT_GT(first.size(), 150);
    for (const char *written : {"\"TncKAtime\",\"0\"", "\"NetworkPort\",1", "\"ColourRawText\",\"0\"",
                                "\"InputHeight\",2000", "\"Dx Title Visible\",-1"})
        EXPECT_TRUE(first.contains(QString::fromLatin1(written))) << written;
    for (int round = 0; round < 2; ++round) {
        t.restart();
        startAndClose(t);
        const QStringList again = recordsOf(t.temp.get(QStringLiteral("kavlo.ini")));
        ASSERT_EQ(again.size(), first.size()) << "round " << round;
        for (qsizetype i = 0; i < first.size(); ++i)
            EXPECT_EQ(again.at(i).toStdString(), first.at(i).toStdString()) << "round " << round;
    }
}

// The raw pane's height is the user's: raised with its button, kept over a
// restart; a fresh start gives 2000 twips.
TEST_F(SettingsRoundTrip, RawPaneHeightIsKeptOverARestart)
{
    t.prompter->answer(MsgAnswer::Yes);
    ASSERT_TRUE(t->core().Main());
    EXPECT_NEAR(rawPaneTwips(t), 2000, 15);
    QPushButton *raise = t->form1().cmdRawplus[0];
    ASSERT_TRUE(raise && raise->isVisible());
    raise->click();
    raise->click();
    const double raised = rawPaneTwips(t);
    EXPECT_GT(raised, 2300);
    t->core().settings.DoNotAsk = true;
    EXPECT_FALSE(t->core().shutDown.Form_QueryUnload(0));
    t.restart();
    ASSERT_TRUE(t->core().Main());
    EXPECT_NEAR(rawPaneTwips(t), raised, 15);
}

// "Dx Title Visible" writes what the DX pane's title label shows.
TEST_F(SettingsRoundTrip, DxTitleVisibleFollowsTheLabel)
{
    t.prompter->answer(MsgAnswer::Yes);
    ASSERT_TRUE(t->core().Main());
    for (const bool shown : {false, true}) {
        t->form1().lblDX[1]->setVisible(shown);
        ASSERT_EQ(t->core().WriteCfg(), Core::CfgResult::Done);
        const QStringList records = recordsOf(t.temp.get(QStringLiteral("kavlo.ini")));
        EXPECT_TRUE(records.contains(shown ? QStringLiteral("\"Dx Title Visible\",-1")
                                           : QStringLiteral("\"Dx Title Visible\",0")));
    }
}

// A save asked for right after a reading waits for the quiet period with
// the processor mostly idle, and serves events meanwhile.
TEST(SettingsQuietPeriod, ASaveWaitsForTheQuietPeriodAsleep)
{
    TestProgram t;
    t.temp.put(QStringLiteral("kavlo.ini"), "\"My Call\",\"W1AW\"\r\n");
    ASSERT_EQ(t->core().ReadCfg(), Core::CfgResult::Done);
    ASSERT_TRUE(t->core().scheduler().TimeCounter(22).Enabled());
    const std::clock_t cpu0 = std::clock();
    QElapsedTimer wall;
    wall.start();
    ASSERT_EQ(t->core().WriteCfg(), Core::CfgResult::Done);
    const double wallSeconds = wall.elapsed() / 1000.0;
    const double cpuSeconds = double(std::clock() - cpu0) / CLOCKS_PER_SEC;
    EXPECT_FALSE(t->core().scheduler().TimeCounter(22).Enabled());
    EXPECT_GT(wallSeconds, 4.0) << "the save waits out the 5-s period";
    EXPECT_LT(cpuSeconds, wallSeconds * 0.25) << cpuSeconds << " s of processor in " << wallSeconds << " s";
}

// A folder the program may not write ends the program whoever saves: the
// TNC window's Save shows the fatal message once and the program ends.
TEST_F(SettingsRoundTrip, ARefusedSaveEndsTheProgramForEveryCaller)
{
    t.temp.put(QStringLiteral("kavlo.ini"), "\"My Call\",\"W1AW\"\r\n");
    ASSERT_TRUE(t->core().Main());
    settle(t);
    QFile::remove(t.temp.path(QStringLiteral("kavlo.ini")));
    ASSERT_TRUE(QDir(t.temp.root()).mkdir(QStringLiteral("kavlo.ini"))); // cannot be replaced
    t.prompter->clear();
    FrmTnc &window = t->tncScript().frmTNC();
    window.show();
    QPushButton *save = window.cmdMode[3];
    ASSERT_TRUE(save && save->isVisible());
    save->click();
    ASSERT_EQ(t.prompter->asked().size(), 1) << t.prompter->texts().join(u'|').toStdString();
    EXPECT_TRUE(t.prompter->asked().first().title.startsWith(QStringLiteral("FATAL ERROR  # 75 ")));
    EXPECT_TRUE(t->core().QuitRequested);
}

// The user's No in the identity save's reading (the file is gone and is
// not to be created) ends the program; the save's own failure message does
// not follow.
TEST_F(SettingsRoundTrip, NoInTheIdentitySavesReadingEndsTheProgram)
{
    t.temp.put(QStringLiteral("kavlo.ini"), "\"My Call\",\"W1AW\"\r\n");
    ASSERT_TRUE(t->core().Main());
    t->core().DebugMode = true; // the save goes on past its refusal
    settle(t);
    QFile::remove(t.temp.path(QStringLiteral("kavlo.ini")));
    QFile::remove(t.temp.path(QStringLiteral("kavlo.ini.bak")));
    ASSERT_TRUE(QDir(t.temp.root()).mkdir(QStringLiteral("kavlo.ini"))); // no file to write or read
    t.prompter->clear();
    // In debug mode the logged error shows as well as the fatal message.
    for (int i = 0; i < 2; ++i)
        t.prompter->answer(MsgAnswer::OK);
    t.prompter->answer(MsgAnswer::No); // "Configuration File Not Found - Create One?"
    frmSettings dialog(*t);
    dialog.show();
    dialog.findChild<QPushButton *>(QStringLiteral("cmdOk(0)"))->click();
    ASSERT_GE(t.prompter->asked().size(), 2) << t.prompter->texts().join(u'|').toStdString();
    for (const auto &a : t.prompter->asked())
        EXPECT_NE(a.title, QStringLiteral("Sub - SaveUserInfo"));
    EXPECT_EQ(t.prompter->asked().last().title, QStringLiteral("Configuration File Not Found - Create One?"));
    QStringList titles;
    for (const auto &a : t.prompter->asked())
        titles << a.title;
    EXPECT_TRUE(t->core().QuitRequested) << titles.join(u'|').toStdString();
}

}
