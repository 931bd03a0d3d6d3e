/*
 * Works the send window the way a user does and checks what reaches the fake node. The main
 * window's send buttons open it, as a DX spot with button 0 and as an announcement with 1 or 2;
 * its fields are filled, and sending or cancelling closes it. A press gives a fresh window, so
 * tests wait until the old one is gone or take a new reference. The radio tests add a fake radio
 * on a pseudo terminal that answers the window's frequency queries.
 */
#include "messagefixture.h"
#include "core/scheduler.h"
#include "messages/frmdx.h"
#include "nodedir/frmcomm.h"
#include "platform/commcontrol.h"
#include "support/fakeradio.h"
#include "ui/mainshell.h"
#include "ui/twips.h"
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

struct FrmDxTest : MessageFixture
{
    // Needs a connected node, because without one the button opens no window. The returned
    // reference is good until that window is closed or another press replaces it.
    FrmDx &open(int button)
    {
        f().cmdOpenSendFrm[button]->click();
        FrmDx *w = tp->nodeMessages().frmDxIfLoaded();
        EXPECT_NE(w, nullptr);
        return *w;
    }
    void fill(FrmDx &w, const QString &call, const QString &freq, const QString &comment)
    {
        w.txtDXSpot->setText(call);
        w.txtDxFreq->setText(freq);
        w.RichTextBox1->setPlainText(comment);
    }
};

TEST_F(FrmDxTest, SpotIsSentUpperCasedToTheQuerySlotAndTheWindowHides)
{
    connectNode();
    FrmDx &w = open(0);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("DX Spot"));
    EXPECT_EQ(w.txtDXSpot->toolTip(), QStringLiteral("Enter the DX Station's Callsign"));
    // The callsign is trimmed and upper-cased. The frequency is trimmed but otherwise sent as
    // typed: 14025abc passes the check because it begins with a valid number.
    fill(w, QStringLiteral(" k1abc "), QStringLiteral(" 14025abc "), QStringLiteral("  up 2  "));
    w.chkDXTest->setChecked(true); // not a Corvane node: an ordinary spot
    w.cmdSendSpot->click();
    EXPECT_TRUE(node.waitForLine(QStringLiteral("DX K1ABC 14025abc up 2")));
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.txtDXSpot->text().isEmpty());
    EXPECT_TRUE(w.RichTextBox1->toPlainText().isEmpty());
}

TEST_F(FrmDxTest, EachPressOpensAFreshWindowAndNoneWhileUnconnected)
{
    f().cmdOpenSendFrm[0]->click();
    EXPECT_EQ(tp->nodeMessages().frmDxIfLoaded(), nullptr);
    connectNode();
    // A QPointer becomes null when its window is deleted, so the test can watch the first window
    // go without touching freed memory.
    QPointer<FrmDx> first = &open(1);
    first->txtDXSpot->setText(QStringLiteral("typed but not sent"));
    FrmDx &second = open(0);
    // What the first window held is dropped with it.
    EXPECT_TRUE(waitUntil([&] { return first.isNull(); }));
    EXPECT_EQ(second.windowTitle(), QStringLiteral("DX Spot"));
    EXPECT_TRUE(second.txtDXSpot->text().isEmpty());
    EXPECT_TRUE(second.isVisible());
    EXPECT_FALSE(second.optAnn[0]->isVisible());
    EXPECT_TRUE(second.txtDxFreq->isVisible());
    FrmDx &ann = open(1);
    EXPECT_EQ(ann.windowTitle(), QStringLiteral("Announcement"));
    EXPECT_TRUE(ann.optAnn[0]->isVisible());
    EXPECT_FALSE(ann.txtDxFreq->isVisible());
}

TEST_F(FrmDxTest, CorvaneTestSpotAndMultiLineComment)
{
    connectNode();
    // The node type is set by hand after login; it is what makes the test-spot tick count, turning
    // the command DX into DXTEST.
    nl().slot(1).NodeType = QStringLiteral("QVZ");
    FrmDx &w = open(0);
    fill(w, QStringLiteral("K1ABC"), QStringLiteral("7010"), QStringLiteral("line one\nline two"));
    w.chkDXTest->setChecked(true);
    // Enter in the comment box sends the spot, and the true result says the key was used up, so no
    // new line is added.
    EXPECT_TRUE(w.RichTextBox1_KeyPress(13));
    EXPECT_TRUE(node.waitForLine(QStringLiteral("DXTEST K1ABC 7010 line one line two")));
    // A line break passed on as it is would split the spot in two and the node would take the
    // second part as a command; it has to become a blank.
    EXPECT_FALSE(node.received().contains(QStringLiteral("line two")));
}

