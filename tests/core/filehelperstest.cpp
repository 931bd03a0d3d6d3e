/*
 * Covers the helpers that read a file into text, write text to a file and replace a window's font.
 * File names are taken relative to the program folder, with backslashes or slashes, and text is
 * held on disk in a one-byte Windows encoding. The files are checked as raw bytes through the
 * temporary folder, so that the helpers do not vouch for each other.
 */
#include "program/filehelpers.h"
#include "support/testprogram.h"
#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

TEST(GetBinaryData, MissingEmptyAndWholeFiles)
{
    TestProgram p;
    EXPECT_TRUE(GetBinaryData(*p, QStringLiteral("wwv.dat")).isEmpty());
    EXPECT_FALSE(p.temp.has(QStringLiteral("wwv.dat")));

    p.temp.put(QStringLiteral("wwv.dat"), QByteArray());
    EXPECT_TRUE(GetBinaryData(*p, QStringLiteral("wwv.dat")).isEmpty());
    // Asking for an empty file removes it, so afterwards it looks the same as one that was never
    // there.
    EXPECT_FALSE(p.temp.has(QStringLiteral("wwv.dat")));

    // The length is given because the text holds a zero byte, at which a plain C string would end:
    // 16 bytes up to the second line end, the zero, then "end" make 20.
    const QByteArray bytes("line 1\r\n\x80 caf\xe9\r\n\0end", 20);
    p.temp.put(QStringLiteral("data/grid/grid.dat"), bytes);
    const QString text = GetBinaryData(*p, QStringLiteral("data\\grid\\grid.dat"));
    EXPECT_EQ(text.size(), bytes.size());
    // Byte 80 must become the euro sign, which Latin-1 would not give; the zero byte stays in as a
    // character.
    EXPECT_EQ(text, QString::fromUtf8("line 1\r\n\u20ac caf\u00e9\r\n") + QChar(0) + QStringLiteral("end"));
    EXPECT_EQ(GetBinaryData(*p, p.temp.path(QStringLiteral("data/grid/grid.dat"))), text);
    // A folder is no ordinary file.
    EXPECT_TRUE(GetBinaryData(*p, QStringLiteral("data")).isEmpty());
}

TEST(WriteToHd, ReplacesTheFileWithTheTextAndALineEnd)
{
    TestProgram p;
    p.temp.put(QStringLiteral("kavlo.pwd"), QByteArray("an older and longer content\r\n"));
    EXPECT_TRUE(WriteToHd(*p, QStringLiteral("kavlo.pwd"), QStringLiteral("caf\u00e9"), true));
    EXPECT_EQ(p.temp.get(QStringLiteral("kavlo.pwd")), QByteArray("caf\xe9\r\n"));
    EXPECT_TRUE(WriteToHd(*p, QStringLiteral("sub\\x.txt"), QString(), false));
    // A null text still yields a file with just the line end.
    EXPECT_EQ(p.temp.get(QStringLiteral("sub/x.txt")), QByteArray("\r\n"));
    // A folder of that name cannot be replaced by a file.
    p.temp.put(QStringLiteral("dir/keep"), QByteArray("x"));
    EXPECT_FALSE(WriteToHd(*p, QStringLiteral("dir"), QStringLiteral("t"), false));
    EXPECT_EQ(p.temp.get(QStringLiteral("dir/keep")), QByteArray("x"));
}

TEST(SetFormFont, SubstitutesOnlyTheOldDialogFont)
{
    QWidget window;
    QFont old(QStringLiteral("MS Sans Serif"), 10);
    old.setBold(true);
    window.setFont(old);
    auto *inherits = new QLabel(&window);
    auto *courier = new QLabel(&window);
    courier->setFont(QFont(QStringLiteral("Courier New"), 12));
    // Sits below a label whose own font is left alone, which shows that the walk goes on beneath
    // such a widget.
    auto *inner = new QWidget(courier);
    inner->setFont(QFont(QStringLiteral("MS Sans Serif"), 12));

    SetFormFont(&window);
    for (QWidget *w : {&window, static_cast<QWidget *>(inherits), inner}) {
        EXPECT_EQ(w->font().family(), QStringLiteral("Tahoma"));
        // The old sizes 10 and 12 both become 8, while bold is kept.
        EXPECT_EQ(w->font().pointSize(), 8);
    }
    EXPECT_TRUE(window.font().bold());
    EXPECT_EQ(courier->font().family(), QStringLiteral("Courier New"));
    EXPECT_EQ(courier->font().pointSize(), 12);
    // A null window is accepted; returning at all is the check.
    SetFormFont(nullptr);
}
