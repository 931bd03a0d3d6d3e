/*
 * Tests the download of the four reference lists at three levels: the downloader alone, the rules
 * for the state list's text, and the main form's buttons and menu entries. Local servers play the
 * list sites and the version server. A list is stored only if its answer passes the checks,
 * otherwise the old file must stay untouched and the reason is reported. The form tests first let
 * the version server offer lists, then press a button and wait for the finished signal.
 */
#include "program/core.h"
#include "program/program.h"
#include "platform/textfile.h"
#include "platform/vbtimer.h"
#include "spots/referencedata.h"
#include "support/loopbackhttp.h"
#include "support/testprogram.h"
#include "support/waituntil.h"
#include "updates/referencelists.h"
#include "updates/updates.h"
#include "updates/versioncheck.h"
#include "updates/versionserver.h"
#include "nodelink/nodelink.h"
#include "ui/mainshell.h"
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include "ui/form1.h"
#include <QAction>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

class ReferenceListTest : public ::testing::Test
{
protected:
    ReferenceListTest()
    {
        // Program timers run a hundred times faster. The scale is shared by the whole process, so
        // the destructor has to put it back for later tests.
        VbTimer::setTimeScale(0.01);
        dl.Scheme = QStringLiteral("http");
        dl.LotwHost = dl.EqslHost = dl.CtyHost = dl.StateHost = web.authority();
    }
    ~ReferenceListTest() override { VbTimer::setTimeScale(1.0); }

    // Downloads list and waits for the end; the ok flag it ended with.
    bool fetch(RefList list)
    {
        QSignalSpy done(&dl, &ReferenceListDownload::finished);
        // False also stands for a download that did not start at all. Without this return the wait
        // below would be for a signal that may not come.
        if (!dl.download(list))
            return false;
        if (!waitUntil([&] { return done.count() == 1; }))
            return false;
        // The second argument of the signal is the success flag.
        return done.at(0).at(1).toBool();
    }
    QString file(const char *name) { return TextFile::read(tp->folder().path(QString::fromLatin1(name))); }
    void put(const char *name, const QString &text) { TextFile::write(tp->folder().path(QString::fromLatin1(name)), text); }

    TestProgram tp;
    LoopbackHttp web;
    // A downloader of the test's own, separate from the one inside the program. It refers to the
    // program, so it must be declared after tp and be destroyed before it.
    ReferenceListDownload dl{*tp.program};
};

const QByteArray kEqsl = "List of AG Members as of 21 Dec 2026\r\nW1AW\r\nK1TTT\r\nDL0ABC\r\n";

} // namespace

TEST_F(ReferenceListTest, AGoodListReplacesTheFileAndIsReadAgain)
{
    put("eqsl.txt", QStringLiteral("old"));
    // Without a loaded list the entry shows no count. This makes the text with the number of
    // users, checked at the end, a result of the download.
    ASSERT_EQ(tp->form1().showeqsl->text(), QStringLiteral("Show eQSL"));
    web.reply(200, kEqsl);
    ASSERT_TRUE(fetch(RefList::Eqsl));
    EXPECT_EQ(web.paths(), QStringList{QStringLiteral("/qslcard/DownloadedFiles/AGMemberList.txt")});
    EXPECT_GT(tp->referenceData().members().EqslCount(), 0);
    EXPECT_TRUE(file("eqsl.txt").contains(QStringLiteral("K1TTT")));
    // The menu item follows the new list.
    EXPECT_EQ(tp->form1().showeqsl->text(),
              QStringLiteral("Show eQSL ( %1 users)").arg(tp->referenceData().members().EqslCount()));
}

