#include "support/chainlines.h"
#include "filterfixture.h"
#include "support/chainlines.h"
#include "spots/spots.h"
#include <memory>

namespace {

using FilterNode = FilterFixture;

TEST_F(FilterNode, TellClusterSendsTheCountryListInTheNodesDialectAndAsksItBack)
{
    const struct
    {
        const char *node;
        int type;
        const char *band;
        bool pass;
        QStringList ticks;
        QStringList sent;
    } cases[] = {
        // A band on Corvane: nothing ticked rejects nothing; no state filter.
        {"QVZ", 0, "20", false, {}, {"SET/FILTER/20 DOC/REJECT ,,", "sh/filter DOC"}},
        {"QVZ", 0, "All", false, {}, {"SET/FILTER DOC/OFF ", "SET/FILTER DOS/Off", "sh/filter DOC"}},
        {"QVZ", 3, "40", true, {"JA", "K"}, {"SET/FILTER/40 DXCTY/PASS K,JA", "sh/filter DXCTY"}},
        // AR-Cluster: never a band in a list; the state filter follows (its
        // switch-off names the band), no question.
        {"ARC", 0, "20", true, {"DL", "F"}, {"SET/FILTER DOC/PASS DL,F", "SET/FILTER/20 DOS/Off", "sh/filter DOC"}},
        // CLX: what goes through the node-specific send is in lower case.
        {"CLX", 3, "All", false, {"JA"}, {"set/filter dxcty/reject ja", "sh/filter DXCTY"}},
        // DX Spider: cleared first, a pass list as a reject with "not".
        {"DXS", 0, "All", true, {"K", "DL"},
         {"clear/spots 7", "reject/spots 7 not by_dxcc K,DL", "clear/spots 8", "sh/filter spots"}},
        {"DXS", 3, "All", false, {"JA"}, {"clear/spots 6", "reject/spots 6 call_dxcc JA", "sh/filter spots"}},
    };
    // One log-in per node program, on a node that greets as it does.
    std::unique_ptr<FakeNode> n;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.node);
        if (!n || nl().slot(1).NodeType != QLatin1String(c.node)) {
            auto next = std::make_unique<FakeNode>();
            connectNode(QString::fromLatin1(c.node), next.get());
            ASSERT_FALSE(HasFatalFailure());
            n = std::move(next);
        }
        nf().CtyFilterTable.fill(0);
        f().optfilter[c.type]->click();
        const int band = bandOption(QString::fromLatin1(c.band));
        f().optFilterBand[band]->click();
        for (const QString &p : c.ticks)
            tick(band, c.type, p);
        nf().CtyFilterPass[size_t(band)][size_t(c.type)] = c.pass;
        EXPECT_EQ(sentBy([&] { f().cmdCty[1]->click(); }, n.get()), c.sent) << c.node << " type " << c.type;
        EXPECT_EQ(f().fraContinent->title(), QString());
    }
}

TEST_F(FilterNode, NothingIsToldWhileTheShownNodeIsNotConnected)
{
    nl().slot(0).NodeType = QStringLiteral("ARC");
    f().optfilter[1]->click();
    f().cmdCty[1]->click();
    f().cmdCty[0]->click();
    EXPECT_EQ(nf().LastCtyTypeTold, 0);
    EXPECT_NE(f().fraCtyType->property("ForeColor").toInt(), 255);
}

