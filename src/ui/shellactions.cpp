// The main window's own actions: what the raw monitor shows, the layout
// buttons beside the raw pane and on the WWV page, the option entries of
// the menus, the main button array, the "Clear Disp" button and the tab
// change.
#include "alarms/alarms.h"
#include "program/core.h"
#include "program/program.h"
#include "core/settings.h"
#include "display/display.h"
#include "display/dxtablayout.h"
#include "display/displaywindows.h"
#include "display/frmar17.h"
#include "display/sortedviews.h"
#include "filters/keywordfilter.h"
#include "filters/nodefilters.h"
#include "spots/dupestore.h"
#include "users/userlinehome.h"
#include "users/nodeusers.h"
#include "users/userviews.h"
#include "messages/mailnotices.h"
#include "messages/nodemessages.h"
#include "messages/starline.h"
#include "messages/wwvhistory.h"
#include "nodedir/nodedirectory.h"
#include "nodelink/loginmodule.h"
#include "nodelink/nodelink.h"
#include "nodesettings/nodeprofiles.h"
#include "nodesettings/nodemacros.h"
#include "nodesettings/nodesettings.h"
#include "platform/commcontrol.h"
#include "platform/richtextpane.h"
#include "platform/urlopener.h"
#include "messages/messagepanes.h"
#include "spots/spots.h"
#include "updates/updates.h"
#include "ui/events.h"
#include "ui/form1.h"
#include "ui/glyphstyle.h"
#include "ui/mainshell.h"
#include "ui/mousepointer.h"
#include "ui/twips.h"
#include "ui/webpanes.h"
#include "updates/updates.h"
#include "updates/webviews.h"
#include <cmath>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QMenu>
#include <QFont>
#include <QTextEdit>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QUrl>
#include <QWindow>

namespace {
// Glyph captions of the layout buttons (the symbol font's characters).
const QString kGlyphUp = QStringLiteral("5");
const QString kGlyphDown = QStringLiteral("6");
const QString kGlyphMaximise = QStringLiteral("1");
const QString kGlyphRestore = QStringLiteral("2");
const QString kRestoreTip = QStringLiteral("Restore the \"Raw\" window.");
const QString kMaximiseTip = QStringLiteral("Maximize the \"Raw\" window.");

int heightTwips(const QWidget *w) { return int(Twips::fromPixelsY(w, w->height()) + 0.5); }
}

