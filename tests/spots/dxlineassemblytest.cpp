/*
 * Turns one sample spot into text lines and compares them character by character, so the blanks in
 * an expected string count as columns. The fixture fills the current spot, a test sets switches
 * and columns, and build() runs the assembler and returns the pane line. With LoggerEnabled on,
 * the same run also leaves the two forms for local clients in DxLine and DxLineAlt. The assembler
 * writes back into the spot, so the test that compares several builds of one spot restores it in
 * between.
 */
#include "spotfixture.h"
#include "ui/frmmsg.h"
#include "spots/dxlineassembly.h"

class LineAssembly : public SpotFixture
{
protected:
    LineAssembly()
    {
        CurrentSpot &s = spots().current;
        s.reset();
        s.Spotter = QStringLiteral("DL1ABC");
        s.SpotFreq = 14025.0;
        s.DxCall = QStringLiteral("VK0EK");
        s.SpotComment = QStringLiteral("CQ up 2");
        s.SpotTimeText = QStringLiteral("1234");
        s.SpotDate = QStringLiteral("05-Jan-2026");
        s.LotwMark = QStringLiteral(" ");
    }
    // The default expanded layout with an 8-character frequency field.
    void defaultExpandedLayout()
    {
        SpotLineLayout &l = spots().layout;
        l.ColumnPos[3] = 1;
        l.ColumnPos[0] = 13;
        l.ColumnPos[2] = 23;
        l.ColumnPos[1] = 37;
        l.ColumnPos[17] = 43;
        // In the expanded form this is the column, counted from 1, where the comment starts. A
        // classic build sets it to 79, the width of the whole line.
        l.DxLineWidth = 46;
        l.FreqFieldWidth = 8;
    }
    QString build()
    {
        Spots &s = spots();
        // The spot and the layout go in to be changed as well as read, and PaneLine is overwritten
        // by the next build.
        s.assembler.DisplayDxPart2(s.current, settings(), s.layout, s.references(), s.outlets(), false);
        return s.assembler.PaneLine;
    }
};

TEST_F(LineAssembly, ClassicPaneLine)
{
    settings().ClassicDisplay = true;
    const QString line = build();
    // The spotter takes 13 characters and the frequency 11, ending in column 24. The call starts
    // in column 27 and the comment in column 40; 7 + 25 characters then reach column 71, and time
    // and day take the last 8. Of the date only the day is left, as " 5".
    const QString expected = QStringLiteral("DX de DL1ABC:    14025.0  VK0EK        CQ up 2")
                             + QString(25, u' ') + QStringLiteral("1234Z  5");
    EXPECT_EQ(line, expected);
    EXPECT_EQ(line.size(), 79);
    EXPECT_EQ(line.mid(71, 5), QStringLiteral("1234Z")); // columns 72 to 76
    EXPECT_EQ(spots().layout.DxLineWidth, 79);
    EXPECT_EQ(paneLines(), QStringList{expected});
}

TEST_F(LineAssembly, ClassicPaneLineWithMarkCountryAndSpotterState)
{
    Spots &s = spots();
    settings().ClassicDisplay = true;
    settings().ArCty = true;
    settings().ArOrigState = true;
    settings().ArDate = false;
    s.current.LotwMark = QStringLiteral("-");
    s.current.DxCountry = QStringLiteral("VK0H");
    s.current.SpotterState = QStringLiteral("MA");
    const QString line = build();
    // The mark takes the blank in column 26. Country and state take their room from the padding
    // after the comment, 46 + 19 + 14 = 79, so the time still starts in column 72. With ArDate
    // off, the state stands where the day was.
    EXPECT_EQ(line, QStringLiteral("DX de DL1ABC:    14025.0 -VK0EK        CQ up 2")
                        + QString(19, u' ') + QStringLiteral("-VK0H 1234Z MA"));
    EXPECT_EQ(line.size(), 79);
}

TEST_F(LineAssembly, ExpandedPaneLine)
{
    defaultExpandedLayout();
    settings().ShowLotw = true;
    spots().current.LotwMark = QStringLiteral("=");
    const QString line = build();
    EXPECT_EQ(line, QStringLiteral("DL1ABC") + QString(6, u' ') + QStringLiteral(" 14025.0 =VK0EK")
                        + QString(9, u' ') + QStringLiteral("1234Z  5 CQ up 2"));
    EXPECT_EQ(line.indexOf(u"CQ"), 45); // the comment starts in column 46
}

