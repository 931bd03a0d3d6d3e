/*
 * Each test presses a listing button, waits until the simulated node has received the command, and
 * only then sends one listing line and a prompt. The request flag is the meeting point: it is up
 * while the answer is awaited, and its fall tells the test that the pane can be read.
 */
#include "messages/listingrequests.h"
#include "messages/messagefixture.h"

namespace {

// The listing reader with the real panes: what a DX Spider node sends back to
// the request buttons lands in the announcement and weather panes, and the
// live readers stand aside meanwhile.
using ListingPanes = MessageFixture;

bool anyLineHas(const QStringList &lines, const QString &part)
{
    for (const QString &l : lines)
        if (l.contains(part))
            return true;
    return false;
}

TEST_F(ListingPanes, SpiderAnnouncementListingIsShownInTheAnnouncementPane)
{
    connectNode();
    ListingRequests &lr = tp->nodeMessages().listings;
    lr.cmdGet[2]->click();
    ASSERT_TRUE(node.waitForLine(QStringLiteral("sh/ann 49")));
    EXPECT_TRUE(tp->nodeMessages().annListRequested());
    node.send("20Dec2026 12:00    K1ABC -> ALL Hello there\r\n" + kSpiderPrompt);
    // The line and the prompt arrive through the event loop, so the pane is read after the flag
    // has fallen, not straight after the send.
    ASSERT_TRUE(waitUntil([&] { return !lr.AnnListRequested; }));
    EXPECT_TRUE(anyLineHas(lines(ann()), QStringLiteral("ALL   < K1ABC:     Hello there"))) << lines(ann()).join(u'|').toStdString();
    EXPECT_FALSE(tp->nodeMessages().annListing());
}

TEST_F(ListingPanes, SpiderWeatherListingIsConvertedIntoTheWeatherPane)
{
    connectNode();
    f().cmdWx[0]->click();
    ASSERT_TRUE(node.waitForLine(QStringLiteral("sh/ann 100 wx")));
    // The weather flag must be up before the answer comes, since it decides whether a WX line
    // counts as part of a listing.
    ASSERT_TRUE(tp->nodeMessages().weather().WxListing);
    node.send("20Dec2026 11:50    K1ABC -> WX sunny and warm\r\n" + kSpiderPrompt);
    ASSERT_TRUE(waitUntil([&] { return !tp->nodeMessages().weather().WxListing; }));
    const QStringList shown = lines(wx());
    EXPECT_TRUE(anyLineHas(shown, QStringLiteral("K1ABC:"))) << shown.join(u'|').toStdString();
    EXPECT_TRUE(anyLineHas(shown, QStringLiteral("sunny and warm")));
    EXPECT_FALSE(anyLineHas(shown, QStringLiteral("->"))) << "the raw listing line is not shown";
}

}
