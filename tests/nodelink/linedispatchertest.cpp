/*
 * Feeds lines into a one-slot link and checks which link of the handler chain takes each one. The
 * constructor wraps each handler in a recorder, so a line leaves its path through the chain in
 * seen and the slot current at each step in seenSlot. claimer() clears both, sends one line and
 * reads the claiming link from the end of that path. Tests that call InputLine directly clear seen
 * themselves where they look at it.
 */
#include "linkfixture.h"
#include "support/waituntil.h"
#include "ui/form1.h"
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <set>

namespace {

// The order matters as much as the names. ShDxReplyLine must be the eighteenth entry for the
// packet radio test, and claimer() takes a path of this length that ends in NodePrompt as a line
// nobody claimed.
const QStringList kChain = {
    "TncLinkState", "QRX", "TncConnected", "frmTNC.Netrom", "ConnectToNode", "dx", "ar17",
    "CheckRunaway", "IsQV11", "AnnounceLine", "WwvLine", "WxLine", "TalkLine", "SendLocal",
    "LocalUsers", "AutoLogin", "WcyLine", "ShDxReplyLine", "PagePrompt", "GettingMailMsg",
    "AnnounceListing", "WxListing", "ArcFilterQuery", "ShTNC", "DOS", "Ar19Line", "Users",
    "UserAGWorBPQ", "ClusterCfg", "NetworkCfg", "Passives", "NoName", "SetEmail",
    "FilterErrorReply", "BandModeFilterReply", "BandTimeFilterReply", "ReadKeywordFilter",
    "ConfirmSettings", "UserMacro", "Settings", "UserInfo", "HaveNewMail", "Directory",
    "frmMailTx.SendMailSubject", "frmMailTx.SendMailBody", "frmMailTx.MailSent", "NewMailNotice",
    "HandleReconnected", "CountTncRetry", "StationInfo", "YourInfo", "TalkAborted", "NodeTypeLine",
    "Sun", "TalkThruMode", "WwvListing", "SeventyThree", "StatUser", "ClxSettings", "GettingChat",
    "NotWxPage", "InstanceDisconnected", "updatetxtLoginMsg", "NodePrompt"};

// The links that never end the chain.
const std::set<QString> kNoFlag = {"ConnectToNode", "CheckRunaway", "SendLocal", "ArcFilterQuery",
                                   "updatetxtLoginMsg", "NodePrompt"};
// The links built here, exercised with real lines.
const std::set<QString> kOwn = {"QRX", "IsQV11", "ShTNC", "NoName", "SeventyThree", "InstanceDisconnected"};

class LineDispatcherTest : public LinkFixture
{
protected:
    LineDispatcherTest()
    {
        link.SlotCount = 1;
        link.CurrentSlot = 1;
        link.slot(1).LoginCall = QStringLiteral("W1AW");
        // Every link records that it saw a line; a link of another part also
        // claims the probe line "probe:" + its name.
        for (const LineDispatcher::Link &l : link.dispatcher.links()) {
            const QString name = QString::fromLatin1(l.name);
            // The handler in place is copied into the recorder's capture, so it can still be
            // called once setHandler has replaced it. A link without a handler passes the line on.
            LineDispatcher::Handler orig = l.handler;
            link.dispatcher.setHandler(name, [this, name, orig](const QString &line) {
                seen << name;
                seenSlot << link.CurrentSlot;
                // Links in kOwn and kNoFlag get no probe claim: the first must answer with their
                // real handlers, and the second must be seen passing each line on.
                if (!kOwn.count(name) && !kNoFlag.count(name) && line == QStringLiteral("probe:") + name)
                    return LineDispatcher::Claimed;
                return orig ? orig(line) : LineDispatcher::Passed;
            });
        }
    }
    // Returns the link that ended the chain, or a null string when no link claimed the line or the
    // line never reached the chain. Where that difference matters, look at seen, which keeps the
    // path until the next call. A line stopped for another reason also returns the last link that
    // saw it.
    QString claimer(const QString &line)
    {
        seen.clear();
        seenSlot.clear();
        // InputLine takes no slot argument, so the slot is set anew for each line in case an
        // earlier handler moved it.
        link.CurrentSlot = 1;
        link.InputLine(line);
        if (seen.isEmpty())
            return QString();
        const QString last = seen.last();
        // A line that went through every link was claimed by none.
        return seen.size() == kChain.size() && last == QLatin1String("NodePrompt") ? QString() : last;
    }
    QStringList seen;
    QList<int> seenSlot;
};

TEST_F(LineDispatcherTest, TheChainHasItsLinksInOrder)
{
    QStringList names;
    for (const LineDispatcher::Link &l : link.dispatcher.links())
        names << QString::fromLatin1(l.name);
    EXPECT_EQ(names, kChain);
}

// Where in the chain a claim ends it: the links of other parts are made to
// claim a line of their own name, so every position is tried. What each
// link takes from a real node, and what the user then sees, is shown by
// the chain-road tests.
TEST_F(LineDispatcherTest, AClaimAtAnyLinkEndsTheChainThere)
{
    NodeSlot &s = link.slot(1);
    struct Own
    {
        QString line;
        QString handler;
        // Runs just before the line is sent. What it sets stays for the later entries: the two
        // with an empty setup run with SlotConnected still true from the ShTNC entry.
        std::function<void()> setup;
    };
    // Five characters of prefix and 45 of filler make 50, the shortest length shown to be claimed;
    // the test of unclaimed lines uses 44, so 49 in all, and expects a pass.
    const QString qv11 = QStringLiteral("QV11^") + QString(45, QLatin1Char('x'));
    const std::vector<Own> own = {
        {"QRX please wait", "QRX", [&] { s.SlotConnected = false; }},
        {qv11, "IsQV11", [&] { s.SlotConnected = true; }},
        {"SH/TNC command error", "ShTNC", [&] { s.SlotConnected = true; }},
        {"Hello  (W1AW)", "NoName", [] {}},
        {"73 de GB7DXC", "SeventyThree", [] {}},
        {"Sorry, this instance is disconnected", "InstanceDisconnected", [&] { s.NodeType = "DXS"; }},
    };
    for (const Own &o : own) {
        SCOPED_TRACE(o.line.toStdString());
        o.setup();
        EXPECT_EQ(claimer(o.line), o.handler);
    }
    s.SlotConnected = true;
    for (const QString &name : kChain) {
        if (kOwn.count(name) || kNoFlag.count(name))
            continue;
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(claimer(QStringLiteral("probe:") + name), name);
    }
    // The links without a flag see the line and pass it on.
    EXPECT_EQ(claimer(QStringLiteral("an unclaimed line")), QString());
    // Reads the path left by the unclaimed line just above. Another claimer() call in between
    // would replace it.
    for (const QString &name : kNoFlag)
        EXPECT_TRUE(seen.contains(name)) << name.toStdString();
}

// Each line is a near miss of one claimed in the test above: the same text with the link state
// reversed, one character or one blank fewer, or another node type. SlotConnected is changed to
// false only for the last line, since the QRX line needs it true to be refused.
TEST_F(LineDispatcherTest, LinesTheOwnHandlersMustNotClaim)
{
    NodeSlot &s = link.slot(1);
    s.SlotConnected = true;
    EXPECT_EQ(claimer("QRX please wait"), QString()); // link is up
    EXPECT_EQ(claimer(QStringLiteral("QV11^") + QString(44, QLatin1Char('x'))), QString());
    EXPECT_EQ(claimer("Hello (W1AW)"), QString());
    s.NodeType = "ARC";
    EXPECT_EQ(claimer("this instance is disconnected"), QString());
    s.SlotConnected = false;
    EXPECT_EQ(claimer("SH/TNC command error"), QString());
}

TEST_F(LineDispatcherTest, ClusterOfflineClosesTheSlotAndStillGoesOn)
{
    const int row = addRow(1);
    // Row and slot must point at each other, as the status is read from the row while the line
    // arrives on the slot. No connection is opened; the port number is only a placeholder.
    link.rowLink(row).RowSlot = 1;
    link.slot(1).SlotRow = row;
    EXPECT_EQ(claimer("Cluster is offline"), QString());
    EXPECT_EQ(link.rowLink(row).lblStatus, QStringLiteral("Connection Closed by remote node"));
}

TEST_F(LineDispatcherTest, KeepAliveEchoesEndBeforeTheChain)
{
    NodeSlot &s = link.slot(1);
    s.KeepAliveRxMode = false;
    for (const char *echo : {"%T", "%R", "Tx", "Rx"}) {
        // Starts from a value other than 0 so that a reset shows. An echo must set it to 0 and
        // stay out of the chain, yet still appear in the monitor.
        s.IdleTicks = 9;
        seen.clear();
        link.InputLine(QString::fromLatin1(echo));
        EXPECT_TRUE(seen.isEmpty()) << echo;
        EXPECT_EQ(s.IdleTicks, 0);
        EXPECT_TRUE(link.monitor.text().endsWith(QStringLiteral("   -> ") + QString::fromLatin1(echo)));
    }
    // Echoes match exactly: a lower-case letter or a leading blank makes an ordinary line that
    // goes through the chain and leaves the count at 9.
    for (const char *plain : {"%t", " %T"}) {
        s.IdleTicks = 9;
        seen.clear();
        link.InputLine(QString::fromLatin1(plain));
        EXPECT_FALSE(seen.isEmpty()) << plain;
        EXPECT_EQ(s.IdleTicks, 9); // Tx mode: only the echoes count
    }
    // In Rx mode an ordinary line resets the count as well. It still stands at 9 from the loop
    // above, so the 0 below comes from this line.
    s.KeepAliveRxMode = true;
    link.InputLine(QStringLiteral("anything"));
    EXPECT_EQ(s.IdleTicks, 0);
}

TEST_F(LineDispatcherTest, PacketRadioStopsUnconnectedLinesAfterTheEighteenthLink)
{
    tp->core().settings.TncMode = true;
    link.slot(1).SlotConnected = false;
    // The result is ignored on purpose: claimer() would name ShDxReplyLine, the last link that saw
    // the line, although that link claimed nothing.
    claimer("some line");
    EXPECT_EQ(seen.size(), 18);
    EXPECT_EQ(seen.last(), QStringLiteral("ShDxReplyLine"));
}

TEST_F(LineDispatcherTest, ALinkThatChangesTheCurrentSlotDoesNotMoveTheLine)
{
    // This replaces the recorder as well as the handler, so it has to add its own name to seen. It
    // records no slot; the links after it do, and they would record 5 if the change were carried
    // along the chain.
    link.dispatcher.setHandler("dx", [this](const QString &) {
        seen << "dx";
        link.CurrentSlot = 5; // as a wait that ran another slot's events would
        return LineDispatcher::Passed;
    });
    claimer("a line");
    for (int s : seenSlot)
        EXPECT_EQ(s, 1);
    EXPECT_EQ(link.CurrentSlot, 1);
}

TEST_F(LineDispatcherTest, TheMonitorShowsEveryLineInTheChosenMode)
{
    tp->form1().show();
    link.monitor.RawDisplayMode = 0;
    link.InputLine(QStringLiteral("WWV de W0MU"));
    // The pane takes its lines in batches, by itself.
    EXPECT_TRUE(waitUntil([&] { return tp->form1().Text2->toPlainText().endsWith(QStringLiteral("WWV de W0MU")); }));
    link.monitor.RawDisplayMode = 3;
    link.InputLine(QStringLiteral("hidden"));
    link.monitor.RawDisplayMode = 0;
    // Marks the point to wait for. The pane fills in batches, so the absence of the hidden line
    // proves something only once a line sent after it has arrived.
    link.InputLine(QStringLiteral("shown after"));
    EXPECT_TRUE(waitUntil([&] { return tp->form1().Text2->toPlainText().endsWith(QStringLiteral("shown after")); }));
    EXPECT_FALSE(tp->form1().Text2->toPlainText().contains(QStringLiteral("hidden")));
}

}
