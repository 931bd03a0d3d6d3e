#include "messages/nodefixture.h"
#include "platform/textfile.h"
#include "ui/form1.h"
#include "users/localuser.h"
#include "users/nodeusers.h"
#include "users/qstringprint.h"
#include "users/userstab.h"
#include <QFile>
#include <QListWidget>
#include <QRegularExpression>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The node-users page of a sysop on an AR-Cluster node: the listings come
// from a fake node on 127.0.0.1, the page is the file the program writes,
// and a restart on the same folder reads it back as start-up does.
struct UsersPageRoad : NodeFixture
{
    QString page;

    void SetUp() override
    {
        NodeFixture::SetUp();
        page = tp.temp.path(QStringLiteral("users.html"));
        // What the next start-up reads: the own call and the page's path.
        tp.temp.put(QStringLiteral("kavlo.ini"),
                    QByteArray("\"My Call\",\"W1AW\"\r\n\"htmlFile\",\"") + page.toLatin1() + "\"\r\n");
        tp->core().settings.HtmlFile = page;
        tp->core().ProgramStartTime = QDateTime(QDate(2024, 1, 12), QTime(7, 30));
        login(QStringLiteral("ARC"));
        tp->form1().show();
        tp->form1().SSTab1->setCurrentIndex(4);
    }
    void sysopView()
    {
        tab().cmdUpdate[1]->click(); // "Sysop"
        ASSERT_TRUE(node.waitForLine(QStringLiteral("sh/tnc")));
    }
    NodeUsers &users() { return tp->nodeUsers(); }
    UsersTab &tab() { return users().tab(); }
    // A sysop listing from the node, then the page it was written to.
    QStringList listing(const QByteArray &rows)
    {
        QFile::remove(page);
        node.send("Call       Type    ComID\r\n" + rows + "Total connects - TCPIP: 1\r\n");
        EXPECT_TRUE(waitUntil([&] { return QFile::exists(page); }));
        return pageLines();
    }
    QStringList pageLines() const
    {
        QStringList lines = TextFile::read(page).split(QStringLiteral("\r\n"));
        // The time of writing is the one line that differs between writes.
        lines.removeIf([](const QString &l) { return l.startsWith(QLatin1String("Updated ")); });
        return lines;
    }
    // The lines of the page between two headings.
    static QStringList section(const QStringList &lines, const QString &heading, const QString &next)
    {
        const qsizetype from = lines.indexOf(heading), to = lines.indexOf(next);
        return from < 0 || to < from ? QStringList() : lines.mid(from + 1, to - from - 1);
    }
    static QStringList cells(const QStringList &block)
    {
        QStringList out;
        for (const QString &l : block)
            if (l.startsWith(QLatin1String("<td>")) && !l.startsWith(QLatin1String("<td>&nbsp;")))
                out << l.mid(4, l.size() - 9).trimmed();
        return out;
    }
};

