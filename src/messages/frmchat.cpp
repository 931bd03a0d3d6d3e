/*
 * Shows one chat group at a time and turns clicks and the Enter key into node commands. A click on
 * an option requests that group's history, and the answer comes back through Chat, which calls
 * appendChatLine. Joining or leaving a group also asks for a new status report, from which
 * LoadGroups rebuilds the options. Layout is reckoned in twips: cursorX, cursorY and paneTop_ are
 * shared by the layout methods, and the pane and the boxes below it depend on how many rows the
 * options fill. Form_Load must follow construction, since it sets the font and the final sizes.
 */
#include "messages/frmchat.h"
#include "platform/controlcolours.h"
#include "nodesettings/nodesettings.h"
#include "program/core.h"
#include "program/filehelpers.h"
#include "program/program.h"
#include "messages/chatgroups.h"
#include "messages/talk.h"
#include "nodelink/nodelink.h"
#include "platform/richtextpane.h"
#include "ui/captionfit.h"
#include "ui/events.h"
#include "ui/form1.h"
#include "ui/mainshell.h"
#include "ui/twips.h"
#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <algorithm>

namespace {
// Colour numbers with red in the lowest byte, so 255 is red and 0xFF00 is green.
constexpr int kGreen = 0xFF00;
constexpr int kRed = 255;
constexpr int kOptionHeight = 300;
}

// Builds the controls at provisional places. Option 0 exists from the start and is never unloaded;
// LoadGroups adds the others and gives this one the first group's name.
frmChat::frmChat(Program &program, Chat &chat) : QWidget(nullptr), program_(program), chat_(chat)
{
    setObjectName(QStringLiteral("frmChat"));
    setWindowTitle(QStringLiteral("Chat"));
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);

    QRadioButton *all = optChat.load(0, new QRadioButton(QStringLiteral("ALL"), this));
    all->setAutoExclusive(true);
    Twips::place(all, 120, 120, 800, kOptionHeight);
    Events::onOptionClick(all, [this] { optChat_Click(0); });

    rtbChat = new RichTextPane(this);
    rtbChat->setObjectName(QStringLiteral("rtbChat"));
    rtbChat->setFont(fixed);
    rtbChat->setReadOnly(true);

    txtChat = new QLineEdit(this);
    txtChat->setObjectName(QStringLiteral("txtChat"));
    txtChat->installEventFilter(this);

    static const char *const captions[2] = {"Add", "Delete"};
    // Index 0 is Add and 1 is Delete, for the frame, its box and its button alike; AddDeleteGroup
    // relies on that. Both frames start at the same place until placeFrames parts them.
    for (int i = 0; i < 2; ++i) {
        QGroupBox *f = fraChat.load(i, new QGroupBox(this));
        Twips::place(f, 0, 3500, 1050, 720);
        QLineEdit *t = Text1.load(i, new QLineEdit(f));
        t->setPlaceholderText(QStringLiteral("Add new group name"));
        Twips::place(t, 60, 120, 930, 285);
        t->installEventFilter(this);
        QPushButton *b = Command1.load(i, new QPushButton(QString::fromLatin1(captions[i]), f));
        Twips::place(b, 60, 420, 930, 255);
        Events::onButtonClick(b, [this, i] { Command1_Click(i); });
    }
    // Stays hidden until an option other than 0 is clicked.
    Command1[1]->hide();
    placeFrames();
    // The window has no Cancel: Escape closes it as its close box does.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

// The two frames side by side from Left 100, each as wide as its box's hint
// text needs in this platform's font ("Add new group name" does not fit the
// design's width); the message box follows them.
void frmChat::placeFrames()
{
    double left = 100;
    for (int i = 0; i < 2; ++i) {
        QLineEdit *box = Text1[i];
        // Back to the design width first, so that repeated calls do not build on an earlier
        // widening. With a box width of 930 the frames stand at 100 and 1200 and the message box
        // at 2400; with 1500 they stand at 100 and 1770 and it moves to 3490.
        Twips::place(box, 60, 120, 930, 285);
        const double boxWidth = CaptionFit::widen(box);
        Twips::place(Command1[i], 60, 420, boxWidth, 255);
        QGroupBox *f = fraChat[i];
        const double at = i == 0 ? 100 : std::max(1200.0, left);
        // Only the left edge and the size are decided here; the top is kept, as Form_Resize sets
        // it from the pane's height.
        Twips::place(f, at, Twips::fromPixelsY(this, f->y()), boxWidth + 120, 720);
        left = at + boxWidth + 120 + 50;
    }
    messageLeft_ = std::max(2400.0, left + 50);
}

