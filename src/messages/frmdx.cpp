/*
 * Builds one window that serves two modes, spot and announcement, and turns what is typed into a
 * command for the node link. The constructor makes the controls of both modes once; showMode then
 * picks the visible ones, and arrangeFields packs them and sizes the window. The buttons and the
 * Enter key, which eventFilter hands to the KeyPress methods, end in SendDxSpot or in an
 * announcement line, both sent to the QuerySlot current at that moment. Position and radio choice
 * live in NodeMessages, so they outlast the window, which is destroyed when it closes.
 */
#include "messages/frmdx.h"
#include "platform/controlcolours.h"
#include "program/core.h"
#include "program/filehelpers.h"
#include "program/program.h"
#include "localclients/localclients.h"
#include "messages/nodemessages.h"
#include "nodelink/nodelink.h"
#include "platform/vbruntime.h"
#include "platform/vbtimer.h"
#include "ui/events.h"
#include "ui/form1.h"
#include "ui/mainshell.h"
#include "ui/twips.h"
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

FrmDx::FrmDx(Program &program) : QWidget(nullptr, Qt::Window), program_(program)
{
    setObjectName(QStringLiteral("FrmDx"));
    setWindowTitle(QStringLiteral("DX Spot"));
    // close() therefore destroys the object, while hide() keeps it. A sent spot only hides the
    // window; Cancel and a sent announcement close it, and pointers to it are then stale.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(Twips::toPixelsX(this, 5400), Twips::toPixelsY(this, 3600));
    QFont fixed(QStringLiteral("Fixedsys"));
    fixed.setStyleHint(QFont::TypeWriter);

    auto box = [&](const char *name, const char *tip, double l, double t, double w) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        if (tip)
            e->setToolTip(QString::fromLatin1(tip));
        e->setFont(fixed);
        Twips::place(e, l, t, w, 315);
        // Without the filter the field's keys would never reach the KeyPress methods, and Enter
        // would not move on or send.
        e->installEventFilter(this);
        return e;
    };
    // The fields stand in one row, each with its label above it; the send
    // buttons and the options below them, the length notice under those.
    // arrangeFields() packs the row from the shown fields' widths.
    auto caption = [&](const char *name, const char *text) {
        auto *c = new QLabel(QString::fromLatin1(text), this);
        c->setObjectName(QString::fromLatin1(name));
        // A starting place only: arrangeFields moves the labels of the row and widens them to
        // their text.
        Twips::place(c, 120, 60, 1400, 225);
        return c;
    };
    Label1 = caption("Label1", "DX Call");
    Label2 = caption("Label2", "Frequency (kHz)");
    Label3 = caption("Label3", "Comment");
    Label4 = caption("Label4", "Note (not sent)");
    txtDXSpot = box("txtDXSpot", "Enter the DX Station's Callsign", 120, 300, 1575);
    txtDxFreq = box("txtDxFreq", "Enter Frequency in KHz", 1815, 300, 1400);
    RichTextBox1 = new QPlainTextEdit(this);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    // Tab leaves the comment for the next control instead of putting a tab character into the
    // spot.
    RichTextBox1->setTabChangesFocus(true);
    Twips::place(RichTextBox1, 3335, 300, 4200, 375);
    RichTextBox1->installEventFilter(this);
    txtDxComments = box("txtDxComments", nullptr, 7655, 300, 2400);

    chkDXTest = new QCheckBox(QStringLiteral("Send Test Spot to yourself."), this);
    chkDXTest->setObjectName(QStringLiteral("chkDXTest"));
    Twips::place(chkDXTest, 120, ButtonsTop + 60, 2700, 255);
    // Only a Corvane node takes test spots: the spot mode shows it there.
    chkDXTest->hide();
    optAnn.load(0, new QRadioButton(QStringLiteral("Local"), this));
    optAnn.load(1, new QRadioButton(QStringLiteral("System Wide"), this));
    Twips::place(optAnn[0], 120, ButtonsTop + 60, 900, 255);
    Twips::place(optAnn[1], 1080, ButtonsTop + 60, 1400, 255);
    // One of the two is checked from the start, and the send code tests only optAnn[1]: anything
    // else means local.
    optAnn[0]->setChecked(true);
    chkK3read = new QCheckBox(QStringLiteral("K3 Freq"), this);
    chkK3read->setObjectName(QStringLiteral("chkK3read"));
    Twips::place(chkK3read, 3275, 330, 1100, 255);
    lblSpots = new QLabel(QStringLiteral("NB - Due to limitations in some software, comments longer than "
                                         "30 characters may not be displayed."),
                          this);
    lblSpots->setObjectName(QStringLiteral("lblSpots"));
    lblSpots->setWordWrap(true);
    Twips::place(lblSpots, 120, NoticeTop, 5040, 480);
    lblSpots->hide();
    cmdSendSpot = new QPushButton(QStringLiteral("Send"), this);
    cmdSendSpot->setObjectName(QStringLiteral("cmdSendSpot"));
    // The buttons end before the length notice's top.
    Twips::place(cmdSendSpot, 2640, ButtonsTop, 1215, NoticeTop - ButtonsTop - 15);
    cmdCancelSpot = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancelSpot->setObjectName(QStringLiteral("cmdCancelSpot"));
    // The height is 1080 - 720 - 15 = 345 twips, so both buttons end at 1065, 15 above the notice.
    Twips::place(cmdCancelSpot, 3960, ButtonsTop, 1215, NoticeTop - ButtonsTop - 15);
    tmrRadio = new VbTimer(this);
    tmrRadio->setObjectName(QStringLiteral("tmrRadio"));
    tmrRadio->setInterval(250);
    // The timer runs from construction on, also while the window is hidden; tmrRadio_Timer decides
    // at each tick whether to read the radio.
    tmrRadio->setEnabled(true);

    Events::onButtonClick(cmdSendSpot, [this] { cmdSendSpot_Click(); });
    Events::onButtonClick(cmdCancelSpot, [this] { cmdCancelSpot_Click(); });
    Events::onCheckClick(chkK3read, [this] { chkK3read_Click(); });
    Events::onTextChange(RichTextBox1, [this] { RichTextBox1_Change(); });
    connect(tmrRadio, &VbTimer::Timer, this, [this] { tmrRadio_Timer(); });
    // Must come last, as it works on chkK3read and the window's place.
    Form_Load();
}

