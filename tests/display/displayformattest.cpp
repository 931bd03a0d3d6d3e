/*
 * Checks the window that sets the format of DX spot lines, first its rules and then the window
 * itself. FormRules drives DisplayFormatForm without widgets: Form_Load copies the settings into
 * the boxes, setChecked and selectOption keep the boxes consistent, and apply copies them back and
 * returns the commands for the node. FormatWindow opens frmAR17 in a complete program and works
 * its buttons and boxes. There the effects are read where they arrive: commands at a fake node on
 * a local connection, saves as kavlo.ini appearing in the temporary folder, and the layout in the
 * main form.
 */
#include "platform/winsockcontrol.h"
#include "support/fakenode.h"
#include "support/linessent.h"
#include "program/core.h"
#include "ui/frmmsg.h"
#include "program/program.h"
#include "display/display.h"
#include "display/displayformat.h"
#include "display/displaywindows.h"
#include "display/frmar17.h"
#include "nodelink/nodelink.h"
#include "platform/richtextpane.h"
#include "platform/vbtimer.h"
#include "spots/countrytable.h"
#include "spots/referencedata.h"
#include "spots/spots.h"
#include "support/testprogram.h"
#include "support/waituntil.h"
#include "ui/form1.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QFile>
#include <gtest/gtest.h>
#include <set>

