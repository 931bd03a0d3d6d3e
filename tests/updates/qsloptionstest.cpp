/*
 * Drives the list switches and the callsign checker through the real main form, with a local web
 * server in place of the list servers. Menu entries are triggered, then the settings, captions,
 * colours and requested paths are compared. The server answers 404, so a list stays empty unless a
 * test writes and reads one itself through loadLists(). Downloads are asynchronous, and
 * downloads() waits until none is running before it returns the paths asked for.
 */
#include "program/core.h"
#include "platform/cp1252.h"
#include "platform/richtextpane.h"
#include "spots/lotwlist.h"
#include "spots/referencedata.h"
#include "support/loopbackhttp.h"
#include "support/testprogram.h"
#include "support/waituntil.h"
#include "updates/referencelists.h"
#include "ui/form1.h"
#include "updates/qsloptions.h"
#include "updates/updates.h"
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// A LoTW list in its text form (long enough to be taken) and an eQSL list as
// downloaded.
QByteArray lotwFile(const QStringList &calls)
{
    QStringList lines{QStringLiteral("Logbook of The World users")};
    // Each call is padded with blanks to the fixed column width that the text form of the list
    // uses.
    auto col = [](const QString &c) { return c.leftJustified(LotwList::ColumnWidth); };
    for (const QString &c : calls)
        lines.append(col(c));
    // Adds the calls W0ZZ to W1000ZZ as filler, because a short list would not be accepted. Test
    // calls must not be of that form, or they would be found by accident.
    for (int i = 0; i < 1001; ++i)
        lines.append(col(QStringLiteral("W%1ZZ").arg(i)));
    return Cp1252::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}
QByteArray eqslFile(const QStringList &calls)
{
    QStringList lines{QStringLiteral("List of AG Members as of 01-Jan-2024")};
    lines += calls;
    return Cp1252::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// The references below are bound to parts of the program inside tp, so tp has to stay the first
// member.
struct QslOptionsTest : ::testing::Test
{
    TestProgram tp;
    Core &core = tp->core();
    Settings &s = core.settings;
    Form1 &f = tp->form1();
    QslOptions &q = tp->updates().qslOptions();
    LoopbackHttp web;

    QslOptionsTest()
    {
        // Comes first, because the defaults would overwrite the values set after it.
        s.applyDefaults(9000);
        // Colours are kept as Visual Basic numbers with red in the lowest byte: 65280 is 0x00FF00,
        // green, and 255 is red. The checker paints a hit in the first and a miss in the second.
        s.NodeConnColour = QStringLiteral("65280");
        s.NodeDiscColour = QStringLiteral("255");
        s.CheckViaInternet = false; // no version check after a download
        ReferenceListDownload &dl = tp->updates().lists();
        dl.Scheme = QStringLiteral("http");
        dl.LotwHost = dl.EqslHost = web.authority();
        web.reply(404, "none");
    }
    // The lists the program asked the list server for, once it is done.
    QStringList downloads()
    {
        // The wait is non-fatal, since a function that returns a value can't use a fatal
        // assertion.
        EXPECT_TRUE(waitUntil([&] { return !tp->updates().lists().busy(); }));
        return web.paths();
    }
    const QStringList lotwAsked{QStringLiteral("/lotw/lotw.txt")};
    const QStringList eqslAsked{QStringLiteral("/qslcard/DownloadedFiles/AGMemberList.txt")};
    // The files must be written before the two read calls, which load them into the member lists
    // the checker searches.
    void loadLists(const QStringList &lotw, const QStringList &eqsl)
    {
        tp.temp.put(QStringLiteral("lotw.txt"), lotwFile(lotw));
        tp.temp.put(QStringLiteral("eqsl.txt"), eqslFile(eqsl));
        tp->referenceData().members().ReadLotw(0);
        tp->referenceData().members().ReadeQSL(0);
    }
    QLineEdit *call() { return f.txtLotw[0]; }
    QLineEdit *answer() { return f.txtLotw[1]; }
    QColor colourOf(QWidget *w) { return w->palette().color(w->backgroundRole()); }
    void type(const QString &keys)
    {
        for (QChar c : keys) {
            // The key code is 0 and only the text is filled in, so the box has to work from the
            // character. sendEvent delivers at once, so a test can check right after typing.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(call(), &press);
        }
    }
    const QColor found = RichTextPane::fromVbColour(65280);
    const QColor notFound = RichTextPane::fromVbColour(255);
};

} // namespace

