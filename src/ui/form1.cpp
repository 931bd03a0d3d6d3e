#include "platform/commcontrol.h"
#include "ui/form1.h"
#include "ui/pagescroller.h"
#include "ui/glyphstyle.h"
#include "platform/richtextpane.h"
#include "platform/webview.h"
#include "ui/twips.h"
#include "updates/webpagelist.h"
#include <QAction>
#include <QCheckBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QCloseEvent>
#include <QTextEdit>
#include "program/core.h"
#include "program/program.h"

namespace {
// How a menu entry starts.
enum EntryFlag : unsigned {
    Plain = 0,
    Checkable = 1, // carries a check mark
    Ticked = 2,    // check mark shown at start
    Hidden = 4,
    Greyed = 8,
};

struct MenuEntry
{
    const char *name;    // objectName; "-" for a separator line
    const char *caption;
    QAction *Form1::*member;
    unsigned flags;
};

QAction *addEntries(Form1 *form, QWidget *menu, std::initializer_list<MenuEntry> entries)
{
    QAction *last = nullptr;
    for (const MenuEntry &e : entries) {
        QAction *a = nullptr;
        if (e.member == nullptr) {
            a = new QAction(menu);
            a->setSeparator(true);
        } else {
            a = new QAction(QString::fromLatin1(e.caption), menu);
            form->*(e.member) = a;
        }
        a->setObjectName(QString::fromLatin1(e.name));
        a->setCheckable(e.flags & (Checkable | Ticked));
        a->setChecked(e.flags & Ticked);
        a->setVisible(!(e.flags & Hidden));
        a->setEnabled(!(e.flags & Greyed));
        menu->addAction(a);
        last = a;
    }
    return last;
}

QMenu *addMenu(QMenuBar *bar, const char *name, const char *caption)
{
    QMenu *m = bar->addMenu(QString::fromLatin1(caption));
    m->setObjectName(QString::fromLatin1(name));
    m->menuAction()->setObjectName(QString::fromLatin1(name) + QStringLiteral("Menu"));
    return m;
}

QLabel *label(QWidget *parent, const QString &caption, double l, double t, double w, double h)
{
    auto *x = new QLabel(caption, parent);
    Twips::place(x, l, t, w, h);
    return x;
}

QGroupBox *frame(QWidget *parent, const char *name, const QString &caption, double l, double t,
                 double w, double h)
{
    auto *f = new QGroupBox(caption, parent);
    if (name)
        f->setObjectName(QString::fromLatin1(name));
    Twips::place(f, l, t, w, h);
    return f;
}

QFont fixedFont()
{
    return QFontDatabase::systemFont(QFontDatabase::FixedFont);
}
}

Form1::Form1(Program &program) : program_(program)
{
    setObjectName(QStringLiteral("form1"));
    setWindowTitle(QStringLiteral("Velmora"));
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    setCentralWidget(client_);
    MSComm1 = new CommControl(this);
    MSComm2 = new CommControl(this);
    MSComm4 = new CommControl(this);
    buildMenus();
    buildFrame();
    buildTabs();
    buildNodeSettingsPage();
    buildUserInfo();
    buildQslLegends(); // LoTW/eQSL legends
    buildUpdateControls();
    buildUpdater();
    // The design size: the frame controls' extent (the layout pass replaces it).
    resize(Twips::toPixelsX(this, 17400), Twips::toPixelsY(this, 12000));
}

void Form1::closeEvent(QCloseEvent *event)
{
    // A close from the window system is the user's; one from code is not.
    const int UnloadMode = event->spontaneous() ? 0 : 1;
    if (program_.core().shutDown.Form_QueryUnload(UnloadMode))
        event->ignore();
    else
        event->accept();
}

QWidget *Form1::tabPage(int index) const
{
    return index >= 0 && index < TabCount ? pages_[index] : nullptr;
}

QSize Form1::pageArea() const
{
    const QWidget *stack = SSTab1->findChild<QStackedWidget *>(QString(), Qt::FindDirectChildrenOnly);
    return stack ? stack->size() : SSTab1->size();
}