void MainShell::wireShellActions()
{
    Form1 &f = program_.form1();

    // Raw display mode.
    for (int i = 10; i <= 13; ++i)
        if (QRadioButton *o = f.Option1[i])
            Events::onOptionClick(o, [this, i] { Option1_Click(i); });
    Events::onMenuClick(f.ColourSelection, [this] { ColourSelection_Click(); });

    // The raw pane's size buttons and the command-line history buttons sit
    // beside the raw pane; the design has no place for them in the form, so
    // they are loaded here.
    QWidget *frame = f.Text2 ? f.Text2->parentWidget() : nullptr;
    struct Glyph
    {
        int index;
        const char *caption;
        const char *tip;
        bool shown;
        int top; // twips; -1 where the layout pass sets the top
    };
    // The talk buttons sit on the Users page by the talk window (hidden
    // until that page opens; the page layout places them). The layout pass
    // only moves the raw pane's buttons sideways, so their rows are set
    // here: "Decrease" on the top row, "Increase" and "Maximize" below it.
    QWidget *users = f.tabPage(4);
    const Glyph glyphs[] = {{0, "6", "Increase \"Raw\" window size", true, 240},
                            {1, "5", "Decrease \"Raw\" window size", true, 0},
                            {2, "1", "Maximize \"Raw\" window size", true, 240},
                            {3, "5", "Previous command", false, -1},
                            {7, "6", "Next command", false, -1},
                            {4, "5", "Increase \"Talk\" height.", false, -1},
                            {5, "6", "Decrease \"Talk\" height.", false, -1},
                            {6, "0", "Talk ", false, -1}};
    for (const Glyph &g : glyphs) {
        QWidget *parent = g.index >= 4 && g.index <= 6 ? users : frame;
        if (!parent || f.cmdRawplus.has(g.index))
            continue;
        auto *b = f.cmdRawplus.load(g.index, new QPushButton(QString::fromLatin1(g.caption), parent));
        b->setToolTip(QString::fromUtf8(g.tip));
        // The design's small squares (the command-line pair a little
        // lower); the layout pass gives the places.
        b->resize(Twips::toPixelsX(b, 240), Twips::toPixelsY(b, g.index == 3 || g.index == 7 ? 210 : 225));
        if (g.top >= 0)
            b->move(b->x(), Twips::toPixelsY(b, g.top));
        GlyphStyle::apply(b);
        b->setVisible(g.shown);
    }
    for (const Glyph &g : glyphs)
        if (QPushButton *b = f.cmdRawplus[g.index])
            Events::onButtonClick(b, [this, i = g.index] { cmdRawplus_Click(i); });

    // The talk and who frames' close buttons.
    struct EndButton
    {
        int index;
        QWidget *parent;
        const char *caption;
        const char *tip;
        double left, top, width, height; // twips; the talk frame's is moved by the layout
    };
    const EndButton ends[] = {{0, f.fraWho[0], "X", "", 7920, 120, 375, 240},
                              {1, f.fraTalk, "0", "Hide the talk window", 9720, 120, 240, 225},
                              {2, users, "User", "", 12720, 360, 735, 255}};
    for (const EndButton &e : ends) {
        if (!e.parent)
            continue;
        QPushButton *b = cmdEnd[e.index];
        if (!b) {
            b = cmdEnd.load(e.index, new QPushButton(QString::fromLatin1(e.caption), e.parent));
            b->setToolTip(QString::fromLatin1(e.tip));
            Twips::place(b, e.left, e.top, e.width, e.height);
            if (e.index == 1)
                GlyphStyle::apply(b);
            if (e.index == 2)
                b->hide();
        }
        Events::onButtonClick(b, [this, i = e.index] { cmdEnd_Click(i); });
    }

    // The weather page's text-pane and web-page buttons; the node requests
    // of 0 to 2 are the weather module's.
    for (int i : f.cmdWx.indexes())
        Events::onButtonClick(f.cmdWx[i], [this, i] { cmdWx_Click(i); });
    for (int i : f.cmdHelp.indexes())
        Events::onButtonClick(f.cmdHelp[i], [this, i] { cmdHelp_Click(i); });

    // The clear buttons of the WWV and Mail pages (the Ann and Wx pages'
    // are the message panes').
    if (!f.cmdClear.has(0) && f.txtWWV) {
        // Last of the WWV page's column, below the four request buttons.
        auto *clear = f.cmdClear.load(0, new QPushButton(QStringLiteral("ClearWWV"), f.txtWWV->parentWidget()));
        Twips::place(clear, 15240, 2280, 1215, 375);
    }
    if (!f.cmdClear.has(3) && f.lstDir)
        f.cmdClear.load(3, new QPushButton(QStringLiteral("Clear"), f.lstDir->parentWidget()));
    for (int i : {0, 3})
        if (QPushButton *b = f.cmdClear[i])
            Events::onButtonClick(b, [this, i] { cmdClear_Click(i); });

    // Menu entries whose work is done elsewhere.
    if (f.TelnetClus)
        Events::onMenuClick(f.TelnetClus, [this] { program_.nodeLink().TelnetClus_Click(); });
    if (f.GetMissedOnes)
        Events::onMenuClick(f.GetMissedOnes, [this] { program_.spots().GetMissedOnes_Click(); });

    // Menu option entries owned by the shell.
    const std::pair<QAction *, void (MainShell::*)()> entries[] = {
        {f.DontAsk, &MainShell::DontAsk_Click},
        {f.SelectedAlert, &MainShell::SelectedAlert_Click},
        {f.AutoTalk, &MainShell::AutoTalk_Click},
        {f.AutoReconnect, &MainShell::AutoReconnect_Click},
        {f.AutoFilter, &MainShell::AutoFilter_Click},
        {f.AutoStart, &MainShell::AutoStart_Click},
        {f.ShowSkimmerDupes, &MainShell::ShowSkimmerDupes_Click},
        {f.LocalUserSpot, &MainShell::LocalUserSpot_Click},
        {f.About, &MainShell::About_Click},
        {f.FindForms, &MainShell::FindForms_Click},
    };
    for (const auto &[entry, handler] : entries)
        if (entry)
            Events::onMenuClick(entry, [this, h = handler] { (this->*h)(); });

    // The main button array: "Update Program" runs the update road; "Mail"
    // is connected by the mail notices; start-up and the identity dialog
    // call the connect start, cmdButton_Click(2), directly.
    if (QPushButton *b = f.cmdButton[0])
        Events::onButtonClick(b, [this] { cmdButton_Click(0); });

    // "Clear Disp".
    if (QPushButton *b = f.cmdOpenSendFrm[3])
        Events::onButtonClick(b, [this] {
            if (program_.form1().txtCmdLine)
                program_.form1().txtCmdLine->setFocus();
            ClearSpots();
        });

    // Tab change: every page assignment, by the user or by code.
    if (f.SSTab1) {
        previousTab_ = f.SSTab1->currentIndex();
        QObject::connect(f.SSTab1, &QTabWidget::currentChanged, f.SSTab1, [this](int index) {
            const int previous = previousTab_;
            previousTab_ = index;
            SSTab1_Click(previous);
        });
    }
}