namespace {
class Places : public SpotReferences
{
public:
    bool FindHeading(QStringView prefix, QString *b, QString *d) override
    {
        if (prefix != u"VK0")
            return false;
        *b = QStringLiteral("175");
        *d = QStringLiteral("15432");
        return true;
    }
    QString DxCountryName(QStringView prefix) override
    {
        return prefix == u"VK0" ? QStringLiteral("Heard Island") : QString();
    }
};
} // namespace

TEST_F(LineAssembly, ExpandedPaneLineWithBearingDistanceAndCountryName)
{
    Spots &s = spots();
    s.setReferences(std::make_unique<Places>());
    // Bearing and distance need the user's own location; with ArBearing on and no location the
    // build puts up a notice, as MissingLocationNoticeIsShownOnce shows.
    settings().MyLocation = QStringLiteral("52 30 N 13 24 E");
    settings().ArBearing = settings().ArDistance = settings().ArOrigCty = true;
    settings().ShowCountryName = true;
    settings().ArDate = false;
    s.current.DxCountry = QStringLiteral("VK0");
    s.current.SpotterCountry = QStringLiteral("D");
    SpotLineLayout &l = s.layout;
    // Spotter 1-12, spotter country 13-18, frequency 19-27, call 29-42,
    // bearing 44-46, distance 48-52, time 54-58, comment from 60.
    l.ColumnPos[10] = 13;
    l.ColumnPos[0] = 19;
    l.FreqFieldWidth = 8;
    l.ColumnPos[2] = 29;
    l.ColumnPos[16] = 44;
    l.ColumnPos[18] = 48;
    l.ColumnPos[1] = 54;
    l.DxLineWidth = 60;
    const QString line = build();
    EXPECT_EQ(line, QStringLiteral("DL1ABC") + QString(6, u' ') + QStringLiteral("    D")
                        + QStringLiteral("  14025.0  VK0EK") + QString(10, u' ')
                        + QStringLiteral("175 15432 1234Z Heard Island: CQ up 2"));
    // The build pads the country to five characters in the spot itself, so whatever uses the spot
    // afterwards sees the padded text.
    EXPECT_EQ(s.current.SpotterCountry, QStringLiteral("    D"));
    EXPECT_EQ(s.current.SpotBearing, QStringLiteral("175"));
}

TEST_F(LineAssembly, MissingLocationNoticeIsShownOnce)
{
    defaultExpandedLayout();
    settings().ArBearing = true;
    build();
    ASSERT_TRUE(tp->frmMsgLoaded());
    EXPECT_TRUE(tp->frmMsg().isVisible());
    EXPECT_EQ(tp->frmMsg().windowTitle(), QStringLiteral("Bearing & Distance not Available"));
    // Having shown the notice is remembered apart from the window, so unloading the window does
    // not make the second build load it again.
    tp->unloadFrmMsg();
    build();
    EXPECT_FALSE(tp->frmMsgLoaded()) << "the notice is shown once a run";
}

TEST_F(LineAssembly, LocalClientLines)
{
    settings().LoggerEnabled = true;
    build();
    const DxLineAssembler &a = spots().assembler;
    EXPECT_EQ(a.DxLine, QStringLiteral("DX de DL1ABC:    14025.0  VK0EK        CQ up 2")
                            + QString(23, u' ') + QStringLiteral(" 1234Z"));
    EXPECT_EQ(a.DxLine.size(), 75);
    // This form starts with the frequency, carries the full date and ends with the spotter in
    // angle brackets: 48 + 22 + 8 = 78.
    EXPECT_EQ(a.DxLineAlt, QStringLiteral(" 14025.0  VK0EK       05-Jan-2026 1234Z  CQ up 2")
                               + QString(22, u' ') + QStringLiteral("<DL1ABC>"));
    EXPECT_EQ(a.DxLineAlt.size(), 78);
}