void Form1::buildMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));

    Configuration = addMenu(bar, "Configuration", "Configuration");
    addEntries(this, Configuration,
               {{"CS", "User Info", &Form1::CS, Plain},
                {"bar14", "-", nullptr, Plain},
                {"TelnetClus", "Node (Telnet)", &Form1::TelnetClus, Checkable},
                {"OutgoingConnections", "Outgoing Connections", &Form1::OutgoingConnections, Plain},
                {"RadioClus", "Cluster (TNC)", &Form1::RadioClus, Checkable},
                {"bar12", "-", nullptr, Plain},
                {"ColourSelection", "Colors/Fonts", &Form1::ColourSelection, Plain},
                {"Sound", "Sound", &Form1::Sound, Plain},
                {"bar10", "-", nullptr, Plain},
                {"AlarmSet", "Alarm Setup", &Form1::AlarmSet, Plain},
                {"DXBM", "Bands", &Form1::DXBM, Plain},
                {"LookupDxCall", "Dx Call Lookup", &Form1::LookupDxCall, Plain},
                {"AR17format", "Dx Display Format", &Form1::AR17format, Plain},
                {"CfgDxSorting", "Dx Spots to Log File", &Form1::CfgDxSorting, Plain},
                {"SpotFix", "Fix Spots", &Form1::SpotFix, Plain},
                {"RejSpots", "Reject Ann or Dx Spots", &Form1::RejSpots, Plain},
                {"bar11", "-", nullptr, Plain},
                {"Communications", "Ports/Logging Program", &Form1::Communications, Plain},
                {"bar17", "-", nullptr, Plain},
                {"WebWeather", "Web Setup", &Form1::WebWeather, Plain}});

    UserSettings = addMenu(bar, "UserSettings", "Set");
    addEntries(this, UserSettings,
               {{"CheckViaInternet", "Check For Updates", &Form1::CheckViaInternet, Checkable},
                {"DontAsk", "Close Program Immediately", &Form1::DontAsk, Checkable},
                {"CorrectErrors", "Correct Filtering Errors", &Form1::CorrectErrors, Checkable},
                {"UseDownloader", "Downloader Program Enabled", &Form1::UseDownloader,
                 Ticked | Hidden},
                {"bar31", "-", nullptr, Plain},
                {"SunCheck", "Show Local Sunrise and Sunset", &Form1::SunCheck, Checkable},
                {"shownodes", "Show Node Updates", &Form1::shownodes, Ticked},
                {"bar1", "-", nullptr, Plain},
                {"showlotw", "Show LoTW", &Form1::showlotw, Checkable},
                {"AutoLoTW", "Auto Update LoTW", &Form1::AutoLoTW, Checkable},
                {"LotwChecker", "LoTW Checker", &Form1::LotwChecker, Checkable},
                {"bar2", "-", nullptr, Plain},
                {"showeqsl", "Show eQSL", &Form1::showeqsl, Checkable},
                {"AutoeQSL", "Auto Update eQSL", &Form1::AutoeQSL, Checkable},
                {"eQSLchecker", "eQSL Checker", &Form1::eQSLchecker, Checkable},
                {"bar4", "-", nullptr, Plain},
                {"RejectNot", "Reject All Except LoTW + eQSL", &Form1::RejectNot, Checkable},
                {"bar3", "-", nullptr, Plain},
                {"GetDx", "Get DX Spots", &Form1::GetDx, Plain},
                {"SelectedAlert", "Auto Open Dx Alert", &Form1::SelectedAlert, Checkable},
                {"AutoTalk", "Auto Open Talk Window", &Form1::AutoTalk, Ticked},
                {"TalkOnTop", "Auto Talk On Top", &Form1::TalkOnTop, Checkable},
                {"AutoReconnect", "Auto Reconnect", &Form1::AutoReconnect,
                 Ticked | Hidden | Greyed},
                {"AutoFilter", "Auto Show/Filters/Settings", &Form1::AutoFilter, Checkable},
                {"AutoStart", "Auto Start", &Form1::AutoStart, Checkable},
                {"GetMissedOnes", "Auto Get Missed Spots", &Form1::GetMissedOnes, Checkable},
                {"ShowSkimmerDupes", "Show Skimmer Dupes", &Form1::ShowSkimmerDupes, Checkable},
                {"bar30", "-", nullptr, Plain},
                {"DebuggingOn", "Debug Mode", &Form1::DebuggingOn, Checkable}});

    addEntries(this, bar,
               {{"CloneFilters", "Clone", &Form1::CloneFilters, Hidden},
                {"Web3", "Reflector", &Form1::Web3, Plain}});

    Help = addMenu(bar, "Help", "Help");
    addEntries(this, Help,
               {{"About", "About", &Form1::About, Plain},
                {"V3Help", "Version 3 Help", &Form1::V3Help, Plain},
                {"bar50", "-", nullptr, Plain},
                {"FindForms", "Find/Reset Forms", &Form1::FindForms, Plain},
                {"RevNr", "Program Revisions", &Form1::RevNr, Plain},
                {"bar51", "-", nullptr, Plain},
                {"Web", "Web #1", &Form1::Web, Plain},
                {"Web2", "Web #2", &Form1::Web2, Plain}});

    SysopEnabled = addMenu(bar, "SysopEnabled", "Sysop");
    addEntries(this, SysopEnabled,
               {{"LocalUserSpot", "DX Spot to Talk Conversion", &Form1::LocalUserSpot, Checkable},
                {"NagOk", "Mail Nag", &Form1::NagOk, Checkable},
                {"SysopHelp", "Sysop Help", &Form1::SysopHelp, Plain}});

    addEntries(this, bar, {{"Donate", "Donate", &Form1::Donate, Plain}});
}

