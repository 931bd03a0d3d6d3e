#include "core/core.h"
#include "core/program.h"
#include "platform/textfile.h"
#include "platform/vbtimer.h"
#include "spots/referencedata.h"
#include "support/loopbackhttp.h"
#include "support/testprogram.h"
#include "support/waituntil.h"
#include "updates/referencelists.h"
#include "updates/updates.h"
#include "updates/versioncheck.h"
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
        VbTimer::setTimeScale(0.01);
        dl.Scheme = QStringLiteral("http");
        dl.LotwHost = dl.EqslHost = dl.CtyHost = dl.StateHost = web.authority();
    }
    ~ReferenceListTest() override { VbTimer::setTimeScale(1.0); }

    // Downloads list and waits for the end; the ok flag it ended with.
    bool fetch(RefList list)
    {
        QSignalSpy done(&dl, &ReferenceListDownload::finished);
        if (!dl.download(list))
            return false;
        if (!waitUntil([&] { return done.count() == 1; }))
            return false;
        return done.at(0).at(1).toBool();
    }
    QString file(const char *name) { return TextFile::read(tp->folder().path(QString::fromLatin1(name))); }
    void put(const char *name, const QString &text) { TextFile::write(tp->folder().path(QString::fromLatin1(name)), text); }

    TestProgram tp;
    LoopbackHttp web;
    ReferenceListDownload dl{*tp.program};
};

const QByteArray kEqsl = "List of AG Members as of 21 Dec 2026\r\nW1AW\r\nK1TTT\r\nDL0ABC\r\n";

} // namespace

TEST_F(ReferenceListTest, AGoodListReplacesTheFileAndIsReadAgain)
{
    put("eqsl.txt", QStringLiteral("old"));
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
    web.reply(200, "Sov Mil" + QByteArray(int(refListEntry(RefList::CtyDat).maxBytes), 'x'));
    EXPECT_FALSE(fetch(RefList::CtyDat));
    EXPECT_EQ(file("cty.dat"), QStringLiteral("kept"));
}

TEST(RefListRules, StateListLinesAndFile)
{
    QString lf = QStringLiteral("28 FEB 2006");
    for (int i = 1; i < 66; ++i)
        lf += QStringLiteral("\nST%1,1,2").arg(i);
    lf += QLatin1Char('\n'); // 67 pieces with the empty one after the last LF
    ASSERT_TRUE(RefListRules::stateLines(lf));
    EXPECT_EQ(RefListRules::stateLines(lf)->size(), 66);

    QString crlf = lf;
    crlf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    ASSERT_TRUE(RefListRules::stateLines(crlf));
    EXPECT_EQ(RefListRules::stateLines(crlf)->size(), 67);
    EXPECT_TRUE(RefListRules::fileText(RefList::State, crlf).endsWith(QStringLiteral("\"\"\r\n")));
    EXPECT_TRUE(RefListRules::fileText(RefList::State, lf).startsWith(QStringLiteral("\"28 FEB 2006\"\r\n")));

    QString eleven = QStringLiteral("28 FEB 2006");
    for (int i = 1; i < 11; ++i)
        eleven += QStringLiteral("\r\nX");
    EXPECT_FALSE(RefListRules::stateLines(eleven));
    EXPECT_EQ(RefListRules::fileText(RefList::CtyDat, QStringLiteral("Sov Mil")), QStringLiteral("Sov Mil\r\n"));
}

TEST_F(ReferenceListTest, ModuleDownloadRunsACheckAfterwards)
{
    web.reply(200, kEqsl);
    Updates &up = tp->updates();
    up.lists().Scheme = QStringLiteral("http");
    up.lists().EqslHost = web.authority();
    tp->core().settings.CheckViaInternet = false;
    QSignalSpy done(&up.lists(), &ReferenceListDownload::finished);
    ASSERT_TRUE(up.downloadList(RefList::Eqsl));
    ASSERT_TRUE(waitUntil([&] { return done.count() == 1; }));
    EXPECT_TRUE(tp->core().settings.CheckViaInternet); // "Check" sets it
    up.versionCheck().close();
}

TEST_F(ReferenceListTest, ButtonsPickTheirList)
{
    Updates &up = tp->updates();
    up.lists().Scheme = QStringLiteral("http");
    up.lists().LotwHost = up.lists().EqslHost = up.lists().CtyHost = up.lists().StateHost = web.authority();
    web.reply(404, "none");
    struct Case
    {
        int index;
        bool ctyOld, statesOld;
        const char *path;
    } cases[] = {
        {2, false, false, "/lotw/lotw.txt"},
        {6, false, false, "/qslcard/DownloadedFiles/AGMemberList.txt"},
        {4, true, false, "/cty/cty.dat"},
        {3, true, true, "/kavlo/state.txt"}, // the state texts won the buttons
        {3, false, true, "/kavlo/state.txt"},
    };
    for (const Case &c : cases) {
        up.LastOutcome.ctyDatOutOfDate = c.ctyOld;
        up.LastOutcome.statesOutOfDate = c.statesOld;
        QSignalSpy done(&up.lists(), &ReferenceListDownload::finished);
        ASSERT_TRUE(up.chkStatus_Click(c.index));
        ASSERT_TRUE(waitUntil([&] { return done.count() == 1; }));
        EXPECT_EQ(web.paths().last(), QString::fromLatin1(c.path)) << c.index;
        up.versionCheck().close();
    }
    EXPECT_FALSE(up.chkStatus_Click(7));

    // Switching the automatic option on downloads at once; off starts nothing.
    const qsizetype before = web.paths().size();
    QSignalSpy done(&up.lists(), &ReferenceListDownload::finished);
    up.AutoLoTW_Click();
    ASSERT_TRUE(waitUntil([&] { return done.count() == 1; }));
    EXPECT_EQ(web.paths().size(), before + 1);
    up.AutoLoTW_Click();
    EXPECT_FALSE(up.lists().busy());
    EXPECT_FALSE(tp->core().settings.AutoLotw);
}