bool MainShell::rawMaximised() const
{
    QPushButton *b = program_.form1().cmdRawplus[2];
    return b && b->text() == kGlyphRestore;
}

void MainShell::relayout()
{
    Form_Resize(); // the raw pane and the tabs share the frame
    program_.core().DelayedWriteCfg();
}

double MainShell::rawPaneTwipsNow() const
{
    const QPlainTextEdit *raw = program_.form1().Text2;
    if (!raw)
        return RawPaneTwips;
    if (RawPaneTwips > 0 && Twips::toPixelsY(raw, RawPaneTwips) == raw->height())
        return RawPaneTwips;
    return heightTwips(raw);
}

double MainShell::rawPaneHeight() const
{
    // A maximised pane is saved at the height it returns to, so the next
    // start does not open with the pane filling the window.
    return rawMaximised() ? RawRestoreHeight : rawPaneTwipsNow();
}

void MainShell::setRawPaneHeight(double twips)
{
    if (!(twips > 0) || twips > 1e7)
        return;
    if (rawMaximised()) {
        RawRestoreHeight = int(std::lround(twips));
        return;
    }
    QPlainTextEdit *raw = program_.form1().Text2;
    if (!raw)
        return;
    raw->resize(raw->width(), Twips::toPixelsY(raw, twips));
    RawPaneTwips = twips;
}

int MainShell::rawRowHeight() const
{
    const int h = program_.core().settings.CharacterHeight;
    return h > 0 ? h : 225;
}

// ---- raw display mode ---------------------------------------------------------

void MainShell::Option1_Click(int Index)
{
    if (Index < 10 || Index > 13)
        return;
    Form1 &f = program_.form1();
    f.Text2->show();
    for (int i = 0; i <= 2; ++i)
        if (QPushButton *b = f.cmdRawplus[i])
            b->show();
    static constexpr int modes[] = {1, 0, 3, 4};
    const int mode = modes[Index - 10];
    program_.core().settings.RawDisplayMode = mode;
    program_.nodeLink().monitor.RawDisplayMode = mode;
    if (mode == 3) {
        f.Text2->hide();
        for (int i = 0; i <= 2; ++i)
            if (QPushButton *b = f.cmdRawplus[i])
                b->hide();
    }
    relayout();
}

void MainShell::SetupDisplay()
{
    const int mode = program_.core().settings.RawDisplayMode;
    // The monitor follows the stored mode even when no option matches it
    // (2 and unknown values show every node, as mode 0 does).
    program_.nodeLink().monitor.RawDisplayMode = mode;
    int index = -1;
    switch (mode) {
    case 0: index = 11; break;
    case 1: index = 10; break;
    case 3: index = 12; break;
    case 4: index = 13; break;
    default: return;
    }
    QRadioButton *o = program_.form1().Option1[index];
    if (!o)
        return;
    {
        const QSignalBlocker quiet(o);
        o->setChecked(true);
    }
    Option1_Click(index);
}

// ---- layout buttons -----------------------------------------------------------