void Form1::buildFrame()
{
    // The strip along the top edge, the raw monitor and the command line, at
    // their design places; the layout pass moves them with the window size.
    Text4 = new QLineEdit(client_);
    Text4->setObjectName(QStringLiteral("Text4"));
    Text4->setReadOnly(true);
    Twips::place(Text4, 3840, 240, 975, 225);

    lblUpdate = label(client_, QString(), 60, 0, 1815, 495);
    lblUpdate->setObjectName(QStringLiteral("lblUpdate"));
    lblUpdate->setAutoFillBackground(true);
    lblUpdate->lower();

    lblclock.load(1, label(client_, QString(), 10800, 0, 945, 255))->setFont(fixedFont());
    lblclock.load(0, label(client_, QString(), 10800, 240, 1065, 255))->setFont(fixedFont());
    // The clock pair says it keeps UTC, as the sun pairs beside it say
    // whose times they show.
    for (QWidget *w : {static_cast<QWidget *>(lblclock[1]), static_cast<QWidget *>(lblclock[0]),
                       static_cast<QWidget *>(Text4)})
        w->setToolTip(QStringLiteral("Date and time, UTC"));

    QLabel *tnc = lblTnc.load(0, label(client_, QString(), 11880, 0, 225, 225));
    tnc->setAutoFillBackground(true);
    tnc->setToolTip(QStringLiteral("TNC mode: Red = Disc.,  Green = Conn Normal, Blue = Conn X1J4. "));
    tnc->hide(); // shown only on a TNC link

    Text2 = new QPlainTextEdit(client_);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setReadOnly(true);
    Text2->setUndoRedoEnabled(false);
    Text2->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The raw pane starts below the two rows of fixed-font labels above it
    // (clock, sun times), which a taller font than the design's would
    // otherwise run into.
    const double labelRow = std::max(255.0, Twips::fromPixelsY(client_, QFontMetrics(fixedFont()).height()));
    Twips::place(Text2, 180, std::max(468.0, 240.0 + labelRow), 840, 330);

    txtCmdLine = new QLineEdit(client_);
    txtCmdLine->setObjectName(QStringLiteral("txtCmdLine"));
    Twips::place(txtCmdLine, 120, 11160, 14895, 330);

    SSTab1 = new QTabWidget(client_);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    Twips::place(SSTab1, 120, 2520, 16980, 8880);
}

