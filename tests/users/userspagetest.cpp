/*
 * Checks the HTML users page in both directions: UsersPage::write turns a UsersPageData into a
 * list of lines, and UsersPage::read fills a fresh one from such lines. Most of the tests need no
 * running program and start from fixed data, so an expected line can be matched exactly. The round
 * trip is deliberately lossy, and the tests pin down what changes or is dropped. The last test
 * goes through NodeUsers::WriteHTML instead, with a real file in a temporary folder.
 */
#include "program/core.h"
#include "program/program.h"
#include "nodelink/nodelink.h"
#include "platform/clock.h"
#include "platform/textfile.h"
#include "support/tempfolder.h"
#include "support/testprogram.h"
#include "users/nodeusers.h"
#include "users/userspage.h"
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Builds a 22-character row from two 11-character columns. Each value is padded with spaces or
// cut, so "G4XYZ" gains six spaces while "12 Jan 1200" fits exactly.
QString entry(const char *call, const char *time)
{
    return QString::fromLatin1(call).leftJustified(11, u' ', true) + QString::fromLatin1(time).leftJustified(11, u' ', true);
}

UsersPageData sample()
{
    UsersPageData d;
    d.nodeCall = QStringLiteral("GB7DJK");
    d.ports[2] = {entry("G4XYZ", "12 Jan 1200"), entry("M0ABC-1", "12 Jan 1205")};
    d.ports[5] = {entry("EI2AB", "12 Jan 1300")};
    d.telnetUsers = {entry("W1AW", "12 Jan 0900"), entry("K1ABC", "12 Jan 0910")};
    d.nodeLinks = {QStringLiteral("GB7MBC")};
    d.usersSince = QStringLiteral("12-Jan-2024 0800z");
    // In each row the call and its padding fill 12 characters and the count follows. W1AW-5 and
    // W1AW are separate rows here, but both read back as W1AW, which tests the merging.
    d.tally = {QStringLiteral("W1AW-5      3"), QStringLiteral("K1ABC       1"), QStringLiteral("W1AW        2")};
    return d;
}

const QDateTime kUpdated(QDate(2024, 1, 12), QTime(14, 5), Qt::UTC);
}

TEST(UsersPage, ThePageListsOnlyWhatIsThere)
{
    UsersPageData empty;
    const QStringList none = UsersPage::write(empty, kUpdated);
    EXPECT_FALSE(none.contains(QStringLiteral("<h2>Radio Users</h2>")));
    EXPECT_FALSE(none.contains(QStringLiteral("<h2>Telnet Users</h2>")));
    EXPECT_TRUE(none.contains(QStringLiteral("<h2>Node Links</h2>")));
    EXPECT_TRUE(none.contains(QStringLiteral("<h2>All Users</h2>")));
    EXPECT_TRUE(none.contains(QStringLiteral("Updated 12 Jan 14:05")));

    const QStringList page = UsersPage::write(sample(), kUpdated);
    EXPECT_EQ(page.filter(QStringLiteral("<h3>Port ")), (QStringList{QStringLiteral("<h3>Port 2</h3>"), QStringLiteral("<h3>Port 5</h3>")}));
    // QStringList::contains compares whole lines, so the padding must match exactly. Both
    // second-row numbers are checked because the page uses two widths, six and four hard spaces.
    EXPECT_TRUE(page.contains(QStringLiteral("<td align=\"Right\">&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;2. </td>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<td align=\"Right\">&nbsp;&nbsp;&nbsp;&nbsp;2. </td>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<li>W1AW-5      ")));
    EXPECT_TRUE(page.contains(QStringLiteral("<li>GB7MBC     ")));
}

