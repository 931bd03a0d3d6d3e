/*
 * Plays a node's mail output to the program and checks the directory table, the list in the main
 * window, the reader window and the reminders sent back. A test logs in as one node type, sends a
 * header, waits for the state it starts, and sends the rest with the node's prompt, which ends
 * that state. DirListing is true while a directory comes in and MailRxActive while a message does.
 * Table rows count from 1 and list row 0 holds the header, so the same number finds an entry in
 * both. The reader takes details from the directory that the message itself lacks.
 */
#include "messages/frmmailrx.h"
#include "messages/mailnotices.h"
#include "messages/mailreader.h"
#include "messages/nodefixture.h"
#include "platform/richtextpane.h"
#include "platform/urlopener.h"
#include "ui/form1.h"
#include "users/maildirectory.h"
#include "users/nodeusers.h"
#include "users/columns.h"
#include "platform/clock.h"
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QTextBlock>
#include <QTextCursor>

namespace {

class MailReading : public NodeFixture
{
protected:
    NodeUsers &users() { return tp->nodeUsers(); }
    QListWidget *list() { return tp->form1().lstDir; }
    MailReader &reader() { return tp->nodeMessages().mailReader; }
    QString info(int i) { return reader().window().txtMailInfo[i]->text(); }
    // The node's prompt line as its node program ends every reply.
    static QByteArray prompt(const QString &type)
    {
        // afterCall may hold several lines, so the last one that is not blank is taken as the
        // prompt and given a fresh line end.
        const QByteArray after = nodeProgram(type).afterCall;
        const QList<QByteArray> lines = after.split('\n');
        QByteArray last;
        for (const QByteArray &l : lines)
            if (!l.trimmed().isEmpty())
                last = l.trimmed();
        return last + "\r\n";
    }
    // The header first, then the rest, so that both states are seen.
    void playDirectory(const QByteArray &header, const QByteArray &rest)
    {
        node.send(header);
        // A failing ASSERT_TRUE leaves just this helper, not the test that called it, so a timeout
        // here is usually followed by further failures there.
        ASSERT_TRUE(waitUntil([&] { return users().DirListing; }));
        node.send(rest);
        ASSERT_TRUE(waitUntil([&] { return !users().DirListing; }));
    }
};

const QByteArray kSpiderHeader = " Msg     Size       To    From   Date  Time  Subject\r\n";
// The columns are those cutEntry reads for DXS: number in 1 to 5, read flag in 6, size from 9, To
// from 14, From from 30, the dash of the date in 42 and the Z in 51. This entry has a blank flag;
// the next one has an N.
const QByteArray kSpiderEntry7 =
    cols({{1, "    7"}, {9, "  480"}, {14, "W1AW"}, {30, "K1ABC"}, {40, " 5-Jan 1200Z Field day plans"}}).toLatin1() + "\r\n";
const QByteArray kSpiderEntry9 =
    cols({{1, "    9"}, {6, "N"}, {9, "  120"}, {14, "ALL"}, {30, "G4XYZ"}, {40, " 6-Jan 0800Z For sale"}}).toLatin1() + "\r\n";

TEST_F(MailReading, ADirectoryListingFillsTheTableAndTheListInStep)
{
    login(QStringLiteral("DXS"));
    // A leftover row that the new listing has to clear away, or the count of three below would be
    // four.
    list()->addItem(QStringLiteral("old"));
    // A line without its date and time takes no row, so rows and list
    // positions stay in step.
    playDirectory(kSpiderHeader, kSpiderEntry7 + "    8  garbled line without a date\r\n" + kSpiderEntry9
                  + prompt(QStringLiteral("DXS")));
    // Three lines follow the header, but the one for message 8 is left out of both: two table
    // rows, and three list rows with the header.
    ASSERT_EQ(users().MailDirCount, 2);
    ASSERT_EQ(list()->count(), 3);
    EXPECT_EQ(list()->item(0)->text(), QString::fromLatin1(kSpiderHeader).chopped(2));
    EXPECT_EQ(list()->item(2)->text().trimmed(), QString::fromLatin1(kSpiderEntry9).trimmed());
    const NodeUsers::Cells &d = users().MailDir;
    using namespace MailDirectory;
    EXPECT_EQ(d.at(Number, 1), QStringLiteral("7"));
    EXPECT_EQ(d.at(To, 1), QStringLiteral("W1AW"));
    EXPECT_EQ(d.at(From, 1), QStringLiteral("K1ABC"));
    EXPECT_EQ(d.at(Size, 1), QStringLiteral("480"));
    EXPECT_EQ(d.at(ReadFlag, 1), QStringLiteral(" "));
    EXPECT_EQ(d.at(Number, 2), QStringLiteral("9"));
    EXPECT_EQ(d.at(ReadFlag, 2), QStringLiteral("N"));
    EXPECT_EQ(d.at(Subject, 2), QStringLiteral("For sale"));

    // The node's own texts empty the list.
    node.send(kSpiderHeader + "No messages found\r\n");
    // No prompt is sent here, so the node's text alone has to end the listing as well as empty the
    // list.
    ASSERT_TRUE(waitUntil([&] { return list()->count() == 0 && !users().DirListing; }));
    // The list is already empty, so it gets a row for the next text to remove. That text comes
    // without a directory header before it.
    list()->addItem(QStringLiteral("x"));
    node.send("Mailbox is empty\r\n");
    ASSERT_TRUE(waitUntil([&] { return list()->count() == 0; }));
    EXPECT_FALSE(users().DirListing);
}

TEST_F(MailReading, AMessageReadFromTheListFillsTheReaderAndMarksItsLinks)
{
    login(QStringLiteral("DXS"));
    playDirectory(kSpiderHeader, kSpiderEntry7 + prompt(QStringLiteral("DXS")));
    // Row 1 is the entry for message 7. The click turns the row into that number for the READ
    // command and takes its size over into MailRxSize.
    list()->setCurrentRow(1);
    tp->nodeMessages().newMail().lstDir_Click();
    ASSERT_TRUE(node.waitForLine(QStringLiteral("READ 7")));
    EXPECT_EQ(users().MailRxSize, 480);

    node.send("Msg: 7 From: K1ABC Date:  5-Jan 1200Z Subj: Field day plans\r\n");
    ASSERT_TRUE(waitUntil([&] { return users().MailRxActive; }));
    node.send("Plans are at http://example.org/fd and www.example.net too\r\n"
              "73 de K1ABC\r\n"
              + prompt(QStringLiteral("DXS")));
    ASSERT_TRUE(waitUntil([&] { return !users().MailRxActive; }));
    // The message header names neither an addressee nor a size, so W1AW and the 480 further down
    // come from the directory row.
    EXPECT_EQ(info(0), QStringLiteral("W1AW"));
    EXPECT_EQ(info(1), QStringLiteral("K1ABC"));
    EXPECT_EQ(info(2), QStringLiteral("7"));
    EXPECT_EQ(info(5), QStringLiteral("Field day plans"));
    EXPECT_EQ(info(7), QStringLiteral("480"));
    // Each line counts its length and 2.
    const int bytes = int(qstrlen("Plans are at http://example.org/fd and www.example.net too")) + 2 + 11 + 2;
    // 58 and 2 for the first line, 11 and 2 for the second: 73. Neither the header line nor the
    // prompt is counted.
    EXPECT_EQ(info(6), QString::number(bytes));
    EXPECT_FALSE(reader().window().ProgressBar1->isVisibleTo(&reader().window()));
    ASSERT_EQ(reader().MailLinks.size(), 2u);
    EXPECT_EQ(reader().MailLinks[0].Url, QStringLiteral("http://example.org/fd"));
    // The blank stays in the link because findMailLinks starts a www link at the blank before it.
    EXPECT_EQ(reader().MailLinks[1].Url, QStringLiteral(" www.example.net"));
    EXPECT_EQ(reader().window().bodyPointer(), 1);

    // A press on the first link opens it.
    RecordingUrlOpener opener;
    UrlOpener::setInstance(&opener);
    RichTextPane *pane = reader().window().rtbMailRx;
    QTextCursor c(pane->document());
    // Line is the number of a text block. "Plans are at " takes 13 characters, so position 15 of
    // that block lies inside the first link. The cursor has to be there before the click handler
    // is called.
    c.setPosition(pane->document()->findBlockByNumber(reader().MailLinks[0].Line).position() + 15);
    pane->setTextCursor(c);
    reader().rtbMailRx_Click();
    // Taken back before the assertions, since a failing ASSERT_EQ leaves the test at once and the
    // local opener goes with it.
    UrlOpener::setInstance(nullptr);
    ASSERT_EQ(opener.opened.size(), 1);
    EXPECT_EQ(opener.opened[0], QUrl(QStringLiteral("http://example.org/fd")));
}

TEST_F(MailReading, ProgressIsLimitedToAHundred)
{
    login(QStringLiteral("DXS"));
    // No directory was read, so the size is set by hand. The line counts 30 and 2, that is 32
    // bytes of 20 or 160 percent, which the bar has to show as 100.
    users().MailRxSize = 20;
    node.send("Msg: 12 unknown to the directory\r\n"
              "a line of thirty characters...\r\n");
    ASSERT_TRUE(waitUntil([&] { return info(6) == QStringLiteral("32"); }));
    EXPECT_EQ(info(2), QStringLiteral("12"));
    EXPECT_EQ(reader().window().ProgressBar1->value(), 100);
    node.send(prompt(QStringLiteral("DXS")));
    ASSERT_TRUE(waitUntil([&] { return !users().MailRxActive; }));
}

TEST_F(MailReading, ADxNetMessageIsMatchedByTheNumberAskedFor)
{
    login(QStringLiteral("DXN"));
    const QString entry = cols({{1, "    31"}, {10, "W1AW"}, {20, "K1ABC"}, {27, "3-Feb"}, {34, "Net news"}});
    playDirectory("   Msg  To        From      Date   Subject\r\n",
                  entry.toLatin1() + "\r\n" + prompt(QStringLiteral("DXN")));
    ASSERT_EQ(users().MailDirCount, 1);
    EXPECT_EQ(users().MailDir.at(MailDirectory::Time, 1), QString());
    // MailRxRow holds the message number here, not a table row: the table has one row, and 31 is
    // the number in it. The reader finds the entry by it because a DXN header carries no number of
    // its own.
    users().MailRxRow = 31;
    node.send("To      : W1AW  msg 99 in the header means nothing\r\nbody\r\n" + prompt(QStringLiteral("DXN")));
    ASSERT_TRUE(waitUntil([&] { return reader().windowLoaded() && info(2) == QStringLiteral("31"); }));
    EXPECT_EQ(info(5), QStringLiteral("Net news"));
}

TEST_F(MailReading, TheReminderTalksToLocalUsersWithUnreadMail)
{
    // The clock is pinned so that the hour between reminders can be passed with advance() instead
    // of waiting.
    tp.clock->pin(QDateTime(QDate(2024, 1, 12), QTime(12, 0), Qt::UTC));
    login(QStringLiteral("DXS"));
    tp->core().settings.MailNag = true;
    // The node's users listing names two local users (and a node, which is
    // no user to remind).
    node.send("  Callsign Type      Started           Name     Ave RTT Link\r\n"
              "  W1AW-5   USER      12-Jan-2024 1100Z Hiram        \r\n"
              "  K9ZZZ    USER      12-Jan-2024 1130Z Zed          \r\n"
              "  GB7XYZ   NODE      12-Jan-2024 0900Z              \r\n"
              + prompt(QStringLiteral("DXS")));
    ASSERT_TRUE(waitUntil([&] { return users().local.LocalUserCount == 2 && !users().local.UsersListing; }));
    // Entry 7 is addressed to W1AW and the user is logged in as W1AW-5: the match ignores the
    // suffix, but the talk command uses the full call. The local users have to be known before the
    // directory arrives.
    playDirectory(kSpiderHeader, kSpiderEntry7 + kSpiderEntry9 + prompt(QStringLiteral("DXS")));
    ASSERT_TRUE(node.waitForLine(QStringLiteral("T W1AW-5 <info> You have unread mail.  Please enter READ 7")));
    // Once an hour at most.
    node.clearReceived();
    playDirectory(kSpiderHeader, kSpiderEntry7 + prompt(QStringLiteral("DXS")));
    // That nothing is sent can only be shown by giving an unwanted line some time to arrive.
    spinFor(100);
    EXPECT_TRUE(node.received().isEmpty());
    // Exactly one hour in milliseconds, which is already enough for the next reminder.
    tp.clock->advance(3600 * 1000);
    playDirectory(kSpiderHeader, kSpiderEntry7 + prompt(QStringLiteral("DXS")));
    EXPECT_TRUE(node.waitForLine(QStringLiteral("T W1AW-5 <info> You have unread mail.  Please enter READ 7")));
}

TEST_F(MailReading, AListingThatNeverEndsIsBounded)
{
    login(QStringLiteral("DXS"));
    QByteArray lines;
    // Ten entries more than the table takes, followed by one with another number. The last row
    // kept must therefore still be a 7, and the prompt must end the listing although lines were
    // dropped.
    for (int i = 0; i < NodeUsers::kMaxMailDirEntries + 10; ++i)
        lines += kSpiderEntry7;
    node.send(kSpiderHeader);
    ASSERT_TRUE(waitUntil([&] { return users().DirListing; }));
    node.send(lines);
    node.send(kSpiderEntry9 + prompt(QStringLiteral("DXS")));
    ASSERT_TRUE(waitUntil([&] { return !users().DirListing; }, 20000));
    EXPECT_EQ(users().MailDirCount, NodeUsers::kMaxMailDirEntries);
    EXPECT_EQ(list()->count(), NodeUsers::kMaxMailDirEntries + 1);
    EXPECT_EQ(users().MailDir.at(MailDirectory::Number, NodeUsers::kMaxMailDirEntries), QStringLiteral("7"));
}

}