void MainShell::cmdRawplus_Click(int Index)
{
    Form1 &f = program_.form1();
    Settings &s = program_.core().settings;
    const int row = rawRowHeight();
    switch (Index) {
    case 0: {
        const int limit = heightTwips(&f) - (1900 / row) * row - 300;
        if (rawPaneTwipsNow() > limit)
            return;
        setRawPaneHeight(rawPaneTwipsNow() + row);
        relayout();
        break;
    }
    case 1: {
        int h = rawPaneTwipsNow() - row;
        if (h < 555)
            h = 330;
        setRawPaneHeight(h);
        relayout();
        break;
    }
    case 2: {
        QPushButton *b = f.cmdRawplus[2];
        if (!b)
            return;
        if (b->text() == kGlyphMaximise) {
            b->setToolTip(kRestoreTip);
            RawRestoreHeight = int(std::lround(rawPaneTwipsNow()));
            setRawPaneHeight(heightTwips(&f) - 2100);
            relayout();
            b->setText(kGlyphRestore);
            if (f.fraTalk)
                f.fraTalk->hide();
        } else {
            b->setToolTip(kMaximiseTip);
            b->setText(kGlyphMaximise);
            setRawPaneHeight(RawRestoreHeight);
            relayout();
        }
        break;
    }
    case 4:
    case 5: {
        int &rows = s.TalkHeight;
        rows += Index == 4 ? 1 : -1;
        if (Index == 4 && rows > 50)
            rows = 50;
        if (rows < 4)
            rows = 4;
        s.TalkHide = false;
        if (f.fraTalk && f.fraTalk->isHidden()) {
            f.fraTalk->show();
            if (QPushButton *t = f.cmdRawplus[6]) {
                t->setToolTip(QStringLiteral("Hide the talk window."));
                t->setText(QStringLiteral("0"));
            }
        }
        ResizeLocals();
        break;
    }
    case 6: {
        QPushButton *t = f.cmdRawplus[6];
        if (!t)
            return;
        if (f.fraTalk && !f.fraTalk->isHidden())
            t->setText(QStringLiteral("0"));
        if (t->text() == kGlyphRestore) {
            t->setToolTip(QStringLiteral("Hide the talk window."));
            t->setText(QStringLiteral("0"));
            s.TalkHide = false;
            if (f.fraTalk)
                f.fraTalk->show();
            ResizeLocals();
            if (QGroupBox *w = f.fraWho[0])
                w->hide();
            ResizeLocals();
        } else {
            t->setToolTip(QStringLiteral("Restore the talk window."));
            t->setText(kGlyphRestore);
            s.TalkHide = true;
            if (f.fraTalk)
                f.fraTalk->hide();
            ResizeLocals();
        }
        break;
    }
    case 3:
        program_.nodeLink().CmdLineHistoryUp();
        return;
    case 7:
        program_.nodeLink().CmdLineHistoryDown();
        return;
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
        webPanes_->browserButton(Index);
        return;
    case 13:
        // The WWV page's sort button belongs to the WWV history, which
        // connects it itself.
        program_.nodeMessages().wwvHistory().cmdRawplus13_Click();
        return;
    default:
        return;
    }
    if (f.SSTab1)
        f.SSTab1->setFocus();
    program_.core().DelayedWriteCfg();
}

// ---- menu option entries ----------------------------------------------------------

void MainShell::DontAsk_Click()
{
    Settings &s = program_.core().settings;
    s.DoNotAsk = !s.DoNotAsk;
    program_.core().setMenuTick(QStringLiteral("DontAsk"), s.DoNotAsk);
    // Written at once: the next close reads it from the file.
    program_.core().WriteCfg();
}

namespace {
bool flipTick(Core &core, const QString &item)
{
    const bool on = !core.menuTick(item);
    core.setMenuTick(item, on);
    return on;
}
}

void MainShell::SelectedAlert_Click() { flipTick(program_.core(), QStringLiteral("SelectedAlert")); }

void MainShell::AutoTalk_Click()
{
    flipTick(program_.core(), QStringLiteral("AutoTalk"));
    program_.core().DelayedWriteCfg();
}

void MainShell::AutoReconnect_Click()
{
    flipTick(program_.core(), QStringLiteral("AutoReconnect"));
    program_.core().DelayedWriteCfg();
}

void MainShell::AutoFilter_Click()
{
    Core &core = program_.core();
    const bool on = flipTick(core, QStringLiteral("AutoFilter"));
    core.settings.AutoFilter = on;
    if (!on && core.menuTick(QStringLiteral("CorrectErrors")))
        core.setMenuTick(QStringLiteral("CorrectErrors"), false);
    core.DelayedWriteCfg();
}