FrmDx::~FrmDx() = default;

// The caption is the only record of the mode. Changing its wording here or in showMode alone would
// send announcements down the spot path.
bool FrmDx::announcementMode() const { return windowTitle() == QLatin1String("Announcement"); }

void FrmDx::Form_Load()
{
    SetFormFont(this);
    const Settings &s = program_.core().settings;
    if (s.RadioPortEnabled != 0) {
        chkK3read->show();
        // Only the value 1 checks the box. The box is shown or hidden here, before the window
        // itself is, and arrangeFields reads that state.
        chkK3read->setChecked(s.K3ReadSpotFreq == 1);
    } else {
        chkK3read->hide();
    }
    NodeMessages &m = program_.nodeMessages();
    // A stored top of 0 stands for no stored place. The window then opens 75 pixels right of the
    // main window and 1500 twips below its top.
    if (m.DxFormTop != 0) {
        move(Twips::toPixelsX(this, m.DxFormLeft), Twips::toPixelsY(this, m.DxFormTop));
    } else {
        const QWidget &main = program_.form1();
        move(main.x() + 75, main.y() + Twips::toPixelsY(this, 1500));
    }
}

// The place is applied again here because a window hidden after a spot is reused, and its stored
// place may have changed since Form_Load.
void FrmDx::showWindow()
{
    NodeMessages &m = program_.nodeMessages();
    if (m.DxFormTop != 0)
        move(Twips::toPixelsX(this, m.DxFormLeft), Twips::toPixelsY(this, m.DxFormTop));
    show();
    raise();
    // The window's frame is known once it is on show.
    arrangeFields();
}