TEST_F(FilterNode, StatesOfACountryThatDoesNotPassAreRefusedAndTheRestIsTold)
{
    connectNode(QStringLiteral("ARC"));
    f().SSTab1->setCurrentIndex(2);
    // Country type 0: "VE" passes, "K" is not in the list.
    tick(0, 0, QStringLiteral("VE"));
    nf().CtyFilterPass[0][0] = true;
    // The model holds BC from an earlier report; the user ticks NY and ON.
    nf().StateFilterTable.set(0, 0, StateFilter::boxOf(QStringLiteral("BC")), -1);
    nf().ShowStateChecks();
    f().chkState[StateFilter::boxOf(QStringLiteral("BC"))]->click(); // untick
    f().chkState[StateFilter::boxOf(QStringLiteral("NY"))]->click();
    f().chkState[StateFilter::boxOf(QStringLiteral("ON"))]->click();
    f().optPassReject[0]->click();
    tp.modalsShown.clear();
    const QStringList sent = sentBy([&] { f().cmdTell[1]->click(); });
    // The user's province goes out, not the model's.
    EXPECT_EQ(sent, QStringList{QStringLiteral("SET/FILTER DOS/PASS ON")});
    EXPECT_EQ(tp.modalsShown, QStringList{QStringLiteral("frmMsg")});
    EXPECT_EQ(f().SSTab1->currentIndex(), 1);
    EXPECT_FALSE(f().chkState[StateFilter::boxOf(QStringLiteral("NY"))]->isChecked());

    // With "K" passing there is no notice; nothing ticked switches it off.
    tick(0, 0, QStringLiteral("K"));
    f().SSTab1->setCurrentIndex(2);
    nf().ClearChecks();
    f().chkState[StateFilter::boxOf(QStringLiteral("NY"))]->click();
    f().optPassReject[0]->click();
    tp.modalsShown.clear();
    EXPECT_EQ(sentBy([&] { f().cmdTell[1]->click(); }), QStringList{QStringLiteral("SET/FILTER DOS/PASS NY")});
    EXPECT_TRUE(tp.modalsShown.isEmpty());
    nf().CtyFilterTable.fill(0);
    f().chkState[StateFilter::boxOf(QStringLiteral("NY"))]->setChecked(true);
    EXPECT_EQ(sentBy([&] { f().cmdTell[1]->click(); }), QStringList{QStringLiteral("SET/FILTER DOS/Off")});
    EXPECT_EQ(tp.modalsShown, QStringList{QStringLiteral("frmMsg")});
}

TEST_F(FilterNode, TheStateNoticeNamesWhatMustPassFirst)
{
    connectNode(QStringLiteral("DXN"));
    f().chkState[StateFilter::boxOf(QStringLiteral("TX"))]->setChecked(true);
    nf().TellState();
    ASSERT_TRUE(tp->frmMsgLoaded());
    const QString text = tp->frmMsg().txtError->toPlainText();
    EXPECT_EQ(tp->frmMsg().windowTitle(), QStringLiteral("ERROR"));
    EXPECT_TRUE(text.contains(QString(14, u' ') + QStringLiteral("Cannot set the STATE filter.")));
    EXPECT_TRUE(text.contains(QStringLiteral("You must first set the country of \"K\" to pass.")));
    EXPECT_TRUE(tp->core().MsgIsNotice);
}