void Form1::buildTabs()
{
    static const char *const captions[TabCount] = {"Settings", "Country", "State", "Bands",
                                                   "Users",    "DX",      "WWV",   "Login",
                                                   "Ann",      "Wx Plus", "Mail"};
    for (int i = 0; i < TabCount; ++i) {
        pages_[i] = new QWidget;
        pages_[i]->setObjectName(QStringLiteral("tabPage(%1)").arg(i));
        // The settings and filter pages keep their design sizes: on a window
        // too small for one, it scrolls. The others fit their panes to the page.
        QWidget *tab = i <= 3 ? new PageScroller(pages_[i]) : pages_[i];
        SSTab1->addTab(tab, QString::fromLatin1(captions[i]));
    }
    // The window is designed on its DX tab, the tab it opens on by default:
    // the start-up lays that tab's side panel out before the window shows.
    SSTab1->setCurrentIndex(5);

    buildFilterPages(); // country and state filter pages

    // Page "Login": the login-message pane; node text is never taken as markup.
    rtbLoginMsg = new QTextEdit(pages_[7]);
    rtbLoginMsg->setObjectName(QStringLiteral("rtbLoginMsg"));
    rtbLoginMsg->setAcceptRichText(false);
    rtbLoginMsg->setReadOnly(true);
    Twips::place(rtbLoginMsg, 120, 120, 16680, 8280);

    // Page "Settings": the "Technical Stuff" counters.
    Frame2 = frame(pages_[0], "Frame2", QStringLiteral("Technical Stuff"), 10560, 360, 3375, 2655);
    // Counter rows 240 apart, each a row high.
    lblTech.load(3, label(Frame2, QString(), 120, 240, 2400, 240));
    lblTech.load(4, label(Frame2, QStringLiteral("Skimmer Dupes"), 120, 2340, 3135, 240));
    // The spot road's rejection counters stay hidden until their first count.
    lblTech.load(2, label(Frame2, QStringLiteral("DX Spots Rejected"), 120, 1140, 3135, 240))->hide();
    lblTech.load(5, label(Frame2, QStringLiteral("Corrected Dx Orig Filter Errors"), 120, 2100, 3135, 240))
        ->hide();
    lblTech.load(6, label(Frame2, QString(), 120, 1860, 3135, 240));
    lblTech.load(7, label(Frame2, QString(), 120, 1620, 3135, 240));
    lblTech.load(8, label(Frame2, QString(), 2880, 240, 375, 240))
        ->setToolTip(QStringLiteral("Queued Announcements"));
    lblTech.load(9, label(Frame2, QString(), 2880, 480, 375, 240));
    lblTech.load(12, label(Frame2, QString(), 2880, 720, 375, 240));
    lblTech.load(11, label(Frame2, QString(), 2610, 960, 495, 240));
    lblTech.load(10, label(Frame2, QStringLiteral("AR17 Errors"), 120, 1380, 2400, 240))->hide();
    lblTechnical.load(0, label(Frame2, QString(), 2160, 1200, 1095, 240));
    lblTechnical.load(1, label(Frame2, QString(), 120, 480, 2400, 240));
    cmdHelp.load(10, new QPushButton(QStringLiteral("Help"), Frame2));
    Twips::place(cmdHelp[10], 120, 720, 735, 255);

    // Page "Settings": what the raw monitor shows ("Off" in the design).
    QGroupBox *display = fraBandTime.load(
        3, frame(pages_[0], nullptr, QStringLiteral("Display Options"), 10560, 3120, 3375, 1335));
    struct Opt
    {
        int index;
        const char *caption;
        const char *tip;
    };
    const Opt options[] = {{10, "Primary", "Primary Node"},
                           {11, "All", "All Nodes"},
                           {12, "Off", "Raw Display Off."},
                           {13, "DX Spots", "Display Dx Spots Only."}};
    int row = 0;
    for (const Opt &o : options) {
        auto *b = Option1.load(o.index, new QRadioButton(QString::fromLatin1(o.caption), display));
        b->setToolTip(QString::fromLatin1(o.tip));
        Twips::place(b, 120, 240 + 255 * row++, 1800, 255);
    }
    Option1[12]->setChecked(true);
    cmdHelp.load(12, new QPushButton(QStringLiteral("Help"), display));
    Twips::place(cmdHelp[12], 2400, 240, 735, 255);

    // Page "Bands": the two keyword panels' status labels.
    QGroupBox *keys1 =
        fraBandTime.load(1, frame(pages_[3], nullptr, QStringLiteral("Keywords"), 14760, 360, 1935, 3800));
    // Rows of the panels: the filter the node reports, the options (filled
    // in by the keyword panels), the list and its buttons.
    lblTech.load(13, label(keys1, QStringLiteral("Current Cluster Filter"), 60, 240, 1815, 240));
    lblTech.load(14, label(keys1, QStringLiteral("N/A"), 60, 480, 1815, 240));
    lblTech.load(15, label(keys1, QStringLiteral("Keyword List"), 60, 1230, 1815, 240));
    lblTech.load(16, label(keys1, QStringLiteral("Filter Status"), 60, 2400, 1815, 240));
    QGroupBox *keys2 =
        fraBandTime.load(2, frame(pages_[3], nullptr, QStringLiteral("Keywords"), 14760, 4280, 1935, 2600));
    lblTech.load(20, label(keys2, QStringLiteral("Current Cluster Filter"), 60, 240, 1815, 240));
    lblTech.load(19, label(keys2, QStringLiteral("N/A"), 60, 480, 1815, 240));
    lblTech.load(18, label(keys2, QStringLiteral("Keyword List"), 60, 1230, 1815, 240));

    // Page "Wx Plus": the weather frame with its help button.
    // The frame starts near the page's top so that its height, the pane
    // height and 300, ends inside the page.
    fraWx = frame(pages_[9], "fraWx", QString(), 120, 60, 16500, 7800);
    cmdHelp.load(11, new QPushButton(QStringLiteral("Help"), fraWx));
    Twips::place(cmdHelp[11], 15000, 6840, 1215, 375);

    // Two help buttons serve debugging and appear only in debug mode; the
    // weather page's (11) is the user's.
    for (int i : {10, 12})
        cmdHelp[i]->hide();

    buildDxTab();
    buildMessageTabs();
    buildWwvTab();
    buildTalkAndMail();
}

