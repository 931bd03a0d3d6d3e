/*
 * Works the country and state filter pages through their widgets and compares what they show with
 * the tables behind them. A typical test seeds a table with tick(band, type, code) or through a
 * member of nf(), calls Populate() or clicks an option so that the page reads it, then checks
 * boxes, labels, colours and captions. Band 0 is "All"; the position of another band depends on
 * which bands are set up, so it is looked up with bandOption(). CountryPage and StatePage name the
 * same fixture class, so a test under either name can reach both pages.
 */
#include "filterfixture.h"
// The generated reference files of the spot tests (one copy for both).
#include "spots/referencefixtures.cpp"
#include "spots/spots.h"
#include <QImage>
#include <functional>

namespace {

using CountryPage = FilterFixture;

// The ticks go in before Populate(), which brings the table onto the page. One tick on continent 0
// (K) and two on continent 1 (DL and F) give the labels "1" and "2"; a continent without ticks
// gets an empty label, not "0".
TEST_F(CountryPage, ShowsTheContinentsEntitiesAndCountsEveryContinent)
{
    tick(0, 0, QStringLiteral("DL"));
    tick(0, 0, QStringLiteral("F"));
    tick(0, 0, QStringLiteral("K"));
    nf().Populate();
    // ContinentEntityCount() returns one less than the number of boxes shown, hence the 1 added
    // here. The control array may also hold hidden boxes, so the loop counts by isHidden() and not
    // by the size of the array.
    const int na = countries().ContinentEntityCount(0) + 1;
    int shown = 0;
    for (int i : f().chkCty.indexes())
        if (!f().chkCty[i]->isHidden())
            ++shown;
    EXPECT_EQ(shown, na);
    // where() returns the continent and the box index. The continent is asserted first because the
    // index picks the right box only while that continent is shown.
    const auto [c, k] = where(QStringLiteral("K"));
    ASSERT_EQ(c, 0);
    EXPECT_EQ(f().chkCty[k]->text(), QStringLiteral("K"));
    EXPECT_EQ(f().chkCty[k]->toolTip(), countries().DxCountryName(u"K"));
    EXPECT_FALSE(f().chkCty[k]->toolTip().isEmpty());
    EXPECT_TRUE(f().chkCty[k]->isChecked());
    EXPECT_EQ(NodeFilters::painted(f().chkCty[k]), passColour());
    EXPECT_EQ(f().Label5[0]->text(), QStringLiteral("1"));
    EXPECT_EQ(f().Label5[1]->text(), QStringLiteral("2"));
    EXPECT_EQ(f().Label5[2]->text(), QString());
}

// DL is ticked on continent 1 while continent 0 is shown. A "Clear" that ran over the whole table
// would turn the label of continent 1 from "1" to empty.
TEST_F(CountryPage, SetAndClearTouchOnlyTheShownContinent)
{
    tick(0, 0, QStringLiteral("DL"));
    nf().Populate();
    f().cmdCty[2]->click(); // "Set": all of NA
    const int na = countries().ContinentEntityCount(0) + 1;
    EXPECT_EQ(f().Label5[0]->text(), QString::number(na));
    // VE was not ticked beforehand, so its tick can only come from "Set".
    EXPECT_TRUE(ticked(0, 0, QStringLiteral("VE")));
    EXPECT_EQ(f().fraContinent->title(), QStringLiteral("To enable changes you MUST \"Tell Cluster\""));
    // The colour is one number with red in the lowest byte: 255 is pure red, the sign of an edit
    // not yet told, and 0 is black.
    EXPECT_EQ(f().fraContinent->property("ForeColor").toInt(), 255);
    f().cmdCty[3]->click(); // "Clear"
    EXPECT_FALSE(ticked(0, 0, QStringLiteral("K")));
    EXPECT_EQ(f().Label5[0]->text(), QString());
    // Europe kept its tick.
    EXPECT_TRUE(ticked(0, 0, QStringLiteral("DL")));
    EXPECT_EQ(f().Label5[1]->text(), QStringLiteral("1"));
}

// A click must reach exactly one list, the one of the shown band and type. The check on (0, 3)
// fails if the band is lost on the way, the one on (b20, 0) if the type is.
TEST_F(CountryPage, ABoxClickEditsTheTableOfTheBandAndTypeAndShowsTheHint)
{
    f().optfilter[3]->click();
    const int b20 = bandOption(QStringLiteral("20"));
    f().optFilterBand[b20]->click();
    EXPECT_EQ(nf().CtyFilterBandName, QStringLiteral("20"));
    const auto [c, k] = where(QStringLiteral("VE"));
    f().chkCty[k]->click();
    EXPECT_TRUE(ticked(b20, 3, QStringLiteral("VE")));
    EXPECT_FALSE(ticked(0, 3, QStringLiteral("VE")));
    EXPECT_FALSE(ticked(b20, 0, QStringLiteral("VE")));
    EXPECT_EQ(nf().CtyFilterCaption[3],
              QStringLiteral("To enable changes you MUST \"Tell Cluster.  To cancel, press \"Ask Cluster\""));
    // Another band shows its own (empty) list; coming back shows the tick.
    f().optFilterBand[0]->click();
    EXPECT_FALSE(f().chkCty[k]->isChecked());
    f().optFilterBand[b20]->click();
    EXPECT_TRUE(f().chkCty[k]->isChecked());
    // The type's own click puts back its caption in black at size 8.
    f().optfilter[3]->click();
    EXPECT_EQ(f().fraContinent->property("ForeColor").toInt(), 0);
    EXPECT_EQ(f().fraContinent->font().pointSize(), 8);
}

// The pass flag is kept per band and type, as CtyFilterPass[band][type]. Types 0 and 1 get
// opposite flags here, so a page that read the flag of the wrong type would show the wrong mode
// and colour.
TEST_F(CountryPage, ATypeWhoseListIsRejectedShowsRejectAndItsColours)
{
    tick(0, 1, QStringLiteral("K"));
    nf().CtyFilterPass[0][1] = false;
    nf().CtyFilterPass[0][0] = true;
    f().optfilter[1]->click();
    EXPECT_TRUE(f().optCty[1]->isChecked());
    EXPECT_EQ(nf().CtyFilterColour, rejectColour());
    const auto [c, k] = where(QStringLiteral("K"));
    EXPECT_EQ(NodeFilters::painted(f().chkCty[k]), rejectColour());
    EXPECT_EQ(NodeFilters::painted(f().optfilter[1]), rejectColour());
    // Type 0 already has its pass flag, yet with no ticks its option keeps the plain button colour
    // until it is selected.
    EXPECT_EQ(NodeFilters::painted(f().optfilter[0]), NodeFilters::ButtonFace);
    // Type 0 passes: even with nothing ticked its option takes the pass colour.
    f().optfilter[0]->click();
    EXPECT_TRUE(f().optCty[0]->isChecked());
    EXPECT_EQ(NodeFilters::painted(f().optfilter[0]), passColour());
    // Needs lists have no mode.
    f().optfilter[5]->click();
    EXPECT_TRUE(f().fraPR->isHidden());
}

// The three ticks lie on different continents, though the page shows one at a time, so the
// clearing has to go through the table and not just the visible boxes. It stays within the shown
// band and type: the JA tick of type 3 survives.
TEST_F(CountryPage, ClearChecksEmptiesTheListOnEveryContinent)
{
    for (const char *p : {"K", "DL", "JA"})
        tick(0, 0, QString::fromLatin1(p));
    tick(0, 3, QStringLiteral("JA"));
    nf().Populate();
    nf().ClearChecksCty();
    EXPECT_TRUE(tickedList(0, 0).isEmpty());
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(f().Label5[c]->text(), QString()) << c;
    EXPECT_EQ(tickedList(0, 3), QStringList{QStringLiteral("JA")});
}

// Band 40 is chosen before the type, so the switch to type 1 must itself move the selection back
// to 0. Otherwise the page would go on editing band 40 while the frame that shows the choice is
// hidden.
TEST_F(CountryPage, OnCorvaneAnnouncementsAndWeatherHaveNoBands)
{
    connectNode(QStringLiteral("QVZ"));
    f().optFilterBand[bandOption(QStringLiteral("40"))]->click();
    f().optfilter[1]->click();
    EXPECT_TRUE(f().optFilterBand[0]->isChecked());
    EXPECT_TRUE(f().fraFilterBands->isHidden());
    EXPECT_EQ(nf().CtyFilterBand, 0);
    f().optfilter[0]->click();
    EXPECT_FALSE(f().fraFilterBands->isHidden());
}

using StatePage = FilterFixture;

TEST_F(StatePage, AreaButtonsTickTheirOwnColumnOnlyAndNeverUntick)
{
    ASSERT_TRUE(f().cmdArea.has(11));
    f().cmdArea[6]->click(); // "W6"
    EXPECT_EQ(tickedStates(), QStringList{QStringLiteral("CA")});
    // The second click finds CA already ticked. An area button adds its states and does not toggle
    // them, so the list stays the same.
    f().cmdArea[6]->click();
    EXPECT_EQ(tickedStates(), QStringList{QStringLiteral("CA")});
    f().cmdArea[11]->click(); // "VE": both columns
    const QStringList after = tickedStates();
    // 14 is CA from the first button plus the 13 provinces in boxes 50 to 62.
    EXPECT_EQ(after.size(), 14);
    EXPECT_TRUE(after.contains(QStringLiteral("YT")));
    EXPECT_TRUE(after.contains(QStringLiteral("NB")));
    f().cmdArea[2]->click(); // "W2"
    EXPECT_TRUE(tickedStates().contains(QStringLiteral("NJ")));
    EXPECT_TRUE(tickedStates().contains(QStringLiteral("NY")));
    EXPECT_EQ(f().fraStatesProvinces->property("ForeColor").toInt(), 255);
    f().Command2[1]->click(); // "Clear"
    EXPECT_TRUE(tickedStates().isEmpty());
    EXPECT_EQ(f().fraStatesProvinces->title(), QStringLiteral("To enable changes you MUST \"Tell Cluster\""));
}

// The hint after an edit is the frame's caption alone: red and larger,
// while the boxes in the frame keep their font, colour and room.
TEST_F(CountryPage, TheEditHintChangesOnlyTheFramesCaption)
{
    // The test compares real widths and grabs pictures of the widgets, so the window is shown
    // first and each case brings its own tab to the front.
    f().show();
    // Each row pairs a frame with an edit that raises the hint. The boxes come from a function
    // because they are listed once before and once after the edit, in the same order, so that both
    // lists match by index.
    const struct
    {
        const char *page;
        int tab;
        QGroupBox *frame;
        std::function<void()> edit;
        std::function<QList<QCheckBox *>()> boxes;
    } cases[] = {
        {"country", 1, f().fraContinent,
         [&] { f().chkCty[where(QStringLiteral("VE")).second]->click(); },
         [&] {
             QList<QCheckBox *> out;
             for (int i : f().chkCty.indexes())
                 out << f().chkCty[i];
             return out;
         }},
        {"state", 2, f().fraStatesProvinces, [&] { f().cmdArea[2]->click(); },
         [&] {
             QList<QCheckBox *> out;
             // State boxes start at 1; entry 0 of the state table holds the pass or reject mode.
             for (int i = 1; i <= 62; ++i)
                 out << f().chkState[i];
             return out;
         }},
    };
    const QColor red(255, 0, 0);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.page);
        f().SSTab1->setCurrentIndex(c.tab);
        struct Look
        {
            QFont font;
            bool fits;
        };
        // The look must be recorded before c.edit() runs. The rule is that nothing changes, not
        // that every text fits: a box that was too narrow before may stay so.
        QList<Look> before;
        for (QCheckBox *b : c.boxes())
            before << Look{b->font(), b->sizeHint().width() <= b->width()};
        c.edit();
        ASSERT_EQ(c.frame->title(), QStringLiteral("To enable changes you MUST \"Tell Cluster\""));
        const QImage frame = c.frame->grab().toImage();
        bool captionRed = false;
        // Only the caption strip is searched, one text line plus 2 pixels from the top of the
        // frame. A single pixel of exact red is enough and ends both loops.
        for (int y = 0; y < c.frame->fontMetrics().height() + 2 && !captionRed; ++y)
            for (int x = 0; x < frame.width() && !captionRed; ++x)
                captionRed = frame.pixelColor(x, y) == red;
        EXPECT_TRUE(captionRed);
        // In Qt a child widget takes font and palette from its parent unless it sets its own. A
        // hint made by changing the whole group box would therefore also enlarge and redden the
        // boxes, which these checks would catch.
        const QList<QCheckBox *> boxes = c.boxes();
        for (int i = 0; i < boxes.size(); ++i) {
            QCheckBox *b = boxes[i];
            EXPECT_EQ(b->font(), before[i].font) << b->text().toStdString();
            EXPECT_EQ(b->sizeHint().width() <= b->width(), before[i].fits) << b->text().toStdString();
            EXPECT_NE(b->palette().color(QPalette::WindowText), red) << b->text().toStdString();
        }
        // The palette alone does not prove what is painted, so the first box is also rendered and
        // searched pixel by pixel.
        const QImage box = boxes[0]->grab().toImage();
        for (int y = 0; y < box.height(); ++y)
            for (int x = 0; x < box.width(); ++x)
                ASSERT_NE(box.pixelColor(x, y), red) << boxes[0]->text().toStdString();
    }
}