void MainShell::AutoStart_Click()
{
    flipTick(program_.core(), QStringLiteral("AutoStart"));
    program_.core().DelayedWriteCfg();
}

void MainShell::ShowSkimmerDupes_Click()
{
    Core &core = program_.core();
    const bool on = !(program_.form1().ShowSkimmerDupes && program_.form1().ShowSkimmerDupes->isChecked());
    if (program_.form1().ShowSkimmerDupes)
        program_.form1().ShowSkimmerDupes->setChecked(on);
    core.settings.ShowSkimmerDupes = on;
}

void MainShell::LocalUserSpot_Click()
{
    Core &core = program_.core();
    core.settings.LocalUserSpot = !core.settings.LocalUserSpot;
    core.setMenuTick(QStringLiteral("LocalUserSpot"), core.settings.LocalUserSpot);
    core.DelayedWriteCfg();
}

void MainShell::About_Click()
{
    const QString text = QStringLiteral("Velmora, a DX-cluster client for radio amateurs\r\n\r\nVersion ")
                         + program_.core().ProgramVersion + QStringLiteral("\r\n15 June 2021");
    program_.prompter().ask(text, MsgButtons::OK, MsgIcon::None, QStringLiteral("About Velmora Program"));
}

void MainShell::FindForms_Click()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (!w->isWindow() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip)
            continue;
        if (qobject_cast<QMenu *>(w))
            continue;
        w->setWindowState(w->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
        w->move(0, 0);
    }
}

// ---- main button array ------------------------------------------------------------

void MainShell::cmdButton_Click(int Index)
{
    switch (Index) {
    case 0:
        program_.updates().cmdButton0_Click();
        break;
    case 2:
        connectStart();
        break;
    case 3:
        program_.nodeMessages().newMail().MailButton_Click();
        break;
    default:
        break;
    }
}

bool MainShell::connectStart()
{
    Core &core = program_.core();
    Settings &s = core.settings;
    NodeLink &link = program_.nodeLink();
    Form1 &f = program_.form1();
    LoginWatchLimit = 2;
    link.CurrentSlot = 1;
    program_.nodeDirectory().unloadFrmNode();
    if (s.LoginCall0.startsWith(u'-'))
        s.LoginCall0.clear();
    UserInfoEditor &info = core.userInfo();
    if (s.LoginCall0.isEmpty()) {
        info.ConnectAfterSettings = true;
        link.ConnectAfterSettings = true;
        program_.displayWindows().loadFrmAR17().show();
        core.showIdentityDialog();
    } else if (s.MyQTH.isEmpty() || s.MyName.isEmpty()) {
        core.showIdentityDialog();
        return false;
    } else {
        info.ConnectAfterSettings = false;
        link.ConnectAfterSettings = false;
    }
    if (s.LocalNetwork && f.MSComm2 && !f.MSComm2->PortOpen()) {
        CommControl &port = *f.MSComm2;
        ControlError e = port.setCommPort(s.NetworkPort);
        if (!e)
            e = port.setSettings(QString::number(s.NetworkBaud) + QStringLiteral(",N,8,1"));
        if (!e)
            e = port.setHandshaking(CommControl::comNone);
        if (!e)
            e = port.setPortOpen(true);
        if (e) {
            core.LogError(QStringLiteral("cmdButton_Click 2 10 ") + e.Description, e.Number, e.Description);
            return false;
        }
    }
    if (f.AutoReconnect)
        f.AutoReconnect->setEnabled(true);
    core.AutoReconnectSuspended = false;
    program_.nodeSettings().macros().connectStarted();
    return true;
}

// ---- "Clear Disp" -------------------------------------------------------------------