void Form1::buildMessageTabs()
{
    // Page "Ann": the announcement pane and its buttons.
    rtbAnnounce = new RichTextPane(pages_[8]);
    rtbAnnounce->setObjectName(QStringLiteral("rtbAnnounce"));
    Twips::place(rtbAnnounce, 120, 120, 15000, 8280);
    cmdOpenSendFrm.load(2, new QPushButton(QStringLiteral("Announce"), pages_[8]))
        ->setToolTip(QStringLiteral("Make a Local Announcement"));
    Twips::place(cmdOpenSendFrm[2], 15240, 1320, 1215, 375);
    cmdClear.load(1, new QPushButton(QStringLiteral("Clear"), pages_[8]));
    Twips::place(cmdClear[1], 15240, 1800, 1215, 375);

    // Page "Wx Plus": the weather pane and its request buttons.
    rtbWx = new RichTextPane(fraWx);
    rtbWx->setObjectName(QStringLiteral("rtbWx"));
    Twips::place(rtbWx, 60, 240, 14700, 7440);
    // The web view that a page button puts in the text pane's place, the
    // address above it and its back, forward and reload buttons over its
    // top corner.
    WebWx = new WebView(fraWx);
    WebWx->setObjectName(QStringLiteral("WebWx"));
    Twips::place(WebWx, 60, 340, 14700, 7340);
    WebWx->hide();
    lblWx = label(fraWx, QString(), 60, 40, 14700, 255);
    lblWx->setObjectName(QStringLiteral("lblWx"));
    lblWx->hide();
    struct WebButton
    {
        int index;
        const char16_t *caption;
        const char *tip;
        int width;
    };
    const WebButton webButtons[] = {
        {8, u"\u25C0", "Back", 300}, {9, u"\u25B6", "Forward", 300}, {12, u"<>", "Refresh", 450}};
    for (const WebButton &w : webButtons) {
        auto *b = cmdRawplus.load(w.index, new QPushButton(QString::fromUtf16(w.caption), fraWx));
        b->setToolTip(QString::fromLatin1(w.tip));
        Twips::place(b, 0, 385, w.width, 240);
        b->hide();
    }
    // The request buttons, "Show Wx" (shown while a page is up) and "Web
    // Setup", above the user's page buttons, which stack from "Web Setup"
    // down; help and clear sit at the frame's foot, clear of that stack.
    const char *const wx[] = {"Get Wx", "Contest", "Get MyWx", "Show Wx"};
    for (int i = 0; i < 4; ++i) {
        cmdWx.load(i, new QPushButton(QString::fromLatin1(wx[i]), fraWx));
        Twips::place(cmdWx[i], 15000, 240 + 420 * i, 1215, 375);
    }
    cmdWx[3]->hide();
    Command3.load(1, new QPushButton(QStringLiteral("Web Setup"), fraWx));
    Twips::place(Command3[1], 15000, WebPageList::setupButtonTop, 1215, 375);
    cmdClear.load(2, new QPushButton(QStringLiteral("Clear"), fraWx));
    Twips::place(cmdClear[2], 15000, 7260, 1215, 375);

    // Page "DX": the send buttons of the spot and announcement window.
    QWidget *dx = dxPanel();
    cmdOpenSendFrm.load(0, new QPushButton(QStringLiteral("Spot"), dx))->setToolTip(QStringLiteral("Send a DX Spot"));
    Twips::place(cmdOpenSendFrm[0], 13300, 6200, 900, 300);
    cmdOpenSendFrm.load(1, new QPushButton(QStringLiteral("Ann"), dx))
        ->setToolTip(QStringLiteral("Make a Local Announcement"));
    Twips::place(cmdOpenSendFrm[1], 14300, 6200, 1000, 300);

    // Sound queue: the queue's clear button (which also flips the master
    // switch) and the stop button.
    auto *clearSound = cmdOpenSendFrm.load(7, new QPushButton(QStringLiteral("Clear Sound"), dx));
    clearSound->setToolTip(QStringLiteral("Clear Sound Queue"));
    Twips::place(clearSound, 13300, 6600, 1200, 300);
    // The alarm editor and the spot log; the page layout packs the row.
    cmdOpenSendFrm.load(4, new QPushButton(QStringLiteral("Alarm"), dx));
    cmdOpenSendFrm.load(6, new QPushButton(QStringLiteral("Log"), dx));
    for (int i : {4, 6})
        Twips::place(cmdOpenSendFrm[i], 0, 6600, 700, 300);
    Command5 = new QPushButton(QStringLiteral("x"), dx);
    Command5->setObjectName(QStringLiteral("Command5"));
    Command5->setToolTip(QStringLiteral("Stop Sound"));
    Twips::place(Command5, 14600, 6600, 300, 300);
}