TEST_F(QslOptionsTest, ShowLotwWithAnEmptyListTicksAutoUpdateAndStartsTheDownload)
{
    ASSERT_EQ(tp->referenceData().members().LotwCount(), 0);
    f.showlotw->trigger();
    EXPECT_TRUE(s.ShowLotw);
    EXPECT_TRUE(f.showlotw->isChecked());
    EXPECT_TRUE(f.AutoLoTW->isChecked());
    EXPECT_TRUE(s.AutoLotw);
    EXPECT_EQ(downloads(), lotwAsked);
    EXPECT_EQ(f.RejectNot->text(), QStringLiteral("Reject All Except LoTW"));

    // Off again: the automatic update stays as it is.
    f.showlotw->trigger();
    EXPECT_FALSE(s.ShowLotw);
    EXPECT_TRUE(s.AutoLotw);
    // The request list keeps growing, so finding the same single path shows that switching off
    // started no second download.
    EXPECT_EQ(downloads(), lotwAsked);
}

TEST_F(QslOptionsTest, BothDisplaySwitchesOffEndTheMembersOnlyOptionForGood)
{
    f.showeqsl->trigger();
    EXPECT_EQ(downloads(), eqslAsked);
    EXPECT_EQ(f.RejectNot->text(), QStringLiteral("Reject All Except eQSL"));
    f.RejectNot->trigger();
    EXPECT_TRUE(f.RejectNot->isChecked());
    EXPECT_EQ(s.RejectNotQslMode, 1);
    f.showlotw->trigger();
    EXPECT_EQ(f.RejectNot->text(), QStringLiteral("Reject All Except LoTW + eQSL"));
    EXPECT_EQ(s.RejectNotQslMode, 1);

    // Switching one display off would still leave a valid caption. Only when the second goes as
    // well does the option lose its caption, its tick and its mode.
    f.showlotw->trigger();
    f.showeqsl->trigger();
    EXPECT_TRUE(f.RejectNot->text().isEmpty());
    EXPECT_FALSE(f.RejectNot->isChecked());
    EXPECT_EQ(s.RejectNotQslMode, 0);
    // No entry without a caption stands in the menu.
    EXPECT_FALSE(f.RejectNot->isVisible());

    // Bringing a display back restores the caption but not the tick: the user has to choose the
    // option again.
    f.showeqsl->trigger();
    EXPECT_TRUE(f.RejectNot->isVisible());
    EXPECT_FALSE(f.RejectNot->isChecked());
    EXPECT_EQ(s.RejectNotQslMode, 0);
}

TEST_F(QslOptionsTest, CheckerAnswersFromTheListsItsDisplaySwitchesSearch)
{
    // DL1XYZ is in both lists, K1ABC only in LoTW and G4EEE only in eQSL, which gives one call for
    // each kind of hit.
    loadLists({QStringLiteral("K1ABC"), QStringLiteral("DL1XYZ")}, {QStringLiteral("DL1XYZ"), QStringLiteral("G4EEE")});
    f.LotwChecker->trigger();
    EXPECT_TRUE(s.LotwCheckerOn);
    EXPECT_FALSE(call()->isHidden());

    // "Show LoTW" off: the list is never searched, every call answers "NO".
    call()->setText(QStringLiteral("K1ABC"));
    EXPECT_EQ(answer()->text(), QStringLiteral("NO"));
    EXPECT_EQ(colourOf(f.lblDX[0]), notFound);

    f.showlotw->trigger();
    f.showeqsl->trigger();
    f.eQSLchecker->trigger();
    EXPECT_EQ(call()->toolTip(), QStringLiteral("Enter a call sign.  LoTW and eQSL Checker"));
    EXPECT_TRUE(answer()->text().isEmpty()); // the switch reset the boxes

    // lit is the index of the one label that must be painted as found: 0 for LoTW, 2 for eQSL and
    // 3 for both. The other two of these labels must not have that colour.
    struct Case { const char *call, *answer; int lit; };
    const Case cases[] = {{"DL1XYZ", "Both", 3}, {"K1ABC", "LoTW", 0}, {"G4EEE", "eQSL", 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.call);
        call()->setText(QString::fromLatin1(c.call));
        EXPECT_EQ(answer()->text(), QString::fromLatin1(c.answer));
        EXPECT_EQ(colourOf(call()), found);
        EXPECT_EQ(colourOf(answer()), found);
        for (int i : {0, 2, 3})
            EXPECT_EQ(colourOf(f.lblDX[i]) == found, i == c.lit) << i;
    }
    call()->setText(QStringLiteral("N0NE"));
    EXPECT_EQ(answer()->text(), QStringLiteral("NO"));
    EXPECT_EQ(colourOf(f.lblDX[3]), notFound);

    // A blank box is no call.
    call()->setText(QStringLiteral("   "));
    EXPECT_EQ(answer()->text(), QStringLiteral("NO"));
}