namespace {

// ---- the window's rules without widgets -----------------------------------

struct FormRules : ::testing::Test
{
    // The form is a member and already built when this body runs, so the switches set here and in
    // the tests reach it through Form_Load.
    FormRules()
    {
        s.applyDefaults(9000);
        NodeLink &link = tp->nodeLink();
        link.SizeNodeSlots(3);
        link.ShownSlot = link.QuerySlot = 1;
        node("ARC");
    }
    // The node program of the connection on show (slot 1).
    void node(const char *type) { tp->nodeLink().slot(1).NodeType = QString::fromLatin1(type); }
    // Returns the indices as a set, so one comparison shows a missing box as well as one too many.
    std::set<int> checkedBoxes() const
    {
        std::set<int> out;
        for (int i = 0; i < DisplayFormatForm::BoxCount; ++i)
            if (form.checked[i])
                out.insert(i);
        return out;
    }
    std::set<int> shownMarks() const
    {
        std::set<int> out;
        for (int i = 0; i < DisplayFormatForm::MarkCount; ++i)
            if (form.markVisible[i])
                out.insert(i);
        return out;
    }
    // Declared first because s and form both refer into this program; moved below them, they would
    // be bound to something not yet built.
    TestProgram tp;
    Settings &s = tp->core().settings;
    DisplayFormatForm form{*tp};
};

TEST_F(FormRules, DefaultsOpenTheExpandedPageWithTheAlwaysOnBoxesCommentsAndDate)
{
    form.Form_Load();
    EXPECT_EQ(form.selectedOption, 1);
    EXPECT_EQ(form.frameCaption, QStringLiteral("Expanded DX Spot Display"));
    EXPECT_EQ(checkedBoxes(), (std::set<int>{0, 2, 3, 9, 10, 11}));
    EXPECT_TRUE(form.boxVisible[19]);
    EXPECT_TRUE(form.boxVisible[23]);
    EXPECT_FALSE(form.boxVisible[14]);
    EXPECT_FALSE(form.widthVisible);
    // The number has a leading blank, and a comparison with "79" would fail.
    EXPECT_EQ(form.widthText, QStringLiteral(" 79"));
    // Loading shows no mark even though the node is an ARC; marks come up when a page is chosen
    // with selectOption.
    EXPECT_TRUE(shownMarks().empty());
    EXPECT_TRUE(form.cancelVisible);
    EXPECT_FALSE(form.exitVisible);
}

TEST_F(FormRules, AlwaysOnBoxesComeBackOnBothPagesAndClassicKeepsComments)
{
    for (bool classic : {false, true}) {
        s.ClassicDisplay = classic;
        DisplayFormatForm f(*tp);
        f.Form_Load();
        for (int box : {0, 2, 3, 9}) {
            // The call does not fail; the form simply puts the box back, so the caller sees it
            // checked again.
            f.setChecked(box, false);
            EXPECT_TRUE(f.checked[box]) << "box " << box << " classic " << classic;
        }
        f.setChecked(10, false);
        // Box 10 returns on the classic page only; on the expanded page it stays off.
        EXPECT_EQ(f.checked[10], classic) << "Comments, classic " << classic;
    }
}

TEST_F(FormRules, ClassicPageCarriesOneExtraPerSideExpandedAnyCombination)
{
    s.ClassicDisplay = true;
    DisplayFormatForm classic(*tp);
    classic.Form_Load();
    // Boxes 4 and 5 share one side and 8 and 18 the other. The later choice clears its neighbour
    // on the same side and leaves the other side alone.
    classic.setChecked(4, true);
    classic.setChecked(5, true);
    classic.setChecked(8, true);
    classic.setChecked(18, true);
    EXPECT_FALSE(classic.checked[4]);
    EXPECT_TRUE(classic.checked[5]);
    EXPECT_FALSE(classic.checked[8]);
    EXPECT_TRUE(classic.checked[18]);
    classic.setChecked(5, false); // unchecking changes nothing else
    EXPECT_FALSE(classic.checked[5]);
    EXPECT_TRUE(classic.checked[18]);

    s.ClassicDisplay = false;
    form.Form_Load();
    // The same boxes again, now with their rivals: on the expanded page none of the ten clears
    // another.
    for (int box : {4, 5, 6, 13, 17, 7, 8, 15, 16, 18})
        form.setChecked(box, true);
    for (int box : {4, 5, 6, 13, 17, 7, 8, 15, 16, 18})
        EXPECT_TRUE(form.checked[box]) << box;
}

TEST_F(FormRules, ChoosingClassicClearsTheExtrasAndRebuildsThemOnePerSide)
{
    // Two switches for each side: ArCty (box 4) against DxsState (box 13), and ArOrigCty (box 7)
    // against ShowSpotterGrid (box 18). The rebuild leaves 13 and 18.
    s.ArCty = s.DxsState = s.ArOrigCty = s.ShowSpotterGrid = true;
    form.Form_Load();
    form.setChecked(6, true); // a box the switches do not hold is cleared too
    form.selectOption(0);
    EXPECT_EQ(form.frameCaption, QStringLiteral("Classic DX Spot Display"));
    EXPECT_TRUE(form.checked[13]);
    EXPECT_TRUE(form.checked[18]);
    for (int box : {4, 5, 6, 7, 8, 15, 16, 17})
        EXPECT_FALSE(form.checked[box]) << box;
    // The page change also swaps the controls: the width and box 14 belong to the classic page, 19
    // and 23 to the expanded one.
    EXPECT_TRUE(form.widthVisible);
    EXPECT_TRUE(form.boxVisible[14]);
    EXPECT_FALSE(form.boxVisible[19]);
    EXPECT_FALSE(form.boxVisible[23]);
}

TEST_F(FormRules, MarksShowForNodesThatCannotSupplyTheColumns)
{
    const struct
    {
        const char *type;
        std::set<int> marks;
    } cases[] = {{"ARC", {5, 16, 17}}, {"DXS", {}}, {"QVZ", {}}};
    for (const auto &c : cases) {
        node(c.type);
        // The window asks about the connection on show, whichever slot the
        // node link last asked.
        tp->nodeLink().slot(2).NodeType = QStringLiteral("DXS");
        // Slot 2 has a type that gets no marks, so a form that believed QuerySlot would miss the
        // three marks expected for ARC.
        tp->nodeLink().QuerySlot = 2;
        DisplayFormatForm f(*tp);
        f.Form_Load();
        for (int option : {0, 1}) {
            f.selectOption(option);
            std::set<int> shown;
            for (int i = 0; i < DisplayFormatForm::MarkCount; ++i)
                if (f.markVisible[i])
                    shown.insert(i);
            EXPECT_EQ(shown, c.marks) << c.type << " option " << option;
        }
        // QuerySlot is shared state of the node link, and the form has moved it to the shown slot;
        // code that relied on slot 2 would have to set it again.
        EXPECT_EQ(tp->nodeLink().QuerySlot, 1);
        // Hides the marks whatever the node is, so the last page choice does not matter.
        f.ClearAr17Labels();
        for (bool m : f.markVisible)
            EXPECT_FALSE(m);
    }
}

TEST_F(FormRules, WidthBoxIsClampedWhenLeftAndRoundsHalvesToEven)
{
    // Text outside 45 to 130 is replaced by the nearer limit, and text without a number counts as
    // too small. Text within the range stays exactly as typed, blanks and fraction included, and
    // only the stored width is rounded: 79.5 and 80.5 both give 80.
    const struct
    {
        const char *typed;
        const char *shown;
        int width;
    } cases[] = {{"30", "45", 45},     {"200", "130", 130}, {"130", "130", 130},
                 {"45", "45", 45},     {"79.5", "79.5", 80}, {"80.5", "80.5", 80},
                 {"abc", "45", 45},    {"", "45", 45},      {"  90", "  90", 90}};
    for (const auto &c : cases) {
        form.widthText = QString::fromLatin1(c.typed);
        form.txtSpotWidth_LostFocus();
        EXPECT_EQ(form.widthText, QString::fromLatin1(c.shown)) << c.typed;
        // Leaving the box stores the width at once, without waiting for Apply.
        EXPECT_EQ(s.SpotWidth, c.width) << c.typed;
    }
}

TEST_F(FormRules, ApplyTellsOnlyNonSpiderNodesOnTheClassicPage)
{
    const struct
    {
        bool classic;
        const char *type;
        QStringList commands;
    } cases[] = {
        {true, "ARC", {QStringLiteral("Set/dxscty"), QStringLiteral("Set/nodxsqth")}},
        {true, "DXS", {}},
        {false, "ARC", {}},
    };
    for (const auto &c : cases) {
        Settings &sw = s;
        // The Apply of the previous case has written into these same settings, so each case starts
        // again from the defaults.
        sw.applyDefaults(9000);
        sw.ClassicDisplay = c.classic;
        DisplayFormatForm f(*tp);
        node(c.type);
        f.Form_Load();
        // Box 4 becomes ArCty and box 14 ExtraWide, while box 7 stays off and leaves ArOrigCty
        // false. The expected commands belong to this combination.
        f.setChecked(4, true);
        f.setChecked(14, true);
        const auto r = f.apply();
        // An empty refusal is the sign that Apply went through.
        EXPECT_TRUE(r.refusal.isEmpty());
        EXPECT_EQ(r.commands, c.commands) << c.type << " classic " << c.classic;
        EXPECT_EQ(r.expanded, !c.classic);
        // The switches are stored in all three cases, including the two that send nothing to the
        // node.
        EXPECT_TRUE(sw.ArCty);
        EXPECT_FALSE(sw.ArOrigCty);
        EXPECT_TRUE(sw.ExtraWide);
        EXPECT_EQ(sw.ClassicDisplay, c.classic);
        // The boxes are already copied into the settings, so Cancel gives way to Exit.
        EXPECT_FALSE(f.cancelVisible);
        EXPECT_TRUE(f.exitVisible);
    }
}

TEST_F(FormRules, ApplyRefusesAWidthTheBoxNeverChecked)
{
    s.ClassicDisplay = true;
    DisplayFormatForm f(*tp);
    f.Form_Load();
    f.setChecked(4, true);
    // The text is set without txtSpotWidth_LostFocus, which would have clamped it. apply must
    // therefore check the width itself, and it refuses where the box would correct.
    for (const char *bad : {"300", "12", "wide", ""}) {
        f.widthText = QString::fromLatin1(bad);
        const auto r = f.apply();
        EXPECT_FALSE(r.refusal.isEmpty()) << bad;
        EXPECT_TRUE(r.refusal.contains(QStringLiteral("45"))) << r.refusal.toStdString();
        EXPECT_TRUE(r.commands.isEmpty());
        EXPECT_EQ(s.SpotWidth, 79);
        EXPECT_FALSE(s.ArCty) << "a refused Apply changes nothing";
        EXPECT_TRUE(f.cancelVisible);
    }
    // The refusal left the form usable: box 4 is still checked, and it is stored together with the
    // width once that is valid.
    f.widthText = QStringLiteral("100");
    EXPECT_TRUE(f.apply().refusal.isEmpty());
    EXPECT_EQ(s.SpotWidth, 100);
    EXPECT_TRUE(s.ArCty);
}

// ---- the window in a whole program ----------------------------------------

struct TimeScale
{
    // The scale applies to VbTimer as a whole, not to one timer, so it has to be set before the
    // program under test starts its timers.
    explicit TimeScale(double scale) { VbTimer::setTimeScale(scale); }
    // Sets 1.0 whatever the scale was before. Being in a destructor, it also runs when a test ends
    // early, so later tests get normal timers.
    ~TimeScale() { VbTimer::setTimeScale(1.0); }
};

// Returns what follows the key on each line that starts with it, so a record written twice gives
// two entries. A line "ArKm",-1 gives "-1" for the key ArKm.
QStringList recordsWithKey(const QByteArray &file, const QString &key)
{
    QStringList out;
    // The closing quote and the comma are part of the search text, so a key does not match a
    // longer one that begins alike.
    const QString head = QLatin1Char('"') + key + QStringLiteral("\",");
    for (const QString &line : QString::fromLatin1(file).split(QStringLiteral("\r\n")))
        if (line.startsWith(head))
            out << line.mid(head.size());
    return out;
}

struct FormatWindow : ::testing::Test
{
    FormatWindow()
    {
        t->core().settings.applyDefaults(9000);
    }
    // This body runs before the members are destroyed, so the window is unloaded while the program
    // it belongs to still exists.
    ~FormatWindow() override { t->displayWindows().unloadFrmAR17(); }
    void setShownNode(const QString &type)
    {
        NodeLink &link = t->nodeLink();
        // Two elements, so that index 1 exists before the next line writes to it.
        link.Slots.resize(2);
        link.slot(1).NodeType = type;
        link.ShownSlot = 1;
        // The shown node is on 127.0.0.1 and records what it is sent.
        node.setMode(FakeNode::Mode::Silent);
        WinsockControl *sock = link.WinsockOut(1);
        // A failed ASSERT in a helper leaves only the helper. The calling test goes on, and its
        // checks of sent() then fail as well.
        ASSERT_NE(sock, nullptr);
        sock->Connect(QStringLiteral("127.0.0.1"), node.port());
        // Connecting is asynchronous; a command given before the link stands could not be expected
        // at the node.
        ASSERT_TRUE(waitUntil([sock] { return sock->State() == WinsockControl::sckConnected; }));
    }
    // The commands the shown node received since the last clearSent(): a
    // marker line follows through the same link, so all before it has come.
    QStringList sent()
    {
        // Without a connection the marker line could never arrive, so the answer is an empty list
        // at once.
        if (node.connectionCount() == 0)
            return {};
        return linesReceivedSoFar(node, t->nodeLink());
    }
    void clearSent()
    {
        // Called for its waiting: lines still on their way arrive first and are then cleared,
        // instead of turning up in the next sent().
        sent();
        node.clearReceived();
    }
    // A window that was only hidden is used again, with its boxes as they were. The returned
    // reference holds until Cancel unloads the window.
    frmAR17 &open()
    {
        t->displayWindows().AR17format_Click();
        // Opening shows the DX tab, and a tab change asks for its own save;
        // the tests look at the saves the window asks for.
        t->core().scheduler().TimeCounter(9).setEnabled(false);
        return *t->displayWindows().ar17();
    }
    template <class W>
    W *child(const QString &name)
    {
        auto *w = t->displayWindows().ar17()->findChild<W *>(name);
        // An ASSERT cannot stand in a function that returns a value, so a wrong name is reported
        // here and the caller receives null.
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QCheckBox *box(int i) { return child<QCheckBox>(QStringLiteral("chkAR17(%1)").arg(i)); }
    QPushButton *button(int i) { return child<QPushButton>(QStringLiteral("cmdAR17(%1)").arg(i)); }
    // The settings file is there once the program has saved it; the test
    // removes it to see whether another save follows.
    bool saved() const { return t.temp.has(QStringLiteral("kavlo.ini")); }
    void forgetSaves() { QFile::remove(t.temp.path(QStringLiteral("kavlo.ini"))); }
    void expectNoFurtherSave()
    {
        // Waits the full time on purpose: that something does not happen can only be seen by
        // letting its time pass.
        spinFor(150);
        EXPECT_FALSE(saved()) << "saved again";
    }
    QByteArray iniAfterSave()
    {
        // The save comes from a timer after the click has returned, so it has to be waited for
        // with events running.
        EXPECT_TRUE(waitUntil([this] { return saved(); }, 3000));
        spinFor(80); // later requests would have written again by now
        const QByteArray ini = t.temp.get(QStringLiteral("kavlo.ini"));
        // Removing the file here is what gives a later saved() or expectNoFurtherSave() its
        // meaning.
        forgetSaves();
        return ini;
    }

    // Declared before t and therefore destroyed after it, so the program's timers never run at
    // normal speed, neither at its start nor at its end.
    TimeScale scale{0.02};
    TestProgram t;
    FakeNode node;
    // A country file (of the length a real one has) whose first entity is
    // far from home, read as start-up reads it (in miles); returns that
    // entity's distance text.
    QString loadCountries()
    {
        Settings &s = t->core().settings;
        s.HomeLatitude = 42;
        s.HomeLongitude = 71;
        static const char *const continents[] = {"EU", "NA", "AF", "AS", "SA", "OC"};
        QString text;
        // The name with its colon is padded to 26 characters to keep the columns in place. The
        // prefixes run from Q000 to Q319, all different, while the position is the same for all.
        for (int i = 0; i < 320; ++i)
            text += QStringLiteral("Land %1:").arg(i).leftJustified(26) + QStringLiteral("15:  28:  ")
                    + QLatin1String(continents[i % 6])
                    + QStringLiteral(":   50.00:   -10.00:    -1.0:  Q%1:\r\n").arg(i, 3, 10, QLatin1Char('0'));
        t.temp.put(QStringLiteral("cty.dat"), text.toLatin1());
        // Distances are worked out during this reading, so the home position and the unit must be
        // set beforehand.
        t->referenceData().ReadWLCty();
        return countryDistance();
    }
    QString countryDistance()
    {
        // The table is fetched anew on each call, because Apply may have read it again since the
        // last one.
        const auto &rows = t->referenceData().countries().EntityTable();
        // An empty table gives an empty text, which the caller can tell from a distance.
        return rows.empty() ? QString() : rows.front().distance;
    }
};

TEST_F(FormatWindow, OpensOnTheDxTabShowingTheSwitchesInForce)
{
    Settings &o = t->core().settings;
    o.ClassicDisplay = true;
    o.SpotWidth = 88;
    o.DxsState = true;
    o.ExtraWide = true;
    // Starts on another tab, so index 5 afterwards shows that opening the window changed it.
    t->form1().SSTab1->setCurrentIndex(0);
    frmAR17 &w = open();
    EXPECT_EQ(t->form1().SSTab1->currentIndex(), 5);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("DX Spots"));
    EXPECT_TRUE(child<QRadioButton>(QStringLiteral("optFormat(0)"))->isChecked());
    EXPECT_EQ(w.Frame1->title(), QStringLiteral("Classic DX Spot Display"));
    EXPECT_TRUE(box(13)->isChecked());
    EXPECT_TRUE(box(14)->isChecked());
    EXPECT_FALSE(box(4)->isChecked());
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("txtSpotWidth"))->text(), QStringLiteral(" 88"));
    // isHidden tells the control's own state, whereas isVisible also depends on the windows around
    // it.
    EXPECT_FALSE(child<QLineEdit>(QStringLiteral("txtSpotWidth"))->isHidden());
    EXPECT_TRUE(box(19)->isHidden());
    for (int m = 0; m < DisplayFormatForm::MarkCount; ++m)
        EXPECT_TRUE(child<QLabel>(QStringLiteral("lblAvailable(%1)").arg(m))->isHidden()) << m;

    // A click on a box goes through the window's rules.
    box(5)->setChecked(true);
    // Box 5 is on the same side as 13 on this classic page, so the click through the widget clears
    // 13.
    EXPECT_FALSE(box(13)->isChecked());
    box(3)->setChecked(false);
    EXPECT_TRUE(box(3)->isChecked());
}