TEST_F(ReferenceListTest, BadAnswersLeaveTheStoredListAndAreReported)
{
    // Each row breaks one condition: wrong letter case in the heading, a bad status with a good
    // body, the right words inside an HTML page, an empty body, an HTML error page sent with
    // status 200, and too few lines.
    struct Case
    {
        RefList list;
        const char *file;
        int status;
        QByteArray body;
    } cases[] = {
        {RefList::Eqsl, "eqsl.txt", 200, "list of AG members\r\nW1AW\r\n"}, // letter case differs
        {RefList::Eqsl, "eqsl.txt", 500, kEqsl},                             // server error
        {RefList::CtyDat, "cty.dat", 200, "<html>Sov Mil</html>"},
        {RefList::Lotw, "lotw.txt", 200, ""},                                // empty answer
        {RefList::Lotw, "lotw.txt", 200, "<!DOCTYPE html><p>Not found</p>\n"},
        {RefList::State, "state.dat", 200, "28 FEB 2006\r\nA\r\nB\r\n"},     // too short
    };
    for (const Case &c : cases) {
        // The file is given known content before every try, so any write by a refused download
        // would be noticed.
        put(c.file, QStringLiteral("kept"));
        web.reply(c.status, c.body);
        EXPECT_FALSE(fetch(c.list)) << c.file << " " << c.body.constData();
        EXPECT_EQ(file(c.file), QStringLiteral("kept")) << c.file;
        EXPECT_TRUE(dl.LastMessage.contains(QStringLiteral("not updated"))) << dl.LastMessage.toStdString();
    }
}

TEST_F(ReferenceListTest, AListLargerThanItsBoundIsRefused)
{
    put("cty.dat", QStringLiteral("kept"));
    // The body starts with the words a country file needs, so size is the only reason to refuse
    // it. With the 7 characters in front it is 7 bytes over the limit.
    web.reply(200, "Sov Mil" + QByteArray(int(refListEntry(RefList::CtyDat).maxBytes), 'x'));
    EXPECT_FALSE(fetch(RefList::CtyDat));
    EXPECT_EQ(file("cty.dat"), QStringLiteral("kept"));
}

TEST(RefListRules, StateListLinesAndFile)
{
    QString lf = QStringLiteral("28 FEB 2006");
    // The heading and 65 rows make 66 lines, and the final line feed adds an empty 67th piece.
    for (int i = 1; i < 66; ++i)
        lf += QStringLiteral("\nST%1,1,2").arg(i);
    lf += QLatin1Char('\n'); // 67 pieces with the empty one after the last LF
    ASSERT_TRUE(RefListRules::stateLines(lf));
    // With bare line feeds the empty last piece is not counted.
    EXPECT_EQ(RefListRules::stateLines(lf)->size(), 66);

    QString crlf = lf;
    crlf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    ASSERT_TRUE(RefListRules::stateLines(crlf));
    // With CR LF endings the empty last piece is kept as a line, so the same list gives 67. That
    // is why the stored text ends with a line holding only a pair of quotes.
    EXPECT_EQ(RefListRules::stateLines(crlf)->size(), 67);
    EXPECT_TRUE(RefListRules::fileText(RefList::State, crlf).endsWith(QStringLiteral("\"\"\r\n")));
    EXPECT_TRUE(RefListRules::fileText(RefList::State, lf).startsWith(QStringLiteral("\"28 FEB 2006\"\r\n")));

    QString eleven = QStringLiteral("28 FEB 2006");
    for (int i = 1; i < 11; ++i)
        eleven += QStringLiteral("\r\nX");
    // The heading and ten rows, 11 lines, are too few to be taken as a state list.
    EXPECT_FALSE(RefListRules::stateLines(eleven));
    // Other lists are not quoted line by line. The country file only gets its missing line end.
    EXPECT_EQ(RefListRules::fileText(RefList::CtyDat, QStringLiteral("Sov Mil")), QStringLiteral("Sov Mil\r\n"));
}

// The program's own list buttons and menu entries, against loopback list
// and version servers.
class ListButtonsTest : public ::testing::Test
{
protected:
    ListButtonsTest()
    {
        VbTimer::setTimeScale(0.01);
        Settings &s = tp->core().settings;
        // Has to come before the other settings, which it would otherwise overwrite.
        s.applyDefaults(9000);
        s.NodeDiscColour = QStringLiteral("255");
        s.ShowLotw = s.ShowEqsl = true;
        // Only "Check" asks the version server here.
        s.CheckViaInternet = false;
        // The same version that checkOffersLists() announces, so the replies offer lists but no
        // newer program.
        tp->core().ProgramVersion = QStringLiteral("3.0271");
        s.VersionServerAddress = QStringLiteral("127.0.0.1");
        up.VersionServerPort = QString::number(server.port());
        // Here the program's own downloader is redirected, since the buttons and menu entries use
        // that one.
        ReferenceListDownload &dl = up.lists();
        dl.Scheme = QStringLiteral("http");
        dl.LotwHost = dl.EqslHost = dl.CtyHost = dl.StateHost = web.authority();
    }
    ~ListButtonsTest() override { VbTimer::setTimeScale(1.0); }