void Form1::buildWwvTab()
{
    QWidget *page = pages_[6];
    Label6 = label(page, QStringLiteral("Date      Hour SFI   A   K       Forecast                            Call"),
                   120, 330, 14000, 255);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setFont(fixedFont());
    txtWWV = new QPlainTextEdit(page);
    txtWWV->setObjectName(QStringLiteral("txtWWV"));
    txtWWV->setReadOnly(true);
    txtWWV->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtWWV->setFont(fixedFont());
    Twips::place(txtWWV, 120, 600, 14000, 7600);
    Web1 = new WebView(page);
    Web1->setObjectName(QStringLiteral("Web1"));
    Twips::place(Web1, 120, 600, 14000, 7600);
    Web1->hide();
    for (int i : {10, 11}) {
        auto *b = cmdRawplus.load(i, new QPushButton(QString::fromUtf16(i == 10 ? u"\u25C0" : u"\u25B6"), page));
        b->setToolTip(i == 10 ? QStringLiteral("Back") : QStringLiteral("Forward"));
        Twips::place(b, 13300 + 250 * (i - 10), 645, 240, 240);
        b->hide();
    }
    OptWWV.load(0, new QRadioButton(QStringLiteral("WWV"), page));
    OptWWV.load(1, new QRadioButton(QStringLiteral("WCY"), page));
    Twips::place(OptWWV[0], 14300, 600, 900, 255);
    Twips::place(OptWWV[1], 14300, 900, 900, 255);
    OptWWV[0]->setChecked(true);
    auto *sort = cmdRawplus.load(13, new QPushButton(QStringLiteral("5"), page));
    sort->setToolTip(QStringLiteral("Sort order by time."));
    GlyphStyle::apply(sort);
    Twips::place(sort, 14300, 1300, 375, 375);

    // The sun labels. 0 and 1 stand on the WWV page below its buttons, the
    // others on the row above the raw pane: 9 and 8 the day's times side by
    // side, 6 over 7 the nearest event and the time from it. A label is as
    // wide as its longest text in the fixed font ("Sunrise 12:34Z" for the
    // times, "Sunrise" and "+13:07" for the nearest event): narrower, the
    // minutes were cut and the pair ran over the date. The times read
    // "--:--" until the node has answered, so a shown label never looks
    // like a time of its own; each says whose times they are.
    const QFontMetrics fm(fixedFont());
    const double times = std::max(
        975.0, Twips::fromPixelsX(client_, fm.horizontalAdvance(QStringLiteral("Sunrise 00:00Z "))));
    const double nearest =
        std::max(855.0, Twips::fromPixelsX(client_, fm.horizontalAdvance(QStringLiteral("Sunrise "))));
    struct SunLabel
    {
        QWidget *parent;
        const char *caption;
        double left, top, width, height;
    };
    const SunLabel sun[10] = {
        {page, "Sunrise --:--", 15240, 3400, times, 255}, {page, "Sunset  --:--", 15240, 3655, times, 255},
        {client_, "Sunset", 12000, 0, nearest, 255},      {client_, "Sunset", 12000, 240, nearest, 255},
        {client_, "Sunset", 12000, 0, nearest, 255},      {client_, "Sunset", 12000, 240, nearest, 255},
        {client_, "Sunset", 9840, 0, nearest, 255},       {client_, "Sunset", 9840, 240, nearest, 255},
        {client_, "Sunset  --:--", 8760, 0, times, 495},  {client_, "Sunrise --:--", 7680, 0, times, 495},
    };
    const QString ownTimes = QStringLiteral("Sunrise and sunset at your own station, UTC, as the node reports them");
    const QString nearestEvent =
        QStringLiteral("The nearest sunrise or sunset at your own station and the time to it (-) or since it (+)");
    for (int i = 0; i <= 9; ++i) {
        const SunLabel &d = sun[i];
        QLabel *l = lblSun.load(
            i, label(d.parent, QString::fromLatin1(d.caption), d.left, d.top, d.width, d.height));
        l->setFont(fixedFont());
        l->setToolTip(i == 6 || i == 7 ? nearestEvent : (i == 2 || i == 3) ? QString() : ownTimes);
        l->hide();
    }
}