TEST_F(FrmDxTest, InvalidSpotsAreRefusedAndKeepTheirFields)
{
    connectNode();
    FrmDx &w = open(0);
    const struct
    {
        // The lowest frequency taken is 130: 129.9 is refused here and 130 is sent after the loop.
        // A text without a number is refused with the same message.
        const char *call, *freq, *message;
    } cases[] = {{"", "14025", "Invalid Callsign\r\n"},
                 {"   ", "14025", "Invalid Callsign\r\n"},
                 {"K1ABC", "129.9", "Invalid Frequency\r\nPlease enter the frequency in KHz"},
                 {"K1ABC", "abc", "Invalid Frequency\r\nPlease enter the frequency in KHz"}};
    for (const auto &c : cases) {
        // Forgetting the earlier messages lets each case require exactly one.
        tp.prompter->clear();
        fill(w, QString::fromLatin1(c.call), QString::fromLatin1(c.freq), QStringLiteral("x"));
        w.cmdSendSpot->click();
        ASSERT_EQ(tp.prompter->asked().size(), 1) << c.call << c.freq;
        EXPECT_EQ(tp.prompter->asked().at(0).text, QString::fromLatin1(c.message));
        EXPECT_EQ(tp.prompter->asked().at(0).title, QStringLiteral("Error"));
        EXPECT_EQ(tp.prompter->asked().at(0).icon, MsgIcon::Critical);
        EXPECT_EQ(w.txtDxFreq->text(), QString::fromLatin1(c.freq));
        EXPECT_TRUE(w.isVisible());
    }
    fill(w, QStringLiteral("K1ABC"), QStringLiteral("130"), QString());
    w.cmdSendSpot->click();
    // With no comment the blank that separates it from the frequency is still sent.
    EXPECT_TRUE(node.waitForLine(QStringLiteral("DX K1ABC 130 ")));
}

TEST_F(FrmDxTest, AnnouncementsLocalAndSystemWide)
{
    connectNode();
    FrmDx &w = open(1);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Announcement"));
    EXPECT_EQ(w.txtDXSpot->toolTip(), QStringLiteral("Enter Announcement"));
    w.txtDXSpot->setText(QStringLiteral(" hello all"));
    w.cmdSendSpot->click();
    // The announcement keeps its leading blank, unlike the fields of a spot, hence two blanks
    // after an/local.
    EXPECT_TRUE(node.waitForLine(QStringLiteral("an/local  hello all")));
    ASSERT_TRUE(waitUntil([&] { return tp->nodeMessages().frmDxIfLoaded() == nullptr; }));

    FrmDx &again = open(2);
    // The second option makes the announcement system-wide; the first window left the options
    // alone and sent an/local.
    again.optAnn[1]->setChecked(true);
    again.txtDXSpot->setText(QStringLiteral("big news"));
    again.cmdSendSpot->click();
    EXPECT_TRUE(node.waitForLine(QStringLiteral("an/full big news")));
    // An empty announcement sends nothing.
    ASSERT_TRUE(waitUntil([&] { return tp->nodeMessages().frmDxIfLoaded() == nullptr; }));
    node.clearReceived();
    FrmDx &empty = open(1);
    // Text made of blanks counts as empty. The check below looks for the prefix an/, so other
    // traffic to the node does not disturb it.
    empty.txtDXSpot->setText(QStringLiteral("   "));
    empty.cmdSendSpot->click();
    spinFor(50);
    for (const QString &l : node.received())
        EXPECT_FALSE(l.startsWith(QStringLiteral("an/"))) << l.toStdString();
}