    Form1 &f() { return tp->form1(); }
    // A state list file of `rows` rows after its header, read in.
    void stateList(int rows)
    {
        TextFile::write(tp->folder().path(QStringLiteral("state.dat")), stateText(rows, true));
        tp->referenceData().ReadState();
    }
    // Builds a state list either quoted, as the program stores it, or bare, as the list server
    // sends it. There is no line end after the last row, so a caller that needs one adds it.
    static QString stateText(int rows, bool quoted)
    {
        const auto q = [quoted](const QString &t) { return quoted ? u'"' + t + u'"' : t; };
        QString out = q(QStringLiteral("28 FEB 2006")) + QStringLiteral("\r\n") + q(QStringLiteral("AL ALABAMA"));
        // Starts at 1 because the Alabama line is already the first row: 65 rows give 66 lines
        // with the heading.
        for (int i = 1; i < rows; ++i)
            out += QStringLiteral("\r\n") + q(QStringLiteral("S%1 STATE").arg(i));
        return out;
    }
    // "Check" against a reply offering both member lists, to its "Bye".
    void checkOffersLists()
    {
        // A reply of 15 fields. Field 5 repeats the program's version, and the values in fields 7
        // and 13 are what make the two member lists offered.
        QStringList r(15);
        r[5] = QStringLiteral("3.0271");
        r[7] = QStringLiteral("500");
        r[13] = QStringLiteral("77");
        server.replyText = r.join(QLatin1Char('^'));
        // The server keeps all it has received, so the test waits for one "Bye" more than before.
        // By then the exchange is over and the buttons can be pressed.
        const qsizetype byes = server.received.count(QStringLiteral("Bye"));
        f().Command3[0]->click();
        ASSERT_TRUE(waitUntil([&] { return server.received.count(QStringLiteral("Bye")) > byes; }));
    }
    // Presses a shown, enabled button and waits for its download to end.
    void press(int index)
    {
        QPushButton *b = f().chkStatus[index];
        // A hidden or disabled button fails here with its index, instead of leaving the test
        // waiting for a download that never starts.
        ASSERT_TRUE(b && !b->isHidden() && b->isEnabled()) << index;
        QSignalSpy done(&up.lists(), &ReferenceListDownload::finished);
        b->click();
        ASSERT_TRUE(waitUntil([&] { return done.count() == 1; })) << index;
    }
    QString file(const char *name) { return TextFile::read(tp->folder().path(QString::fromLatin1(name))); }

    TestProgram tp;
    Updates &up = tp->updates();
    LoopbackHttp web;
    ScriptedVersionServer server;
};

TEST_F(ListButtonsTest, ButtonsPickTheirList)
{
    // Each download fails on purpose, so no list changes and the buttons are offered again for the
    // next case.
    web.reply(404, "none");
    struct Case
    {
        int index;
        // 65 rows count as a current state list and 10 as an old one. This decides what buttons 3
        // and 4 fetch: the country file in the first case, the state list in the second.
        int stateRows; // the local state list
        const char *path;
    } cases[] = {
        {2, 65, "/lotw/lotw.txt"},
        {5, 65, "/qslcard/DownloadedFiles/AGMemberList.txt"},
        {1, 65, "/lotw/lotw.txt"},
        {6, 65, "/qslcard/DownloadedFiles/AGMemberList.txt"},
        // States current, country file old: both shared buttons fetch it.
        {4, 65, "/cty/cty.dat"},
        {3, 65, "/cty/cty.dat"},
        // States old too: their texts won the buttons.
        {3, 10, "/kavlo/state.txt"},
        {4, 10, "/kavlo/state.txt"},
    };
    for (const Case &c : cases) {
        // Read in before the check, because the reply is judged against the local lists when it
        // arrives.
        stateList(c.stateRows);
        checkOffersLists();
        press(c.index);
        EXPECT_EQ(web.paths().last(), QString::fromLatin1(c.path)) << c.index;
    }
}