TEST_F(QslOptionsTest, TypedKeysAreUpperCasedAndASpaceClearsBothBoxes)
{
    f.eQSLchecker->trigger();
    EXPECT_EQ(call()->toolTip(), QStringLiteral("Enter a call sign.  eQSL Checker"));
    // After one or two characters the answer box stays hidden. The third completes "AB1" and
    // brings an answer.
    type(QStringLiteral("a"));
    EXPECT_TRUE(answer()->isHidden());
    type(QStringLiteral("b"));
    EXPECT_TRUE(answer()->isHidden());
    type(QStringLiteral("1"));
    EXPECT_EQ(call()->text(), QStringLiteral("AB1"));
    EXPECT_EQ(answer()->text(), QStringLiteral("NO"));
    type(QStringLiteral("x"));
    EXPECT_FALSE(answer()->isHidden());
    EXPECT_EQ(call()->text(), QStringLiteral("AB1X"));

    type(QStringLiteral(" "));
    // Trimmed, because the typed space itself may stay in the box.
    EXPECT_EQ(call()->text().trimmed(), QString());
    EXPECT_TRUE(answer()->text().isEmpty());
    EXPECT_EQ(colourOf(call()), QApplication::palette().color(QPalette::Base));
}

TEST_F(QslOptionsTest, GetDxLeavesCheckingAndBothCheckersOffHideTheBoxes)
{
    f.LotwChecker->trigger();
    f.eQSLchecker->trigger();
    // Turns both checkers off in one step but keeps the call box, which then serves "Get". Text
    // entered there must no longer produce an answer.
    f.GetDx->trigger();
    EXPECT_FALSE(s.LotwCheckerOn);
    EXPECT_FALSE(s.EqslCheckerOn);
    EXPECT_FALSE(f.LotwChecker->isChecked());
    // The box stays for the call "Get" asks spots of, and says so.
    EXPECT_FALSE(call()->isHidden());
    EXPECT_TRUE(call()->toolTip().contains(QLatin1String("\"Get\""))) << call()->toolTip().toStdString();
    EXPECT_FALSE(call()->placeholderText().isEmpty());
    call()->setText(QStringLiteral("K1ABC"));
    EXPECT_TRUE(answer()->text().isEmpty());

    // On and off again: this ends the "Get" use as well, so with no checker left both boxes
    // disappear.
    f.LotwChecker->trigger();
    f.LotwChecker->trigger();
    EXPECT_TRUE(call()->isHidden());
    EXPECT_TRUE(answer()->isHidden());
}

TEST_F(QslOptionsTest, SwitchesComeBackFromTheSettingsFile)
{
    f.showeqsl->trigger();
    f.RejectNot->trigger();
    f.LotwChecker->trigger();
    ASSERT_EQ(core.WriteCfg(), Core::CfgResult::Done);

    // The fixture's references were bound to the program before the restart, so core and form are
    // fetched anew from here on.
    tp.restart();
    Core &c2 = tp->core();
    Form1 &f2 = tp->form1();
    ASSERT_EQ(c2.ReadCfg(), Core::CfgResult::Done);
    const Settings &s2 = c2.settings;
    EXPECT_TRUE(s2.ShowEqsl);
    // Nobody ticked this directly. Showing eQSL with an empty list switched its automatic update
    // on, and that has to be saved too.
    EXPECT_TRUE(s2.AutoEqsl);
    EXPECT_FALSE(s2.ShowLotw);
    EXPECT_TRUE(s2.LotwCheckerOn);
    EXPECT_NE(s2.RejectNotQslMode, 0);
    EXPECT_TRUE(f2.showeqsl->isChecked());
    EXPECT_TRUE(f2.RejectNot->isChecked());
    EXPECT_EQ(f2.RejectNot->text(), QStringLiteral("Reject All Except eQSL"));
    EXPECT_FALSE(f2.txtLotw[0]->isHidden());
}
