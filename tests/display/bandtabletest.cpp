/*
 * Checks how a frequency in kHz becomes a band entry, how captions map to the same entries and how
 * a mask picks the buttons of the band row. The intake lookup answers 0 in the gaps between bands,
 * while GetBand reads the frequency out of a spot line and goes by lower limits alone, so the two
 * differ for a frequency such as 4500. GetBand also writes into the caller's frequency and band
 * text, and the tests preset both to see what a failure leaves there.
 */
#include "display/bandtable.h"
#include "display/spotcolumns.h"
#include <gtest/gtest.h>

namespace {

// Entry 0 with an empty name stands for a frequency in no band.
struct IntakeCase
{
    double freq;
    int entry;
    const char *name;
};

TEST(BandTable, IntakeFilesByInBandLimitsEdgesIncluded)
{
    // Both edges of a band belong to it, except that 902000.0 is still outside and 902000.1 is the
    // first inside. Entries do not follow the frequency throughout: 70000 is entry 16, between 11
    // and 12.
    const IntakeCase cases[] = {
        {1799.9, 0, ""},      {1800.0, 1, "160"}, {2000.0, 1, "160"}, {2000.1, 0, ""},
        {3500.0, 2, "80"},    {4000.0, 2, "80"},  {4500.0, 0, ""},    {5200.0, 3, "60"},
        {5500.0, 3, "60"},    {7000.0, 4, "40"},  {7300.0, 4, "40"},  {10100.0, 5, "30"},
        {10150.0, 5, "30"},   {14000.0, 6, "20"}, {14350.0, 6, "20"}, {14350.1, 0, ""},
        {18068.0, 7, "17"},   {18168.0, 7, "17"}, {21000.0, 8, "15"}, {21450.0, 8, "15"},
        {24890.0, 9, "12"},   {24990.0, 9, "12"}, {28000.0, 10, "10"}, {29700.0, 10, "10"},
        {30000.0, 0, ""},     {50000.0, 11, "6"}, {54000.0, 11, "6"}, {70000.0, 16, "4"},
        {70650.0, 16, "4"},   {70650.1, 0, ""},   {144000.0, 12, "2"}, {148000.0, 12, "2"},
        {219000.0, 13, "1"},  {225000.0, 13, "1"}, {420000.0, 14, "70"}, {450000.0, 14, "70"},
        {500000.0, 0, ""},    {902000.0, 0, ""},  {902000.1, 15, "MW"}, {10368000.0, 15, "MW"},
    };
    for (const IntakeCase &c : cases) {
        const auto band = BandTable::intakeBand(c.freq);
        EXPECT_EQ(band.entry, c.entry) << c.freq;
        EXPECT_EQ(band.name.toString(), QString::fromLatin1(c.name)) << c.freq;
    }
}

// The band text is the code padded to two characters, " 6" for 6, as long as a band is found.
struct GetBandCase
{
    double freq;
    const char *band;
    long code;
    double freqOut;
};

TEST(BandTable, GetBandGivesEveryFrequencyFrom1800ABandLowerLimitsOnly)
{
    SpotLineLayout layout;
    // A gap goes to the band below it: 4500.0 is still 2, and 500000.0 and 902000.0 are still 14.
    const GetBandCase cases[] = {
        {1800.0, " 1", 1, 1800.0},     {3499.9, " 1", 1, 3499.9},   {3500.0, " 2", 2, 3500.0},
        {4500.0, " 2", 2, 4500.0},     {5200.0, " 3", 3, 5200.0},   {7000.0, " 4", 4, 7000.0},
        {10100.0, " 5", 5, 10100.0},   {14025.0, " 6", 6, 14025.0}, {18068.0, " 7", 7, 18068.0},
        {21000.0, " 8", 8, 21000.0},   {24890.0, " 9", 9, 24890.0}, {30000.0, "10", 10, 30000.0},
        {69999.9, "11", 11, 69999.9},  {70000.0, "16", 16, 70000.0}, {144000.0, "12", 12, 144000.0},
        {219000.0, "13", 13, 219000.0}, {500000.0, "14", 14, 500000.0},
        {902000.0, "14", 14, 902000.0}, {902000.1, "15", 15, 902000.1},
        // Below 1800 kHz: frequency 1.0, the caller's band text kept.
        {1799.9, "xx", 0, 1.0},
    };
    for (const GetBandCase &c : cases) {
        // Fixed notation with one decimal keeps the tenth that decides between 902000.0 and
        // 902000.1.
        const QString line = QStringLiteral("DX de K1ABC:    %1  DL1XX       test").arg(c.freq, 0, 'f', 1);
        double freq = -5;
        QString band = QStringLiteral("xx");
        EXPECT_EQ(GetBand(line, freq, band, true, layout), c.code) << c.freq;
        EXPECT_EQ(band, QString::fromLatin1(c.band)) << c.freq;
        EXPECT_DOUBLE_EQ(freq, c.freqOut) << c.freq;
    }
}

TEST(BandTable, GetBandFailsSoftlyOnAClassicLineWithoutBlankAfterTheFrequency)
{
    SpotLineLayout layout;
    double freq = 7.5;
    QString band = QStringLiteral(" 6");
    EXPECT_EQ(GetBand(u"DX de K1ABC:    14025.0", freq, band, true, layout), 0);
    // The failure mark is "1" without the padding blank, unlike the " 1" of a real first band, and
    // the caller's frequency stays as it was.
    EXPECT_EQ(band, QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(freq, 7.5);
}

TEST(BandTable, GetBandExpandedReadsOnlyTheFrequencyField)
{
    SpotLineLayout layout;
    // Columns count from 1, so a start of 13 and a width of 8 cover 13 to 20. The "9" in column 21
    // would turn 14025.0 into 14025.09 if one character too many were read.
    layout.ColumnPos[0] = 13;
    layout.FreqFieldWidth = 8;
    // Spotter in 1-12, frequency right-aligned in 13-20, a mark right after.
    const QString line = QStringLiteral("K1ABC       ") + QStringLiteral(" 14025.0") + QStringLiteral("9*DL1XX");
    double freq = 0;
    QString band;
    EXPECT_EQ(GetBand(line, freq, band, false, layout), 6);
    EXPECT_DOUBLE_EQ(freq, 14025.0);
    // A start column below 1 cannot be read.
    layout.ColumnPos[0] = 0;
    EXPECT_EQ(GetBand(line, freq, band, false, layout), 0);
    EXPECT_EQ(band, QStringLiteral("1"));
}

TEST(BandTable, BandButtonCaptionsSelectTheirEntries)
{
    // A caption is looked up as text, not as an entry number: "11" is unknown although entry 11
    // exists under the caption "6".
    const std::pair<const char *, int> cases[] = {
        {"ALL", 0}, {"160", 1}, {"80", 2}, {"60", 3}, {"40", 4}, {"30", 5}, {"20", 6},
        {"17", 7}, {"15", 8}, {"12", 9}, {"10", 10}, {"6", 11}, {"2", 12}, {"1", 13},
        {"70", 14}, {"MW", 15}, {"4", 16}, {"Alarm", 17}, {"23", 18}, {"11", -1}, {"", -1}};
    for (const auto &[caption, entry] : cases)
        EXPECT_EQ(BandTable::entryForCaption(QString::fromLatin1(caption)), entry) << caption;
}

TEST(BandTable, BandRowFollowsTheMask)
{
    struct Case
    {
        int mask;
        int start;
        int loaded;
        int width;
        const char *first;
        const char *beforeAlarm;
    };
    // A set bit hides the entry one above its position. 31748 is 16384+8192+4096+2048+1024+4,
    // which hides entries 15 to 11 and 3; the ten bands left and Alarm make 11. Mask 0 hides none
    // of the 16, giving 17, and 65535 leaves Alarm alone.
    const Case cases[] = {
        {31748, 0, 11, 8, "160", "4"},  // the default: HF without 60, and 4
        {31748, 9, 11, 9, "160", "4"},  // raised from the current width only
        {65535, 9, 1, 9, "Alarm", nullptr},
        {0, 9, 17, 11, "160", "4"},     // MW shown needs 11
    };
    for (const Case &c : cases) {
        const auto row = BandTable::bandRow(c.mask, c.start);
        EXPECT_EQ(row.BandsLoaded, c.loaded) << c.mask;
        EXPECT_EQ(row.BandLayoutSaved, c.width) << c.mask;
        EXPECT_EQ(row.captions.first(), QString::fromLatin1(c.first));
        EXPECT_EQ(row.captions.last(), QStringLiteral("Alarm"));
        EXPECT_EQ(row.entries.last(), BandTable::AlarmEntry);
        // With Alarm alone there is no caption before it, and the index would be -1.
        if (c.beforeAlarm)
            EXPECT_EQ(row.captions[row.captions.size() - 2], QString::fromLatin1(c.beforeAlarm));
    }
    const auto def = BandTable::bandRow(31748, 0);
    EXPECT_EQ(def.captions.join(u','), QStringLiteral("160,80,40,30,20,17,15,12,10,4,Alarm"));
    EXPECT_FALSE(def.captions.contains(QStringLiteral("23")));
}

}
