#include "program/program.h"
#include "nodelink/nodelink.h"
#include "platform/vbtimer.h"
#include "support/fakenode.h"
#include "support/nodegreetings.h"
#include "support/startedprogram.h"
#include "support/waituntil.h"
#include "ui/form1.h"
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A bulletin hour is relayed late past midnight, or a node's clock runs a
// little fast: the whole program, logged in to a DX Spider node, its clock
// on 6 January 2026, gets the lines from the node and must keep showing the
// day's own readings.
struct MidnightCase
{
    QTime clock;
    bool wcyFirst;         // the first line is a WCY bulletin (WCY chosen), then WWV is chosen
    const char *first;     // hour of the first bulletin
    const char *second;    // hour of the WWV bulletin that follows; none when empty
    const char *sfiLabel;  // what lblSolar(4) shows at the end
    std::vector<std::string> paneStart; // the WWV pane's rows, their date and hour (16 columns)
};

QByteArray wwvLine(const char *hour, int sfi, int a, int k)
{
    return QStringLiteral("WWV de VE7CC <%1>:   SFI=%2, A=%3, K=%4, No Storms -> No Storms\r\n")
        .arg(QLatin1String(hour))
        .arg(sfi)
        .arg(a)
        .arg(k)
        .toLatin1();
}

std::vector<std::string> paneRowStarts(Form1 &f)
{
    std::vector<std::string> out;
    for (QString r : f.txtWWV->toPlainText().split(u'\n')) {
        r.remove(u'\r');
        if (!r.isEmpty())
            out.push_back(r.left(16).toStdString());
    }
    return out;
}

TEST(WwvMidnight, AReadingFarAheadOfTheClockIsYesterdaysAndDoesNotHoldBackTodaysReadings)
{
    VbTimer::setTimeScale(0.01);
    const MidnightCase cases[] = {
        // Yesterday's 21:00 bulletin relayed at 00:30: three hours old, shown
        // with yesterday's date, then the 00:00 reading takes over.
        {QTime(0, 30), false, "21", "00", "SFI=139 A=5 K=1",
         {" 6-Jan-2026    0", " 5-Jan-2026   21"}},
        // At 03:30 yesterday's 21:00 is too old to show at all.
        {QTime(3, 30), false, "21", "03", "SFI=139 A=5 K=1", {" 6-Jan-2026    3"}},
        // A WCY bulletin of yesterday's 21:00 does not hold back the WWV
        // reading of 00:00 once the user turns to WWV; both rows stay in the
        // history.
        {QTime(0, 30), true, "21", "00", "SFI=139 A=5 K=1", {" 6-Jan-2026    0", " 5-Jan-2026   21"}},
        // A node whose clock runs a little fast: today's 03:00 at 02:50.
        {QTime(2, 50), false, "03", "", "SFI=150 A=8 K=2", {" 6-Jan-2026    3"}},
    };
    for (const MidnightCase &c : cases) {
        SCOPED_TRACE(c.clock.toString().toStdString() + " " + c.first + (c.wcyFirst ? " WCY" : " WWV"));
        FakeNode node;
        StartedProgram tp;
        ASSERT_TRUE(tp.running);
        tp.holdAutoConnectWalk();
        tp.clock->pin(QDateTime(QDate(2026, 1, 6), c.clock, Qt::UTC));
        logInAs(tp, node, QStringLiteral("DXS"));
        Form1 &f = tp->form1();
        QLabel *sfi = f.lblSolar[4];

        if (c.wcyFirst) {
            f.OptWWV[1]->click();
            node.send(QStringLiteral("WCY de DK0WCY-1 <%1> : K=4 expK=3 A=20 R=68 SFI=150 SA=qui GMF=act Au=no\r\n")
                          .arg(QLatin1String(c.first))
                          .toLatin1());
            ASSERT_TRUE(waitUntil([&] { return sfi->text() == u"SFI=150 A=20 K=4"; }));
            f.OptWWV[0]->click();
        } else {
            node.send(wwvLine(c.first, 150, 8, 2));
        }
        if (*c.second)
            node.send(wwvLine(c.second, 139, 5, 1));

        const std::string expected = c.sfiLabel;
        EXPECT_TRUE(waitUntil([&] { return sfi->text().toStdString() == expected && paneRowStarts(f) == c.paneStart; }));
        EXPECT_EQ(sfi->text().toStdString(), expected);
        EXPECT_FALSE(sfi->isHidden());
        EXPECT_EQ(paneRowStarts(f), c.paneStart);
    }
    VbTimer::setTimeScale(1);
}

}
