/*
 * Feeds the settings reader values of 1E300 in size, has the program save them over the same file,
 * and checks the form of each number in the saved text.
 */
#include "program/core.h"
#include "support/testprogram.h"
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Numbers far outside what a key can mean must still be written back as
// numbers the reader takes, never as whatever lay in memory.
TEST(SettingsNumbers, HugeValuesAreWrittenAsNumbersTheReaderTakesBack)
{
    TestProgram t;
    const QByteArray records = "\"ColourBandPass\",1E300\r\n"
                               "\"ColourBandReject\",-1E300\r\n"
                               "\"Freq05\",1E300\r\n"
                               "\"Tnc Command\",\"x\"\r\n"
                               "\"Tnc Reply\",\"y\"\r\n"
                               "\"Tnc TimeOut\",1E300\r\n";
    t.temp.put(QStringLiteral("kavlo.ini"), records);
    ASSERT_EQ(t->core().ReadCfg(), Core::CfgResult::Done);
    ASSERT_EQ(t->core().WriteCfg(), Core::CfgResult::Done);
    const QString written = QString::fromLatin1(t.temp.get(QStringLiteral("kavlo.ini")));
    for (const char *key : {"ColourBandPass", "ColourBandReject", "Freq05", "Tnc TimeOut"}) {
        // Multiline mode lets ^ and $ match at each line, so a key is found wherever the save put
        // its record.
        const QRegularExpression record(QStringLiteral("^\"%1\",(.*)$").arg(QLatin1String(key)),
                                        QRegularExpression::MultilineOption);
        const QRegularExpressionMatch m = record.match(written);
        ASSERT_TRUE(m.hasMatch()) << key;
        // Quotes, padding and a trailing carriage return go first, so quoted and bare numbers are
        // judged alike.
        const QString value = m.captured(1).remove(u'"').trimmed();
        // Only plain decimals pass: -32768 or 0.5 does, while 1E300, inf and nan fail. Size is not
        // checked, so a 301-digit number passes too.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$")).match(value).hasMatch())
            << key << " " << value.left(80).toStdString();
    }
}

}
