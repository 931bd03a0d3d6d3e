#include "program/program.h"
#include "display/bandtable.h"
#include "filters/statefilter.h"
#include "spots/countrytable.h"
#include "spots/referencedata.h"
#include "support/testprogram.h"
#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

// The clips the build makes cover what the program can ask to hear: every
// band a spot is filed under, every state of the state filter's call areas,
// every entity of the country file the build ships, and every character of
// a call. A name the tables gain without a clip would be spelled or stay
// silent.
TEST(ShippedClips, CoverTheBandsStatesCountriesAndCharactersTheProgramSpeaks)
{
    const QString data = QCoreApplication::applicationDirPath() + QStringLiteral("/data");
    const QString clips = data + QStringLiteral("/wavfiles/");
    if (!QFile::exists(clips + QStringLiteral("alert.wav")) || !QFile::exists(data + QStringLiteral("/cty.dat")))
        GTEST_SKIP() << "the build made no clips (espeak-ng, hamradio-files)";
    auto has = [&](const QString &name) { return QFile::exists(clips + name); };

    QSet<QString> bands;
    for (double khz = 1000; khz <= 1000000; khz += 5)
        if (const BandTable::IntakeBand b = BandTable::intakeBand(khz); b.entry != 0)
            bands.insert(b.name.toString());
    EXPECT_GE(bands.size(), 15);
    for (const QString &band : bands)
        EXPECT_TRUE(has(band + QStringLiteral(".wav"))) << band.toStdString();

    for (int box = 1; box <= StateFilter::LastBox; ++box)
        EXPECT_TRUE(has(QStringLiteral("state/") + StateFilter::boxCode(box) + QStringLiteral(".wav")))
            << StateFilter::boxCode(box).toStdString();

    TestProgram tp;
    QFile::copy(data + QStringLiteral("/cty.dat"), tp.temp.path(QStringLiteral("cty.dat")));
    CountryTable &countries = tp->referenceData().countries();
    countries.ReadWLCty(OwnLocation{});
    ASSERT_GT(countries.EntityLastIndex(), 300);
    for (const CountryTable::EntityRow &row : countries.EntityTable()) {
        QString file = row.prefix;
        file.replace(u'/', u'-');
        EXPECT_TRUE(has(QStringLiteral("country/") + file + QStringLiteral(".wav"))) << row.prefix.toStdString();
    }

    for (char c : QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"))
        EXPECT_TRUE(has(QStringLiteral("letters/") + QLatin1Char(c) + QStringLiteral(".wav"))) << c;
    EXPECT_TRUE(has(QStringLiteral("letters/slash.wav")));
}