// Entry 0 of a band and kind is the mode, where -1 means pass; entries 1 to 62 are the boxes,
// where -1 means ticked. The country table differs: there 1 is the tick.
TEST_F(StatePage, TheBoxesShowTheModelAndUntoldTicksGoWithABandChange)
{
    StateFilter::Table &t = nf().StateFilterTable;
    const int b20 = bandOption(QStringLiteral("20"));
    t.set(b20, 0, 0, -1); // passes
    t.set(b20, 0, StateFilter::boxOf(QStringLiteral("NY")), -1);
    t.set(b20, 0, StateFilter::boxOf(QStringLiteral("TX")), 1); // 1 is not ticked
    f().optFilterBandState[b20]->click();
    EXPECT_EQ(tickedStates(), QStringList{QStringLiteral("NY")});
    EXPECT_TRUE(f().optPassReject[0]->isChecked());
    EXPECT_EQ(NodeFilters::painted(f().chkState[StateFilter::boxOf(QStringLiteral("NY"))]), passColour());
    EXPECT_FALSE(f().lblFilterState[b20]->isHidden());
    // This click changes the box but not the table. Leaving the band and coming back loads the
    // boxes from the table again, so the two ticks shrink to NY.
    f().chkState[StateFilter::boxOf(QStringLiteral("CA"))]->click();
    EXPECT_EQ(tickedStates().size(), 2);
    f().optFilterBandState[0]->click();
    EXPECT_TRUE(tickedStates().isEmpty());
    // Nothing was set for band 0, and a list without a pass entry shows as reject.
    EXPECT_TRUE(f().optPassReject[1]->isChecked());
    f().optFilterBandState[b20]->click();
    EXPECT_EQ(tickedStates(), QStringList{QStringLiteral("NY")});
    // "All" hides "Set Band to Default".
    f().optFilterBandState[0]->click();
    EXPECT_TRUE(f().cmdTell[0]->isHidden());
}