// Runs successes and failures one after the other in a single program. The order matters for eQSL
// and the state list, where a failed try comes first and the same button must then still work.
TEST_F(ListButtonsTest, EachButtonShowsWhatItsDownloadDid)
{
    const QByteArray lotw = "W1AW\r\nK1TTT\r\nDL0ABC\r\n";
    struct Case
    {
        const char *label;
        int index;
        int status;
        QByteArray body;
        const char *file;
        bool ok;
    } cases[] = {
        {"LoTW list", 1, 200, lotw, "lotw.txt", true},
        {"eQSL list refused", 6, 200, "<html>busy</html>", "eqsl.txt", false},
        {"eQSL list", 6, 200, kEqsl, "eqsl.txt", true},
        {"state list fails", 3, 500, "", "state.dat", false},
        {"state list", 3, 200, stateText(65, false).toLatin1() + "\r\n", "state.dat", true},
        {"LoTW list from the Updater frame", 2, 200, lotw, "lotw.txt", true},
    };
    // An old state list to begin with, so that button 3 stands for the state list and not for the
    // country file.
    stateList(10);
    const int conn = 65280;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        checkOffersLists();
        // Only the file on disk is overwritten. A refused download must leave this text, and an
        // accepted one must replace it.
        TextFile::write(tp->folder().path(QString::fromLatin1(c.file)), QStringLiteral("kept"));
        web.reply(c.status, c.body);
        press(c.index);
        QPushButton *b = f().chkStatus[c.index];
        if (!c.ok) {
            EXPECT_EQ(file(c.file), QStringLiteral("kept"));
            // The button stays to try again, and the user is told why.
            EXPECT_FALSE(b->isHidden());
            EXPECT_TRUE(b->isEnabled());
            const QString why = QString::fromLatin1(c.file) + QStringLiteral(" not updated");
            // (The raw pane itself fills from this text once it is on screen.)
            EXPECT_TRUE(tp->nodeLink().monitor.text().contains(why));
            EXPECT_TRUE(file("error.log").contains(why));
            continue;
        }
        EXPECT_NE(file(c.file), QStringLiteral("kept"));
        // Buttons 3 and 4 share the state list, so both disappear after the update and the version
        // row takes the colour instead.
        if (c.index == 3) {
            EXPECT_GE(tp->referenceData().states().StateCount(), 65);
            EXPECT_EQ(MainShell::backColour(f().txtVersion[2]), conn);
            EXPECT_TRUE(f().chkStatus[3]->isHidden());
            EXPECT_TRUE(f().chkStatus[4]->isHidden());
            continue;
        }
        if (c.index == 2) {
            // From the Updater frame: both buttons of the list go.
            EXPECT_TRUE(b->isHidden());
            EXPECT_TRUE(f().chkStatus[1]->isHidden());
            continue;
        }
        // Reached by buttons 1 and 6 after a success. They stay in place, but disabled and marked
        // "OK", so they can't be pressed again.
        EXPECT_FALSE(b->isHidden());
        EXPECT_FALSE(b->isEnabled());
        EXPECT_EQ(b->text(), QStringLiteral("OK"));
        EXPECT_EQ(MainShell::backColour(b), conn);
        EXPECT_EQ(MainShell::foreColour(b), 0);
    }
    EXPECT_GT(tp->referenceData().members().EqslCount(), 0);
}