// Leaves the message box at least 1500 wide, since Form_Resize takes the same 575 off the right:
// with messageLeft_ at 2400 the least width is 4475.
double frmChat::leastWidthTwips() const { return messageLeft_ + 1500 + 575; }

// Uses the main window's measured cell, or the width of "0" in the pane's font while that cell has
// no width.
double frmChat::FixedsysCharWidth() const
{
    int px = program_.mainShell().FixedsysCell.width();
    if (px <= 0)
        px = QFontMetrics(rtbChat->font()).horizontalAdvance(u'0');
    return Twips::fromPixelsX(this, px);
}

int frmChat::windowWidthTwips() const { return int(Twips::fromPixelsX(this, width())); }
int frmChat::windowHeightTwips() const { return int(Twips::fromPixelsY(this, height())); }

void frmChat::placePane() { Twips::place(rtbChat, paneLeft_, paneTop_, paneWidth_, paneHeight_); }

void frmChat::Form_Load()
{
    // Holds Form_Resize back. A resize event during loading would otherwise reach storePlacement
    // and overwrite the very settings that s refers to before they are all read.
    loading_ = true;
    SetFormFont(this);
    const Settings &s = program_.core().settings;
    move(Twips::toPixelsX(this, s.ChatLeft), Twips::toPixelsY(this, s.ChatTop));
    placeFrames(); // the window's font is set now
    // The frames and the message box keep their room whatever the stored
    // or design width.
    resize(Twips::toPixelsX(this, std::max(leastWidthTwips(), double(s.ChatWidth > 0 ? s.ChatWidth : 5000))),
           Twips::toPixelsY(this, s.ChatHeight > 0 ? s.ChatHeight : 5000));
    // Without a stored placement the window would stand on the screen's
    // corner over the main window's menus: it opens at the main window's
    // right edge below its menu bar instead.
    if (s.ChatLeft == 0 && s.ChatTop == 0) {
        const Form1 &main = program_.form1();
        const QRect client = main.geometry();
        const int top = client.top() + (main.menuBar() ? main.menuBar()->height() : 0) + 40;
        // Puts the right edge 20 pixels inside the main window's, but never starts left of it:
        // with a main window from 0 to 999 and a chat window 400 wide, the left edge is 580.
        move(std::max(client.left(), client.right() + 1 - width() - 20), top);
    }
    LoadGroups();
    loading_ = false;
    // One full layout now that font, size and groups are settled; it also stores the placement.
    Form_Resize();
}

// The new option has no caption or place yet and stays unshown until LayoutChatGroups gives it
// both.
void frmChat::loadOption(int Index)
{
    auto *o = optChat.load(Index, new QRadioButton(this));
    o->setAutoExclusive(true);
    o->setFont(optChat[0]->font());
    Events::onOptionClick(o, [this, Index] { optChat_Click(Index); });
}

// Rebuilds the options from the group list. With fewer than two groups everything stays as it was,
// including ChatGroupsShown.
void frmChat::LoadGroups()
{
    if (chat_.ChatGroupCount < 2)
        return;
    for (int i : optChat.indexes())
        if (i != 0) {
            // The pointer is fetched first because the button is hidden after its index is given
            // up.
            QRadioButton *o = optChat[i];
            optChat.unload(i);
            o->hide();
        }
    rtbChat->hide();
    paneTop_ = 550;
    QRadioButton *o0 = optChat[0];
    cursorX = Twips::fromPixelsX(this, o0->x()) + Twips::fromPixelsX(this, o0->width()) + 75;
    cursorY = 120;
    o0->setText(chat_.ChatGroups.value(0));
    // Starts again from the design width, so a short name does not keep the room of a longer one
    // before it.
    o0->resize(Twips::toPixelsX(this, 800), o0->height());
    CaptionFit::widen(o0);
    for (int i = 1; i < chat_.ChatGroupCount; ++i)
        loadOption(i);
    LayoutChatGroups();
    rtbChat->show();
    placeFrames();
    // Old text goes, and with it the "Waiting for reply" that a Delete leaves in the pane.
    rtbChat->clear();
    // Opens the way for Add and Delete, which do nothing before a group list has been shown.
    chat_.ChatGroupsShown = true;
}

