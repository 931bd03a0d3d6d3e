/*
 * Starts the whole program on a temporary kavlo.ini, opens the colour and font window through the
 * main window's menu and works it by clicks, as a user would. The modal colour chooser is answered
 * by a callback set beforehand. Results are read in two places: the settings, and the panes of the
 * main window. The restart case also goes through the saved file. A last test needs no window and
 * checks the element table and the colour arithmetic alone.
 */
#include "program/core.h"
#include "support/testprogram.h"
#include "support/waituntil.h"
#include "platform/richtextpane.h"
#include "ui/colourelements.h"
#include "ui/form1.h"
#include "ui/frmcolour.h"
#include "ui/mainshell.h"
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QGroupBox>
#include <QListWidget>
#include <QSet>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {
class ColourWindow : public ::testing::Test
{
protected:
    void SetUp() override { start(); }
    void start()
    {
        // A kavlo.ini that exists already is put back unchanged, so start() can run again after a
        // restart and load the saved colours. Only the first start gets the bare file with a call
        // sign.
        t.temp.put(QStringLiteral("kavlo.ini"), t.temp.has(QStringLiteral("kavlo.ini"))
                                                     ? t.temp.get(QStringLiteral("kavlo.ini"))
                                                     : QByteArray("\"My Call\",\"W1AW\"\r\n"));
        t->core().Main();
        ASSERT_TRUE(t->form1().isVisible());
    }
    // "Colors/Fonts" as the user chooses it; the window it opened.
    FrmColour *open()
    {
        t->form1().ColourSelection->trigger();
        // The menu action returns nothing, so the window is looked for among the visible top-level
        // widgets. The cast is unchecked and rests on the object name. Callers must check for null
        // before they use the result.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == u"frmColour" && w->isVisible())
                return static_cast<FrmColour *>(w);
        return nullptr;
    }
    // The colour chooser answers with this colour (red in the low byte), or
    // is cancelled for -1.
    void chooserAnswers(int colour)
    {
        // The colour is captured by value because the callback runs later, inside the click that
        // opens the chooser, when this function has returned.
        t.answerModal = [colour](QDialog &d) {
            auto *chooser = qobject_cast<QColorDialog *>(&d);
            if (!chooser || colour < 0)
                return int(QDialog::Rejected);
            // The colour is split from the low byte up: 65280 is 0x00FF00 and gives red 0, green
            // 255, blue 0.
            chooser->setCurrentColor(QColor(colour & 255, (colour >> 8) & 255, (colour >> 16) & 255));
            return int(QDialog::Accepted);
        };
    }
    QRadioButton *element(FrmColour &w, const char *name)
    {
        // Empty slots in the array are skipped. The caption must match exactly, double spaces
        // included.
        for (int i = 0; i <= 22; ++i)
            if (w.optColour[i] && w.optColour[i]->text() == QLatin1String(name))
                return w.optColour[i];
        return nullptr;
    }
    // Chooses the element, then opens the chooser for it. The answer has to be set before the
    // click on cmdColour[0], since the modal dialog runs within that click. That button is hidden
    // while a colour is pending, so a test must apply or cancel before it picks again. A failed
    // assertion leaves only this helper, not the calling test.
    void pick(FrmColour &w, const char *name, int colour)
    {
        QRadioButton *o = element(w, name);
        ASSERT_TRUE(o) << name;
        o->click();
        chooserAnswers(colour);
        ASSERT_TRUE(w.cmdColour[0]->isVisible());
        w.cmdColour[0]->click();
    }
    QWidget *control(const char *name) { return t->form1().findChild<QWidget *>(QString::fromLatin1(name)); }
    TestProgram t;
};
}

TEST_F(ColourWindow, TheMenuOpensTheWindowBesideTheMainWindow)
{
    FrmColour *w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Color and Font Selection"));
    EXPECT_FALSE(w->isModal());
    EXPECT_EQ(element(*w, "Dx Font  (bands can be different)"), w->optColour[16]);
    // A second choice of the menu shows the same window.
    EXPECT_EQ(open(), w);
}

