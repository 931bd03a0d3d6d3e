#include "program/core.h"
#include "program/program.h"
#include "support/tempfolder.h"
#include "support/testprogram.h"
#include "support/waituntil.h"
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// The folder a child run of this test program saves into, over and over.
const char *kLoopFolder = "VELMORA_SAVE_LOOP_FOLDER";

// Not a test of its own: the body of the child the test below kills. It
// rewrites the settings file as fast as it can until it is killed.
TEST(SaveKilled, ChildSavesInALoop)
{
    const QString folder = qEnvironmentVariable(kLoopFolder);
    if (folder.isEmpty())
        GTEST_SKIP() << "runs only as the child of KillNineLeavesTheLastWholeFile";
    Program::Services services;
    services.secretStore = std::make_unique<SecretStore>(folder + QStringLiteral("/.key/secret.key"));
    Program program{ProgramFolder(folder), std::move(services)};
    Core &core = program.core();
    core.settings.LoginCall0 = QStringLiteral("W1AW");
    for (int run = 0;; ++run) {
        core.settings.MyName = QStringLiteral("Run %1").arg(run, 9, 10, QLatin1Char('0'));
        core.WriteCfg();
    }
}

QByteArray keyOf(const QByteArray &record)
{
    return record.left(record.indexOf("\","));
}

// kill -9 at any moment of a save leaves the file of one save or another,
// whole: never a part of one.
TEST(SaveKilled, KillNineLeavesTheLastWholeFile)
{
    TempFolder folder;
    QByteArray whole; // the first complete file, for its length and last record
    for (int round = 0; round < 12; ++round) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kLoopFolder), folder.path(QString()));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=SaveKilled.ChildSavesInALoop")});
        ASSERT_TRUE(child.waitForStarted());
        // Wait for the first save, then kill at a moment of chance.
        ASSERT_TRUE(waitUntil([&] { return QFile::exists(folder.path(QStringLiteral("kavlo.ini"))); }, 20000));
        spinFor(20 + int(QRandomGenerator::global()->bounded(200)));
        child.kill();
        ASSERT_TRUE(child.waitForFinished());
        const QByteArray now = folder.get(QStringLiteral("kavlo.ini"));
        if (whole.isEmpty())
            whole = now;
        ASSERT_TRUE(now.endsWith("\r\n")) << "round " << round;
        const QList<QByteArray> lines = now.chopped(1).split('\n');
        EXPECT_EQ(lines.size(), whole.count('\n')) << "round " << round;
        for (const QByteArray &l : lines)
            EXPECT_TRUE(l.startsWith('"') && l.endsWith('\r') && l.contains("\",")) << l.constData();
        EXPECT_EQ(keyOf(lines.last()), keyOf(whole.chopped(1).split('\n').last())) << "round " << round;
        EXPECT_TRUE(now.contains("\"My Name\",\"Run ")) << "round " << round;
    }
}

}