// Places options 1 and up from left to right, going on from cursorX and cursorY, which the caller
// must have set to just right of option 0. paneTop_ starts at 550 on each call, so rows do not add
// up over repeated layouts.
void frmChat::LayoutChatGroups()
{
    paneTop_ = 550;
    const double cw = FixedsysCharWidth();
    const int windowWidth = windowWidthTwips();
    for (int i = 1; i < chat_.ChatGroupCount; ++i) {
        QRadioButton *o = optChat[i];
        if (!o)
            continue;
        const QString caption = chat_.ChatGroups.value(i);
        o->setText(caption);
        o->setVisible(true);
        // The cells of the node's fixed font, or what the caption needs in
        // the option's own font with its circle, whichever is more.
        const double w = std::max((caption.size() + 1) * cw + 100, Twips::fromPixelsX(this, CaptionFit::captionWidth(o)));
        // Wraps when fewer than 200 twips or exactly that would remain. In a window 5000 wide, an
        // option of 900 at 3900 reaches 5000 with the margin, so it goes to 120 in the next row
        // and the pane starts at 950.
        if (cursorX + w + 200 >= windowWidth) {
            cursorY += 400;
            cursorX = 120;
            paneTop_ += 400;
        }
        Twips::place(o, cursorX, cursorY, w, kOptionHeight);
        cursorX += w + 75;
    }
    placePane();
}

// The order matters: the options settle paneTop_, the pane takes the height left over, and the
// boxes go below it. With a height of 5000 and one row, the pane is 5000 - 550 - 1260 = 3190 high,
// the message box is at 3890 and the frames at 3720.
void frmChat::Form_Resize()
{
    if (loading_ || isMinimized())
        return;
    QRadioButton *o0 = optChat[0];
    cursorX = Twips::fromPixelsX(this, o0->x()) + Twips::fromPixelsX(this, o0->width()) + 60;
    cursorY = 120;
    paneWidth_ = std::max(600, windowWidthTwips() - 375);
    LayoutChatGroups();
    paneHeight_ = std::max(300, windowHeightTwips() - paneTop_ - 1260);
    placePane();
    const int txtTop = paneTop_ + paneHeight_ + 150;
    Twips::place(txtChat, messageLeft_, txtTop, std::max(600.0, windowWidthTwips() - messageLeft_ - 575), 330);
    for (int i = 0; i < 2; ++i)
        fraChat[i]->move(fraChat[i]->x(), Twips::toPixelsY(this, txtTop - 170));
    storePlacement();
}

// Skipped while minimised, so the settings keep the normal size. The position includes the window
// frame and the size does not, matching what move() and resize() take in Form_Load.
void frmChat::storePlacement()
{
    if (isMinimized())
        return;
    Settings &s = program_.core().settings;
    s.ChatTop = int(Twips::fromPixelsY(this, y()));
    s.ChatLeft = int(Twips::fromPixelsX(this, x()));
    s.ChatHeight = windowHeightTwips();
    s.ChatWidth = windowWidthTwips();
}

void frmChat::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmChat::closeEvent(QCloseEvent *event)
{
    // Takes up a move made since the last resize.
    storePlacement();
    QWidget::closeEvent(event);
}

void frmChat::setOptionSelected(int Index, bool selected)
{
    QRadioButton *o = optChat[Index];
    if (!o)
        return;
    if (selected)
        ControlColours::setBack(o, RichTextPane::fromVbColour(kGreen));
    else
        ControlColours::clearBack(o);
}

void frmChat::markUnread(int Index, bool unread)
{
    QRadioButton *o = optChat[Index];
    if (!o)
        return;
    if (unread) {
        MainShell::setForeColour(o, kRed);
        return;
    }
    ControlColours::clearFore(o);
}

void frmChat::appendChatLine(const QString &line, int colour)
{
    // Makes room before the insertion; the 2 counts the line break put in front of the line.
    trimPaneHead(*rtbChat, int(line.size()) + 2, kPaneLimit, kPaneKeepFrom);
    // The user may have put the caret elsewhere in the pane.
    rtbChat->caretToEnd();
    rtbChat->setSelColor(colour);
    rtbChat->insertPlain(QStringLiteral("\r\n") + line);
}