void FrmDx::showMode(bool spot, bool corvane)
{
    // All showing and hiding has to be finished before arrangeFields at the end, which lays out
    // only what is not hidden.
    Label4->hide();
    txtDXSpot->setAlignment(Qt::AlignLeft);
    setWindowTitle(spot ? QStringLiteral("DX Spot") : QStringLiteral("Announcement"));
    txtDXSpot->setToolTip(spot ? QStringLiteral("Enter the DX Station's Callsign")
                               : QStringLiteral("Enter Announcement"));
    if (spot)
        txtDXSpot->setAlignment(Qt::AlignHCenter);
    // 105 or 510 screen pixels.
    txtDXSpot->resize(spot ? 105 : 510, txtDXSpot->height());
    RichTextBox1->setVisible(spot);
    for (QWidget *w : {static_cast<QWidget *>(Label1), static_cast<QWidget *>(Label2),
                       static_cast<QWidget *>(Label3), static_cast<QWidget *>(txtDxFreq)})
        w->setVisible(spot);
    for (int i : {0, 1})
        if (QRadioButton *o = optAnn[i])
            o->setVisible(!spot);
    txtDxComments->hide();
    if (!spot)
        chkK3read->hide();
    if (spot && corvane)
        chkDXTest->show();
    txtDXSpot->setReadOnly(false);
    // arrangeFields changes only the left edges of the buttons and the width and height of the
    // notice, so their tops are set here.
    for (QWidget *b : {static_cast<QWidget *>(cmdSendSpot), static_cast<QWidget *>(cmdCancelSpot)})
        b->move(b->x(), Twips::toPixelsY(b, ButtonsTop));
    lblSpots->move(lblSpots->x(), Twips::toPixelsY(lblSpots, NoticeTop));
    arrangeFields();
}

void FrmDx::arrangeFields()
{
    // Works in pixels from the controls' present sizes, so it can be called again at any time,
    // before or after the window is on show.
    const int gap = Twips::toPixelsX(this, 120);
    // The row: each shown field with its label above it.
    int x = gap;
    // The order of this table is the order on screen. The check box carries its own text and has
    // no label.
    const struct
    {
        QWidget *field;
        QLabel *label;
    } row[] = {{txtDXSpot, Label1}, {txtDxFreq, Label2}, {chkK3read, nullptr}, {RichTextBox1, Label3}};
    for (const auto &r : row) {
        // isHidden tells whether the field itself was hidden. isVisible would be false for every
        // field until the window is shown, and the row would come out empty.
        if (r.field->isHidden())
            continue;
        r.field->move(x, r.field->y());
        if (r.label) {
            r.label->move(x, r.label->y());
            r.label->resize(std::max(r.field->width(), r.label->sizeHint().width()), r.label->height());
        }
        // The wider of field and label sets the step. At 15 twips a pixel the gap is 8, so a call
        // box of 105 pixels with a narrower label puts the next field at 8 + 105 + 8 = 121.
        x += std::max(r.field->width(), r.label ? r.label->width() : 0) + gap;
    }
    // The buttons below, at the right; the options or the test-spot box at
    // the left; the window as wide as the widest row.
    const int buttonsWidth = cmdSendSpot->width() + gap + cmdCancelSpot->width();
    int left = gap;
    for (QWidget *w : {static_cast<QWidget *>(chkDXTest), static_cast<QWidget *>(optAnn[0]),
                       static_cast<QWidget *>(optAnn[1])})
        if (w && !w->isHidden()) {
            w->resize(std::max(w->width(), w->sizeHint().width()), w->height());
            w->move(left, w->y());
            left += w->width() + gap;
        }
    // Both x and left already include a gap after their last control. The least width is 5400
    // twips, 360 pixels at 15 twips a pixel.
    const int width = std::max({Twips::toPixelsX(this, 5400), x, left + buttonsWidth + gap});
    // Cancel is set against the right edge first, because Send takes its place from it.
    cmdCancelSpot->move(width - gap - cmdCancelSpot->width(), cmdCancelSpot->y());
    cmdSendSpot->move(cmdCancelSpot->x() - gap - cmdSendSpot->width(), cmdSendSpot->y());
    // The notice across the window, as many lines as it needs there.
    lblSpots->resize(width - 2 * gap, lblSpots->heightForWidth(width - 2 * gap));
    // 1710 twips from the frame's top to its bottom, or what the controls
    // need (the notice counted, which shows while a comment is typed).
    const int frame = isVisible() ? frameGeometry().height() - height() : 0;
    // The notice counts even while hidden, so the window need not grow when it appears.
    int bottom = lblSpots->y() + lblSpots->height();
    for (QWidget *w : {static_cast<QWidget *>(cmdSendSpot), static_cast<QWidget *>(RichTextBox1)})
        if (!w->isHidden())
            bottom = std::max(bottom, w->y() + w->height());
    // At 15 twips a pixel, ModeHeight is 114 pixels. With a frame of 30 that leaves 84; a notice
    // from 72 to 88 needs 88 + 4 = 92, so 92 wins. Before the window is on show the frame counts
    // as 0.
    const int height = std::max(Twips::toPixelsY(this, ModeHeight) - frame, bottom + Twips::toPixelsY(this, 60));
    resize(width, height);
}