// Each mode shows its own controls, every shown field with its label just
// above it, the buttons and the length notice at their tops, the window
// 1710 twips high from its frame's top to its bottom unless its controls
// need more, and nothing cut or off the window.
TEST_F(FrmDxTest, EachModeShowsItsControlsAtItsPlaces)
{
    connectNode(); // the send buttons open the window only for a connected node
    const struct
    {
        int button;
        const char *title;
        bool spot, corvane;
    } modes[] = {{0, "DX Spot", true, false},
                 {1, "Announcement", false, false},
                 {2, "Announcement", false, true},
                 {0, "DX Spot", true, true},
                 {0, "DX Spot", true, false}};
    // Modes follow one another in one session, and the last repeats the first, so anything a
    // Corvane or announcement window left behind would show up.
    for (const auto &m : modes) {
        SCOPED_TRACE(m.button);
        nl().slot(1).NodeType = m.corvane ? QStringLiteral("QVZ") : QString();
        FrmDx &w = open(m.button);
        ASSERT_TRUE(waitUntil([&] { return w.isVisible(); }));
        EXPECT_EQ(w.windowTitle(), QString::fromLatin1(m.title));
        const struct
        {
            QLabel *label;
            QWidget *field;
            bool shown;
        } fields[] = {{w.Label1, w.txtDXSpot, m.spot},
                      {w.Label2, w.txtDxFreq, m.spot},
                      {w.Label3, w.RichTextBox1, m.spot},
                      {w.Label4, w.txtDxComments, false}};
        for (const auto &fl : fields) {
            SCOPED_TRACE(fl.label->objectName().toStdString());
            EXPECT_EQ(fl.label->isVisible(), fl.shown);
            // This box serves both modes, as the callsign of a spot and as the text of an
            // announcement, so its label comes and goes while the box stays.
            if (fl.field != w.txtDXSpot)
                EXPECT_EQ(fl.field->isVisible(), fl.shown);
            if (!fl.shown)
                continue;
            EXPECT_EQ(fl.label->x(), fl.field->x());
            EXPECT_LE(fl.label->geometry().bottom(), fl.field->y());
            // The text's own width is measured in the label's font, so a label that would be cut
            // off fails whatever font is in use.
            EXPECT_GE(fl.label->width(), fl.label->fontMetrics().horizontalAdvance(fl.label->text()));
        }
        EXPECT_TRUE(w.txtDXSpot->isVisible());
        EXPECT_EQ(w.txtDXSpot->width(), m.spot ? 105 : 510);
        for (int i : {0, 1})
            EXPECT_EQ(w.optAnn[i]->isVisible(), !m.spot);
        // The test-spot box only for a DX spot to a Corvane node.
        EXPECT_EQ(w.chkDXTest->isVisible(), m.spot && m.corvane);
        EXPECT_EQ(w.cmdSendSpot->y(), Twips::toPixelsY(&w, FrmDx::ButtonsTop));
        EXPECT_EQ(w.cmdCancelSpot->y(), Twips::toPixelsY(&w, FrmDx::ButtonsTop));
        EXPECT_EQ(w.lblSpots->y(), Twips::toPixelsY(&w, FrmDx::NoticeTop));
        // Every control inside the window, the notice (shown while a long
        // comment is typed) included, and none over another.
        QList<QWidget *> shown{w.lblSpots};
        // Direct children are enough, and their geometry is in the window's coordinates, which the
        // checks for containment and overlap rely on.
        for (QWidget *c : w.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (c->isVisible())
                shown << c;
        for (QWidget *c : shown)
            EXPECT_TRUE(w.rect().contains(c->geometry())) << c->objectName().toStdString();
        for (qsizetype i = 0; i < shown.size(); ++i)
            for (qsizetype j = i + 1; j < shown.size(); ++j)
                EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry()))
                    << shown[i]->objectName().toStdString() << " over " << shown[j]->objectName().toStdString();
        const int outer = w.frameGeometry().height();
        // QRect's bottom() is the last row inside the rectangle, so 1 is added to get the height
        // used. A margin of 60 twips follows.
        const int need = w.lblSpots->geometry().bottom() + 1 + Twips::toPixelsY(&w, 60);
        // The fixed height includes the frame. Where a tall title bar or font leaves too little
        // room inside, the height the controls need applies instead.
        EXPECT_TRUE(outer == Twips::toPixelsY(&w, FrmDx::ModeHeight) || w.height() == need)
            << outer << " outside, " << w.height() << " inside";
        w.cmdCancelSpot->click();
        ASSERT_TRUE(waitUntil([&] { return tp->nodeMessages().frmDxIfLoaded() == nullptr; }));
    }
}

TEST_F(FrmDxTest, CommentLengthWarning)
{
    connectNode();
    FrmDx &w = open(0);
    // The warning starts at 31 characters and is withdrawn at 30. Colour and notice change
    // together.
    w.RichTextBox1->setPlainText(QString(31, u'c'));
    EXPECT_EQ(MainShell::backColour(w.RichTextBox1), FrmDx::WarnColour);
    EXPECT_FALSE(w.lblSpots->isHidden());
    w.RichTextBox1->setPlainText(QString(32, u'c')); // above: unchanged
    EXPECT_FALSE(w.lblSpots->isHidden());
    w.RichTextBox1->setPlainText(QString(30, u'c'));
    EXPECT_NE(MainShell::backColour(w.RichTextBox1), FrmDx::WarnColour);
    EXPECT_TRUE(w.lblSpots->isHidden());
}

// The radio on a pty as the radio port, opened in the communications window.
struct FrmDxRadioTest : FrmDxTest
{
    // The terminal is declared before the radio because the radio is built on it; members are
    // destroyed in reverse order, so it also outlives the radio.
    PtyPair pty;
    FakeRadio radio{pty};

