#include "filterfixture.h"
#include "platform/richtextpane.h"

namespace {

// An AR17 record as AR-Cluster sends it in record mode: frequency, DX call,
// date, time, comment, spotter, origin node, "+" and the DX country, ...,
// the spotter's country.
QByteArray ar17Spot(const char *call, const char *dxCountry)
{
    return QByteArray("AR17^x^14025.0^") + call + "^05-Jan-2026^1150^CQ NA^W1XYZ^N0ARC^+" + dxCountry
           + "^^^5^14^^K^MA^^\r\n";
}

struct FilterCorrection : FilterFixture
{
    FakeNode spider;

    // Logs in on an AR-Cluster node that takes the record mode.
    void connectArCluster()
    {
        node.setBanner("Welcome to AR-Cluster Version 6\r\nPlease enter your call: ");
        node.whenLineIs(QStringLiteral("W1AW-2"), "W1AW-2 de N0ARC 05-Jan-2026 1200Z arc >\r\n");
        node.whenLineIs(QStringLiteral("set/dx_arpc on"), "DX ArPc enabled\r\n");
        // The node's DX country filter passes Germany only.
        node.whenLineIs(QStringLiteral("SH/FILTER"), "DX CTY Filter set to Pass: DL\r\n");
        tp.connectRow1(node.port());
        ASSERT_TRUE(waitUntil([&] { return nl().slot(1).SlotLoggedIn && nl().slot(1).Ar17Mode; }));
        ASSERT_EQ(nl().slot(1).NodeType, QStringLiteral("ARC"));
    }
    QString pane() { return f().RtbDx->plainText(); }
    QLabel *errors() { return f().lblTech[5]; }
};

TEST_F(FilterCorrection, TheMenuItemRepairsTheNodesCountryFilterAndCountsWhatItStops)
{
    tp->core().setMenuTick(QStringLiteral("AutoFilter"), false);
    f().SSTab1->setCurrentIndex(5);
    connectArCluster();
    if (HasFatalFailure())
        return;
    ASSERT_FALSE(f().CorrectErrors->isChecked());

    // Unticked: the node's slip is shown as it comes.
    node.send(ar17Spot("VK0EK", "VK0"));
    ASSERT_TRUE(waitUntil([&] { return pane().contains(QStringLiteral("VK0EK")); }));
    EXPECT_TRUE(errors()->isHidden());

    // The user ticks the item; the program asks the node for its filters.
    f().CorrectErrors->trigger();
    EXPECT_TRUE(f().CorrectErrors->isChecked());
    ASSERT_TRUE(node.waitForLine(QStringLiteral("SH/FILTER")));
    ASSERT_TRUE(waitUntil([&] { return ticked(0, 3, QStringLiteral("DL")); }));

    node.send(ar17Spot("VK0EL", "VK0") + ar17Spot("DL1ABC", "DL") + ar17Spot("VK0EM", "VK0")
              + ar17Spot("DL2ABC", "DL"));
    ASSERT_TRUE(waitUntil([&] { return pane().contains(QStringLiteral("DL2ABC")); }));
    EXPECT_TRUE(pane().contains(QStringLiteral("DL1ABC")));
    EXPECT_FALSE(pane().contains(QStringLiteral("VK0EL")));
    EXPECT_FALSE(pane().contains(QStringLiteral("VK0EM")));
    EXPECT_TRUE(errors()->isVisibleTo(f().lblTech[5]->parentWidget()));
    EXPECT_EQ(errors()->text(), QStringLiteral("Cluster Filter Errors (DxCty) = 2"));
    EXPECT_EQ(errors()->toolTip(), QStringLiteral("VK0"));

    // Unticked again: nothing is corrected, nothing more is counted.
    f().CorrectErrors->trigger();
    EXPECT_FALSE(f().CorrectErrors->isChecked());
    node.send(ar17Spot("VK0EN", "VK0"));
    ASSERT_TRUE(waitUntil([&] { return pane().contains(QStringLiteral("VK0EN")); }));
    EXPECT_EQ(errors()->text(), QStringLiteral("Cluster Filter Errors (DxCty) = 2"));
}

TEST_F(FilterCorrection, ADxSpiderRecordGreysTheItemAndAnArClusterRecordEnablesIt)
{
    connectArCluster();
    if (HasFatalFailure())
        return;
    f().CorrectErrors->trigger();
    ASSERT_TRUE(f().CorrectErrors->isChecked());
    spider.setBanner(kBanner);
    spider.whenLineIs(QStringLiteral("W1AW-2"), kLogin);
    NodeRows &rows = tp->nodeRows();
    rows.ensureRows(2);
    rows.row(2) = rows.row(1);
    rows.row(2).txtPort = QString::number(spider.port());
    nl().txtConn_Click(2);
    ASSERT_TRUE(waitUntil([&] { return nl().slot(2).SlotLoggedIn; }));
    ASSERT_TRUE(spider.waitForLine(QStringLiteral("set/kavlo")));

    // DX Spider filters for itself: once its records are known, its next
    // spot greys the item out.
    const QByteArray qv11 = "QV11^14025.0^JA1ABC^05-Jan-2026^1150^CQ^DL1ABC^^^DB0XYZ^28^28^14^14^^^JA^DL^^^\r\n";
    spider.send(qv11);
    ASSERT_TRUE(waitUntil([&] { return nl().Qv11Seen; }));
    EXPECT_TRUE(f().CorrectErrors->isEnabled());
    spider.send(QByteArray(qv11).replace("JA1ABC", "JA2ABC"));
    ASSERT_TRUE(waitUntil([&] { return !f().CorrectErrors->isEnabled(); }));
    EXPECT_TRUE(f().CorrectErrors->isChecked());
    // An AR-Cluster record brings it back.
    node.send(ar17Spot("DL3ABC", "DL"));
    ASSERT_TRUE(waitUntil([&] { return f().CorrectErrors->isEnabled(); }));
}

}