void MainShell::ClearSpots()
{
    SpotDisplay &d = program_.display();
    Form1 &f = program_.form1();
    if (f.RtbDx)
        f.RtbDx->clear();
    d.pane().resetLines();
    d.sortedViews().cboDxSpot.clear();
    d.layout.DxCommentWidth = 30;
    ResizeTabElements();
    program_.spots().ring.clearCalls();
    auto clearCounters = [&](int i) {
        if (QLabel *l = f.lblBand[i])
            l->clear();
        if (QLabel *l = f.lblBandTotal[i])
            l->clear();
        if (i >= 0 && i < int(d.BandSpotCount.size())) {
            d.BandSpotCount[size_t(i)] = 0;
            d.BandSpotTotal[size_t(i)] = 0;
        }
    };
    if (d.CurrentBand == 0) {
        d.BandPaneText.clearAll();
        for (int i = 0; i <= d.BandsLoaded; ++i)
            clearCounters(i);
        program_.spots().ResetDupeTable();
        d.SkimmerSeen = false;
    } else {
        for (int m = 0; m < BandTexts::Modes; ++m)
            d.BandPaneText.clear(d.CurrentBand, m);
        const int b = d.SelectedBandButton;
        if (b > 0 && b < int(d.BandSpotTotal.size())) {
            d.BandSpotTotal[0] -= d.BandSpotTotal[size_t(b)];
            clearCounters(b);
            if (QLabel *l = f.lblBandTotal[0])
                l->setText(QString::number(d.BandSpotTotal[0]));
        }
    }
}

// ---- tab change ---------------------------------------------------------------------

namespace {
const QString kTabTypes[12] = {QStringLiteral("Technical"), QStringLiteral("Country"),
                               QStringLiteral("State"),     QStringLiteral("Bands"),
                               QStringLiteral("Users"),     QStringLiteral("Dx"),
                               QStringLiteral("WWV"),       QStringLiteral("Talk"),
                               QStringLiteral("Announce"),  QStringLiteral("Wx"),
                               QStringLiteral("Mail"),      QStringLiteral("Raw")};

void showIf(QWidget *w, bool shown)
{
    if (w)
        w->setVisible(shown);
}
}

void MainShell::SetTabType(int TabNumber)
{
    if (TabNumber >= 0 && TabNumber <= 11)
        TabType = kTabTypes[TabNumber];
}

