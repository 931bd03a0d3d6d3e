/*
 * Exercises the per-program feature values kept under `cFIE::FeatureKey`, giving each case a fresh
 * `FeatureRegistry` so that no value carries over. Constructing a `cFIE` already writes to the
 * registry it is given, so the tests seed foreign values first and look at the results afterwards.
 * The emulation level takes a separate route, through `applyBrowserFeatures`, the setter, or a
 * read that finds nothing.
 */
#include "platform/featureregistry.h"
#include "updates/browserfeatures.h"
#include <gtest/gtest.h>

namespace {

// No separator is added between `FeatureKey` and the feature, so the constant has to bring its
// own.
QString path(const QString &feature, const QString &exe)
{
    return cFIE::FeatureKey + feature + QLatin1Char('\\') + exe;
}

} // namespace

TEST(BrowserFeatures, CreationWritesTheFixedValuesUnderTheProgramsOwnName)
{
    FeatureRegistry reg;
    const QString other = path(QStringLiteral("FEATURE_XMLHTTP"), QStringLiteral("other.exe"));
    reg.writeDword(other, 0);
    cFIE fie(reg, QStringLiteral("/opt/velmora/bin/renamed.exe"));

    EXPECT_EQ(fie.ExeName(), QStringLiteral("renamed.exe"));
    for (int i = 1; i < 27; ++i) {
        const QString name = QString::fromLatin1(cFIE::kFeatures[i].name);
        const auto v = reg.readDword(path(name, QStringLiteral("renamed.exe")));
        ASSERT_TRUE(v.has_value()) << name.toStdString();
        EXPECT_EQ(int(*v), cFIE::kFeatures[i].written) << name.toStdString();
    }
    // The emulation level is left to the start-up; other programs' values stay.
    EXPECT_FALSE(reg.readDword(path(QStringLiteral("FEATURE_BROWSER_EMULATION"), QStringLiteral("renamed.exe"))));
    // The fallback 99 makes a deleted value fail as surely as an overwritten one.
    EXPECT_EQ(reg.readDword(other).value_or(99), 0u);
    // The 26 table entries from index 1 to 26 plus the one for other.exe; a stray extra write
    // would break the count.
    EXPECT_EQ(reg.dwords().size(), 27);
}

TEST(BrowserFeatures, EmulationLevelFollowsTheInstalledEngine)
{
    struct Case
    {
        // An empty string means the version text is left out of the registry altogether. When both
        // are present the first wins: 11.0 beats 9.11 and gives 11000.
        const char *first, *second;
        quint32 level;
    } cases[] = {
        {"11.0.9600.18860", "9.11.9600.18860", 11000},
        {"", "9.11.9600", 9000},
        {"", "", 7000},
        {"10.6.1", "", 11000}, // rounded to the nearest whole version
    };
    for (const Case &c : cases) {
        FeatureRegistry reg;
        if (*c.first)
            reg.putText(cFIE::EngineVersionFirst, QString::fromLatin1(c.first));
        if (*c.second)
            reg.putText(cFIE::EngineVersionSecond, QString::fromLatin1(c.second));
        applyBrowserFeatures(reg, QStringLiteral("velmora"));
        EXPECT_EQ(reg.readDword(path(QStringLiteral("FEATURE_BROWSER_EMULATION"), QStringLiteral("velmora"))).value_or(0),
                  c.level)
            << c.first << "/" << c.second;
    }
}

TEST(BrowserFeatures, EmulationWriteScalesMajorVersionsOnly)
{
    FeatureRegistry reg;
    cFIE fie(reg, QStringLiteral("velmora"));
    // Values below 1000 count as major versions and are multiplied by 1000, so 999 becomes 999000,
    // while 1000 and 11001 are stored unchanged.
    for (auto [in, out] : {std::pair{999, 999000}, {1000, 1000}, {11, 11000}, {11001, 11001}}) {
        fie.setFEATURE_BROWSER_EMULATION(in);
        EXPECT_EQ(fie.FEATURE_BROWSER_EMULATION(), out) << in;
    }
}

TEST(BrowserFeatures, ReadingAMissingValueStoresItsDefault)
{
    FeatureRegistry reg;
    cFIE fie(reg, QStringLiteral("velmora"));
    const QString xml = path(QStringLiteral("FEATURE_XMLHTTP"), QStringLiteral("velmora"));
    const QString emu = path(QStringLiteral("FEATURE_BROWSER_EMULATION"), QStringLiteral("velmora"));
    FeatureRegistry empty;
    cFIE bare(empty, QStringLiteral("x"));
    Q_UNUSED(bare);

    // This read must come before the registry check below, since the read itself stores the 7000.
    EXPECT_EQ(fie.FEATURE_BROWSER_EMULATION(), 7000);
    EXPECT_EQ(reg.readDword(emu).value_or(0), 7000u);
    // A value present is returned as it is.
    reg.writeDword(xml, 0);
    EXPECT_EQ(fie.feature(QStringLiteral("FEATURE_XMLHTTP")).toInt(), 0);
    // A default that holds nothing writes nothing.
    EXPECT_FALSE(fie.ReadFeature(QStringLiteral("FEATURE_UNKNOWN"), QVariant()).isValid());
    EXPECT_FALSE(reg.readDword(path(QStringLiteral("FEATURE_UNKNOWN"), QStringLiteral("velmora"))));
}