// The default button needs both a kind with bands and a band other than "All". Kind 1 fails the
// first condition; kind 3 with band 40 meets both.
TEST_F(StatePage, KindsWithoutBandsHideTheBandFrameAndTheDefaultButton)
{
    connectNode(QStringLiteral("QVZ"));
    f().optStateFilter[1]->click();
    EXPECT_TRUE(f().fraFilterBandsState->isHidden());
    EXPECT_TRUE(f().cmdTell[0]->isHidden());
    f().optStateFilter[3]->click();
    EXPECT_FALSE(f().fraFilterBandsState->isHidden());
    f().optFilterBandState[bandOption(QStringLiteral("40"))]->click();
    EXPECT_FALSE(f().cmdTell[0]->isHidden());
    // The "Defined" marks follow the kind.
    nf().StateFilterDefined[2][0] = true;
    f().optStateFilter[0]->click();
    EXPECT_FALSE(f().lblFilterState[2]->isHidden());
    f().optStateFilter[3]->click();
    EXPECT_TRUE(f().lblFilterState[2]->isHidden());
}

// Both resets depend on the connected node, so the calls that must change nothing come before
// connectNode().
TEST_F(StatePage, TheCorvaneResetRejectsEverythingAndOthersKeepTheModel)
{
    nf().StateFilterTable.set(0, 0, 5, -1);
    nf().ResetStateFilter(); // no node: not Corvane
    EXPECT_EQ(nf().StateFilterTable.at(0, 0, 5), -1);
    tick(0, 0, QStringLiteral("K"));
    nf().ResetCtyFilter();
    EXPECT_TRUE(ticked(0, 0, QStringLiteral("K")));
    connectNode(QStringLiteral("QVZ"));
    nf().ResetStateFilter();
    EXPECT_EQ(nf().StateFilterTable.at(0, 0, 5), 1);
    // This cell was not set by the test, so the 1 (not ticked) shows that the reset writes the
    // whole table and not just the entries in use.
    EXPECT_EQ(nf().StateFilterTable.at(17, 3, 62), 1);
    nf().ResetCtyFilter();
    EXPECT_FALSE(ticked(0, 0, QStringLiteral("K")));
}

}