void frmChat::optChat_Click(int Index)
{
    QRadioButton *o = optChat[Index];
    if (!o)
        return;
    rtbChat->clear();
    // The listing state is set before the command goes out, so that GettingChat is ready for the
    // first line of the answer. SelectedChatGroup must equal the listing's group name exactly, or
    // its lines are skipped.
    chat_.LastChatDate.clear();
    chat_.ChatListing = true;
    chat_.SelectedChatGroup = o->text();
    program_.nodeLink().SendAsIs(QStringLiteral("sh/chat ") + oneCommandLine(chat_.SelectedChatGroup), 0);
    // Fills in the Delete box, so the clicked group can be left without typing its name.
    Text1[1]->setText(chat_.SelectedChatGroup);
    markUnread(Index, false);
    for (int i : optChat.indexes())
        setOptionSelected(i, i == Index);
    Command1[1]->setVisible(Index != 0);
    txtChat->setFocus();
}

void frmChat::Command1_Click(int Index) { AddDeleteGroup(Index); }

void frmChat::Text1_KeyPress(int Index, int KeyAscii)
{
    if (KeyAscii == 13)
        AddDeleteGroup(Index);
}

// The status request follows the join, so that its report can already list the new group.
void frmChat::JoinChatGroup()
{
    NodeLink &link = program_.nodeLink();
    const QString group = oneCommandLine(Text1[0]->text()).trimmed();
    if (group.isEmpty())
        return;
    link.SendAsIs(QStringLiteral("join ") + group, 0);
    if (optChat[0]->isChecked()) {
        // A checked button of an auto-exclusive set cannot be unchecked, so that is lifted for the
        // moment. Signals are blocked so that the change does not pass for a click and request a
        // listing.
        optChat[0]->setAutoExclusive(false);
        {
            const QSignalBlocker quiet(optChat[0]);
            optChat[0]->setChecked(false);
        }
        optChat[0]->setAutoExclusive(true);
        setOptionSelected(0, false);
    }
    link.SendAsIs(QStringLiteral("stat/user"), 0);
    program_.nodeSettings().ChatStatPending = true; // its report ends quietly
    Text1[0]->clear();
}

void frmChat::AddDeleteGroup(int Index)
{
    if (!chat_.ChatGroupsShown)
        return;
    if (Index == 0) {
        JoinChatGroup();
        return;
    }
    // The name comes from the box, not from the checked option, so an edited name is the one that
    // is left.
    const QString group = oneCommandLine(Text1[1]->text()).trimmed();
    if (group.isEmpty())
        return;
    NodeLink &link = program_.nodeLink();
    link.SendAsIs(QStringLiteral("leave ") + group, 0);
    rtbChat->setPlain(u"Waiting for reply", 0);
    txtChat->setFocus();
    Text1[1]->clear();
    link.SendAsIs(QStringLiteral("stat/user"), 0);
    program_.nodeSettings().ChatStatPending = true; // its report ends quietly
}

void frmChat::txtChat_KeyPress(int KeyAscii)
{
    if (KeyAscii != 13)
        return;
    // May stay null: after a join has unchecked option 0 nothing is selected, and then nothing is
    // sent.
    QRadioButton *selected = nullptr;
    for (int i : optChat.indexes())
        if (optChat[i]->isChecked()) {
            selected = optChat[i];
            break;
        }
    const QString message = oneCommandLine(txtChat->text());
    txtChat->clear();
    if (!selected)
        return;
    // One command line: the send layer ends it.
    program_.nodeLink().SendAsIs(QStringLiteral("chat ") + oneCommandLine(selected->text()) + u' ' + message, 0);
}

// Gives the boxes their Enter handling. Return and the keypad's Enter both arrive as 13, and true
// keeps the key from the box itself; other keys go on as usual.
bool frmChat::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (watched == txtChat) {
                txtChat_KeyPress(13);
                return true;
            }
            for (int i = 0; i < 2; ++i)
                if (watched == Text1[i]) {
                    Text1_KeyPress(i, 13);
                    return true;
                }
        }
    }
    return QWidget::eventFilter(watched, event);
}