// A colour picked shows at once and, black included, is the colour after a
// restart.
TEST_F(ColourWindow, APickedColourShowsAtOnceAndSurvivesARestart)
{
    struct Case
    {
        const char *element;
        const char *pane;
        int picked;
        // Black is the case where this differs from the picked value: 0 is expected back as 1,
        // which is red 1 of 255 and looks black.
        int stored;
        bool text; // the text colour, not the back colour
    };
    const Case cases[] = {{"WWV", "txtWWV", 255, 255, false},
                          {"Ann", "rtbAnnounce", 0, 1, false},
                          {"Raw", "Text2", 0, 1, false},
                          {"Mail", "lstDir", 65280, 65280, false},
                          {"Raw Text", "Text2", 16711680, 16711680, true}};
    FrmColour *w = open();
    ASSERT_TRUE(w);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.element);
        pick(*w, c.element, c.picked);
        QWidget *pane = control(c.pane);
        ASSERT_TRUE(pane);
        EXPECT_EQ(c.text ? MainShell::foreColour(pane) : MainShell::backColour(pane), c.stored);
        // Ends the pending change, so the next round finds cmdColour[0] visible again.
        w->cmdColour[1]->click(); // Apply
    }
    // The deferred save writes them.
    ASSERT_TRUE(waitUntil([&] {
        return t.temp.get(QStringLiteral("kavlo.ini")).contains("\"ColourMail\",\"65280\"");
    }, 10000));
    // The panes are looked up again by name afterwards, because pointers taken earlier belong to
    // the program before the restart.
    t.restart();
    start();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.element);
        QWidget *pane = control(c.pane);
        EXPECT_EQ(c.text ? MainShell::foreColour(pane) : MainShell::backColour(pane), c.stored);
    }
    EXPECT_EQ(t->core().settings.ColourAnn, QStringLiteral("1"));
}

TEST_F(ColourWindow, CancelPutsThePreviousColourBack)
{
    FrmColour *w = open();
    ASSERT_TRUE(w);
    const QString before = t->core().settings.ColourWx;
    const int shown = MainShell::backColour(t->form1().rtbWx);
    pick(*w, "Wx", 255);
    EXPECT_EQ(MainShell::backColour(t->form1().rtbWx), 255);
    // While a colour is pending the element frame is disabled, so the choice has to be applied or
    // cancelled first.
    EXPECT_FALSE(w->cmdColour[0]->isVisible());
    EXPECT_FALSE(w->fraColour->isEnabled());
    w->cmdColour[2]->click(); // Cancel
    EXPECT_EQ(MainShell::backColour(t->form1().rtbWx), shown);
    // A setting that reads as 0 names no colour of its own. Cancel then leaves the colour the pane
    // was showing; otherwise the old number comes back.
    EXPECT_EQ(t->core().settings.ColourWx.toInt(), before.toInt() == 0 ? shown : before.toInt());
    EXPECT_TRUE(w->cmdColour[0]->isVisible());
    EXPECT_FALSE(w->cmdColour[2]->isVisible());
    EXPECT_TRUE(w->fraColour->isEnabled());
}

TEST_F(ColourWindow, ACancelledChooserChangesNothing)
{
    FrmColour *w = open();
    ASSERT_TRUE(w);
    const QString before = t->core().settings.ColourWWV;
    const int shown = MainShell::backColour(t->form1().txtWWV);
    pick(*w, "WWV", -1);
    EXPECT_EQ(t->core().settings.ColourWWV, before);
    EXPECT_EQ(MainShell::backColour(t->form1().txtWWV), shown);
    // Still idle: nothing is pending to apply or cancel.
    EXPECT_TRUE(w->cmdColour[0]->isVisible());
    EXPECT_FALSE(w->cmdColour[1]->isVisible());
    EXPECT_TRUE(w->fraColour->isEnabled());
}

TEST_F(ColourWindow, DefaultColourGivesTheElementsOwnAndFormStaysInert)
{
    FrmColour *w = open();
    ASSERT_TRUE(w);
    element(*w, "Talk Msg")->click();
    w->cmdColour[3]->click();
    // 12648384 is 0xC0FFC0, that is red 192, green 255, blue 192.
    EXPECT_EQ(t->core().settings.ColourTalkMsg, QStringLiteral("12648384"));
    EXPECT_EQ(MainShell::backColour(control("txtComments")), 12648384);
    w->cmdColour[1]->click();
    const QString form = t->core().settings.ColourForm;
    element(*w, "Form")->click();
    EXPECT_EQ(w->GetElementColour(), 16777215);
    // The same button that changed the talk colour above must leave the setting for "Form" as it
    // was.
    w->cmdColour[3]->click();
    EXPECT_EQ(t->core().settings.ColourForm, form);
}