// A tell that leads to the STATE notice while a node line is being handled
// (a filter report that resends the page): the notice waits until that line
// is done, so its modal loop never feeds the lines after it into the chain
// while the first is half read. (No report of the supported node programs
// reaches the notice on its own here: their resend clears the refused
// states first; the line below stands in for such a report.)
TEST_F(FilterNode, AStateNoticeRaisedByANodeLineWaitsUntilTheLineIsHandled)
{
    connectNode(QStringLiteral("ARC"));
    f().SSTab1->setCurrentIndex(2);
    f().chkState[StateFilter::boxOf(QStringLiteral("TX"))]->click();
    f().optPassReject[0]->click();
    QStringList handled;
    recordChainLines(*tp, handled, [this](const QString &line) {
        if (line == QLatin1String("resend"))
            nf().TellState();
    });
    qsizetype shownAfter = -1;
    bool shownInsideALine = true;
    tp.answerModal = [&](QDialog &) {
        shownAfter = handled.size();
        shownInsideALine = nl().handlingLine();
        spinFor(100); // as the notice's own loop would run
        return int(QDialog::Accepted);
    };
    const QStringList lines{QStringLiteral("resend"), QStringLiteral("To ALL de K1ABC: one"),
                            QStringLiteral("To ALL de K1ABC: two")};
    node.send((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    ASSERT_TRUE(waitUntil([&] { return shownAfter >= 0 && handled.contains(lines.last()); }))
        << shownAfter << " " << handled.join(u'|').toStdString();
    EXPECT_FALSE(shownInsideALine);
    EXPECT_GE(shownAfter, 1);
    QStringList ours = handled;
    ours.removeIf([&](const QString &l) { return !lines.contains(l); });
    EXPECT_EQ(ours, lines);
    EXPECT_TRUE(tp->frmMsg().txtError->toPlainText().contains(QStringLiteral("Cannot set the STATE filter.")));
    // From the user's own "Tell" the notice comes at once.
    tp.modalsShown.clear();
    f().SSTab1->setCurrentIndex(2);
    f().chkState[StateFilter::boxOf(QStringLiteral("TX"))]->click();
    f().cmdTell[1]->click();
    EXPECT_EQ(tp.modalsShown, QStringList{QStringLiteral("frmMsg")});
}

TEST_F(FilterNode, StateButtonsSetToDefaultAndAskPerNodeProgram)
{
    connectNode(QStringLiteral("QVZ"));
    f().SSTab1->setCurrentIndex(2);
    f().optFilterBandState[bandOption(QStringLiteral("40"))]->click();
    EXPECT_EQ(sentBy([&] { f().cmdTell[0]->click(); }),
              (QStringList{QStringLiteral("SET/FILTER/40 DOS/OFF"), QStringLiteral("sh/filter DOS")}));
    // A Corvane question empties every band of the kind first.
    EXPECT_EQ(nf().StateFilterTable.at(5, 0, 10), 1);
    FakeNode spider;
    connectNode(QStringLiteral("DXS"), &spider);
    ASSERT_FALSE(HasFatalFailure());
    f().optStateFilter[3]->click();
    EXPECT_EQ(sentBy([&] { f().cmdAsk[1]->click(); }, &spider), QStringList{QStringLiteral("sh/filter spots")});
    // Tell on DX Spider: the clear, then the read-back.
    f().chkState[StateFilter::boxOf(QStringLiteral("CA"))]->setChecked(true);
    nf().KPass.fill(true);
    tick(nf().StateFilterBand, 3, QStringLiteral("K"));
    nf().CtyFilterPass[size_t(nf().StateFilterBand)][3] = true;
    EXPECT_EQ(sentBy([&] { f().cmdTell[1]->click(); }, &spider),
              (QStringList{QStringLiteral("clear/spots 9"), QStringLiteral("reject/spots 9 call_state CA"),
                           QStringLiteral("sh/filter spots")}));
}

TEST_F(FilterNode, ACorvaneReportWithABandFillsThatBand)
{
    connectNode(QStringLiteral("QVZ"));
    const int b20 = bandOption(QStringLiteral("20"));
    fromNode(QStringLiteral("DX Spot Orig Cty Filter/20 set to Pass: K,VE"));
    EXPECT_TRUE(f().optFilterBand[b20]->isChecked());
    EXPECT_FALSE(f().lblFilterCty[b20]->isHidden());
    EXPECT_TRUE(nf().BandCtyFilterSeen);
    EXPECT_TRUE(nf().CtyFilterPass[size_t(b20)][0]);
    EXPECT_TRUE(nf().CtyFilterDefined[size_t(b20)][0]);
    EXPECT_EQ(tickedList(b20, 0), (QStringList{QStringLiteral("K"), QStringLiteral("VE")}));
    EXPECT_TRUE(tickedList(0, 0).isEmpty());
    EXPECT_EQ(nf().CtyFilterCaption[0], QStringLiteral("Filter settings @ GB7DJK"));
    // Without a band it is the "All" list.
    fromNode(QStringLiteral("DX Spot Orig Cty Filter set to Reject: DL"));
    EXPECT_TRUE(f().optFilterBand[0]->isChecked());
    EXPECT_EQ(tickedList(0, 0), QStringList{QStringLiteral("DL")});
    EXPECT_FALSE(nf().CtyFilterPass[0][0]);
    // A band the page does not show leaves the line alone.
    EXPECT_FALSE(nf().DOS(QStringLiteral("DX Spot Orig Cty Filter/23 set to Pass: K\r\n")));
}

TEST_F(FilterNode, AnEmptyReportedListIsAnsweredWithTheOwnListOnlyWhenThereIsOne)
{
    connectNode(QStringLiteral("ARC"));
    nl().CurrentSlot = 1;
    tick(0, 0, QStringLiteral("DL"));
    nf().CtyFilterPass[0][0] = true;
    QStringList sent = sentBy([&] {
        EXPECT_FALSE(nf().DOS(QStringLiteral("DX Spot Orig Cty Filter set to Pass:\r\n")));
    });
    EXPECT_EQ(sent.value(0), QStringLiteral("SET/FILTER DOC/PASS DL"));
    // The own list is empty as well: the report is taken and nothing is
    // told, so the node and the program never echo empty lists back and forth.
    nf().CtyFilterTable.fill(0);
    sent = sentBy([&] { EXPECT_TRUE(nf().DOS(QStringLiteral("DX Spot Orig Cty Filter set to Pass:\r\n"))); });
    EXPECT_TRUE(sent.isEmpty());
    // "Off" clears the list without telling anything.
    tick(0, 0, QStringLiteral("DL"));
    sent = sentBy([&] { fromNode(QStringLiteral("DX Spot Orig CTY Filter set to Off")); });
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_TRUE(tickedList(0, 0).isEmpty());
}

TEST_F(FilterNode, UnknownPrefixesAreReportedOnceEachAndTheListToldAgainWithoutThem)
{
    connectNode(QStringLiteral("ARC"));
    const QStringList sent = sentBy([&] { fromNode(QStringLiteral("DX Spot CTY Filter set to Reject: XX1,k,YY2")); });
    EXPECT_EQ(sent, QStringList{QStringLiteral("SET/FILTER DXCTY/REJECT K")});
    EXPECT_EQ(tickedList(0, 3), QStringList{QStringLiteral("K")});
    EXPECT_FALSE(nf().CtyFilterResend);
    const QString notice = tp->frmMsg().txtError->toPlainText();
    EXPECT_TRUE(notice.contains(QStringLiteral("Invalid Country \" XX1 \" - It will be removed")));
    EXPECT_TRUE(notice.contains(QStringLiteral("Invalid Country \" YY2 \" - It will be removed")));
    EXPECT_EQ(tp->frmMsg().windowTitle(), QStringLiteral("ERROR"));
    // A reject list holding "K" tells the spot road US calls are rejected.
    EXPECT_TRUE(nf().UsaDxRejected);
    EXPECT_TRUE(tp->spots().UsaRejectedAtNode(1));
    fromNode(QStringLiteral("DX Spot CTY Filter set to Pass: K"));
    EXPECT_FALSE(nf().UsaDxRejected);
    EXPECT_FALSE(tp->spots().UsaRejectedAtNode(1));
}

TEST_F(FilterNode, TheNoticeLogKeepsOnlyTheNewestLines)
{
    for (int i = 0; i < 100; ++i)
        nf().CompareCty(QStringLiteral("ZZ%1").arg(i));
    const QStringList lines = nf().FilterCheckLog.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    EXPECT_EQ(lines.size(), NodeFilters::FilterCheckLogLines);
    EXPECT_TRUE(lines.last().contains(QStringLiteral("ZZ99")));
    EXPECT_FALSE(nf().FilterCheckLog.contains(QStringLiteral("ZZ0 ")));
}

TEST_F(FilterNode, ADxSpiderListingFillsSpotterAndDxCountryLists)
{
    connectNode(QStringLiteral("DXS"));
    fromNode(QStringLiteral("Filters for W1AW-2 : spots"));
    EXPECT_TRUE(nf().reports().DxsFilterListing);
    fromNode(QStringLiteral(" filter6 reject call_dxcc JA"));
    fromNode(QStringLiteral(" filter7 reject not by_dxcc K,VE"));
    fromNode(QStringLiteral(" filter8 reject not by_state ny,ca"));
    EXPECT_EQ(tickedList(0, 3), QStringList{QStringLiteral("JA")});
    EXPECT_FALSE(nf().CtyFilterPass[0][3]);
    EXPECT_EQ(tickedList(0, 0), (QStringList{QStringLiteral("K"), QStringLiteral("VE")}));
    EXPECT_TRUE(nf().CtyFilterPass[0][0]);
    EXPECT_EQ(nf().StateFilterTable.at(0, 0, StateFilter::boxOf(QStringLiteral("NY"))), -1);
    EXPECT_EQ(nf().StateFilterTable.at(0, 0, StateFilter::boxOf(QStringLiteral("CA"))), -1);
    EXPECT_TRUE(nf().StateFilterTable.passes(0, 0));
    // The prompt ends the listing: later filter lines are not read.
    fromNode(QStringLiteral("W1AW-2 de GB7DJK 20-Dec-2026 1234Z dxspider >"));
    EXPECT_FALSE(nf().reports().DxsFilterListing);
    fromNode(QStringLiteral(" filter6 reject call_dxcc DL"));
    EXPECT_EQ(tickedList(0, 3), QStringList{QStringLiteral("JA")});
}

TEST_F(FilterNode, StateReportsAreReadByPositionForTheirKind)
{
    connectNode(QStringLiteral("ARC"));
    const struct
    {
        const char *line;
        int kind;
        bool pass;
        QStringList states;
    } cases[] = {
        {"DX Orig State Filter set to Reject: CA,NY", 0, false, {"CA", "NY"}},
        {"Announcement Orig State Filter set to Pass: ON", 1, true, {"ON"}},
        {"WX Spot Orig State Filter set Off", 2, false, {}},
        {"DX State Filter set to Pass: TX,ZZ,VT", 3, true, {"VT", "TX"}},
    };
    for (const auto &c : cases) {
        fromNode(QString::fromLatin1(c.line));
        EXPECT_EQ(nf().StateFilterKind, c.kind) << c.line;
        EXPECT_EQ(nf().StateFilterTable.passes(0, c.kind), c.pass) << c.line;
        EXPECT_TRUE(nf().StateFilterDefined[0][size_t(c.kind)]) << c.line;
        QStringList model;
        for (int e = 1; e <= 62; ++e)
            if (nf().StateFilterTable.at(0, c.kind, e) == -1)
                model << StateFilter::boxCode(e);
        QStringList want = c.states;
        std::sort(want.begin(), want.end(), [](const QString &a, const QString &b) {
            return StateFilter::boxOf(a) < StateFilter::boxOf(b);
        });
        EXPECT_EQ(model, want) << c.line;
        EXPECT_EQ(tickedStates(), want) << c.line;
        EXPECT_TRUE(f().optStateFilter[c.kind]->isChecked());
        EXPECT_EQ(f().fraStatesProvinces->title(), QStringLiteral("Filter settings @ GB7DJK"));
    }
}

TEST_F(FilterNode, NeedsReportsAndTheirContinuationLines)
{
    connectNode(QStringLiteral("ARC"));
    fromNode(QStringLiteral("SSB DX needs set to: K,VE"));
    fromNode(QStringLiteral("   +DL,F"));
    EXPECT_EQ(tickedList(0, 4).size(), 4);
    for (const char *p : {"K", "VE", "DL", "F"})
        EXPECT_TRUE(ticked(0, 4, QString::fromLatin1(p))) << p;
    tick(0, 5, QStringLiteral("JA"));
    fromNode(QStringLiteral("W1AW-2 needs on CW: (none listed)"));
    EXPECT_TRUE(tickedList(0, 5).isEmpty());
    EXPECT_EQ(nf().reports().NeedsListState, 2);
    fromNode(QStringLiteral("   JA"));
    EXPECT_EQ(tickedList(0, 5), QStringList{QStringLiteral("JA")});
    // Any other line closes the list.
    fromNode(QStringLiteral("something else"));
    EXPECT_EQ(nf().reports().NeedsListState, 0);
}

TEST_F(FilterNode, ReportsOfAConnectionThatIsNotShownAreLeftAlone)
{
    connectNode(QStringLiteral("ARC"));
    nl().ShownSlot = 2;
    fromNode(QStringLiteral("DX Spot Orig Cty Filter set to Pass: K"));
    EXPECT_TRUE(tickedList(0, 0).isEmpty());
    nl().ShownSlot = 1;
    fromNode(QStringLiteral("DX Spot Orig Cty Filter set to Pass: K"));
    EXPECT_EQ(tickedList(0, 0), QStringList{QStringLiteral("K")});
}

}

namespace {

TEST_F(FilterNode, TheArClusterLoginQueryStartsAFreshNoticeLog)
{
    connectNode(QStringLiteral("ARC"));
    f().AutoFilter->setChecked(true);
    nf().CompareCty(QStringLiteral("XX9"));
    ASSERT_FALSE(nf().FilterCheckLog.isEmpty());
    // The node's next prompt.
    node.send("W1AW-2 de GB7DJK 20-Dec-2026 1234Z arc >\r\n");
    EXPECT_TRUE(waitUntil([&] { return nf().FilterCheckLog.isEmpty(); }));
    EXPECT_EQ(linesReceivedSoFar(node, nl()), (QStringList{QStringLiteral("SH/FILTER"), QStringLiteral("SH/SETTINGS")}));
}

}

namespace {

TEST_F(FilterNode, CountryAskAndSetBandToDefault)
{
    connectNode(QStringLiteral("QVZ"));
    const int b40 = bandOption(QStringLiteral("40"));
    f().optfilter[3]->click();
    f().optFilterBand[b40]->click();
    tick(b40, 3, QStringLiteral("JA"));
    nf().CtyFilterPass[size_t(b40)][3] = true;
    EXPECT_EQ(sentBy([&] { f().cmdCty[4]->click(); }),
              (QStringList{QStringLiteral("SET/FILTER/40 DXCTY/OFF"), QStringLiteral("sh/filter DXCTY")}));
    EXPECT_FALSE(nf().CtyFilterPass[size_t(b40)][3]);
    EXPECT_TRUE(tickedList(b40, 3).isEmpty());
    // Other types have no default to go back to: nothing is sent.
    f().optfilter[1]->click();
    EXPECT_TRUE(sentBy([&] { f().cmdCty[4]->click(); }).isEmpty());
    // "Set Band to Default" exists on Corvane only.
    FakeNode arc;
    connectNode(QStringLiteral("ARC"), &arc);
    ASSERT_FALSE(HasFatalFailure());
    f().optfilter[0]->click();
    EXPECT_TRUE(sentBy([&] { f().cmdCty[4]->click(); }, &arc).isEmpty());

    // "Ask Cluster" on DX Spider: spotter and DX lists come in one listing;
    // the page waits for it in reject mode on "All".
    FakeNode spider;
    connectNode(QStringLiteral("DXS"), &spider);
    ASSERT_FALSE(HasFatalFailure());
    f().optFilterBand[b40]->click();
    nf().CtyFilterPass[size_t(b40)][0] = true;
    nf().CtyFilterPass[0][0] = true;
    EXPECT_EQ(sentBy([&] { f().cmdCty[0]->click(); }, &spider), QStringList{QStringLiteral("sh/filter spots")});
    EXPECT_TRUE(f().optFilterBand[0]->isChecked());
    EXPECT_TRUE(f().optCty[1]->isChecked());
    EXPECT_FALSE(nf().CtyFilterPass[0][0]);
    EXPECT_TRUE(tp->nodeSettings().box(1));
}

TEST_F(FilterNode, TabChangesCarryTheTypeOverToTheStatePageAndBack)
{
    connectNode(QStringLiteral("ARC"));
    f().SSTab1->setCurrentIndex(1);
    f().optfilter[3]->click();
    f().SSTab1->setCurrentIndex(2);
    // DX State exists on Corvane and DX Spider only: kind 0 here.
    EXPECT_EQ(nf().StateFilterKind, 0);
    EXPECT_TRUE(f().optStateFilter[0]->isChecked());
    f().SSTab1->setCurrentIndex(1);
    f().optfilter[2]->click();
    f().SSTab1->setCurrentIndex(2);
    EXPECT_TRUE(f().optStateFilter[2]->isChecked());
    // Back on the country page the type last told is chosen again.
    nf().LastCtyTypeTold = 1;
    f().SSTab1->setCurrentIndex(1);
    EXPECT_TRUE(f().optfilter[1]->isChecked());
    EXPECT_EQ(nf().CtyFilterType, 1);
}

TEST_F(FilterNode, OnCorvaneEveryLineThatReachesTheCountryReportsSelectsAll)
{
    connectNode(QStringLiteral("QVZ"));
    f().optFilterBand[bandOption(QStringLiteral("20"))]->click();
    EXPECT_FALSE(nf().DOS(QStringLiteral("some other node text\r\n")));
    EXPECT_TRUE(f().optFilterBand[0]->isChecked());
    EXPECT_EQ(nf().CtyFilterBand, 0);
}

}