TEST_F(UsersPageRoad, ThePageListsTheListingAndSurvivesARestart)
{
    sysopView();
    QStringList lines = listing("K1ABC      User    TEL   44\r\n"
                                "W1AW       User    TEL   45\r\n"
                                "K2XYZ      User    AGW   3\r\n"
                                "N4RRR      User    BPQ   x\r\n"
                                "GB7DJK     Node    TEL\r\n");
    // Radio users per port, telnet users, node links and the tally calls.
    EXPECT_EQ(lines.filter(QStringLiteral("<h3>Port ")),
              (QStringList{QStringLiteral("<h3>Port 0</h3>"), QStringLiteral("<h3>Port 3</h3>")}));
    const QStringList radio = cells(section(lines, QStringLiteral("<h2>Radio Users</h2>"),
                                            QStringLiteral("<h2>Telnet Users</h2>")));
    ASSERT_EQ(radio.size(), 4);
    EXPECT_EQ(radio[0], QStringLiteral("N4RRR"));
    EXPECT_EQ(radio[2], QStringLiteral("K2XYZ"));
    const QStringList telnet = cells(section(lines, QStringLiteral("<h2>Telnet Users</h2>"),
                                             QStringLiteral("<h2>Node Links</h2>")));
    ASSERT_EQ(telnet.size(), 4);
    EXPECT_EQ(telnet[0], QStringLiteral("K1ABC"));
    EXPECT_EQ(telnet[2], QStringLiteral("W1AW"));
    EXPECT_EQ(section(lines, QStringLiteral("<h2>Node Links</h2>"), QStringLiteral("<h2>All Users</h2>")),
              (QStringList{QStringLiteral("<ol>"), QStringLiteral("<li>GB7DJK     "), QStringLiteral("</ol>")}));
    const QStringList all = section(lines, QStringLiteral("<h2>All Users</h2>"), QStringLiteral("</body></html>"));
    for (const char *call : {"K1ABC", "W1AW", "K2XYZ", "N4RRR"})
        EXPECT_TRUE(all.contains(QStringLiteral("<li>") + QString::fromLatin1(call).leftJustified(12)))
            << call << ": " << all.join(u' ').toStdString();

    // A shorter listing: nobody who left is on the page.
    lines = listing("K1ABC      User    TEL   44\r\n"
                    "W1AW       User    TEL   45\r\n");
    EXPECT_FALSE(lines.contains(QStringLiteral("<h2>Radio Users</h2>")));
    EXPECT_EQ(cells(section(lines, QStringLiteral("<h2>Telnet Users</h2>"), QStringLiteral("<h2>Node Links</h2>")))
                  .filter(QRegularExpression(QStringLiteral("^[A-Z]"))),
              (QStringList{QStringLiteral("K1ABC"), QStringLiteral("W1AW")}));
    EXPECT_EQ(section(lines, QStringLiteral("<h2>Node Links</h2>"), QStringLiteral("<h2>All Users</h2>")),
              (QStringList{QStringLiteral("<ol>"), QStringLiteral("</ol>")}));
    const QString firstSeen = users().UserEntries.value(1);
    const QString since = lines.filter(QStringLiteral("From ")).value(0);
    ASSERT_FALSE(since.isEmpty());

    // Two restarts on the same folder: the restored lists and the next page
    // stay as they were, without rows that nobody listed.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        tp.restart();
        ASSERT_TRUE(tp->core().Main());
        NodeUsers &u = tp->nodeUsers();
        EXPECT_EQ(u.local.UserEntryCount, 2);
        EXPECT_EQ(u.UserEntries.value(1), firstSeen);
        // The own call comes back as "MYCALL".
        EXPECT_EQ(u.UserEntries.value(2).left(11), QStringLiteral("MYCALL     "));
        for (int p = 0; p < 8; ++p)
            EXPECT_EQ(u.local.PortUserCount[size_t(p)], 0) << p;
        QListWidget *tally = u.tab().lstLocalUpdate[1];
        for (const char *call : {"K1ABC", "W1AW", "K2XYZ", "N4RRR"})
            EXPECT_EQ(tally->findItems(QString::fromLatin1(call), Qt::MatchExactly).size(), 1) << call;
        u.WriteHTML();
        const QStringList again = pageLines();
        EXPECT_EQ(again.filter(QStringLiteral("From ")).value(0), since);
        const QStringList telnetAgain =
            section(again, QStringLiteral("<h2>Telnet Users</h2>"), QStringLiteral("<h2>Node Links</h2>"));
        EXPECT_EQ(telnetAgain.filter(QStringLiteral("<tr>")).size(), 2);
        EXPECT_EQ(cells(telnetAgain).filter(QRegularExpression(QStringLiteral("^[A-Z]"))),
                  (QStringList{QStringLiteral("K1ABC"), QStringLiteral("MYCALL")}));
        EXPECT_EQ(section(again, QStringLiteral("<h2>All Users</h2>"), QStringLiteral("</body></html>")).size(),
                  section(lines, QStringLiteral("<h2>All Users</h2>"), QStringLiteral("</body></html>")).size());
    }
}

TEST_F(UsersPageRoad, ClearingTheTallyStartsANewPeriod)
{
    sysopView();
    QStringList lines = listing("K1ABC      User    TEL   44\r\n");
    const QString since = lines.filter(QStringLiteral("From ")).value(0);
    ASSERT_FALSE(since.isEmpty());
    Form1 &f = tp->form1();
    tp->core().ProgramStartTime = tp->core().ProgramStartTime.addSecs(3600);
    // The tally by call, then "Clear".
    f.cmdClear[6]->click();
    f.cmdClear[5]->click();
    EXPECT_EQ(tab().lstLocalUpdate[1]->count(), 0);
    lines = listing("K1ABC      User    TEL   44\r\n");
    const QString next = lines.filter(QStringLiteral("From ")).value(0);
    EXPECT_FALSE(next.isEmpty());
    EXPECT_NE(next, since);
}

}