TEST_F(ListButtonsTest, AutoUpdateDownloadsAtOnceAndIsSaved)
{
    // The same eQSL body is served for both lists. Whether the LoTW download accepts it does not
    // matter, since only its request and its end are checked.
    web.reply(200, kEqsl);
    struct Case
    {
        // Pointers to members let one loop work on the menu entry and the setting of either list.
        QAction *Form1::*entry;
        bool Settings::*option;
        const char *path;
        const char *key;
    } cases[] = {
        {&Form1::AutoLoTW, &Settings::AutoLotw, "/lotw/lotw.txt", "\"AutoLoTW\",#TRUE#"},
        {&Form1::AutoeQSL, &Settings::AutoEqsl, "/qslcard/DownloadedFiles/AGMemberList.txt", "\"AutoeQSL\",#TRUE#"},
    };
    Settings &s = tp->core().settings;
    for (const Case &c : cases) {
        QAction *entry = f().*c.entry;
        // The setting and the tick are both cleared first, so that the trigger is certain to
        // switch the option on.
        s.*c.option = false;
        entry->setChecked(false);
        QSignalSpy done(&up.lists(), &ReferenceListDownload::finished);
        entry->trigger();
        EXPECT_TRUE(entry->isChecked());
        EXPECT_TRUE(s.*c.option);
        ASSERT_TRUE(waitUntil([&] { return done.count() == 1; }));
        EXPECT_EQ(web.paths().last(), QString::fromLatin1(c.path));
        // The settings file is written some time after the click, so its content is waited for.
        ASSERT_TRUE(waitUntil([&] { return file("kavlo.ini").contains(QString::fromLatin1(c.key)); }))
            << file("kavlo.ini").toStdString();

        // Off starts nothing.
        const qsizetype asked = web.paths().size();
        // Switching off must start no download: the downloader is idle and the number of requests
        // is unchanged.
        entry->trigger();
        EXPECT_FALSE(entry->isChecked());
        EXPECT_FALSE(s.*c.option);
        EXPECT_FALSE(up.lists().busy());
        EXPECT_EQ(web.paths().size(), asked);
    }
}

TEST_F(ListButtonsTest, ShowListWithAnEmptyListShowsItsButtonWithTheEmptyTip)
{
    // The download the switch starts fails, so the button stays to be pressed.
    web.reply(404, "none");
    struct Case
    {
        QAction *Form1::*entry;
        bool Settings::*show;
        int button;
        const char *tip;
        int row;
    } cases[] = {
        {&Form1::showlotw, &Settings::ShowLotw, 1, " LoTW database is Empty.  Click to Update. ", 1},
        {&Form1::showeqsl, &Settings::ShowEqsl, 5, " eQSL database is Empty.  Click to Update. ", 3},
    };
    Settings &s = tp->core().settings;
    for (const Case &c : cases) {
        // The fixture has switched both displays on. The setting and the menu tick are put back
        // together, so the first trigger below means on and the second means off.
        s.*c.show = false;
        tp->core().setMenuTick((f().*c.entry)->objectName(), false);
        // Hidden by hand, so that seeing the row again can only be the work of the switch.
        f().txtVersion[c.row]->hide();
        QSignalSpy done(&up.lists(), &ReferenceListDownload::finished);
        (f().*c.entry)->trigger();
        ASSERT_TRUE(waitUntil([&] { return done.count() == 1; }));
        QPushButton *b = f().chkStatus[c.button];
        EXPECT_FALSE(b->isHidden()) << c.button;
        EXPECT_EQ(b->toolTip(), QString::fromLatin1(c.tip));
        EXPECT_FALSE(f().txtVersion[c.row]->isHidden());

        // Off: the row and the buttons go.
        (f().*c.entry)->trigger();
        EXPECT_TRUE(b->isHidden());
        EXPECT_TRUE(f().txtVersion[c.row]->isHidden());
    }
}

// With both automatic options on and both lists announced larger, a reply
// starts the eQSL download alone; a second reply within 300 s starts none.
TEST_F(ListButtonsTest, AReplyStartsOneAutomaticDownload)
{
    Settings &s = tp->core().settings;
    s.AutoLotw = s.AutoEqsl = true;
    web.reply(404, "none");
    // Set up before the check, because the reply itself starts the download and no button is
    // pressed.
    QSignalSpy done(&up.lists(), &ReferenceListDownload::finished);
    checkOffersLists();
    ASSERT_TRUE(waitUntil([&] { return done.count() == 1; }));
    // Comparing the whole list shows that LoTW was not asked for, although its automatic option is
    // on and its list was offered too.
    EXPECT_EQ(web.paths(), QStringList{QStringLiteral("/qslcard/DownloadedFiles/AGMemberList.txt")});

    checkOffersLists();
    EXPECT_FALSE(up.lists().busy());
    // Still the one request from the first reply: the second offered the same lists but came too
    // soon after it.
    EXPECT_EQ(web.paths().size(), 1);
}