void Form1::buildDxTab()
{
    // The page's controls stand in a frame of their own, which the layout
    // sizes to the page and the tab change hides while another page shows.
    QWidget *page = fraSSTab1.load(5, new QFrame(pages_[5]));
    Twips::place(page, 0, 0, 16980, 8430);
    // The header and the column buttons above the pane.
    lblDX.load(1, label(page, QString(), 60, 60, 13000, 255))->setFont(fixedFont());
    auto *sortRow = new QWidget(page);
    sortRow->setObjectName(QStringLiteral("sortRow"));
    Twips::place(sortRow, 120, 300, 13000, 300);
    static const char *const sortCaptions[20] = {
        "Freq", "Time", "DX",  "Spotter", "Node", "DxQTH", "St",  "CQ",  "ITU",  "Grid",
        "Cty",  "St",   "CQ",  "ITU",     "Grid", "Spotter IP", "Deg", "Day", "dist", "Lock"};
    for (int i = 0; i < 20; ++i) {
        auto *b = optSortBy.load(i, new QRadioButton(QString::fromLatin1(sortCaptions[i]), sortRow));
        b->setFont(fixedFont());
        Twips::place(b, 600.0 * i, 0, 600, 300);
    }
    RtbDx = new RichTextPane(page);
    RtbDx->setObjectName(QStringLiteral("RtbDx"));
    RtbDx->setFont(fixedFont());
    Twips::place(RtbDx, 120, 600, 13000, 7200);
    RtbDxLocked = new RichTextPane(page);
    RtbDxLocked->setObjectName(QStringLiteral("RtbDxLocked"));
    RtbDxLocked->setFont(fixedFont());
    Twips::place(RtbDxLocked, 120, 600, 13000, 7200);
    RtbDxLocked->hide();

    // The band row: "ALL" in the design, the bands and "Alarm" loaded.
    auto *bandRow = new QWidget(page);
    bandRow->setObjectName(QStringLiteral("bandRow"));
    Twips::place(bandRow, 13300, 120, 800, 4800);
    auto *all = optBand.load(0, new QRadioButton(QStringLiteral("ALL"), bandRow));
    QFont bold(QStringLiteral("Tahoma"));
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    all->setFont(bold);
    Twips::place(all, 0, 0, 800, 240);
    for (int i = 0; i < 2; ++i) {
        auto *f = fraDxCounter.load(i, frame(page, nullptr, QString(), 14100 + 570.0 * i, 120, 600, 4800));
        auto *l = (i == 0 ? lblBand : lblBandTotal).load(0, label(f, QString(), 60, 0, 480, 240));
        l->setToolTip(i == 0 ? QStringLiteral("Number of spots not yet viewed.")
                             : QStringLiteral("Total number of spots for band"));
        if (i == 0)
            l->hide();
    }
    auto *skm = chkShSkm.load(0, new QCheckBox(QStringLiteral("Skimmer"), page));
    skm->setToolTip(QStringLiteral("Display Skimmer Spots."));
    Twips::place(skm, 14200, 5000, 900, 255);
    auto *dx = chkShSkm.load(1, new QCheckBox(QStringLiteral("DX"), page));
    dx->setToolTip(QStringLiteral("Display Cluster DX Spots."));
    Twips::place(dx, 13400, 5000, 700, 255);
    for (int i = 0; i < 2; ++i) {
        chkShSkm[i]->setChecked(true);
        chkShSkm[i]->hide();
    }
    cmdGetSpots = new QPushButton(QStringLiteral("Get ALL"), page);
    cmdGetSpots->setObjectName(QStringLiteral("cmdGetSpots"));
    Twips::place(cmdGetSpots, 13300, 5400, 900, 300);
    cmdOpenSendFrm.load(3, new QPushButton(QStringLiteral("Clear ALL"), page))->setToolTip(QStringLiteral("Clear Display"));
    Twips::place(cmdOpenSendFrm[3], 14300, 5400, 1000, 300);
    auto *scroll = cmdScroll.load(0, new QCheckBox(QStringLiteral("Paused"), page));
    Twips::place(scroll, 13300, 5800, 1200, 255);
    scroll->hide();
    txtRtbdx = new QLineEdit(page);
    txtRtbdx->setObjectName(QStringLiteral("txtRtbdx"));
    Twips::place(txtRtbdx, 14100, 0, 600, 255);
    txtrtb2 = new QLineEdit(page);
    txtrtb2->setObjectName(QStringLiteral("txtrtb2"));
    Twips::place(txtrtb2, 14700, 0, 600, 255);
    txtTime = new QLineEdit(page);
    txtTime->setObjectName(QStringLiteral("txtTime"));
    Twips::place(txtTime, 13200, 0, 800, 255);
    for (int i = 0; i < 2; ++i) {
        auto *box = txtLotw.load(i, new QLineEdit(page));
        Twips::place(box, 13300 + 1000.0 * i, 6200, 980, 285);
    }
    // The call box says what it takes while it is empty: the call to check
    // or the call whose spots "Get" asks for.
    txtLotw[0]->setPlaceholderText(QStringLiteral("Call"));
    fraLoTWetc = frame(page, "fraLoTWetc", QString(), 13300, 6600, 2000, 900);
    fraLoTWetc->hide();
    for (int i = 0; i < 5; ++i)
        lblSolar.load(i, label(page, QString(), 13300, 5000, 2000, 300))->hide();
}