    // The port map is shared by the whole process, so the entry for port 7 must not survive into
    // the next test.
    ~FrmDxRadioTest() override { CommPortMap::reset(); }
    void openRadioPort()
    {
        ASSERT_TRUE(pty.isValid());
        // Port 7 has to lead to the terminal before the box is clicked, since the click opens the
        // port.
        CommPortMap::setDevicePath(7, pty.slavePath());
        frmComm &comm = tp->commWindow();
        comm.txtK3port->setText(QStringLiteral("7"));
        comm.Check1->click();
        ASSERT_EQ(tp->core().settings.RadioPortEnabled, 1);
    }
    // Gives false if the answer could not be delivered or the expected text did not appear in
    // time.
    bool answerUntilShown(FrmDx &w, const QByteArray &status, const QString &shown)
    {
        return radio.answer(status) && waitUntil([&] { return w.txtDxFreq->text() == shown; });
    }
};

TEST_F(FrmDxRadioTest, TickedRadioBoxFillsTheFrequencyAndSendTakesTheAnswerAgain)
{
    connectNode();
    openRadioPort();
    tp->core().settings.K3ReadSpotFreq = 0;
    FrmDx &w = open(0);
    ASSERT_TRUE(w.chkK3read->isVisibleTo(&w));
    ASSERT_FALSE(w.chkK3read->isChecked());
    // Unticked: the radio is not asked.
    spinFor(100);
    EXPECT_TRUE(pty.received().isEmpty());

    w.chkK3read->click();
    // The offset counts when its flag is 1: 14025500 Hz plus 120 Hz is 14025620 Hz, shown as
    // 14025.62 kHz. With the flag at 0 the same offset is ignored and 14025.50 is shown.
    const QByteArray ritOn = FakeRadio::ifAnswer("00014025500", "+0120", '1');
    ASSERT_TRUE(answerUntilShown(w, ritOn, QStringLiteral(" 14025.62")));
    const QByteArray ritOff = FakeRadio::ifAnswer("00014025500", "+0120", '0');
    ASSERT_TRUE(answerUntilShown(w, ritOff, QStringLiteral(" 14025.50")));

    // After the spot is sent, the radio's unchanged answer is taken again.
    w.txtDXSpot->setText(QStringLiteral("K1ABC"));
    w.cmdSendSpot->click();
    EXPECT_TRUE(node.waitForLine(QStringLiteral("DX K1ABC 14025.50 ")));
    EXPECT_TRUE(w.txtDxFreq->text().isEmpty());
    // A fresh window, the radio box ticked as the option stands.
    FrmDx &next = open(0);
    ASSERT_TRUE(next.chkK3read->isChecked());
    // The answer equals the last one before sending. If it were skipped as unchanged, the new
    // window's field would stay empty.
    ASSERT_TRUE(answerUntilShown(next, ritOff, QStringLiteral(" 14025.50")));

    next.chkK3read->click();
    // A query already under way may still arrive after the box is unticked, so it is given time
    // before the received bytes are dropped and silence is required.
    spinFor(50);
    pty.clearReceived();
    spinFor(100);
    EXPECT_TRUE(pty.received().isEmpty());
}

TEST_F(FrmDxRadioTest, RadioOptionIsSavedOnlyWhenChanged)
{
    connectNode();
    openRadioPort();
    Settings &s = tp->core().settings;
    s.K3ReadSpotFreq = 1;
    VbTimer &save = tp->core().scheduler().TimeCounter(9);
    // Timer 9 is the one that leads to saving the settings. Stopping it first means that finding
    // it enabled later shows this window started it.
    save.setEnabled(false);
    FrmDx &w = open(0);
    ASSERT_FALSE(w.chkK3read->isHidden());
    EXPECT_TRUE(w.chkK3read->isChecked());
    // The saved option polls the radio from the first opening.
    ASSERT_TRUE(pty.waitForBytes(3));
    EXPECT_TRUE(pty.received().startsWith("IF;"));
    w.chkK3read->click();
    w.cmdCancelSpot->click();
    EXPECT_TRUE(save.Enabled());
    EXPECT_EQ(s.K3ReadSpotFreq, 0);
    save.setEnabled(false);
    ASSERT_TRUE(waitUntil([&] { return tp->nodeMessages().frmDxIfLoaded() == nullptr; }));
    FrmDx &again = open(0);
    EXPECT_FALSE(again.chkK3read->isChecked());
    // Nothing was changed in this window, so closing it must leave the timer stopped.
    again.cmdCancelSpot->click();
    EXPECT_FALSE(save.Enabled());
}

} // namespace