TEST(UsersPage, NodeTextsNeverBecomeMarkup)
{
    UsersPageData d;
    d.nodeCall = QStringLiteral("<script>x");
    d.telnetUsers = {entry("<b>&", "12 Jan 0900")};
    const QStringList page = UsersPage::write(d, kUpdated);
    EXPECT_TRUE(page.contains(QStringLiteral("<h1>&lt;script&gt;x</h1>")));
    // Joining the lines makes this a substring search, so a raw tag inside a longer line is caught
    // too.
    EXPECT_FALSE(page.join(u'\n').contains(QStringLiteral("<b>")));
    UsersPageData back;
    ASSERT_TRUE(UsersPage::read(page, QString(), back));
    ASSERT_EQ(back.telnetUsers.size(), 1);
    EXPECT_EQ(back.telnetUsers[0], d.telnetUsers[0]);
}

TEST(UsersPage, ReadingBackRestoresTheUsers)
{
    const UsersPageData d = sample();
    UsersPageData back;
    // The call passed here comes back as MYCALL, padded to the same 11 characters so that the time
    // column stays in place.
    ASSERT_TRUE(UsersPage::read(UsersPage::write(d, kUpdated), QStringLiteral("K1ABC"), back));
    EXPECT_EQ(back.ports[2], d.ports[2]);
    EXPECT_EQ(back.ports[5], d.ports[5]);
    EXPECT_TRUE(back.ports[0].isEmpty());
    ASSERT_EQ(back.telnetUsers.size(), 2);
    EXPECT_EQ(back.telnetUsers[0], d.telnetUsers[0]);
    EXPECT_EQ(back.telnetUsers[1], QStringLiteral("MYCALL     12 Jan 0910"));
    EXPECT_EQ(back.usersSince, d.usersSince);
    // Tally rows come back as their calls, each once.
    EXPECT_EQ(back.tally, (QStringList{QStringLiteral("W1AW"), QStringLiteral("K1ABC")}));
    // Node links are written to the page but not restored from it.
    EXPECT_TRUE(back.nodeLinks.isEmpty());
}

TEST(UsersPage, APageCutShortKeepsWhatWasRead)
{
    QStringList page = UsersPage::write(sample(), kUpdated);
    const qsizetype telnet = page.indexOf(QStringLiteral("<h2>Telnet Users</h2>"));
    // Keeps the Telnet heading and the three lines after it, so the cut falls after the complete
    // radio section. read then returns false, yet the port 2 users stay in the result.
    page = page.mid(0, telnet + 4);
    UsersPageData back;
    EXPECT_FALSE(UsersPage::read(page, QString(), back));
    EXPECT_EQ(back.ports[2].size(), 2);
    QStringList badPort{QStringLiteral("<h2>Radio Users</h2>"), QStringLiteral("<h3>Port x</h3>")};
    EXPECT_FALSE(UsersPage::read(badPort, QString(), back));
}

// The page written from a sysop listing and read back at start-up:
// userspageroadtest.cpp.
TEST(UsersPage, NoPageWithoutAFileAndAFailedWriteIsReported)
{
    TestProgram tp;
    NodeUsers &u = tp->nodeUsers();
    Core &core = tp->core();
    core.ProgramStartTime = QDateTime(QDate(2024, 1, 12), QTime(7, 30));
    const QString path = tp.temp.root() + QStringLiteral("/users.html");
    u.WriteHTML();
    EXPECT_FALSE(QFile::exists(path));
    core.settings.HtmlFile = path;
    u.WriteHTML();
    const QString text = TextFile::read(path);
    EXPECT_TRUE(text.contains(QStringLiteral("From 12-Jan-2024 0730z\r\n")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("</body></html>\r\n")));
    // No prompt so far means that the one expected below can only come from the failed write.
    EXPECT_TRUE(tp.prompter->asked().empty());

    // A folder that cannot be made (a file stands in its place): logged
    // and reported.
    core.settings.HtmlFile = path + QStringLiteral("/users.html");
    u.WriteHTML();
    // Stops the test here if nothing was asked, since back() on an empty list is undefined.
    ASSERT_FALSE(tp.prompter->asked().empty());
    EXPECT_EQ(tp.prompter->asked().back().title, QStringLiteral("Error in HTML Write"));
}
