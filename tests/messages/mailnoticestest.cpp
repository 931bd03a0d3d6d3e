/*
 * Checks how mail notices and the mail directory drive the main window. A notice line changes the
 * caption of the mail tab, shows the mark and queues an alert sound, while directory buttons and
 * rows send commands to a fake node. Tests that need the node log in first through connectNode or
 * connectArCluster, then feed lines or press widgets and read back captions, queued sounds and
 * received lines. The table tests build a new TestProgram for each case, because captions and
 * marks stay on the form and would carry over into the next case.
 */
#include "messages/frmmailtx.h"
#include "messages/mailcomposer.h"
#include "messages/mailnotices.h"
#include "messages/messagefixture.h"
#include "users/nodeusers.h"
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

namespace {

class MailTest : public MessageFixture
{
protected:
    NewMail &mail() { return tp->nodeMessages().newMail(); }
    QString tabCaption() { return tp->form1().SSTab1->tabText(NewMail::kMailTab); }
    // True only while both the label and the button show. isVisibleTo judges them relative to the
    // form, so the answer does not depend on the form itself being on screen.
    bool marked()
    {
        return tp->form1().lblMail->isVisibleTo(&tp->form1())
               && tp->form1().cmdButton[3]->isVisibleTo(&tp->form1());
    }
    // A directory of two messages as the users subsystem keeps it.
    void fillDirectory()
    {
        // The cells lie row after row, so column c of row r is at r * columns + c. The loop starts
        // at row 1, which leaves row 0 unfilled, just as row 0 of the list below is the heading;
        // list row and directory row therefore share one index.
        NodeUsers::Cells &dir = tp->nodeUsers().MailDir;
        dir.create(7, 2);
        const QStringList rows[] = {{}, {"123", "W1AW", "K1ABC", "5-Jan", "1100Z", "Hello", " ", "1534"},
                                    {"12a", "W1AW", "G4XYZ", "5-Jan", "1101Z", "Odd", " ", "x"}};
        for (int r = 1; r <= 2; ++r)
            for (int c = 0; c < 8; ++c)
                dir.cells[size_t(r * dir.columns + c)] = rows[r].at(c);
        QListWidget *l = tp->form1().lstDir;
        l->clear();
        l->addItems({QStringLiteral(" Msg header"), QStringLiteral("123 ..."), QStringLiteral("12a ...")});
    }
};

TEST_F(MailTest, EveryNoticeMarksTheTabAndSoundsOnce)
{
    const char *notices[] = {"You have mail from K1ABC", "New mail has arrived for you",
                             "Vous avez recu un nouveau message", "New mail for W1AW",
                             "Vous avez 2 messages", "New messages for you: 3"};
    for (const char *n : notices) {
        // This program does not pass through the fixture's SetUp, so the notices must be filled
        // and the sound queue held here, before the notice arrives.
        TestProgram fresh;
        fresh->nodeMessages().StringConstants();
        HeldSoundQueue played(*fresh);
        played.hold();
        EXPECT_TRUE(fresh->nodeMessages().newMail().HaveNewMail(QString::fromLatin1(n))) << n;
        EXPECT_EQ(fresh->form1().SSTab1->tabText(NewMail::kMailTab), QStringLiteral("Mail > 0")) << n;
        EXPECT_EQ(played.records(), QStringList{QStringLiteral("MailAlert")}) << n;
    }
    // Matching depends on case: the first line differs from an accepted notice only in its small
    // "n". These run on the fixture's own program, whose caption and sound queue must stay
    // untouched.
    for (const char *n : {"new mail has arrived for you", "YOU HAVE MAIL FROM X", "No new mail"})
        EXPECT_FALSE(mail().HaveNewMail(QString::fromLatin1(n))) << n;
    EXPECT_EQ(tabCaption(), QStringLiteral("Mail"));
    EXPECT_TRUE(sounds.isEmpty());
}

TEST_F(MailTest, TheMarksShowTheSunLabelsOnlyWhileTheSunMenuIsTicked)
{
    for (bool ticked : {true, false}) {
        TestProgram fresh;
        fresh->nodeMessages().StringConstants();
        fresh->form1().SunCheck->setChecked(ticked);
        EXPECT_TRUE(fresh->nodeMessages().newMail().HaveNewMail(QStringLiteral("New mail for W1AW")));
        // isHidden reads the label's own flag, so it works even if the form is not shown.
        for (int i : {8, 9})
            EXPECT_EQ(fresh->form1().lblSun[i]->isHidden(), !ticked) << i << " ticked " << ticked;
    }
}

TEST_F(MailTest, NoticesFromTheNodeGoThroughTheChain)
{
    connectArCluster();
    // feed returns once the chain has recorded the line, so the checks below do not wait again.
    feed({QStringLiteral("You have mail from K1ABC")});
    EXPECT_EQ(tabCaption(), QStringLiteral("Mail > 0"));
    EXPECT_TRUE(marked());
    EXPECT_EQ(sounds.records(), QStringList{QStringLiteral("MailAlert")});
    // The "Mail" button takes the user there and the marks go.
    f().cmdButton[3]->click();
    EXPECT_EQ(f().SSTab1->currentIndex(), NewMail::kMailTab);
    EXPECT_FALSE(marked());
}

TEST_F(MailTest, TheCountedNoticeReadsTwoDigitsOfThePersonalCount)
{
    // At most two characters of the number count: "123" gives 12, and " 5," gives 5. Zero, letters
    // and an empty count leave the caption and the sound queue alone, yet NewMailNotice still
    // returns true, because its result says that the line was recognised, not that mail is
    // waiting.
    struct Case
    {
        const char *line;
        const char *caption; // nullptr: no marks
    } cases[] = {
        {"New Mail:  Personal = 12  General = 40", "Mail = 12"},
        {"New Mail:  Personal = 123", "Mail = 12"},
        {"New Mail:  Personal =  5, General = 1", "Mail = 5"},
        {"New Mail:  Personal = 0  General = 4", nullptr},
        {"New Mail:  Personal = xx", nullptr},
        {"New Mail:  Personal = ", nullptr},
    };
    for (const Case &c : cases) {
        TestProgram fresh;
        HeldSoundQueue played(*fresh);
        played.hold();
        EXPECT_TRUE(fresh->nodeMessages().newMail().NewMailNotice(QString::fromLatin1(c.line))) << c.line;
        const QString caption = fresh->form1().SSTab1->tabText(NewMail::kMailTab);
        if (c.caption) {
            EXPECT_EQ(caption, QString::fromLatin1(c.caption)) << c.line;
            EXPECT_EQ(played.size(), 1) << c.line;
        } else {
            EXPECT_EQ(caption, QStringLiteral("Mail")) << c.line;
            EXPECT_TRUE(played.isEmpty()) << c.line;
        }
    }
    // One blank after the colon instead of two is enough for the line not to be recognised.
    EXPECT_FALSE(mail().NewMailNotice(QStringLiteral("New Mail: Personal = 1")));
}

TEST_F(MailTest, DirectoryButtonsSendTheirCaptionToTheShownNode)
{
    connectNode();
    // The node program's profile has captioned the buttons by now.
    const QString first = f().cmdDir[0]->text(), fifth = f().cmdDir[4]->text();
    f().cmdDir[0]->click();
    ASSERT_TRUE(node.waitForLine(first));
    f().cmdDir[0]->setText(QStringLiteral("DIR")); // another caption, another command
    f().cmdDir[4]->click();
    f().cmdDir[0]->click();
    // The fifth button's line went out before this one on the same connection, so once "DIR" is
    // in, both can be compared in order.
    ASSERT_TRUE(node.waitForLine(QStringLiteral("DIR")));
    EXPECT_EQ(sent(), (QStringList{first, fifth, QStringLiteral("DIR")}));

    // "Send" opens the composer and sends nothing.
    MailComposer &composer = tp->nodeMessages().mailComposer;
    // The composer must be unloaded beforehand, or the later check would not prove that the click
    // loaded it.
    ASSERT_FALSE(composer.windowLoaded());
    node.clearReceived();
    f().cmdDir[3]->click();
    spinFor(50);
    ASSERT_TRUE(composer.windowLoaded());
    EXPECT_TRUE(composer.window().isVisible());
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(MailTest, DirectoryButtonsDoNothingWhileTheShownNodeIsNotConnected)
{
    nl().ShownSlot = 1;
    for (int i = 0; i < 6; ++i)
        mail().cmdDir_Click(i);
    EXPECT_FALSE(tp->nodeMessages().mailComposer.windowLoaded());
    EXPECT_EQ(nl().QuerySlot, 1);
}

TEST_F(MailTest, ARowClickAsksForThatMessage)
{
    connectArCluster();
    fillDirectory();
    QListWidget *l = f().lstDir;
    // Row 0 is the heading and must send nothing. Selecting a row is not a click, so the handler
    // is called by hand.
    l->setCurrentRow(0);
    mail().lstDir_Click();
    spinFor(50);
    EXPECT_TRUE(sent().isEmpty());

    l->setCurrentRow(1);
    mail().lstDir_Click();
    ASSERT_TRUE(node.waitForLine(QStringLiteral("READ 123")));
    EXPECT_EQ(tp->nodeUsers().MailRxRow, 123);
    EXPECT_EQ(tp->nodeUsers().MailRxSize, 1534);

    // A number that is no whole number names no row.
    l->setCurrentRow(2);
    // The previous click left 123 and 1534 behind, so the zeros below show that both values were
    // reset. The command still carries the number text as it stands.
    mail().lstDir_Click();
    ASSERT_TRUE(node.waitForLine(QStringLiteral("READ 12a")));
    EXPECT_EQ(tp->nodeUsers().MailRxRow, 0);
    EXPECT_EQ(tp->nodeUsers().MailRxSize, 0);
}

} // namespace
