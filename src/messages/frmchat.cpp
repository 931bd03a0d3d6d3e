#include "messages/frmchat.h"
#include "platform/controlcolours.h"
#include "nodesettings/nodesettings.h"
#include "core/core.h"
#include "core/filehelpers.h"
#include "core/program.h"
#include "messages/chatgroups.h"
#include "messages/talk.h"
#include "nodelink/nodelink.h"
#include "platform/richtextpane.h"
#include "ui/events.h"
#include "ui/mainshell.h"
#include "ui/twips.h"
#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
constexpr int kGreen = 0xFF00;
constexpr int kRed = 255;
constexpr int kOptionHeight = 300;
}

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
    for (int i = 0; i < 2; ++i) {
        QGroupBox *f = fraChat.load(i, new QGroupBox(this));
        Twips::place(f, i == 0 ? 100 : 1200, 3500, 1050, 720);
        QLineEdit *t = Text1.load(i, new QLineEdit(f));
        t->setPlaceholderText(QStringLiteral("Add new group name"));
        Twips::place(t, 60, 120, 930, 285);
        t->installEventFilter(this);
        QPushButton *b = Command1.load(i, new QPushButton(QString::fromLatin1(captions[i]), f));
        Twips::place(b, 60, 420, 930, 255);
        Events::onButtonClick(b, [this, i] { Command1_Click(i); });
    }
    Command1[1]->hide();
}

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
    loading_ = true;
    SetFormFont(this);
    const Settings &s = program_.core().settings;
    move(Twips::toPixelsX(this, s.ChatLeft), Twips::toPixelsY(this, s.ChatTop));
    resize(Twips::toPixelsX(this, s.ChatWidth > 0 ? s.ChatWidth : 5000),
           Twips::toPixelsY(this, s.ChatHeight > 0 ? s.ChatHeight : 5000));
    LoadGroups();
    loading_ = false;
    Form_Resize();
}

void frmChat::loadOption(int Index)
{
    auto *o = optChat.load(Index, new QRadioButton(this));
    o->setAutoExclusive(true);
    o->setFont(optChat[0]->font());
    Events::onOptionClick(o, [this, Index] { optChat_Click(Index); });
}

void frmChat::LoadGroups()
{
    if (chat_.ChatGroupCount < 2)
        return;
    for (int i : optChat.indexes())
        if (i != 0) {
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
    for (int i = 1; i < chat_.ChatGroupCount; ++i)
        loadOption(i);
    LayoutChatGroups();
    rtbChat->show();
    fraChat[0]->move(Twips::toPixelsX(this, 100), fraChat[0]->y());
    fraChat[1]->move(Twips::toPixelsX(this, 1200), fraChat[1]->y());
    rtbChat->clear();
    chat_.ChatGroupsShown = true;
}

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
        const double w = (caption.size() + 1) * cw + 100;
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
    Twips::place(txtChat, 2400, txtTop, std::max(600, windowWidthTwips() - 2975), 330);
    for (int i = 0; i < 2; ++i)
        fraChat[i]->move(fraChat[i]->x(), Twips::toPixelsY(this, txtTop - 170));
    storePlacement();
}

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
    trimPaneHead(*rtbChat, int(line.size()) + 2, kPaneLimit, kPaneKeepFrom);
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
    chat_.LastChatDate.clear();
    chat_.ChatListing = true;
    chat_.SelectedChatGroup = o->text();
    program_.nodeLink().SendAsIs(QStringLiteral("sh/chat ") + oneCommandLine(chat_.SelectedChatGroup), 0);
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

void frmChat::JoinChatGroup()
{
    NodeLink &link = program_.nodeLink();
    const QString group = oneCommandLine(Text1[0]->text()).trimmed();
    if (group.isEmpty())
        return;
    link.SendAsIs(QStringLiteral("join ") + group, 0);
    if (optChat[0]->isChecked()) {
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
