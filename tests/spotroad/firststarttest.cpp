#include "alarms/alarms.h"
#include "alarms/soundqueue.h"
#include "alarms/waveplayer.h"
#include "program/core.h"
#include "program/program.h"
#include "core/scheduler.h"
#include "nodelink/nodelink.h"
#include "platform/recordingsoundout.h"
#include "platform/richtextpane.h"
#include "spots/countrytable.h"
#include "spots/lotwlist.h"
#include "spots/referencedata.h"
#include "support/fakenode.h"
#include "support/testprogram.h"
#include "support/waituntil.h"
#include "ui/form1.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The files the build made for a new program folder, beside the test
// programs as beside the program.
QString shippedData()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/data");
}

QByteArray records(std::initializer_list<const char *> lines)
{
    QByteArray out;
    for (const char *l : lines)
        out += QByteArray(l) + "\r\n";
    return out;
}

} // namespace

// A user's first start on an empty folder, as `scripts/run --folder DIR`
// does it once the identity questions are answered: the country file,
// member lists and clips the build made are copied in, no file is missing,
// a spot from a node shows its country, bearing and distance, and an alarm
// on it is heard from the clips.
TEST(FirstStart, ANewFolderGetsTheShippedFilesAndSpotsShowAndSoundWithThem)
{
    const QString data = shippedData();
    if (!QFile::exists(data + QStringLiteral("/cty.dat"))
        || !QFile::exists(data + QStringLiteral("/wavfiles/alert.wav")))
        GTEST_SKIP() << "the build made no country file or clips (hamradio-files, espeak-ng)";
    TestProgram tp;
    tp.clock->pin(QDateTime(QDate(2026, 1, 5), QTime(12, 0), Qt::UTC));
    tp->setShippedFilesFolder(data);
    tp.temp.put(QStringLiteral("kavlo.ini"),
                records({R"("My Call","W1AW")", R"("My Location","41 43 N 72 44 W")",
                         R"("ArBearing",-1)", R"("ArDistance",-1)", R"("ShowCountryName",-1)",
                         // master, talk, Dx Alarms, Band, QTH and Calls
                         R"("SoundOn",57605)"}));
    tp.temp.put(QStringLiteral("alarm.dat"), "DL1ABC,N0\r\n");
    Alarms &alarms = tp->alarms();
    RecordingSoundOut &sound = *tp.sound;
    sound.devices = 1;
    WavePlayer::Timing &timing = alarms.player().timing;
    timing.afterStart = timing.retry = timing.missing = 1;

    ASSERT_TRUE(tp->core().Main());
    EXPECT_TRUE(tp.prompter->asked().isEmpty()) << tp.prompter->texts().join(u'|').toStdString();
    for (const char *name : {"cty.dat", "lotw.txt", "eqsl.txt", "wavfiles/dxalert.wav", "wavfiles/20.wav",
                             "wavfiles/letters/A.wav", "wavfiles/letters/slash.wav", "wavfiles/state/BC.wav",
                             "wavfiles/country/DL.wav"})
        EXPECT_TRUE(tp.temp.has(QString::fromLatin1(name))) << name;
    const CountryTable &countries = tp->referenceData().countries();
    EXPECT_GT(countries.EntityLastIndex(), 300);
    EXPECT_GT(tp->referenceData().members().LotwCount(), 1000);
    EXPECT_GT(tp->referenceData().members().EqslCount(), 1000);
    EXPECT_GT(alarms.player().LetterWaveCount, 30);
    EXPECT_GT(alarms.player().CountryWaveCount, 300);

    QString prefix = QStringLiteral("DL"), bearing, distance;
    ASSERT_TRUE(countries.FindHeading(prefix, bearing, distance));
    ASSERT_FALSE(bearing.trimmed().isEmpty());

    FakeNode node;
    node.setBanner("Welcome to DXSpider\r\nlogin: ");
    node.whenLineIs(QStringLiteral("W1AW"), "Hello W1AW, this is GB7DJK running DXSpider V1.50\r\n"
                                            "W1AW de GB7DJK 05-Jan-2026 1200Z dxspider >\r\n");
    // A node with no stored spots answers the history request with its prompt.
    for (const char *history : {"sh/dx", "sh/mydx"})
        node.whenLineStartsWith(QString::fromLatin1(history), "W1AW de GB7DJK 05-Jan-2026 1200Z dxspider >\r\n");
    tp.holdAutoConnectWalk();
    tp.connectRow1(node.port(), QStringLiteral("W1AW"));
    ASSERT_TRUE(waitUntil([&] { return tp->nodeLink().slot(1).SlotLoggedIn; }))
        << tp->nodeLink().monitor.text().toStdString();
    // The node's country token closes the comment field.
    node.send("DX de K1TTT:     14025.0  DL1ABC       cq up 2                   DL   1200Z\r\n");
    ASSERT_TRUE(waitUntil([&] { return tp->form1().RtbDx->plainText().contains(QStringLiteral("DL1ABC")); }));
    QString line;
    for (const QString &l : tp->form1().RtbDx->plainText().split(QStringLiteral("\r\n")))
        if (l.contains(QStringLiteral("DL1ABC")))
            line = l;
    EXPECT_TRUE(line.contains(countries.DxCountryName(u"DL"))) << line.toStdString();
    EXPECT_TRUE(line.contains(bearing.trimmed())) << line.toStdString();
    EXPECT_TRUE(line.contains(distance.trimmed())) << line.toStdString();

    const QString clips = tp.temp.path(QStringLiteral("wavfiles")) + u'/';
    ASSERT_TRUE(waitUntil([&] { return sound.played.size() >= 3; }, 30000)) << sound.calls.join(u'|').toStdString();
    QStringList heard;
    for (QString p : sound.played)
        heard << p.remove(clips);
    EXPECT_EQ(heard.mid(0, 3), (QStringList{"alert.wav", "country/DL.wav", "20.wav"}));

    // A talk message is heard with its sender's call spelled from the letter clips.
    node.send("W1AW de DL1ABC: hello\r\n");
    ASSERT_TRUE(waitUntil([&] { return sound.played.size() >= 11; }, 30000))
        << node.connectionCount() << "/" << node.openCount() << " " << node.received().join(u'|').toStdString()
        << " " << sound.played.join(u'|').toStdString() << " / " << alarms.soundQueue().WaveQueue.join(u'|').toStdString()
        << " / " << tp->nodeLink().monitor.text().toStdString();
    heard.clear();
    for (QString p : sound.played.mid(3))
        heard << p.remove(clips);
    EXPECT_EQ(heard, (QStringList{"TalkAlert.wav", "from.wav", "letters/D.wav", "letters/L.wav", "letters/1.wav",
                                  "letters/A.wav", "letters/B.wav", "letters/C.wav"}));
}
