#include "propagationfixture.h"
#include "support/ptyport.h"
#include <QFile>

namespace {

// The display row of a WWV reading on 5 Jan 2026 as the live handler builds it.
QString wwvRow(const QString &hour, const QString &sfi, const QString &a, const QString &k,
               const QString &forecast, const QString &reporter)
{
    QString row = columns({{1, QStringLiteral(" 5-Jan-2026")}, {15, hour}, {19, sfi}, {23, a}, {28, k},
                           {34, forecast.left(48)}});
    if (!reporter.isEmpty())
        row = columns({{1, row}, {82, reporter}});
    while (row.endsWith(u' '))
        row.chop(1);
    return row;
}

struct LiveCase
{
    const char *node;
    const char *line;
    bool claimed;
    const char *row; // empty: nothing stored
};

TEST_F(Propagation, LiveWwvFormsOfEachNodeProgramBecomeOneRowInThePane)
{
    const QString noStorms = QStringLiteral("No Storms -> No Storms");
    const QString dxs = wwvRow(QStringLiteral("18"), QStringLiteral("139"), QStringLiteral("  5"),
                               QStringLiteral(" 1"), noStorms, QStringLiteral("<VE7CC>"));
    const QString w1aw = wwvRow(QStringLiteral("18"), QStringLiteral("139"), QStringLiteral("  5"),
                                QStringLiteral(" 1"), noStorms, QStringLiteral("<W1AW>"));
    const QString formB = wwvRow(QStringLiteral("18"), QStringLiteral("139"), QStringLiteral("  5"),
                                 QStringLiteral(" 1"), QStringLiteral("No Storms"), QString());
    const QString dxn = wwvRow(QStringLiteral("18"), QStringLiteral("139"), QStringLiteral("  5"),
                               QStringLiteral(" 1"), QStringLiteral("No Storms"), QStringLiteral("<W1AW>"));
    struct Row
    {
        const char *node;
        QString line;
        bool claimed;
        QString row;
    };
    const Row cases[] = {
        {"DXS", QStringLiteral("WWV de VE7CC <18>:   SFI=139, A=5, K=1, No Storms -> No Storms"), true, dxs},
        {"QVZ", QStringLiteral("WWV de W1AW <18Z> :   SFI=139, A=5, K=1, No Storms -> No Storms"), true, w1aw},
        {"WIN", QStringLiteral("WWV de W1AW <1800Z> SFI=139, A=5, K=1, No Storms -> No Storms"), true, w1aw},
        {"DXN", QStringLiteral("WWV de W1AW: SFI=139, A=5, K=1, No Storms 1800Z"), true, dxn},
        {"DXS", QStringLiteral("WWV: SFI=139, A=5, K=1, No Storms    05/01/26 18:00"), true, formB},
        // Lines the handler leaves to the rest of the chain.
        {"DXS", QStringLiteral("WWV de VE7CC <18>   SFI=139, A=5, K=1, no colon"), false, QString()},
        {"DXN", QStringLiteral("WWV de W1AW SFI=139 A=5 K=1"), false, QString()},
        {"DXS", QStringLiteral("WWVX something else"), false, QString()},
        {"DXS", QStringLiteral(" WWV de VE7CC <18>: not at the start"), false, QString()},
        // Hour 19 is not a bulletin hour: claimed, read, not stored.
        {"DXS", QStringLiteral("WWV de VE7CC <19>:   SFI=150, A=7, K=2, No Storms"), true, QString()},
    };
    for (const Row &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        m().WwvRing.fill(QString());
        wwv().LastReadingHour = 0;
        f().txtWWV->clear();
        node(QString::fromLatin1(c.node));
        EXPECT_EQ(MessageLines::WwvLine(*tp, c.line), c.claimed);
        VbTimer &t = tp->core().scheduler().TimeCounter(33);
        EXPECT_EQ(t.Enabled(), !c.row.isEmpty());
        if (c.row.isEmpty())
            continue;
        waitForHistoryStep();
        ASSERT_EQ(paneRows().size(), 1);
        EXPECT_EQ(paneRows().at(0), c.row);
    }
    // The hour-19 bulletin still updated the reading.
    EXPECT_EQ(wwv().SolarFlux, 150);
    EXPECT_EQ(wwv().AIndex, 7);
    EXPECT_EQ(wwv().KIndex, 2);
    EXPECT_EQ(wwv().WwvHour, QStringLiteral("19"));
}

TEST_F(Propagation, TheBulletinChoiceDecidesWhichKindIsTaken)
{
    const QString wwvLine = QStringLiteral("WWV de VE7CC <18>:   SFI=139, A=5, K=1, No Storms");
    const QString wcyLine = QStringLiteral("WCY de DK0WCY-1 <18> : K=2 expK=3 A=9 R=68 SFI=139 SA=qui GMF=qui Au=no");
    EXPECT_FALSE(MessageLines::WcyLine(*tp, wcyLine));
    f().OptWWV[1]->setChecked(true);
    EXPECT_FALSE(MessageLines::WwvLine(*tp, wwvLine));
    node(QStringLiteral("ARC"));
    EXPECT_FALSE(MessageLines::WcyLine(*tp, wcyLine));
    node(QStringLiteral("DXS"));
    EXPECT_TRUE(MessageLines::WcyLine(*tp, wcyLine));
    EXPECT_EQ(tp->core().settings.WwvSettings, 1);
}

TEST_F(Propagation, AgeTestAcceptsReadingsUpToFourHoursOldAndNotOlderThanTheLast)
{
    struct Age
    {
        int clockHour;
        const char *hour;
        bool stored;
    };
    const Age cases[] = {{20, "15", false}, {19, "15", true}, {19, "12", false}, {19, "15", true}, {19, "18", true},
                         // A reading "from the future" passes.
                         {15, "18", true}};
    for (const Age &c : cases) {
        SCOPED_TRACE(std::to_string(c.clockHour) + " " + c.hour);
        if (c.clockHour == 20 || c.clockHour == 15)
            wwv().LastReadingHour = 0;
        pin(2026, 1, 5, c.clockHour, 10);
        tp->core().scheduler().TimeCounter(33).setEnabled(false);
        const QString line =
            QStringLiteral("WWV de VE7CC <%1>:   SFI=139, A=5, K=1, No Storms").arg(QLatin1String(c.hour));
        EXPECT_TRUE(MessageLines::WwvLine(*tp, line));
        EXPECT_EQ(tp->core().scheduler().TimeCounter(33).Enabled(), c.stored);
    }
}

TEST_F(Propagation, BulletinsWithinSixSecondsAreAllStoredButSoundAndRelayOnce)
{
    tp->core().settings.CommOptions[3] = true;
    // The local clients' serial copy on a pseudo-terminal shows the relay.
    PtyPair pty;
    CommControl *port = tp->form1().MSComm2;
    ASSERT_TRUE(openOnPty(port, 3, pty));
    tp->core().settings.LocalNetwork = true;
    const QString first = QStringLiteral("WWV de VE7CC <18>:   SFI=139, A=5, K=1, No Storms");
    const QString second = QStringLiteral("WWV de W1AW <18>:   SFI=140, A=6, K=2, No Storms");
    EXPECT_TRUE(MessageLines::WwvLine(*tp, first));
    EXPECT_TRUE(MessageLines::WwvLine(*tp, second));
    EXPECT_EQ(sounds.records(), (QStringList{QStringLiteral("Wwv^139^5^1"), QStringLiteral("Gmf")}));
    const QByteArray relayed = first.toLatin1() + "\r\n";
    ASSERT_TRUE(pty.waitForBytes(relayed.size()));
    spinFor(50);
    EXPECT_EQ(pty.received(), relayed);
    port->setPortOpen(false);
    waitForHistoryStep();
    EXPECT_EQ(paneRows().size(), 2);
    // The lock ends with its 6-s element.
    EXPECT_TRUE(waitUntil([&] { return !wwv().WwvSoundLock; }, 3000));
    EXPECT_TRUE(MessageLines::WwvLine(*tp, first));
    EXPECT_EQ(sounds.size(), 4);
}

TEST_F(Propagation, QuietFieldIsGreenAndADisturbedFieldKeepsTheSfiLabelYellow)
{
    EXPECT_TRUE(MessageLines::WwvLine(*tp, QStringLiteral("WWV de VE7CC <18>:   SFI=139, A=5, K=3, No Storms")));
    EXPECT_EQ(solar(2), QStringLiteral("GMF: Quiet"));
    EXPECT_EQ(wwv().SolarLabels[2].back, WwvBulletins::LightGreen);
    EXPECT_EQ(wwv().GmfSoundFile, QStringLiteral("quiet.wav"));
    EXPECT_EQ(solar(4), QStringLiteral("SFI=139 A=5 K=3"));

    wwv().WwvSoundLock = false;
    EXPECT_TRUE(MessageLines::WwvLine(*tp, QStringLiteral("WWV de VE7CC <18>:   SFI=139, A=25, K=4, No Storms")));
    EXPECT_EQ(wwv().SolarLabels[4].back, WwvBulletins::Yellow);
    // The history step shows the same reading again: still yellow.
    waitForHistoryStep();
    EXPECT_EQ(wwv().SolarLabels[4].back, WwvBulletins::Yellow);
}

TEST_F(Propagation, ForecastScalesPickTheFirstCodeOfTheirOrder)
{
    struct Scale
    {
        const char *forecast;
        const char *label0; // "" = hidden
        const char *label2;
    };
    const Scale cases[] = {{"R2 and S3 expected", "Strong Proton Event", "GMF: Quiet"},
                           {"G1 then G3", "", "Strong Storm"},
                           {"Nothing special", "", "GMF: Quiet"},
                           {"R1 minor", "Minor Radio Blackouts", "GMF: Quiet"}};
    for (const Scale &c : cases) {
        SCOPED_TRACE(c.forecast);
        QString row = columns({{1, QStringLiteral(" 5-Jan-2026")}, {15, QStringLiteral("18")},
                               {19, QStringLiteral("139")}, {23, QStringLiteral("  5")},
                               {28, QStringLiteral(" 1")}, {34, QString::fromLatin1(c.forecast)}});
        wwv().WWVdisplay(row);
        EXPECT_EQ(solar(0), QString::fromLatin1(c.label0));
        EXPECT_EQ(wwv().SolarShown[0], *c.label0 != 0);
        EXPECT_EQ(solar(2), QString::fromLatin1(c.label2));
        EXPECT_EQ(solar(4), QStringLiteral("SFI=139 A=5 K=1"));
    }
}

TEST_F(Propagation, LiveWcyBulletinSetsItsLevelLabelsAndSounds)
{
    f().OptWWV[1]->setChecked(true);
    const QString line =
        QStringLiteral("WCY de DK0WCY-1 <18> : K=2 expK=3 A=9 R=68 SFI=139 SA=eru GMF=act Au=strong");
    EXPECT_TRUE(MessageLines::WcyLine(*tp, line));
    EXPECT_EQ(solar(1), QStringLiteral("SA: Eruptive"));
    // The bulletin's own field level stands; the quiet-field check does not
    // paint over it.
    EXPECT_EQ(solar(2), QStringLiteral("GMF: Active"));
    EXPECT_EQ(solar(3), QStringLiteral("Strong Aurora"));
    EXPECT_EQ(solar(4), QStringLiteral("SFI=139 A=9 K=2"));
    EXPECT_EQ(wwv().SaSoundFile, QStringLiteral("Eruptive.wav"));
    EXPECT_EQ(wwv().GmfSoundFile, QStringLiteral("active.wav"));
    EXPECT_EQ(sounds.records(), (QStringList{QStringLiteral("Wwv^139^9^2"), QStringLiteral("Wwv^139^9^2"), QStringLiteral("SA"),
                                   QStringLiteral("Gmf")}));
    waitForHistoryStep();
    ASSERT_EQ(paneRows().size(), 1);
    const QString row = paneRows().at(0);
    EXPECT_EQ(row.mid(0, 11), QStringLiteral(" 5-Jan-2026"));
    EXPECT_EQ(row.mid(14, 2), QStringLiteral("18"));
    EXPECT_EQ(row.mid(18, 3), QStringLiteral("139"));
    EXPECT_EQ(row.mid(22, 3), QStringLiteral("  9"));
    EXPECT_EQ(row.mid(26, 3), QStringLiteral("  2"));
    EXPECT_EQ(row.mid(30, 3), QStringLiteral("  3"));
    EXPECT_EQ(row.mid(35, 3), QStringLiteral(" 68"));
    EXPECT_EQ(row.mid(38, 10), QStringLiteral("  eruptive"));
    EXPECT_EQ(row.mid(48, 11), QStringLiteral("  active   "));
    EXPECT_EQ(row.mid(63, 6), QStringLiteral("strong"));
    EXPECT_EQ(row.mid(81, 10), QStringLiteral("<DK0WCY-1>"));
    // The history step keeps the WCY labels.
    EXPECT_EQ(solar(2), QStringLiteral("GMF: Active"));
    EXPECT_EQ(solar(1), QStringLiteral("SA: Eruptive"));

    // "no" aurora hides its label; an unknown level shows an empty label.
    tp->core().scheduler().TimeCounter(36).setEnabled(false);
    wwv().WcySoundLock = false;
    EXPECT_TRUE(MessageLines::WcyLine(
        *tp, QStringLiteral("WCY de DK0WCY-1 <18> : K=2 expK=3 A=9 R=68 SFI=139 SA=xyz GMF=qui Au=no")));
    EXPECT_FALSE(solarShown(3));
    EXPECT_EQ(solar(1), QString());
    EXPECT_EQ(wwv().SolarLabels[1].back, 0);
    EXPECT_TRUE(wwv().SolarShown[1]);
    EXPECT_EQ(wwv().SaSoundFile, QString());
}

TEST_F(Propagation, LabelsAgeOutFromTheEighthHour)
{
    EXPECT_TRUE(MessageLines::WwvLine(*tp, QStringLiteral("WWV de VE7CC <18>:   SFI=139, A=5, K=1, No Storms")));
    EXPECT_TRUE(solarShown(4));
    pin(2026, 1, 6, 1, 59); // 7 hours after 18:00
    tp->nodeMessages().wwv().SolarDelete();
    EXPECT_TRUE(solarShown(4));
    pin(2026, 1, 6, 2, 0);
    tp->nodeMessages().wwv().SolarDelete();
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(solarShown(i)) << i;
        EXPECT_FALSE(wwv().SolarShown[size_t(i)]) << i;
    }
}

TEST_F(Propagation, AgeTestRefusesAnHourThatIsNoNumberAndLogsIt)
{
    wwv().ReadingDay = 100;
    wwv().WwvHour = QStringLiteral("ab");
    EXPECT_FALSE(wwv().SolarUpdateOk());
    QFile log(tp->folder().path(QStringLiteral("error.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("SolarUpdateOk"));
}

}