void MainShell::SSTab1_Click(int PreviousTab)
{
    Form1 &f = program_.form1();
    NodeLink &link = program_.nodeLink();
    QTabWidget *tabs = f.SSTab1;
    const int tab = tabs->currentIndex();
    link.QuerySlot = link.ShownSlot;
    // Slot 0 is no connection: it has no node program and no profile.
    const bool slotShown = link.QuerySlot > 0 && link.QuerySlot < int(link.Slots.size());
    const QString type = slotShown ? link.Slots[size_t(link.QuerySlot)].NodeType : QString();
    if (QWidget *cleared = control(QStringLiteral("lblCluster(2)")))
        cleared->hide();
    // A WinCluster node has no filter, band, weather or mail pages: the DX
    // page opens instead (which runs this handler again).
    if (type == u"WIN" && (tab == 1 || tab == 2 || tab == 3 || tab == 9 || tab == 10)) {
        // The refused page was never open: the DX page's run cleans up the
        // page really left.
        previousTab_ = PreviousTab;
        tabs->setCurrentIndex(5);
        return;
    }
    // One handler runs every step in its order, so a page is brought up to
    // date once, after the profile of the connection on show has dressed it.
    if (slotShown)
        program_.loginModule().profiles().applyForType(type, link.QuerySlot, true);
    if (f.RtbDx)
        f.RtbDx->viewport()->unsetCursor();
    // The DX panel shows again only when the DX page opens.
    showIf(control(QStringLiteral("fraSSTab1(5)")), false);
    showIf(cmdEnd[2], false);
    MessagePanes &panes = program_.nodeMessages().panes();
    if (tab == 7)
        panes.LinkLoginMsg(link.QuerySlot);
    SetTabType(tab);

    SpotDisplay &d = program_.display();
    for (int i : {0, 1})
        if (QCheckBox *c = f.chkShSkm[i])
            c->setVisible(TabType == u"Dx" && d.SkimmerSeen);
    // The "Day" column button stands over the day of the spot lines, which
    // only the classic line shows (the expanded line keeps it hidden, where
    // it would cover the time button).
    const Settings &opts = program_.core().settings;
    const bool dateColumn = opts.ArDate && opts.ClassicDisplay;
    if (PreviousTab == 5) {
        if (dateColumn)
            showIf(f.optSortBy[17], false);
        if (QCheckBox *c = f.cmdScroll[0])
            c->hide();
        d.SelectBandBusy = false;
    } else if (TabType == u"Dx" && dateColumn) {
        showIf(f.optSortBy[17], true);
    }

    if (TabType == u"Bands") {
        if (program_.nodeFilters().keywords().KeywordFilterSeen)
            tabs->setTabText(tab, QStringLiteral("Bands/Key"));
        program_.nodeFilters().CheckBandBoxes();
    } else if (TabType == u"Announce") {
        panes.tabOpened(tab);
    } else if (TabType == u"Mail") {
        for (int i : {0, 1, 2, 3, 4, 5})
            if (QPushButton *b = f.cmdDir[i])
                b->show();
        // The page layout at the end of the change puts it back in the
        // column of the directory buttons.
        if (QPushButton *b = f.cmdDir[4]; b && f.lstDir)
            b->move(f.lstDir->geometry().right() + 1 + Twips::toPixelsX(b, 200), b->y());
        if (QPushButton *b = f.cmdClear[3])
            b->show();
        if (tabs->tabText(tab) != u"Mail") {
            // New mail was announced: the directory is asked for once.
            link.SendSpecific(type == u"DXN" ? QStringLiteral("LN") : QStringLiteral("dir/o"));
            if (type == u"DXS")
                UserLines::Directory(program_, NewMail::spiderDirectoryHeader());
        }
        tabs->setTabText(tab, QStringLiteral("Mail"));
    } else if (TabType == u"WWV") {
        tabs->setTabText(tab, QStringLiteral("WWV"));
        webPanes_->wwvTabOpened();
    } else if (TabType == u"Wx") {
        panes.tabOpened(tab);
        webPanes_->wxTabOpened();
    } else if (TabType == u"Dx") {
        d.UnlockDxDisplay(false);
        tabs->setTabText(tab, QStringLiteral("DX"));
        d.NewSpotCount = 0;
        showIf(control(QStringLiteral("fraSSTab1(5)")), true);
        d.tabLayout().LayoutDxTabPanel();
        d.sortedViews().sort(QString());
    } else if (TabType == u"Users") {
        tabs->setTabText(tab, QStringLiteral("Users"));
        for (int i : {4, 5, 6})
            if (QPushButton *b = f.cmdRawplus[i])
                b->show();
        // "Logins" keeps the log-in frame in view, even while it is empty.
        if (f.chkSettings[9] && f.chkSettings[9]->isChecked())
            showIf(control(QStringLiteral("Frame1")), true);
        const bool rawMaximised = f.cmdRawplus[2] && f.cmdRawplus[2]->toolTip() == kRestoreTip;
        if (f.fraTalk && !program_.core().settings.TalkHide && !rawMaximised)
            f.fraTalk->show();
        if (QGroupBox *w = f.fraWho[0])
            w->hide();
        ResizeLocals();
        LayoutLocalUsers();
    }

    switch (PreviousTab) {
    case 6:
        webPanes_->wwvTabLeft();
        StarLine::removeFirst(f.txtWWV);
        break;
    case 4:
        for (int i : {4, 5, 6})
            if (QPushButton *b = f.cmdRawplus[i])
                b->hide();
        showIf(control(QStringLiteral("Frame1")), false);
        if (f.fraTalk)
            f.fraTalk->hide();
        break;
    case 5: {
        // The DX pane is rebuilt whole: the busy pointer shows meanwhile.
        const MousePointer::Busy busy;
        tabs->setTabText(5, QStringLiteral("DX"));
        d.UpdateDxSpots();
        d.ClearStars();
        break;
    }
    case 8:
    case 9:
        panes.tabLeft(PreviousTab);
        break;
    default:
        break;
    }
    // The filter pages' hand-over (Country to State and back) and the state
    // page's band rows back at "All".
    program_.nodeFilters().tabChanged(PreviousTab, tab);
    program_.nodeUsers().views().LstLocalUpdateVisible();
    program_.core().DelayedWriteCfg();
    Form_Resize();
    ResizeTabElements();
}

// ---- pane fonts -------------------------------------------------------------------