// Keeps the place in twips in NodeMessages, where the next window finds it after this one is gone.
void FrmDx::storePosition()
{
    NodeMessages &m = program_.nodeMessages();
    m.DxFormLeft = int(Twips::fromPixelsX(this, x()));
    m.DxFormTop = int(Twips::fromPixelsY(this, y()));
    // 0 means "not placed yet": a window at the very top keeps one twip.
    if (m.DxFormTop == 0)
        m.DxFormTop = 1;
}

QString FrmDx::spotCommand(const QString &call, const QString &freq, const QString &comment,
                           bool testSpot)
{
    // One command line: a comment pasted over several lines is one comment.
    QString c = comment;
    // The pair goes first, or one line break would become two blanks. Call XX1XX, frequency 14025
    // and comment "up", line break, "2" give "DX XX1XX 14025 up 2".
    c.replace(QLatin1String("\r\n"), QLatin1String(" "));
    c.replace(QLatin1Char('\r'), QLatin1Char(' '));
    c.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // The fields are taken as they come: the checks are SendDxSpot's. With no comment the command
    // ends in a blank.
    return (testSpot ? QStringLiteral("DXTEST ") : QStringLiteral("DX ")) + call + QLatin1Char(' ')
           + freq + QLatin1Char(' ') + c.trimmed();
}

bool FrmDx::SendDxSpot()
{
    Prompter &ask = program_.prompter();
    const QString call = txtDXSpot->text().trimmed().toUpper();
    if (call.isEmpty()) {
        ask.ask(QStringLiteral("Invalid Callsign\r\n"), MsgButtons::OK, MsgIcon::Critical,
                QStringLiteral("Error"));
        return false;
    }
    // The limit catches entries in MHz: 14.025 is below 130 and refused, 14025 passes.
    if (Vb::Val(txtDxFreq->text()) < 130) {
        ask.ask(QStringLiteral("Invalid Frequency\r\nPlease enter the frequency in KHz"), MsgButtons::OK,
                MsgIcon::Critical, QStringLiteral("Error"));
        return false;
    }
    NodeLink &nl = program_.nodeLink();
    const int q = nl.QuerySlot;
    // The slot number is checked against the list before it is used as an index. A checked test
    // box counts only when the node at that slot is a QVZ; for others the spot goes out as a
    // normal one.
    const bool qvz = q >= 0 && q < int(nl.Slots.size()) && nl.Slots[size_t(q)].NodeType == QLatin1String("QVZ");
    nl.SendAsIs(spotCommand(call, txtDxFreq->text().trimmed(), RichTextBox1->toPlainText().trimmed(),
                            chkDXTest->isChecked() && qvz),
                q);
    storePosition();
    // Hidden, not closed, so the callers can still empty the boxes of this object.
    hide();
    return true;
}

void FrmDx::emptyBoxes()
{
    txtDXSpot->clear();
    txtDxFreq->clear();
    // Emptying the comment also runs RichTextBox1_Change, which takes away the warning colour and
    // the notice.
    RichTextBox1->clear();
}

void FrmDx::cmdSendSpot_Click()
{
    if (announcementMode()) {
        const QString typed = txtDXSpot->text();
        // Blank text sends nothing but still closes the window. The text is sent as typed, with
        // its outer blanks; trimming serves only the test.
        if (!typed.trimmed().isEmpty()) {
            NodeLink &nl = program_.nodeLink();
            const QString head = optAnn[1]->isChecked() ? QStringLiteral("an/full ") : QStringLiteral("an/local ");
            nl.SendAsIs(head + typed, nl.QuerySlot);
        }
        storePosition();
        close();
        // The window is closing by now, and the spot code below must not run for an announcement.
        return;
    }
    // A refused spot keeps what the user typed, to be corrected.
    if (SendDxSpot())
        emptyBoxes();
    // Cleared after a refused spot too, not only after a sent one.
    program_.localClients().RadioLastReply.clear();
}