TEST_F(ColourWindow, PaneFontBoxesGiveTheFlagsAndTheFonts)
{
    FrmColour *w = open();
    ASSERT_TRUE(w);
    // Clicks only the boxes whose state differs, so the result is the same whatever the start
    // state: 0 and 2 checked, the others clear.
    for (int i = 0; i < 5; ++i)
        if (w->chkFont[i]->isChecked() != (i == 0 || i == 2))
            w->chkFont[i]->click();
    // Each box counts as one bit, so boxes 0 and 2 give 1 + 4 = 5.
    EXPECT_EQ(t->core().settings.PaneFontFlags, 5);
    const QString dx = t->form1().RtbDx->font().family();
    const Form1 &f = t->form1();
    EXPECT_EQ(f.rtbAnnounce->font().family(), dx);
    EXPECT_EQ(f.txtWWV->font().family(), dx);
    EXPECT_EQ(f.Label6->font().family(), dx);
    // The panes whose boxes are clear get the fixed font. QFont::family() returns the family asked
    // for, so this holds on a machine without that font too.
    for (const QWidget *pane : {static_cast<const QWidget *>(f.lstDir), static_cast<const QWidget *>(f.rtbWx),
                                static_cast<const QWidget *>(f.rtbLoginMsg)}) {
        EXPECT_EQ(pane->font().pointSize(), 9) << pane->objectName().toStdString();
        EXPECT_EQ(pane->font().family(), QFont(QStringLiteral("Fixedsys")).family());
    }
}

TEST_F(ColourWindow, TabCorrectionStepsAndResets)
{
    FrmColour *w = open();
    ASSERT_TRUE(w);
    t->core().settings.TabCorrection = 1.0f;
    for (int i = 0; i < 3; ++i)
        w->cmdScroll[1]->click();
    // Three steps of 0.001 down from 1. The comparison allows for float rounding, while the reset
    // below must give exactly 1.
    EXPECT_FLOAT_EQ(t->core().settings.TabCorrection, 0.997f);
    EXPECT_FALSE(w->cmdScroll[1]->isChecked()); // the button springs back
    EXPECT_EQ(t->form1().SSTab1->currentIndex(), 5);
    EXPECT_TRUE(w->lblTabCorrection->isVisible());
    w->cmdScroll[2]->click();
    EXPECT_EQ(t->core().settings.TabCorrection, 1.0f);
}

TEST(ColourElementRules, ElementsAndColourCodes)
{
    using namespace ColourElements;
    // Every index but 12 once, in the window's grid without two in one cell.
    QSet<int> cells, indexes;
    for (const Element &e : elements()) {
        EXPECT_FALSE(indexes.contains(e.index));
        indexes << e.index;
        // Column and row are packed into one number, so column 2, row 5 is 205. This stays unique
        // while rows are below 100.
        EXPECT_FALSE(cells.contains(e.column * 100 + e.row)) << e.name;
        cells << e.column * 100 + e.row;
    }
    EXPECT_FALSE(indexes.contains(12));
    EXPECT_EQ(controlNames(*find(QStringLiteral("Missed 1"))).size(), 30);
    EXPECT_EQ(dialogDefault(QStringLiteral("Node Trying")), 8454143);
    // An unknown name falls back to white, 0xFFFFFF.
    EXPECT_EQ(dialogDefault(QStringLiteral("nothing")), 16777215);
    const Rgb c = ColorCodeToRGB(0x123456);
    EXPECT_EQ(c.r, 0x56);
    EXPECT_EQ(c.g, 0x34);
    EXPECT_EQ(c.b, 0x12);
    // A negative code is not split into bytes: this one is 0x8000000F, whose low byte would give
    // red 15, yet 0 is expected.
    EXPECT_EQ(ColorCodeToRGB(-2147483633).r, 0);
}