void MainShell::DxFontSet()
{
    Form1 &f = program_.form1();
    if (!f.RtbDx)
        return;
    const QFont dx = f.RtbDx->font();
    if (QLabel *title = f.lblDX[1])
        title->setFont(dx);
    QFont fixed(QStringLiteral("Fixedsys"), 9);
    fixed.setStyleHint(QFont::TypeWriter);
    const int flags = program_.core().settings.PaneFontFlags;
    const std::pair<QWidget *, int> panes[] = {{f.rtbAnnounce, 1}, {f.lstDir, 2}, {f.txtWWV, 4},
                                               {f.Label6, 4},      {f.rtbWx, 8},  {f.rtbLoginMsg, 16}};
    for (const auto &[pane, bit] : panes)
        if (pane)
            pane->setFont((flags & bit) ? dx : fixed);
}

// ---- talk and who frames ------------------------------------------------------------

void MainShell::cmdEnd_Click(int Index)
{
    Form1 &f = program_.form1();
    Settings &s = program_.core().settings;
    switch (Index) {
    case 0:
    case 2:
        if (QGroupBox *w = f.fraWho[0])
            w->hide();
        ResizeTabElements();
        if (f.fraTalk && !s.TalkHide)
            f.fraTalk->show();
        if (Index == 2)
            ResizeLocals();
        break;
    case 1:
        s.TalkHide = true;
        if (f.fraTalk)
            f.fraTalk->hide();
        ResizeLocals();
        if (QPushButton *t = f.cmdRawplus[6]) {
            t->setText(kGlyphRestore);
            t->setToolTip(QStringLiteral("Restore the talk window."));
        }
        break;
    default:
        break;
    }
}

// ---- weather page and help buttons ---------------------------------------------------

void MainShell::cmdWx_Click(int Index)
{
    // 0 to 2 ask the node (the weather module's); every button up to "Show
    // Wx" brings the text pane back, the user's page buttons show their page
    // in the page's web view.
    if (Index >= 0 && Index <= 3)
        webPanes_->showWxText();
    else if (Index >= 4)
        webPanes_->showWxPage(Index);
}

void MainShell::cmdHelp_Click(int Index)
{
    QString path;
    switch (Index) {
    case 0: path = QStringLiteral("/kavlo/default.htm#StateFilter"); break;
    case 1: path = QStringLiteral("/kavlo/default.htm#CountryFilter"); break;
    case 2: path = QStringLiteral("/kavlo/default.htm#BandFilter"); break;
    case 5: path = QStringLiteral("/kavlo/bandtime.htm"); break;
    case 7:
    case 9: path = QStringLiteral("/kavlo/keyword.htm"); break;
    case 8: path = QStringLiteral("/kavlo/downloader.htm"); break;
    case 11: {
        NodeLink &link = program_.nodeLink();
        const int shown = link.ShownSlot;
        const QString type = shown >= 0 && shown < int(link.Slots.size()) ? link.Slots[size_t(shown)].NodeType : QString();
        if (type == u"QVZ") {
            path = QStringLiteral("/kavlo/qvz/QVZ_Commands.htm");
            break;
        }
        // The node's own help fills the weather pane.
        Form1 &f = program_.form1();
        webPanes_->hideWxView();
        if (f.rtbWx)
            f.rtbWx->clear();
        program_.nodeMessages().panes().LastWxText.clear();
        link.WxReplyPending = true;
        link.SendAskNode(QStringLiteral("Help"));
        return;
    }
    default:
        return;
    }
    // Help pages show in the program's own page window.
    Updates &u = program_.updates();
    u.ShowWebPage(u.webViews().sitePage(path));
}

// ---- clear buttons ------------------------------------------------------------------

void MainShell::cmdClear_Click(int Index)
{
    Form1 &f = program_.form1();
    switch (Index) {
    case 0: {
        if (f.txtWWV) {
            MainShell::setForeColour(f.txtWWV, 0);
            f.txtWWV->clear();
        }
        NodeMessages &m = program_.nodeMessages();
        m.wwvHistory().WwvBuffer.fill(QString());
        m.WwvRing.fill(QString());
        break;
    }
    case 3:
        if (f.lstDir)
            f.lstDir->clear();
        break;
    case 5: // the "Local Logins" frame's, whose lists the users module keeps
        program_.nodeUsers().views().cmdClearLogins_Click();
        break;
    case 6:
        program_.nodeUsers().views().cmdLoginOrder_Click();
        break;
    default:
        break;
    }
}
