#include "program/core.h"
#include "program/program.h"
#include "core/shippedfiles.h"
#include "support/tempfolder.h"
#include "support/testprogram.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {
// What the build makes, in small: a country file, a clip in a sub-folder,
// and the build's own mark, which no program folder needs.
void fillShipped(TempFolder &shipped)
{
    shipped.put(QStringLiteral("cty.dat"), "SHIPPED COUNTRY FILE\r\n");
    shipped.put(QStringLiteral("lotw.txt"), "SHIPPED LOTW\r\n");
    shipped.put(QStringLiteral("wavfiles/letters/A.wav"), "RIFF A");
    shipped.put(QStringLiteral("wavfiles/country/DL.wav"), "RIFF DL");
    shipped.put(QStringLiteral(".made"), "cty.dat\n");
}

// Starts a program with an identity on its folder and the shipped files.
void startWith(TestProgram &t, const TempFolder &shipped)
{
    t.temp.put(QStringLiteral("kavlo.ini"), "\"My Call\",\"W1AW\"\r\n");
    t->setShippedFilesFolder(shipped.root());
    t->core().Main();
}
}

// What the folder lacks is copied with its relative path; what it has, the
// user's own file or one the program rewrote, stays as it is; a second start
// finds nothing to copy.
TEST(ShippedFiles, WhatTheFolderLacksIsCopiedAndNothingIsReplaced)
{
    TempFolder shipped, folder;
    fillShipped(shipped);
    folder.put(QStringLiteral("cty.dat"), "MY OWN COUNTRY FILE\r\n");
    folder.put(QStringLiteral("wavfiles/letters/A.wav"), "MY OWN A");

    ShippedFiles::Result r = ShippedFiles::install(shipped.root(), folder.root());
    EXPECT_EQ(r.copied, (QStringList{"lotw.txt", "wavfiles/country/DL.wav"}));
    EXPECT_TRUE(r.failed.isEmpty());
    EXPECT_EQ(folder.get(QStringLiteral("cty.dat")), "MY OWN COUNTRY FILE\r\n");
    EXPECT_EQ(folder.get(QStringLiteral("wavfiles/letters/A.wav")), "MY OWN A");
    EXPECT_EQ(folder.get(QStringLiteral("wavfiles/country/DL.wav")), "RIFF DL");
    EXPECT_FALSE(folder.has(QStringLiteral(".made")));
    EXPECT_FALSE(folder.has(QStringLiteral("lotw.txt.part")));

    r = ShippedFiles::install(shipped.root(), folder.root());
    EXPECT_TRUE(r.copied.isEmpty());
    // No shipped folder at all (a build without the packages): nothing.
    r = ShippedFiles::install(folder.path(QStringLiteral("no-such-folder")), folder.root());
    EXPECT_TRUE(r.copied.isEmpty());
    EXPECT_TRUE(ShippedFiles::install(QString(), folder.root()).copied.isEmpty());
}

// A file that cannot be written into the folder is reported, and logged by
// the start, while the rest still arrive.
TEST(ShippedFiles, AFileThatCannotBeCopiedIsLoggedAndTheRestArrive)
{
    TestProgram t;
    TempFolder shipped;
    fillShipped(shipped);
    // A file where the clip folder should be: nothing can go below it.
    t.temp.put(QStringLiteral("wavfiles"), "not a folder");
    startWith(t, shipped);
    EXPECT_EQ(t.temp.get(QStringLiteral("cty.dat")).left(20), "SHIPPED COUNTRY FILE");
    EXPECT_TRUE(t.temp.has(QStringLiteral("lotw.txt")));
    const QByteArray log = t.temp.get(QStringLiteral("error.log"));
    EXPECT_EQ(log.count("installShippedFiles - Error # 75"), 2) << log.constData(); // the two clips
}

// Through the start: the user's own country file is read, not the shipped
// one (here it holds no entity line, and the user hears of it).
TEST(ShippedFiles, TheStartKeepsTheUsersOwnCountryFile)
{
    TestProgram t;
    TempFolder shipped;
    fillShipped(shipped);
    t.temp.put(QStringLiteral("cty.dat"), "MY OWN COUNTRY FILE\r\n");
    startWith(t, shipped);
    EXPECT_EQ(t.temp.get(QStringLiteral("cty.dat")), "MY OWN COUNTRY FILE\r\n");
    EXPECT_TRUE(t.temp.has(QStringLiteral("wavfiles/letters/A.wav")));
    EXPECT_TRUE(t.prompter->texts().join(u'|').contains(QStringLiteral("The file cty.dat was not found")));
}