TEST_F(FormatWindow, ApplyOnTheExpandedPageRelaysTheColumnsSavesOnceAndShowsTheNotice)
{
    setShownNode(QStringLiteral("ARC"));
    const QString miles = loadCountries();
    ASSERT_FALSE(miles.isEmpty());
    frmAR17 &w = open();
    box(4)->setChecked(true);  // DX Cty
    box(20)->setChecked(true); // Bearing
    box(21)->setChecked(true); // Distance
    box(22)->setChecked(true); // km
    box(11)->setChecked(false); // Date
    // The header across the DX pane, cut short since the last layout.
    QLabel *headerLabel = t->form1().lblDX[1];
    RichTextPane *pane = t->form1().RtbDx;
    headerLabel->resize(40, headerLabel->height());
    // Screen coordinates let the label and the pane be compared even if they have different
    // parents.
    auto rightEdge = [](QWidget *w) { return w->mapToGlobal(QPoint(w->width(), 0)).x(); };
    // Button 1 is Apply. The click runs its handlers before it returns, so settings and layout can
    // be read at once, while the save follows later.
    button(1)->click();
    // Apply re-lays the main window: the header ends at the pane's right
    // edge again.
    EXPECT_NEAR(rightEdge(headerLabel), rightEdge(pane), 2);

    const Settings &s = t->core().settings;
    EXPECT_TRUE(s.ArCty && s.ArBearing && s.ArDistance && s.ArKm);
    EXPECT_FALSE(s.ArDate);
    EXPECT_FALSE(s.ClassicDisplay);
    EXPECT_TRUE(sent().isEmpty()) << "the expanded page tells the node nothing";

    // The pane's columns are those the layout routine computes.
    SpotLineLayout expected;
    SortButtonChanges buttons;
    // The expected layout is computed from the settings as Apply left them and from the band row
    // in use, so the test follows the layout rules instead of fixed widths.
    const QString header =
        computeColumnLayout(columnSwitches(s), t->display().BandLayoutSaved, expected, buttons);
    EXPECT_EQ(t->display().layout.ColumnPos, expected.ColumnPos);
    EXPECT_EQ(t->display().layout.DxLineWidth, expected.DxLineWidth);
    EXPECT_EQ(t->display().ColumnHeader, header);
    EXPECT_EQ(t->form1().lblDX[1]->text().size(), header.size());
    EXPECT_TRUE(header.contains(QStringLiteral("km")));
    for (int i = 4; i <= 18; ++i)
        EXPECT_EQ(t->form1().optSortBy[i]->isHidden(), !buttons.shown.test(i)) << i;
    // The country table was read again: its distances are in kilometres now.
    EXPECT_GT(countryDistance().trimmed().toInt(), miles.trimmed().toInt());

    ASSERT_TRUE(t->frmMsgLoaded());
    FrmMsg &notice = t->frmMsg();
    EXPECT_TRUE(notice.isVisible());
    EXPECT_EQ(notice.windowTitle(), QStringLiteral("DX Display Format Updated"));
    EXPECT_EQ(notice.txtError->toPlainText(),
              QStringLiteral("\n             To reformat the old DX Spots\n\n"
                             "                 Select \"Clear Spots\"\n"
                             "                 Then \"Get Spots\"\n\n"
                             "(Caution - This will erase all spots except the last 100)"));
    EXPECT_TRUE(t->core().MsgIsNotice);

    // Button 0 is Cancel and button 2 Exit, exchanged just as in the form's rules.
    EXPECT_TRUE(button(0)->isHidden());
    EXPECT_FALSE(button(2)->isHidden());
    EXPECT_TRUE(w.isVisible()) << "the window stays open after Apply";
    for (int m = 0; m < DisplayFormatForm::MarkCount; ++m)
        EXPECT_TRUE(w.lblAvailable[m]->isHidden());

    const QByteArray ini = iniAfterSave();
    expectNoFurtherSave();
    // True is written as -1 and false as 0. Comparing with a list of one also shows that the
    // record is in the file only once.
    EXPECT_EQ(recordsWithKey(ini, QStringLiteral("ArCty")), QStringList{QStringLiteral("-1")});
    EXPECT_EQ(recordsWithKey(ini, QStringLiteral("ArKm")), QStringList{QStringLiteral("-1")});
    EXPECT_EQ(recordsWithKey(ini, QStringLiteral("ArDate")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(recordsWithKey(ini, QStringLiteral("ClassicDisplay")), QStringList{QStringLiteral("0")});
}

TEST_F(FormatWindow, ApplyOnTheClassicPageTellsTheNodeAndTakesTheWidth)
{
    setShownNode(QStringLiteral("ARC"));
    frmAR17 &w = open();
    // Checking the radio button has to reach selectOption, which is what brings up the three marks
    // below.
    child<QRadioButton>(QStringLiteral("optFormat(0)"))->setChecked(true);
    EXPECT_FALSE(w.lblAvailable[5]->isHidden());
    EXPECT_FALSE(w.lblAvailable[16]->isHidden());
    EXPECT_FALSE(w.lblAvailable[17]->isHidden());
    box(4)->setChecked(true);
    QLineEdit *width = child<QLineEdit>(QStringLiteral("txtSpotWidth"));
    width->setText(QStringLiteral("200"));
    // setText does not emit editingFinished; a user does that by pressing Return or leaving the
    // box, so the test emits it to run the check.
    Q_EMIT width->editingFinished();
    EXPECT_EQ(width->text(), QStringLiteral("130"));
    EXPECT_EQ(t->core().settings.SpotWidth, 130);
    width->setText(QStringLiteral("100"));
    Q_EMIT width->editingFinished();
    button(1)->click();

    EXPECT_EQ(sent(), (QStringList{QStringLiteral("Set/dxscty"), QStringLiteral("Set/nodxsqth")}));
    EXPECT_TRUE(t->core().settings.ClassicDisplay);
    EXPECT_EQ(t->core().settings.SpotWidth, 100);
    EXPECT_FALSE(t->frmMsgLoaded()) << "no notice for the classic page";
    SpotLineLayout expected;
    SortButtonChanges buttons;
    const QString header = computeColumnLayout(columnSwitches(t->core().settings), 0, expected, buttons);
    EXPECT_EQ(t->display().ColumnHeader, header);
    EXPECT_EQ(t->form1().lblDX[1]->text().size(), header.size());
    EXPECT_EQ(header.size(), 102); // as wide as the line, plus two
    EXPECT_EQ(t->display().layout.ColumnPos, expected.ColumnPos);

    const QByteArray ini = iniAfterSave();
    EXPECT_EQ(recordsWithKey(ini, QStringLiteral("ClassicDisplay")), QStringList{QStringLiteral("-1")});
    EXPECT_EQ(recordsWithKey(ini, QStringLiteral("Spot Width")).size(), 1);
    // value(0) gives an empty text when there is no record, so a missing one fails the test
    // without reading past the list.
    EXPECT_TRUE(recordsWithKey(ini, QStringLiteral("Spot Width")).value(0).contains(QStringLiteral("100")));

    // A second Apply works the same way.
    clearSent();
    button(1)->click();
    // clearSent() has dropped the first pair, so these two commands come from the second Apply
    // alone.
    EXPECT_EQ(sent().size(), 2);
}

TEST_F(FormatWindow, ApplyWithABadWidthIsRefusedWithAMessageAndChangesNothing)
{
    t->core().settings.ClassicDisplay = true;
    const QString before = loadCountries();
    // A moved home would give other distances, were the table read again.
    t->core().settings.HomeLatitude = -30;
    open();
    // Box 7 would become ArOrigCty, so the switch still being false below shows that nothing was
    // copied.
    box(7)->setChecked(true);
    // Typed but never left: the box's own check has not run.
    child<QLineEdit>(QStringLiteral("txtSpotWidth"))->setText(QStringLiteral("500"));
    button(1)->click();
    // Must stop the test on failure, since the next line reads the first message.
    ASSERT_EQ(t.prompter->asked().size(), 1);
    EXPECT_TRUE(t.prompter->asked()[0].text.contains(QStringLiteral("from 45 to 130")));
    EXPECT_EQ(t->core().settings.SpotWidth, 79);
    EXPECT_FALSE(t->core().settings.ArOrigCty);
    // open() switched this timer off, so finding it enabled would mean that Apply had asked for a
    // save.
    EXPECT_FALSE(t->core().scheduler().TimeCounter(9).Enabled()) << "no save was asked";
    EXPECT_FALSE(button(0)->isHidden());
    EXPECT_EQ(countryDistance(), before);
}

TEST_F(FormatWindow, TitleBarCloseOnlyHidesCancelDiscards)
{
    frmAR17 &w = open();
    box(4)->setChecked(true);
    EXPECT_FALSE(w.close()) << "a close from the title bar is cancelled";
    EXPECT_FALSE(w.isVisible());
    // The same object is still registered, so the next opening shows it again and does not load a
    // new one.
    EXPECT_EQ(t->displayWindows().ar17(), &w);
    open();
    EXPECT_TRUE(box(4)->isChecked()) << "the boxes stay as the user left them";

    // A QPointer turns null when its object is deleted, so it can still be asked afterwards, which
    // a plain reference does not allow.
    QPointer<frmAR17> gone(&w);
    button(0)->click();
    // The program forgets the window during the click, before the object itself is gone.
    EXPECT_EQ(t->displayWindows().ar17(), nullptr);
    // The deletion is only posted, and no event loop runs here to carry it out, so the pending
    // deletions are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
    EXPECT_FALSE(t->core().settings.ArCty) << "Cancel copies nothing";
    open();
    EXPECT_FALSE(box(4)->isChecked()) << "the next opening loads the switches afresh";
}

TEST_F(FormatWindow, ClearAr17LabelsLoadsTheWindowUnshownAndFollowsTheShownSlot)
{
    setShownNode(QStringLiteral("DXS"));
    // The call needs the window's labels, so it loads the window when there is none yet, and must
    // do so without showing it.
    t->displayWindows().ClearAr17Labels();
    ASSERT_NE(t->displayWindows().ar17(), nullptr);
    EXPECT_FALSE(t->displayWindows().ar17()->isVisible());
    EXPECT_EQ(t->nodeLink().QuerySlot, 1);
}

TEST_F(FormatWindow, TheMenuEntryOpensTheWindow)
{
    // Triggers the action as a click in the menu would, which checks that it is connected; open()
    // calls the slot directly and would not notice.
    t->form1().AR17format->trigger();
    ASSERT_NE(t->displayWindows().ar17(), nullptr);
    EXPECT_TRUE(t->displayWindows().ar17()->isVisible());
}

}
