// A settings file the program wrote is read back by the next start and
// written again byte for byte (but for its time stamp): nothing a save
// writes changes its meaning when it is read.
#include "program/core.h"
#include "program/program.h"
#include "support/startedprogram.h"
#include <QFile>
#include <gtest/gtest.h>

namespace {

QByteArray savedFile(StartedProgram &tp)
{
    EXPECT_EQ(tp->core().WriteCfg(), Core::CfgResult::Done);
    QFile f(tp->folder().path(QStringLiteral("kavlo.ini")));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// The file without its first record, the time of writing.
QByteArray withoutStamp(const QByteArray &file)
{
    EXPECT_TRUE(file.startsWith("\"DTS\","));
    return file.mid(file.indexOf('\n') + 1);
}

TEST(SettingsRoundTrip, AFileTheProgramWroteIsWrittenAgainByteForByteByTheNextStart)
{
    struct Case
    {
        const char *what;
        QByteArrayList records;
        QByteArrayList written; // lines the first save must hold
    };
    // The built-in row names the maker's node, which a test program finds on
    // this machine.
    const Case cases[] = {
        {"identity only, no node rows", {},
         {"\"NodeOut\",\"1^1^-16^Primary^KAVLO-1^127.0.0.1^^23^True^3\""}},
        {"node records that give no row",
         {"\"NodeOut\",\"1^GB7DJK^127.0.0.1^23^K1ABC^^0^True^3^0\"", "\"NodeOut\",\"1^1^-2^^^^^23^True^3\""},
         {"\"NodeOut\",\"1^1^-16^Primary^KAVLO-1^127.0.0.1^^23^True^3\""}},
        {"a fuller file",
         {"\"My Grid\",\"fn42aa\"", "\"My Location\",\"42 21 N 71 3 W\"", "\"Gmt Offset\",\"-5\"",
          "\"Form\",\"NotMax\"", "\"FormWidth\",12000", "\"FormHeight\",8000", "\"FormTop\",300",
          "\"FormLeft\",450", "\"Get Missed\",0", "\"Missed\",32767", "\"Freq00\",\"1810\"",
          "\"Freq01\",\"1900\"", "\"SpotColor3\",255", "\"ColourDx\",\"0\"", "\"ColourWWV\",\"-1\"",
          "\"Spot Width\",\" 100\"", "\"Dx Size\",\" 9.75\"", "\"Tab Correction\",1.001",
          "\"Tnc Command\",\"c\"", "\"Tnc Reply\",\"r\"", "\"Tnc TimeOut\",\"5\"",
          "\"Web Page\",\"Radar\"", "\"Web Address\",\"https://radar.example/\"", "\"SoundOn\",5",
          "\"ShLoTW\",-1", "\"AutoLoTW\",#FALSE#", "\"DoNotAsk\",-1", "\"LoggerPort\",7301",
          "\"NodeOut\",\"1^1^-2^Home^GB7DJK^127.0.0.1^^7300^True^3\"",
          "\"NodeOut\",\"2^0^K1ABC-5^Other^N0ARC^127.0.0.1^^7301^False^10\""},
         // A row's login call is kept as its suffix to the own call.
         {"\"Get Missed\",0", "\"Freq00\",\"1810\"", "\"FormWidth\",12000",
          "\"NodeOut\",\"2^0^-5^Other^N0ARC^127.0.0.1^^7301^False^10\""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        StartedProgram tp(c.records);
        ASSERT_TRUE(tp.running);
        const QByteArray first = savedFile(tp);
        for (const QByteArray &line : c.written)
            EXPECT_TRUE(first.contains(line + "\r\n")) << line.toStdString();
        tp.restart();
        ASSERT_TRUE(tp->core().Main());
        const QByteArray second = savedFile(tp);
        EXPECT_EQ(withoutStamp(second).toStdString(), withoutStamp(first).toStdString());
    }
}

}