namespace {

// Each digit stands for the option at that position: "1101000" shows types 0, 1 and 3. All rows
// run on the same page, so ARC after DXS also proves that options hidden earlier come back.
TEST_F(CountryPage, NodeProgramsOfferTheirOwnTypesAndKinds)
{
    const struct
    {
        const char *node;
        const char *types; // visible country types 0..6
        const char *kinds; // visible state kinds 0..3
    } cases[] = {
        {"QVZ", "1111000", "1111"},
        {"DXS", "1101000", "1101"},
        {"ARC", "1111111", "1110"},
        {"CLX", "1111111", "1110"},
    };
    for (const auto &c : cases) {
        nf().ShowFilterTypes(QString::fromLatin1(c.node));
        QString types, kinds;
        for (int t = 0; t < 7; ++t)
            types += f().optfilter[t]->isHidden() ? u'0' : u'1';
        for (int k = 0; k < 4; ++k)
            kinds += f().optStateFilter[k]->isHidden() ? u'0' : u'1';
        EXPECT_EQ(types, QString::fromLatin1(c.types)) << c.node;
        EXPECT_EQ(kinds, QString::fromLatin1(c.kinds)) << c.node;
    }
}

// The view answers for the band selected on the country page and always for type 3, so the same
// table gives a different answer once another band is clicked.
TEST_F(CountryPage, TheSpotRoadSeesTheDxCountryPassListOfTheShownBand)
{
    CountryFilterView &view = tp->spots().countryFilter();
    EXPECT_FALSE(view.dxCtyFilterIsPassList());
    const int b20 = bandOption(QStringLiteral("20"));
    tick(b20, 3, QStringLiteral("JA"));
    nf().CtyFilterPass[size_t(b20)][3] = true;
    EXPECT_FALSE(view.dxCtyFilterIsPassList()); // the page shows "All"
    f().optFilterBand[b20]->click();
    EXPECT_TRUE(view.dxCtyFilterIsPassList());
    EXPECT_TRUE(view.dxCtyFilterHolds(u"JA"));
    EXPECT_FALSE(view.dxCtyFilterHolds(u"DL"));
    EXPECT_FALSE(view.dxCtyFilterHolds(u"ja")); // exact comparison
    // The menu item as the user and the spots left it.
    QAction *item = f().CorrectErrors;
    tp->core().setMenuTick(QStringLiteral("AutoFilter"), true);
    ASSERT_FALSE(view.correctErrorsChecked());
    item->trigger();
    EXPECT_TRUE(view.correctErrorsChecked());
    // The view and the menu share one enabled state: a change made through either side is seen by
    // the other.
    view.setCorrectErrorsEnabled(false);
    EXPECT_FALSE(item->isEnabled());
    item->setEnabled(true);
    EXPECT_TRUE(view.correctErrorsEnabled());
}

}

namespace {

// A band selection is a position, not a name. Once a band is added ahead of "20", b20 points at a
// different band, and a selection kept by number would show and edit the wrong list.
TEST_F(CountryPage, NewBandsPutBothPagesBackOnAll)
{
    const int b20 = bandOption(QStringLiteral("20"));
    f().optFilterBand[b20]->click();
    f().optFilterBandState[b20]->click();
    ASSERT_EQ(nf().CtyFilterBand, b20);
    // Show 60 m as well: "20" moves one position down.
    tp->core().settings.DxBandMask &= ~(1 << 2);
    tp->display().SetupBands();
    nf().SetupFilterBands();
    EXPECT_EQ(f().optFilterBand[b20 + 1]->text(), QStringLiteral("20"));
    EXPECT_EQ(nf().CtyFilterBand, 0);
    EXPECT_EQ(nf().StateFilterBand, 0);
    EXPECT_EQ(nf().CtyFilterBandName, QStringLiteral("All"));
    EXPECT_TRUE(f().optFilterBand[0]->isChecked());
    EXPECT_TRUE(f().optFilterBandState[0]->isChecked());
}

}