void FrmDx::cmdCancelSpot_Click()
{
    storePosition();
    close();
}

// Changes only the running state; Form_Unload carries it over to the settings.
void FrmDx::chkK3read_Click() { program_.nodeMessages().K3Read = chkK3read->isChecked() ? 1 : 0; }

void FrmDx::tmrRadio_Timer()
{
    NodeMessages &m = program_.nodeMessages();
    if (isVisible() && m.K3Read == 1)
        program_.localClients().ReadRadio();
}

void FrmDx::resetBack(QWidget *w)
{
    ControlColours::clearBack(w);
    ControlColours::clearFore(w);
}

void FrmDx::RichTextBox1_Change()
{
    const qsizetype n = RichTextBox1->toPlainText().size();
    // The warning is given at exactly 31 characters. Longer text leaves colour and notice as they
    // are, so further typing does not beep again, and 30 or fewer takes both away. A line break
    // counts as a character.
    if (n == CommentWarnLength) {
        if (program_.core().settings.SoundOptions[0])
            QApplication::beep();
        MainShell::setBackColour(RichTextBox1, WarnColour);
        lblSpots->show();
    } else if (n < CommentWarnLength) {
        resetBack(RichTextBox1);
        lblSpots->hide();
    }
}

bool FrmDx::RichTextBox1_KeyPress(int KeyAscii)
{
    // Enter sends the spot like the Send button does. Returning true keeps the line break out of
    // the comment.
    if (KeyAscii != 13)
        return false;
    if (SendDxSpot())
        emptyBoxes();
    program_.localClients().RadioLastReply.clear();
    return true;
}

bool FrmDx::txtDXSpot_KeyPress(int KeyAscii)
{
    // Any key typed in the call box puts both boxes back to their normal colours, Enter included.
    resetBack(txtDxFreq);
    resetBack(txtDXSpot);
    if (KeyAscii != 13)
        return false;
    // In an announcement the frequency box is hidden, so Enter is used up without moving the focus
    // or sending.
    if (!announcementMode())
        txtDxFreq->setFocus();
    return true;
}

bool FrmDx::txtDxFreq_KeyPress(int KeyAscii)
{
    if (KeyAscii != 13)
        return false;
    RichTextBox1->setFocus();
    return true;
}

bool FrmDx::txtDxComments_KeyPress(int KeyAscii)
{
    if (KeyAscii != 13)
        return false;
    SendDxSpot();
    return true;
}

bool FrmDx::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // Return and keypad Enter both become 13. Other keys give their first character, 65 for
        // "A", and keys without text, such as the arrows, give 0.
        const int ascii = enter ? 13 : (k->text().isEmpty() ? 0 : k->text().at(0).unicode());
        if (watched == RichTextBox1 && RichTextBox1_KeyPress(ascii))
            return true;
        if (watched == txtDXSpot && txtDXSpot_KeyPress(ascii))
            return true;
        if (watched == txtDxFreq && txtDxFreq_KeyPress(ascii))
            return true;
        if (watched == txtDxComments && txtDxComments_KeyPress(ascii))
            return true;
    }
    // A key no handler used goes on to its field and is typed there as usual.
    return QWidget::eventFilter(watched, event);
}

void FrmDx::Form_Unload()
{
    // Closing can be asked for more than once; the work below is done only the first time.
    if (unloaded_)
        return;
    unloaded_ = true;
    storePosition();
    NodeMessages &m = program_.nodeMessages();
    Settings &s = program_.core().settings;
    // The configuration is touched only when the radio choice differs from the stored one.
    if (m.K3Read != s.K3ReadSpotFreq) {
        program_.core().DelayedWriteCfg();
        s.K3ReadSpotFreq = m.K3Read ? 1 : 0;
    }
    program_.localClients().RadioLastReply.clear();
}

void FrmDx::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    QWidget::closeEvent(event);
}
