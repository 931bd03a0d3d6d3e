#include "program/filehelpers.h"
#include "propagationfixture.h"
#include <QFile>

namespace {

QString row(const char *date, const char *hour, const char *rest = "139   5  1    No Storms")
{
    return columns({{1, QString::fromLatin1(date)}, {15, QString::fromLatin1(hour)}, {19, QString::fromLatin1(rest)}});
}

TEST(WwvRowForms, SortableFormPutsYearFirstAndMonthAsNumber)
{
    struct Form
    {
        const char *display, *sortable;
    };
    const Form cases[] = {{"20-Dec-2026", "26-012-2020"}, {"01-Jan-2027", "27-001-2001"}, {" 5-Jan-2026", "26-001-20 5"}};
    for (const Form &c : cases) {
        EXPECT_EQ(WwvHistoryRing::toSortable(QString::fromLatin1(c.display)), QString::fromLatin1(c.sortable));
        EXPECT_EQ(WwvHistoryRing::toDisplay(QString::fromLatin1(c.sortable)), QString::fromLatin1(c.display));
    }
    // A month that is none of the twelve names is refused.
    EXPECT_EQ(WwvHistoryRing::toSortable(QStringLiteral("05-jan-2026   18")), QString());
    EXPECT_EQ(WwvHistoryRing::toSortable(QStringLiteral("05-Xyz-2026")), QString());
}

TEST(WwvRowForms, SortKeepsDateOrderAndDropsNeighbouringDuplicates)
{
    const QString dec = WwvHistoryRing::toSortable(row("31-Dec-2026", "21"));
    const QString jan = WwvHistoryRing::toSortable(row("01-Jan-2027", "03"));
    const QString janAgain = WwvHistoryRing::toSortable(row("01-Jan-2027", " 3", "139   5  1    other text <X>"));
    const QString janLive = WwvHistoryRing::toSortable(row(" 1-Jan-2027", " 3", "139   5  1    live"));
    QStringList ring{jan, QString(), dec, janAgain, janLive};
    while (ring.size() < 101)
        ring << QString();
    const QStringList up = WwvHistoryRing::sortedRing(ring, true);
    ASSERT_EQ(up.size(), 101);
    EXPECT_EQ(WwvHistoryRing::toDisplay(up.at(0)).left(11), QStringLiteral("31-Dec-2026"));
    EXPECT_EQ(WwvHistoryRing::toDisplay(up.at(1)).left(11), QStringLiteral(" 1-Jan-2027"));
    EXPECT_EQ(up.at(1).mid(14, 2), QStringLiteral(" 3"));
    EXPECT_TRUE(up.at(2).isEmpty());
    const QStringList down = WwvHistoryRing::sortedRing(ring, false);
    EXPECT_EQ(WwvHistoryRing::toDisplay(down.at(0)).left(11), QStringLiteral(" 1-Jan-2027"));
    EXPECT_EQ(WwvHistoryRing::toDisplay(down.at(1)).left(11), QStringLiteral("31-Dec-2026"));
}

TEST_F(Propagation, HistoryIsWrittenAsWwvDatAndReadBackAtStartUp)
{
    history().AddWwvLine(row("04-Jan-2026", "21"));
    history().AddWwvLine(row("05-Jan-2026", "03"));
    history().AddWwvLine(row("03-Jan-2026", "12"));
    waitForHistoryStep();
    EXPECT_EQ(m().WwvRingIndex, 0);
    const QStringList pane = paneRows();
    ASSERT_EQ(pane.size(), 3);
    EXPECT_TRUE(pane.at(0).startsWith(QStringLiteral(" 5-Jan-2026    3")));
    EXPECT_TRUE(pane.at(2).startsWith(QStringLiteral(" 3-Jan-2026   12")));

    QFile file(tp->folder().path(QStringLiteral("wwv.dat")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes.count("\r\n"), 101);
    EXPECT_TRUE(bytes.startsWith("26-001-20 5    3"));
    file.close();

    tp.restart();
    tp->nodeMessages().readWwvHistory();
    EXPECT_EQ(tp->nodeMessages().WwvRing[0].left(16), QStringLiteral("26-001-20 5    3"));
    EXPECT_EQ(tp->nodeMessages().WwvRing[2].left(11), QStringLiteral("26-001-20 3"));
    EXPECT_TRUE(tp->nodeMessages().WwvRing[3].isEmpty());
}

TEST_F(Propagation, LongFilesLoadTheirFirst101LinesWithOrWithoutAFinalLineEnd)
{
    for (const bool finalEnd : {true, false}) {
        QStringList lines;
        for (int i = 0; i < 150; ++i)
            lines << QStringLiteral("26-001-2005   %1").arg(i);
        QString text = lines.join(QStringLiteral("\r\n"));
        if (finalEnd)
            text += QStringLiteral("\r\n");
        ASSERT_TRUE(WriteToHd(*tp, QStringLiteral("wwv.dat"), text, false));
        m().readWwvHistory();
        EXPECT_EQ(m().WwvRing[0], lines.at(0));
        EXPECT_EQ(m().WwvRing[100], lines.at(100));
    }
}

TEST_F(Propagation, AFullRingMakesRoomByTheOldestRowInEitherOrder)
{
    for (const bool ascending : {false, true}) {
        SCOPED_TRACE(ascending);
        m().WwvRing.fill(QString());
        history().WwvAscending = ascending;
        for (int i = 0; i < 101; ++i) {
            const QDate d = QDate(2025, 1, 1).addDays(i);
            history().AddWwvLine(row(englishDate(d).toLatin1().constData(), "12"));
        }
        waitForHistoryStep();
        ASSERT_EQ(paneRows().size(), 101);
        history().AddWwvLine(row("05-Jan-2026", "18"));
        waitForHistoryStep();
        const QStringList pane = paneRows();
        ASSERT_EQ(pane.size(), 101);
        const QString newest = ascending ? pane.last() : pane.first();
        const QString oldest = ascending ? pane.first() : pane.last();
        EXPECT_TRUE(newest.startsWith(QStringLiteral(" 5-Jan-2026"))) << newest.toStdString();
        EXPECT_TRUE(oldest.startsWith(QStringLiteral(" 2-Jan-2025"))) << oldest.toStdString();
        // The next new row does not replace the one before.
        history().AddWwvLine(row("05-Jan-2026", "21"));
        waitForHistoryStep();
        EXPECT_TRUE(paneRows().join(u'|').contains(QStringLiteral(" 5-Jan-2026   18")));
        EXPECT_TRUE(paneRows().join(u'|').contains(QStringLiteral(" 5-Jan-2026   21")));
    }
}

TEST_F(Propagation, SortButtonTogglesTheOrderAndTheSetting)
{
    history().AddWwvLine(row("04-Jan-2026", "21"));
    history().AddWwvLine(row("05-Jan-2026", "03"));
    waitForHistoryStep();
    f().cmdRawplus[13]->click();
    EXPECT_TRUE(history().WwvAscending);
    EXPECT_EQ(f().cmdRawplus[13]->text(), QStringLiteral("6"));
    EXPECT_EQ(tp->core().settings.WwvSettings, 2);
    EXPECT_TRUE(paneRows().at(0).startsWith(QStringLiteral(" 4-Jan-2026")));
    f().cmdRawplus[13]->click();
    EXPECT_FALSE(history().WwvAscending);
    EXPECT_EQ(tp->core().settings.WwvSettings, 0);
    EXPECT_TRUE(paneRows().at(0).startsWith(QStringLiteral(" 5-Jan-2026")));
}

TEST_F(Propagation, SavedOrderAndChoiceAreBothRestored)
{
    Settings &s = tp->core().settings;
    s.WwvSettings = 3;
    s.OptWWVSelected = 1;
    s.cmdRawplus13Caption = QStringLiteral("6");
    history().applyWwvSettings();
    EXPECT_TRUE(f().OptWWV[1]->isChecked());
    EXPECT_EQ(f().cmdRawplus[13]->text(), QStringLiteral("6"));
    EXPECT_TRUE(history().WwvAscending);
    EXPECT_EQ(s.WwvSettings, 3);
}

// A DX Spider style WWV listing row.
QString spiderWwv(const char *date, const char *hour, const char *forecast, const char *reporter)
{
    return columns({{1, QString::fromLatin1(date)}, {15, QString::fromLatin1(hour)}, {20, QStringLiteral("139")},
                    {24, QStringLiteral("  5")}, {29, QStringLiteral(" 1")}, {32, QString::fromLatin1(forecast)},
                    {67, QString::fromLatin1(reporter)}});
}

TEST_F(Propagation, SpiderWwvListingIsBufferedAndShownAtThePrompt)
{
    EXPECT_TRUE(MessageLines::WwvListing(*tp, QStringLiteral("  Date        Hour   SFI   A   K Forecast                               Logger")));
    EXPECT_TRUE(history().WwvListingActive);
    EXPECT_FALSE(f().cmdRawplus[13]->isHidden());
    EXPECT_TRUE(MessageLines::WwvListing(*tp, spiderWwv("05-Jan-2026", "18", "No Storms -> No Storms", "<VE7CC>")));
    EXPECT_TRUE(MessageLines::WwvListing(*tp, spiderWwv("05-Jan-2026", "15", "Minor", "<VE7CC>")));
    // Hour 19: claimed, not kept.
    EXPECT_TRUE(MessageLines::WwvListing(*tp, spiderWwv("05-Jan-2026", "19", "Minor", "<VE7CC>")));
    // No reporter: claimed and dropped.
    EXPECT_TRUE(MessageLines::WwvListing(*tp, spiderWwv("05-Jan-2026", "12", "Minor", "VE7CC>")));
    // Lines of another slot are not this listing's.
    tp->nodeLink().CurrentSlot = 2;
    tp->nodeLink().slot(2).NodeType = QStringLiteral("DXS");
    EXPECT_FALSE(MessageLines::WwvListing(*tp, spiderWwv("05-Jan-2026", "09", "Minor", "<VE7CC>")));
    tp->nodeLink().CurrentSlot = 1;
    EXPECT_EQ(m().ListingLineCount, 2);
    EXPECT_FALSE(MessageLines::WwvListing(*tp, QStringLiteral("W1AW de VE7CC  5-Jan-2026 1830Z dxspider >")));
    EXPECT_FALSE(history().WwvListingActive);
    waitForHistoryStep();
    const QStringList pane = paneRows();
    ASSERT_EQ(pane.size(), 2);
    EXPECT_EQ(pane.at(0),
              columns({{1, QStringLiteral(" 5-Jan-2026")}, {15, QStringLiteral("18")}, {19, QStringLiteral("139")},
                       {23, QStringLiteral("  5")}, {28, QStringLiteral(" 1")},
                       {34, QStringLiteral("No Storms -> No Storms")}, {82, QStringLiteral("<VE7CC>")}}));
    EXPECT_TRUE(pane.at(1).startsWith(QStringLiteral(" 5-Jan-2026   15")));
}

TEST_F(Propagation, WcyListingRowsGoThroughTheWcyRowAndKeepEveryHour)
{
    f().OptWWV[1]->setChecked(true);
    EXPECT_TRUE(MessageLines::WwvListing(
        *tp, QStringLiteral("Date        Hour   SFI   A   K Exp.K   R SA    GMF   Aurora   Logger")));
    EXPECT_TRUE(wwv().WcyRowsActive);
    const QString line = columns({{1, QStringLiteral("05-Jan-2026")}, {15, QStringLiteral("17")},
                                  {20, QStringLiteral("139")}, {24, QStringLiteral("  9")},
                                  {29, QStringLiteral(" 2")}, {34, QStringLiteral("  3")},
                                  {38, QStringLiteral(" 68")}, {42, QStringLiteral("qui")},
                                  {48, QStringLiteral("maj")}, {54, QStringLiteral("strong")},
                                  {60, QStringLiteral("<DK0WCY>")}});
    EXPECT_TRUE(MessageLines::WwvListing(*tp, line));
    EXPECT_FALSE(MessageLines::WwvListing(*tp, QStringLiteral("W1AW de VE7CC  5-Jan-2026 1830Z dxspider >")));
    EXPECT_FALSE(wwv().WcyRowsActive);
    waitForHistoryStep();
    ASSERT_EQ(paneRows().size(), 1);
    const QString row = paneRows().at(0);
    EXPECT_EQ(row.mid(14, 2), QStringLiteral("17"));
    EXPECT_EQ(row.mid(18, 3), QStringLiteral("139"));
    EXPECT_EQ(row.mid(38, 10), QStringLiteral("  quiet   "));
    EXPECT_EQ(row.mid(48, 13), QStringLiteral("  major storm"));
    EXPECT_EQ(solar(2), QStringLiteral("Major Storm Expected"));
    EXPECT_EQ(solar(3), QStringLiteral("Strong Aurora"));
    // No sounds for listing rows.
    EXPECT_TRUE(sounds.isEmpty());
}

TEST_F(Propagation, ChoosingWcyAbandonsAWwvListingAtItsNextLine)
{
    EXPECT_TRUE(MessageLines::WwvListing(*tp, QStringLiteral("Date        Hour   SFI   A   K Forecast")));
    f().OptWWV[1]->setChecked(true);
    EXPECT_FALSE(MessageLines::WwvListing(*tp, spiderWwv("05-Jan-2026", "18", "No Storms", "<VE7CC>")));
    EXPECT_FALSE(history().WwvListingActive);
}

TEST_F(Propagation, ArcAndWinRepliesNeverStartAWcyListing)
{
    for (const char *type : {"ARC", "WIN"}) {
        node(QString::fromLatin1(type));
        EXPECT_FALSE(MessageLines::WwvListing(
            *tp, QStringLiteral("Date        Hour   SFI   A   K Exp.K   R SA    GMF   Aurora   Logger")));
        EXPECT_TRUE(MessageLines::WwvListing(*tp, QStringLiteral("xx Bogus WCY string xx")));
        history().WwvListingActive = false;
        wwv().WcyRowsActive = false;
    }
}

TEST_F(Propagation, NodeTextCannotBreakTheFileIntoExtraRows)
{
    history().AddWwvLine(row("05-Jan-2026", "18", "139   5  1    a\nb\r\nc") + QString(500, u'x'));
    waitForHistoryStep();
    m().readWwvHistory();
    EXPECT_FALSE(m().WwvRing[0].isEmpty());
    EXPECT_TRUE(m().WwvRing[1].isEmpty());
    EXPECT_LE(m().WwvRing[0].size(), WwvHistoryRing::MaxRowLength);
}

}