TEST_F(LineAssembly, FrequencyAlignsToColumn24AndLongCallsShiftTheComment)
{
    Spots &s = spots();
    settings().LoggerEnabled = true;
    s.current.Spotter = QStringLiteral("DL1ABC/P");
    s.current.SpotFreq = 1820.5;
    build();
    EXPECT_EQ(s.assembler.DxLine.left(24), QStringLiteral("DX de DL1ABC/P:   1820.5"));
    // With "DX de " and the colon an 11-character spotter takes 18 characters. The 7 of the
    // frequency then end in column 25, so the gap shrinks to nothing rather than either part being
    // cut.
    s.current.Spotter = QStringLiteral("DL1ABCDEFGH");
    s.current.SpotFreq = 14025.0;
    s.current.DxCall = QStringLiteral("VK0EK/MM1234");
    build();
    EXPECT_EQ(s.assembler.DxLine.left(25), QStringLiteral("DX de DL1ABCDEFGH:14025.0"));
    s.current.DxCall = QStringLiteral("VK0EK/ABCDEFG"); // 13 characters
    s.current.Spotter = QStringLiteral("DL1ABC");
    build();
    // The call starts at offset 26 and is 13 long, so it runs right up to the comment at offset
    // 39. The time starts at offset 69 here, against 70 after a five-character call.
    EXPECT_EQ(s.assembler.DxLine.mid(39, 29), QStringLiteral("CQ up 2").leftJustified(29));
    EXPECT_EQ(s.assembler.DxLine.mid(69, 5), QStringLiteral("1234Z"));
}

// With no local client on, the classic line is built only when asked for
// (the alarm e-mail), after the pane line may have rewritten the comment and
// the spotter country: it must still be the line a local client would have
// got for that spot, not an earlier spot's.
TEST_F(LineAssembly, TheLastSpotsLineAskedForLaterIsTheLocalClientsLine)
{
    Spots &s = spots();
    s.setReferences(std::make_unique<Places>());
    settings().CommOptions[0] = true; // the spotter's country after the line
    const struct
    {
        const char *layout;
        bool classic, countryName, origCty;
    } cases[] = {{"classic", true, false, false},
                 {"expanded", false, false, false},
                 {"expanded, country name and spotter country", false, true, true}};
    // An untouched copy to start each build from, since a build may rewrite the comment and the
    // spotter country in s.current.
    const CurrentSpot came = [&] {
        CurrentSpot c = s.current;
        c.DxCountry = QStringLiteral("VK0");
        c.SpotterCountry = QStringLiteral("D");
        return c;
    }();
    for (const auto &c : cases) {
        settings().ClassicDisplay = c.classic;
        settings().ShowCountryName = settings().ArComments = c.countryName;
        settings().ArOrigCty = c.origCty;
        // A classic build leaves DxLineWidth at 79, so the expanded cases set their columns anew.
        if (!c.classic)
            defaultExpandedLayout();
        settings().LoggerEnabled = true;
        s.current = came;
        build();
        const QString expected = s.assembler.DxLine;
        // These two checks pin the reference line itself: no country name before the comment, and
        // a plain D instead of the padded one, even when the pane line shows both.
        ASSERT_TRUE(expected.contains(QStringLiteral("VK0EK        CQ up 2"))) << c.layout;
        ASSERT_TRUE(expected.endsWith(QStringLiteral("1234Z D"))) << c.layout;

        settings().LoggerEnabled = false;
        s.current = came;
        // A different spot goes first with the logger off, so anything still held from it would
        // show up as ZL8X in the line asked for later.
        s.current.DxCall = QStringLiteral("ZL8X");
        build();
        s.current = came;
        build();
        EXPECT_EQ(s.assembler.DxLineOfLastSpot(s.current, settings()).toStdString(), expected.toStdString())
            << c.layout;
    }
}

TEST(PercentDecoding, EscapesComeBackUntilOneOf32OrLess)
{
    // A decoded character is looked at again: %2541 becomes %41 and then A. Decoding ends at the
    // first escape worth 32 or less, so %20 stays. In the last case "% s" is no hex number, which
    // also ends it and leaves the later %2C alone.
    const struct
    {
        const char *in, *out;
    } cases[] = {{"Tnx%2C 73", "Tnx, 73"}, {"%41%20B", "A%20B"}, {"50%25", "50%"},
                 {"%2541", "A"},           {"5%5E9", "5^9"},     {"100% sure %2C", "100% sure %2C"}};
    for (const auto &c : cases) {
        QString s = QString::fromUtf8(c.in);
        DxLineAssembler::DecodePercent(s);
        EXPECT_EQ(s, QString::fromUtf8(c.out)) << c.in;
    }
}
