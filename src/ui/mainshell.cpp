#include "ui/mainshell.h"
#include "program/core.h"
#include "program/program.h"
#include "filters/nodefilters.h"
#include "display/display.h"
#include "display/dxpane.h"
#include "display/dxtablayout.h"
#include "display/sortedviews.h"
#include "nodelink/nodelink.h"
#include "users/localuser.h"
#include "users/nodeusers.h"
#include "users/userviews.h"
#include "platform/controlcolours.h"
#include "platform/richtextpane.h"
#include "ui/captionfit.h"
#include "ui/form1.h"
#include "ui/twips.h"
#include "ui/webpanes.h"
#include <QCheckBox>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {
QSize cellOf(const QFont &font)
{
    const QFontMetrics m(font);
    return QSize(m.horizontalAdvance(QLatin1Char('W')), m.height());
}
}


void MainShell::setBackColour(QWidget *control, int colour)
{
    ControlColours::setBack(control, ControlColours::fromValue(colour));
}

void MainShell::setForeColour(QWidget *control, int colour)
{
    ControlColours::setFore(control, ControlColours::fromValue(colour));
}

int MainShell::backColour(const QWidget *control)
{
    return ControlColours::toValue(ControlColours::back(control));
}

int MainShell::foreColour(const QWidget *control)
{
    return ControlColours::toValue(ControlColours::fore(control));
}

// ---- window metrics and layout passes

namespace {
constexpr double Keep = std::numeric_limits<double>::quiet_NaN();

struct Geometry
{
    double left = 0, top = 0, width = 0, height = 0;
};

Geometry geometryOf(const QWidget *w)
{
    return {Twips::fromPixelsX(w, w->x()), Twips::fromPixelsY(w, w->y()), Twips::fromPixelsX(w, w->width()),
            Twips::fromPixelsY(w, w->height())};
}

double widthOf(const QWidget *w, double otherwise = -1)
{
    return w ? Twips::fromPixelsX(w, w->width()) : otherwise;
}
double heightOf(const QWidget *w, double otherwise = 0)
{
    return w ? Twips::fromPixelsY(w, w->height()) : otherwise;
}

// One layout assignment: a missing control is skipped, Keep leaves a value
// as it is, and a negative width or height is refused (the control keeps
// its previous one) while the other values still apply.
void set(QWidget *w, double left, double top, double width, double height)
{
    if (!w)
        return;
    Geometry g = geometryOf(w);
    if (!std::isnan(left))
        g.left = left;
    if (!std::isnan(top))
        g.top = top;
    if (!std::isnan(width) && width >= 0)
        g.width = width;
    if (!std::isnan(height) && height >= 0)
        g.height = height;
    Twips::place(w, g.left, g.top, g.width, g.height);
}

// Offset of a control's parent inside `frame`, in twips (0 when the
// control sits in the frame itself).
QPointF parentOffset(const QWidget *w, const QWidget *frame)
{
    const QWidget *parent = w->parentWidget();
    if (!parent || parent == frame || !frame)
        return {};
    const QPoint p = parent->mapTo(frame, QPoint());
    return {Twips::fromPixelsX(w, p.x()), Twips::fromPixelsY(w, p.y())};
}

// Left or top given in the coordinates of `frame`.
void setInFrame(QWidget *w, const QWidget *frame, double left, double top)
{
    if (!w)
        return;
    const QPointF off = parentOffset(w, frame);
    set(w, std::isnan(left) ? Keep : left - off.x(), std::isnan(top) ? Keep : top - off.y(), Keep, Keep);
}

double topInFrame(const QWidget *w, const QWidget *frame)
{
    return geometryOf(w).top + parentOffset(w, frame).y();
}

void setVisible(QWidget *w, bool visible)
{
    if (w)
        w->setVisible(visible);
}

QString indexed(const char *name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}
}

class MainShell::ResizeWatch : public QObject
{
public:
    ResizeWatch(MainShell &shell, QObject *parent) : QObject(parent), shell_(shell) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            shell_.Form_Resize();
        return false;
    }

private:
    MainShell &shell_;
};

MainShell::MainShell(Program &program) : program_(program)
{
    // The window's client area carries the frame; every change of its size
    // is a layout pass.
    if (QWidget *client = program_.form1().centralWidget()) {
        resizeWatch_ = new ResizeWatch(*this, client);
        client->installEventFilter(resizeWatch_);
    }
    webPanes_ = std::make_unique<WebPanes>(program_);
    wireShellActions();
}

MainShell::~MainShell()
{
    delete resizeWatch_;
}

QWidget *MainShell::control(const QString &name) const
{
    return program_.form1().findChild<QWidget *>(name);
}

void MainShell::FindFixedsysSize()
{
    QFont fixed(QStringLiteral("Fixedsys"), 9);
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setBold(false);
    fixed.setItalic(false);
    FixedsysCell = cellOf(fixed);
    const QFontMetricsF m(fixed);
    const QWidget *form = &program_.form1();
    const double px = m.horizontalAdvance(QStringLiteral("xx")) - m.horizontalAdvance(QStringLiteral("x"));
    FixedsysCharWidth = int(ShellLayout::whole(px * 1440.0 / std::max(1, form->logicalDpiX())));
}

void MainShell::FindFontSize(const QString &FontName, bool Bold, bool Italic, float Size)
{
    QFont font(FontName);
    if (Size > 0)
        font.setPointSizeF(Size);
    font.setBold(Bold);
    font.setItalic(Italic);
    DxFontCell = cellOf(font);

    const QWidget *form = &program_.form1();
    const double perPxX = 1440.0 / std::max(1, form->logicalDpiX());
    const double perPxY = 1440.0 / std::max(1, form->logicalDpiY());
    const QFontMetricsF m(font);
    const double w1 = m.horizontalAdvance(QStringLiteral("w")) * perPxX;
    const double w2 = m.horizontalAdvance(QStringLiteral("ww")) * perPxX;
    const double w3 = m.horizontalAdvance(QStringLiteral("www")) * perPxX;
    // One line and two lines of text: the second line adds the line pitch.
    const double h1 = m.height() * perPxY;
    const double h2 = (m.height() + m.lineSpacing()) * perPxY;
    Settings &s = program_.core().settings;
    s.CharacterHeight = int(ShellLayout::whole(h2 - h1));
    s.CharacterWidth = int(ShellLayout::whole(w3 - w2));
    const int d = int(ShellLayout::whole(w2 - 2 * w1));
    if (d != 0)
        program_.core().LogError(QStringLiteral("FindFontSize ") + QString::number(d), 0, QString(), QString());
    program_.display().OptDisplayPositions();
    DxTitleSize();
}

void MainShell::DxTitleSize()
{
    program_.display().tabLayout().DxTitleSize();
    SetBandsLoadedPositions();
}

void MainShell::CaptionSetup()
{
    program_.form1().setWindowTitle(QStringLiteral("Velmora"));
}

long MainShell::SetTopMost(QWidget *window, bool OnTop)
{
    if (!window)
        return 0;
    const QRect place = window->geometry();
    const bool shown = window->isVisible();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, OnTop);
    window->setGeometry(place);
    if (shown)
        window->show();
    return OnTop ? 1 : 0;
}

void MainShell::BringMainToFront()
{
    Form1 &f = program_.form1();
    f.raise();
    f.activateWindow();
    f.repaint();
}

void MainShell::Form_Resize()
{
    Form1 &f = program_.form1();
    QWidget *client = f.centralWidget();
    Settings &s = program_.core().settings;
    ShellLayout::FrameInput in;
    in.innerWidth = Twips::fromPixelsX(client, client->width());
    in.innerHeight = Twips::fromPixelsY(client, client->height());
    in.outerWidth = Twips::fromPixelsX(&f, f.frameGeometry().width());
    in.TabCorrection = s.TabCorrection;
    in.RawDisplayMode = s.RawDisplayMode;
    in.laidOutWidth = LaidOutWidth;
    const Geometry text2 = geometryOf(f.Text2);
    in.text2Left = text2.left;
    in.text2Top = text2.top;
    in.text2Height = text2.height;
    in.cmdRawplusWidth = widthOf(f.cmdRawplus[0], 240);
    in.talkButtonHeight = heightOf(f.cmdRawplus[3], 210);
    in.sun67Width = widthOf(f.lblSun[6], 855);
    in.sun8Width = widthOf(f.lblSun[8], 975);
    in.sun9Width = widthOf(f.lblSun[9], 975);
    QWidget *picture2 = control(QStringLiteral("Picture2"));
    in.picture2Width = widthOf(picture2, 255);
    in.lblMailLeft = f.lblMail ? geometryOf(f.lblMail).left : 8520;
    in.cmdLineLeft = geometryOf(f.txtCmdLine).left;
    in.frame2Left = f.Frame2 ? geometryOf(f.Frame2).left : 10560;

    const ShellLayout::FrameLayout o = ShellLayout::frameLayout(in);
    FormInnerWidth = o.FormInnerWidth;
    s.TabCorrection = o.TabCorrection;

    set(f.SSTab1, Keep, o.tabTop, Keep, o.tabHeight);
    set(f.txtCmdLine, Keep, o.cmdLineTop, Keep, Keep);
    set(f.cmdRawplus[3], Keep, o.talkUpTop, Keep, Keep);
    set(f.cmdRawplus[7], Keep, o.talkDownTop, Keep, Keep);
    for (int i = 0; i < 3; ++i)
        set(f.cmdRawplus[4 + i], Keep, o.usersTalkTops[size_t(i)], Keep, Keep);

    set(f.Frame2, Keep, Keep, o.frame2Width, Keep);
    // A frame back at its full width gives the labels their design width
    // again (form1 places them 3135 twips wide): a narrower window before
    // must not leave them cut.
    for (int i : {4, 5, 6, 7})
        set(f.lblTech[i], Keep, Keep, o.techLabelWidth.value_or(3135.0), Keep);
    setVisible(f.Frame2, o.frame2Visible);
    for (int i : {8, 9, 11, 12})
        setVisible(f.lblTech[i], o.smallCountersVisible);
    setVisible(f.lblTechnical[0], o.smallCountersVisible);

    if (o.horizontal) {
        LaidOutWidth = o.FormInnerWidth;
        set(f.Text2, Keep, Keep, o.text2Width, Keep);
        set(f.SSTab1, Keep, Keep, o.tabWidth, Keep);
        set(f.cmdRawplus[0], o.rawButtonsLeft, Keep, Keep, Keep);
        set(f.cmdRawplus[1], o.rawButtonsLeft, Keep, Keep, Keep);
        set(f.cmdRawplus[2], o.rawMaxLeft, Keep, Keep, Keep);
        for (int i : {4, 5, 6})
            set(f.cmdRawplus[i], o.usersTalkLeft, Keep, Keep, Keep);
        for (QWidget *w : {static_cast<QWidget *>(f.lblclock[0]), static_cast<QWidget *>(f.Text4),
                           static_cast<QWidget *>(f.lblclock[1])})
            set(w, o.clockLeft, Keep, Keep, Keep);
        set(f.lblSun[6], o.sun67Left, Keep, Keep, Keep);
        set(f.lblSun[7], o.sun67Left, Keep, Keep, Keep);
        set(f.lblSun[8], o.sun8Left, Keep, Keep, Keep);
        set(f.lblSun[9], o.sun9Left, Keep, Keep, Keep);
        set(picture2, o.picture2Left, Keep, Keep, Keep);
        set(f.cmdButton[3], o.mailButtonLeft, Keep, Keep, Keep);
        set(f.txtCmdLine, Keep, Keep, o.cmdLineWidth, Keep);
        set(f.cmdRawplus[3], o.talkButtonsLeft, Keep, Keep, Keep);
        set(f.cmdRawplus[7], o.talkButtonsLeft, Keep, Keep, Keep);
        set(f.lblTnc[0], o.tncLeft, Keep, Keep, Keep);
    }
    // The filter pages follow the page area as this pass leaves it (the
    // Bands page's frames measured against the tab control's width before
    // it took its new one followed the last size).
    program_.nodeFilters().pageAreaChanged();

    // The new geometry reaches the settings file with the deferred save.
    if (!f.isMinimized() && !program_.core().FormLoading)
        program_.core().DelayedWriteCfg();
    ResizeTabElements();
}

void MainShell::ResizeTabElements()
{
    ResizeLocals();
    layoutPanes();
    layoutDxTab();
    layoutMacroFields();
    program_.form1().placeUpdater();
}

void MainShell::layoutMacroFields()
{
    // The macro fields of the Settings tab, only while it is shown and only
    // when the frame's width changes.
    Form1 &f = program_.form1();
    if (f.SSTab1->currentIndex() != 0 || !f.fraMacros || !f.txtMacro[0])
        return;
    // The macro frame grows with the window up to the column of the
    // technical and updater frames, where it gives way.
    double outer = Twips::fromPixelsX(&f, f.frameGeometry().width());
    for (QWidget *column : {static_cast<QWidget *>(f.Frame2), control(QStringLiteral("Frame8"))})
        if (column && !column->isHidden())
            outer = std::min(outer, geometryOf(column).left - 100 - geometryOf(f.fraMacros).left + 100 + 7465);
    const ShellLayout::MacroColumns m = ShellLayout::macroColumns(outer, geometryOf(f.txtMacro[0]).left);
    if (widthOf(f.fraMacros) == m.frameWidth)
        return;
    set(f.fraMacros, Keep, Keep, m.frameWidth, Keep);
    for (int i = 0; i <= 9; ++i)
        set(f.txtMacro[i], Keep, Keep, m.fieldWidth, Keep);
    const ShellLayout::MacroColumns placed = ShellLayout::macroColumns(outer, geometryOf(f.txtMacro[0]).left);
    for (int i = 5; i <= 9; ++i) {
        set(f.lblMacro[i], placed.labelLeft, Keep, Keep, Keep);
        set(f.txtMacro[i], placed.fieldLeft, Keep, Keep, Keep);
    }
}

void MainShell::layoutPanes()
{
    Form1 &f = program_.form1();
    const double H = ShellLayout::paneHeight(heightOf(f.SSTab1));
    const ShellLayout::PaneHeights h = ShellLayout::paneHeights(H);
    QWidget *web1 = control(QStringLiteral("Web1"));
    QWidget *webWx = control(QStringLiteral("WebWx"));
    set(f.txtWWV, Keep, Keep, Keep, h.txtWWV);
    set(web1, Keep, Keep, Keep, heightOf(f.txtWWV));
    if (web1) {
        set(f.cmdRawplus[10], Keep, geometryOf(web1).top + 45, Keep, Keep);
        set(f.cmdRawplus[11], Keep, geometryOf(web1).top + 45, Keep, Keep);
    }
    // The big text panes are resized only when their height changes.
    for (QWidget *pane : {static_cast<QWidget *>(f.rtbAnnounce), static_cast<QWidget *>(f.rtbLoginMsg),
                          static_cast<QWidget *>(f.lstDir)})
        if (pane && heightOf(pane) != H)
            set(pane, Keep, Keep, Keep, H);
    set(f.fraWx, Keep, Keep, Keep, h.fraWx);
    // Help and clear stand at the frame's foot, below the user's page
    // buttons that stack down from "Web Setup".
    if (f.fraWx) {
        const double foot = heightOf(f.fraWx);
        set(f.cmdHelp[11], Keep, std::max(2760.0, foot - 960), Keep, Keep);
        set(f.cmdClear[2], Keep, std::max(3180.0, foot - 540), Keep, Keep);
    }
    set(f.rtbWx, Keep, Keep, Keep, h.rtbWx);
    // The view stands lower than the pane it replaces: it ends inside the
    // frame.
    if (webWx && f.fraWx)
        set(webWx, Keep, Keep, Keep, std::min(h.WebWx, heightOf(f.fraWx) - geometryOf(webWx).top - 60));

    LayoutLocalUsers();

    const double W = FormInnerWidth > 0 ? FormInnerWidth
                                        : Twips::fromPixelsX(f.centralWidget(), f.centralWidget()->width());
    const ShellLayout::PaneColumns c = ShellLayout::paneColumns(
        W, geometryOf(f.txtWWV).left, geometryOf(f.rtbAnnounce).left, geometryOf(f.lstDir).left,
        geometryOf(f.fraWx).left, widthOf(f.cmdWx[0], 1215));
    auto cmd = [this](const char *name, int i) { return control(indexed(name, i)); };
    // Each column is as wide as its widest caption needs; where it would
    // pass the page's right edge, the pane beside it gives way.
    // (Pages take their size when shown; all take the one in view.)
    const double pageWidth = widthOf(f.SSTab1->currentWidget());
    const ShellLayout::PaneColumn wwv = ShellLayout::fitColumn(
        geometryOf(f.txtWWV).left, c.paneWidth,
        CaptionFit::column({cmd("cmdGet", 0), cmd("cmdGet", 1), cmd("cmdGet", 4), cmd("cmdGet", 5), f.cmdClear[0],
                            f.lblSun[0], f.lblSun[1]}),
        pageWidth);
    set(f.txtWWV, Keep, Keep, wwv.paneWidth, Keep);
    set(f.Label6, Keep, Keep, wwv.paneWidth, Keep);
    for (int i : {0, 1, 4, 5})
        set(cmd("cmdGet", i), wwv.columnLeft, Keep, Keep, Keep);
    set(f.cmdClear[0], wwv.columnLeft, Keep, Keep, Keep);
    const ShellLayout::PaneColumn ann = ShellLayout::fitColumn(
        geometryOf(f.rtbAnnounce).left, c.paneWidth,
        CaptionFit::column({cmd("cmdGet", 2), cmd("cmdGet", 3), f.cmdOpenSendFrm[2], f.cmdClear[1]}), pageWidth);
    set(f.rtbAnnounce, Keep, Keep, ann.paneWidth, Keep);
    for (int i : {2, 3})
        set(cmd("cmdGet", i), ann.columnLeft, Keep, Keep, Keep);
    set(f.cmdOpenSendFrm[2], ann.columnLeft, Keep, Keep, Keep);
    set(f.cmdClear[1], ann.columnLeft, Keep, Keep, Keep);
    set(web1, Keep, Keep, wwv.paneWidth, Keep);
    set(f.cmdRawplus[10], wwv.paneWidth - 700, Keep, Keep, Keep);
    set(f.cmdRawplus[11], wwv.paneWidth - 450, Keep, Keep, Keep);
    // The directory buttons stand in a column right of the list, so the
    // list starts at the top of the page like the other panes.
    constexpr double kPaneTop = 120;
    std::vector<QWidget *> dirColumn;
    for (int i = 0; i <= 5; ++i)
        dirColumn.push_back(f.cmdDir[i]);
    dirColumn.push_back(f.cmdClear[3]);
    const ShellLayout::PaneColumn mail =
        ShellLayout::fitColumn(geometryOf(f.lstDir).left, c.paneWidth, CaptionFit::column(dirColumn), pageWidth);
    set(f.lstDir, Keep, kPaneTop, mail.paneWidth, Keep);
    double top = kPaneTop;
    for (QWidget *b : dirColumn) {
        set(b, mail.columnLeft, top, Keep, Keep);
        top += 420;
    }
    if (QWidget *clear0 = f.cmdClear[0])
        set(f.OptWWV[0], Keep, ShellLayout::whole(geometryOf(clear0).top + geometryOf(clear0).height + 150), Keep,
            Keep);
    set(f.OptWWV[0], wwv.columnLeft + 120, Keep, Keep, Keep);
    // The second option a row lower, or its own height lower where the
    // font is taller than the row.
    if (f.OptWWV[0])
        set(f.OptWWV[1], wwv.columnLeft + 120,
            geometryOf(f.OptWWV[0]).top + std::max(225.0, heightOf(f.OptWWV[0])), Keep, Keep);
    // The order button stays in the WWV column, below the two options.
    if (f.OptWWV[1])
        set(f.cmdRawplus[13], wwv.columnLeft, geometryOf(f.OptWWV[1]).top + heightOf(f.OptWWV[1]) + 120, Keep,
            Keep);
    // The day's sun times end the column, below the order button.
    if (QWidget *sort = f.cmdRawplus[13]) {
        double sunTop = geometryOf(sort).top + heightOf(sort) + 120;
        for (int i : {0, 1})
            if (f.lblSun[i] && f.lblSun[i]->parentWidget() == f.tabPage(6)) {
                set(f.lblSun[i], wwv.columnLeft, sunTop, Keep, Keep);
                sunTop += heightOf(f.lblSun[i]);
            }
    }
    set(f.rtbLoginMsg, Keep, Keep, c.loginWidth, Keep);
    // The weather frame ends inside the page; its column stands at its
    // right edge, as wide as its widest caption.
    std::vector<QWidget *> wxColumn;
    for (int i : f.cmdWx.indexes())
        wxColumn.push_back(f.cmdWx[i]);
    wxColumn.push_back(f.cmdHelp[11]);
    wxColumn.push_back(f.cmdClear[2]);
    wxColumn.push_back(control(QStringLiteral("Command3(1)")));
    const double wxLeft = f.fraWx ? geometryOf(f.fraWx).left : 0;
    const double fraWxWidth = std::min(c.fraWxWidth, pageWidth - 60 - wxLeft);
    const double wxColumnLeft = wxLeft + fraWxWidth - CaptionFit::column(wxColumn) - 175;
    set(f.fraWx, Keep, Keep, fraWxWidth, Keep);
    for (QWidget *b : wxColumn)
        set(b, wxColumnLeft, Keep, Keep, Keep);
    // One row each, 420 apart: the fixed buttons "Get Wx" to "Show Wx",
    // "Help", "Clear", then "Web Setup", and the user's page buttons below
    // it, so a page button never lands on a fixed one.
    if (QWidget *first = f.cmdWx[0]) {
        const double top0 = geometryOf(first).top;
        auto row = [&](QWidget *w, int k) { set(w, Keep, top0 + 420.0 * k, Keep, Keep); };
        for (int i : f.cmdWx.indexes())
            row(f.cmdWx[i], i <= 3 ? i : i + 3);
        row(f.cmdHelp[11], 4);
        row(f.cmdClear[2], 5);
        row(control(QStringLiteral("Command3(1)")), 6);
    }
    set(f.rtbWx, Keep, Keep, wxColumnLeft - 100, Keep);
    const double webWxWidth = std::min(c.WebWxWidth, wxColumnLeft - 100);
    set(webWx, Keep, Keep, webWxWidth, Keep);
    set(control(QStringLiteral("lblWx")), Keep, Keep, webWxWidth, Keep);
    // Back, reload and forward side by side at the view's top right, each
    // as wide as its arrow needs.
    const double w12 = widthOf(f.cmdRawplus[12], 0);
    set(f.cmdRawplus[9], webWxWidth - 550, Keep, Keep, Keep);
    set(f.cmdRawplus[12], webWxWidth - 575 - w12, Keep, Keep, Keep);
    set(f.cmdRawplus[8], webWxWidth - 600 - w12 - widthOf(f.cmdRawplus[8], 0), Keep, Keep, Keep);
}

void MainShell::layoutDxTab()
{
    Form1 &f = program_.form1();
    const Settings &s = program_.core().settings;
    QWidget *frame = f.dxPanel();
    const float TC = s.TabCorrection < 0.001f ? 1.0f : s.TabCorrection;
    DxTabLayout &panel = program_.display().tabLayout();
    const ShellLayout::DxPaneLayout d = ShellLayout::dxPane(
        heightOf(f.SSTab1), widthOf(f.Text2), TC, s.CharacterHeight, geometryOf(f.RtbDx).top,
        widthOf(f.cmdScroll[0], 0), heightOf(f.RtbDx), panel.bandColumnWidth() - 600);
    // The frame keeps inside the page whatever the tab correction makes of
    // its rule: the page in view has the size every page takes (before the
    // window shows, no page has its size yet).
    QWidget *shown = f.SSTab1->isVisible() ? f.SSTab1->currentWidget() : nullptr;
    set(frame, Keep, Keep, shown ? std::min(d.frameWidth, widthOf(shown)) : d.frameWidth,
        shown ? std::min(d.frameHeight, heightOf(shown)) : d.frameHeight);
    panel.LayoutDxTabPanel();

    QWidget *sorter = control(QStringLiteral("RichTextBox1"));
    for (QWidget *pane : {static_cast<QWidget *>(f.RtbDx), static_cast<QWidget *>(f.RtbDxLocked), sorter})
        set(pane, Keep, Keep, d.paneWidth, d.paneHeight.value_or(Keep));
    const Geometry rtb = geometryOf(f.RtbDx);
    // The header and the column buttons end at the pane's right edge:
    // wider, they ran under the band column.
    if (QWidget *sortRow = f.optSortBy[0] ? f.optSortBy[0]->parentWidget() : nullptr; sortRow && sortRow != frame) {
        setInFrame(sortRow, frame, rtb.left, Keep);
        set(sortRow, Keep, Keep, rtb.width, Keep);
        sortRow->raise();
    }
    if (QWidget *lock = f.optSortBy[19])
        setInFrame(lock, frame, rtb.left + rtb.width - widthOf(lock), Keep);
    setInFrame(f.cmdScroll[0], frame, d.scrollLeft, Keep);
    DxVisibleLines = d.DxVisibleLines;
    program_.display().sortedViews().DxVisibleLines = d.DxVisibleLines;

    // The header across the pane, its scroll boxes and the bottom row.
    set(f.lblDX[1], Keep, Keep, rtb.left + rtb.width - geometryOf(f.lblDX[1]).left, Keep);
    if (QWidget *scroll1 = f.cmdScroll[1]) {
        const Geometry header = geometryOf(f.lblDX[1]);
        set(scroll1, header.left + header.width - 1600, header.top, Keep, Keep);
        set(f.cmdScroll[2], header.left + header.width - 1300, header.top, Keep, Keep);
    }
    QWidget *lotw = control(QStringLiteral("chkStatus(1)"));
    // "x" (stop sound) stands beside "Clear Sound".
    const std::vector<QWidget *> row = {f.cmdGetSpots,       f.cmdOpenSendFrm[3], f.cmdOpenSendFrm[0],
                                        f.cmdOpenSendFrm[1], f.cmdOpenSendFrm[7], f.Command5,
                                        f.cmdOpenSendFrm[4], f.cmdOpenSendFrm[6], lotw};
    std::vector<double> widths;
    for (QWidget *w : row) {
        // Each button as wide as its caption needs, never below its own width.
        if (w && CaptionFit::captionWidth(w) > w->width())
            w->resize(CaptionFit::captionWidth(w), w->height());
        widths.push_back(w && w->parentWidget() == frame ? widthOf(w) : -1);
    }
    const ShellLayout::BottomRow b = ShellLayout::bottomRow(rtb.left, rtb.top, rtb.height, rtb.width, TC, widths);
    for (size_t i = 0; i < row.size(); ++i)
        if (widths[i] >= 0)
            set(row[i], b.lefts[i], b.top, Keep, Keep);
    setInFrame(f.cmdScroll[0], frame, Keep, b.top);
    for (int i : {3, 6})
        setInFrame(control(indexed("chkStatus", i)), frame, Keep, b.top);
    if (f.fraSendMacro && f.fraSendMacro->parentWidget() == frame) {
        // The strip grows rightwards from the pane's left edge as macros
        // arrive, away from the buttons packed from the right.
        set(f.fraSendMacro, rtb.left, b.top, Keep, Keep);
        f.fraSendMacro->show();
    }
    for (int i : {0, 1})
        setInFrame(f.txtLotw[i], frame, Keep, b.top - 25);
    if (f.fraLoTWetc && f.txtLotw[0])
        setInFrame(f.fraLoTWetc, frame, Keep, topInFrame(f.txtLotw[0], frame) - heightOf(f.fraLoTWetc));
    ResizeStatusChecks();
}

void MainShell::SetBandsLoadedPositions()
{
    Form1 &f = program_.form1();
    QWidget *page = f.dxPanel();
    if (!f.optBand[0] || !f.lblBand[0] || !f.lblDX[1])
        return;
    const int loaded = program_.display().BandsLoaded;
    const ShellLayout::BandStack st = ShellLayout::bandStack(
        heightOf(f.lblDX[1]), heightOf(f.optBand[0]), heightOf(f.lblBand[0]),
        f.optFilterBand[0] ? geometryOf(f.optFilterBand[0]).top : 0, loaded);
    // The rows' holder starts at the top of the page and is tall enough for
    // every row, so no row is cut off.
    QWidget *holder = f.optBand[0]->parentWidget();
    if (holder != page) {
        const double rowsBottom = st.optBandTop0 + heightOf(f.optBand[0]) * (loaded + 1);
        set(holder, Keep, 0, Keep, std::max(heightOf(holder), rowsBottom));
    }
    setInFrame(f.optBand[0], page, Keep, st.optBandTop0);
    set(f.lblBand[0], Keep, st.lblBandTop0, Keep, Keep);
    set(f.lblBandTotal[0], Keep, st.lblBandTop0, Keep, Keep);
    for (int n = 1; n <= loaded; ++n) {
        setInFrame(f.optBand[n], page, Keep, st.optBandTops[size_t(n - 1)]);
        set(f.lblBand[n], Keep, st.lblBandTops[size_t(n - 1)], Keep, Keep);
        set(f.lblBandTotal[n], Keep, st.lblBandTops[size_t(n - 1)], Keep, Keep);
    }
    for (int i : {0, 1})
        setInFrame(f.fraDxCounter[i], page, Keep, st.counterTop);
    for (int i : {0, 1})
        set(f.fraDxCounter[i], Keep, Keep, Keep, st.counterHeight);
}

void MainShell::ResizeStatusChecks()
{
    QWidget *lotw = control(QStringLiteral("chkStatus(1)"));
    QWidget *eqsl = control(QStringLiteral("chkStatus(6)"));
    QWidget *states = control(QStringLiteral("chkStatus(3)"));
    QWidget *log = program_.form1().cmdOpenSendFrm[6];
    if (!states || (!lotw && !log))
        return;
    const ShellLayout::StatusChecks c = ShellLayout::statusChecks(
        eqsl && !eqsl->isHidden(), lotw && !lotw->isHidden(), lotw ? geometryOf(lotw).left : 0,
        log ? geometryOf(log).left : 0, widthOf(eqsl, 0), widthOf(states, 0));
    if (c.eqslLeft)
        set(eqsl, *c.eqslLeft, Keep, Keep, Keep);
    set(states, c.statesLeft, Keep, Keep, Keep);
}

void MainShell::SetupSpotNrs()
{
    Form1 &f = program_.form1();
    const bool show = program_.core().settings.ShowSpotNrs;
    for (QLineEdit *box : {f.txtRtbdx, f.txtrtb2, f.txtTime})
        setVisible(box, show);
    if (show && f.txtRtbdx)
        f.txtRtbdx->setText(QString::number(program_.display().pane().DxPaneLineCount()));
}

void MainShell::ResizeLocals()
{
    Form1 &f = program_.form1();
    Settings &s = program_.core().settings;
    const double tabHeight = heightOf(f.SSTab1);
    const int R = ShellLayout::tabRows(tabHeight);
    s.TalkHeight = ShellLayout::nextTalkHeight(R, s.TalkHeight);
    QWidget *who = f.fraWho[0];
    const bool whoShown = who && !who->isHidden();
    const double W = FormInnerWidth > 0 ? FormInnerWidth
                                        : Twips::fromPixelsX(f.centralWidget(), f.centralWidget()->width());

    if (f.fraTalk && f.txttalk && f.txtComments) {
        const Geometry talk = geometryOf(f.txttalk);
        const ShellLayout::TalkFrame t = ShellLayout::talkFrame(R, s.TalkHeight, W, talk.left, talk.top, talk.height,
                                                                heightOf(f.txtComments));
        set(f.fraTalk, Keep, Keep, t.width, Keep);
        set(control(QStringLiteral("cmdEnd(1)")), t.endLeft, Keep, Keep, Keep);
        // The two clear buttons as wide as their captions: where they would
        // then pass the frame's right edge, the talk boxes give way.
        const double buttons = CaptionFit::column({f.cmdTalk[0], f.cmdTalk[1]});
        const double room = t.width - 100 - buttons - 100 - talk.left;
        const double talkWidth = std::min(t.talkWidth, room);
        set(f.txttalk, Keep, Keep, talkWidth, Keep);
        set(f.txtComments, Keep, Keep, talkWidth - (t.talkWidth - t.commentsWidth), Keep);
        const double buttonsLeft = t.buttonsLeft - (t.talkWidth - talkWidth);
        set(f.cmdTalk[0], buttonsLeft, t.clearCallsTop, Keep, Keep);
        set(f.cmdTalk[1], buttonsLeft, t.clearTalkTop, Keep, Keep);
        // Rows count from the top of the tab control, tab strip included;
        // the page itself starts below the strip.
        QWidget *shown = f.SSTab1->currentWidget();
        const double strip = shown ? Twips::fromPixelsY(shown, shown->mapTo(f.SSTab1, QPoint()).y()) : 0;
        set(f.fraTalk, Keep, t.top - strip, Keep, Keep);
        if (t.talkHeight) {
            // At least one whole line of its text: the design's one-row
            // height is shorter than a line in this platform's fonts.
            const int line = f.txtComments->fontMetrics().height() + 2 * f.txtComments->frameWidth()
                             + 2 * int(std::ceil(f.txtComments->document()->documentMargin()));
            set(f.txtComments, Keep, Keep, Keep,
                std::max(*t.commentsHeight, Twips::fromPixelsY(f.txtComments, line)));
            set(f.txttalk, Keep, Keep, Keep, *t.talkHeight);
        }
        set(f.txtComments, Keep, geometryOf(f.txttalk).top + heightOf(f.txttalk) + 100, Keep, Keep);
        set(f.fraTalk, Keep, Keep, Keep, geometryOf(f.txtComments).top + heightOf(f.txtComments) + 120);
    }

    auto named = [this](const char *name) { return control(QLatin1String(name)); };
    QWidget *frame1 = named("Frame1"), *frame4 = named("Frame4"), *frame5 = named("Frame5");
    QWidget *talkButton = named("cmdUpdate(6)");
    const bool sysop = program_.nodeLink().ReplyMode == 4;
    if (sysop) {
        setVisible(talkButton, false);
        ShellLayout::SysopCounts counts = sysopCounts;
        for (int i : {0, 1})
            if (auto *list = qobject_cast<QListWidget *>(control(indexed("lstLocalUpdate", i))))
                (i == 0 ? counts.logCount : counts.tallyCount) = list->count();
        const std::optional<double> L = ShellLayout::sysopListHeight(R, s.TalkHeight, s.TalkHide, whoShown, counts);
        if (!L) {
            for (QWidget *w : {frame5, frame4, frame1})
                setVisible(w, false);
        } else {
            setVisible(frame5, true);
            setVisible(frame4, true);
            QWidget *locals0 = control(indexed("lstLocals", 0));
            if (locals0 && heightOf(locals0) != *L)
                for (int i = 0; i <= 7; ++i)
                    set(control(indexed("lstLocals", i)), Keep, Keep, Keep, *L);
            const double listH = locals0 ? heightOf(locals0) : *L;
            QWidget *telnet0 = control(indexed("lstTelnet", 0)), *telnet1 = control(indexed("lstTelnet", 1));
            if (telnet1 && heightOf(telnet1) != listH) {
                set(telnet1, Keep, Keep, Keep, listH);
                set(telnet0, Keep, Keep, Keep, listH);
            }
            QWidget *log0 = control(indexed("lstLocalUpdate", 0));
            if (log0 && heightOf(log0) != listH) {
                set(log0, Keep, Keep, Keep, listH);
                set(control(indexed("lstLocalUpdate", 1)), Keep, Keep, Keep, listH);
            }
            QWidget *telnetFrame = named("fraTelnet"), *ports = named("Frame3(1)"), *nodes = named("fraNodes");
            if (telnet0) {
                set(telnetFrame, Keep, Keep, Keep, heightOf(telnet0) + 360);
                set(ports, Keep, Keep, Keep, heightOf(telnetFrame));
                set(frame4, Keep, Keep, Keep, heightOf(ports) + 360);
                set(frame5, Keep, Keep, Keep, geometryOf(telnet0).top + heightOf(telnet0) + 480);
            }
            set(nodes, Keep, Keep, Keep, heightOf(frame5));
            set(frame1, Keep, Keep, Keep, heightOf(frame5));
            if (frame4)
                set(who, Keep, geometryOf(frame4).top + heightOf(frame5), Keep, Keep);
            if (nodes)
                set(frame1, geometryOf(nodes).left + widthOf(nodes) + 200, Keep, Keep, Keep);
            program_.nodeUsers().views().LstLocalUpdateVisible();
        }
    } else {
        setVisible(talkButton, true);
        const double whoH = whoShown ? heightOf(who) : 0;
        for (const char *name : {"Frame3(1)", "fraTelnet", "fraNodes"})
            setVisible(named(name), false);
        for (int i : {0, 4, 5})
            setVisible(control(indexed("cmdUpdate", i)), true);
        // The users views own the figures of the last listing.
        const LocalUser &listing = program_.nodeUsers().local;
        QWidget *users = named("lstLocalUsers");
        // In the users views' own character width, as the listing sized
        // the list and a press finds its column: the measured Fixedsys
        // stand-in is narrower, and its list laid a scroll bar over the last
        // row once a station answer laid the page out again.
        const double charWidth = UserViews::kFixedsysCharWidth;
        const ShellLayout::UsersList u =
            ShellLayout::ordinaryUsersList(tabHeight, R, s.TalkHeight, s.TalkHide, whoH, listing.UsersListRows,
                                           listing.UsersListWidth, charWidth);
        if (!u.visible) {
            setVisible(frame5, false);
            setVisible(frame1, false);
            LayoutLocalUsers();
        } else if (users) {
            if (heightOf(users) != u.height)
                set(users, Keep, Keep, Keep, u.height);
            const double frame5H = geometryOf(users).top + heightOf(users) + 120;
            if (frame5 && heightOf(frame5) != frame5H) {
                set(frame5, Keep, Keep, Keep, frame5H);
                set(frame4, Keep, Keep, Keep, heightOf(frame5));
            }
            // Below the frames even when the listing, not this pass, gave
            // them their height.
            if (frame4 && frame5)
                set(who, Keep, geometryOf(frame4).top + geometryOf(frame5).top + heightOf(frame5), Keep, Keep);
            if (widthOf(users) != u.width)
                set(users, Keep, Keep, u.width, Keep);
            const double frame5W = widthOf(users) + 240;
            if (frame5 && widthOf(frame5) != frame5W) {
                set(frame5, Keep, Keep, frame5W, Keep);
                set(frame4, Keep, Keep, widthOf(frame5), Keep);
            }
            if (frame5)
                set(frame1, loginsLeft(geometryOf(frame5).left + widthOf(frame5)), Keep, Keep, Keep);
            // "Local Logins" shows where its new place fits the window.
            program_.nodeUsers().views().LstLocalUpdateVisible();
            setVisible(frame5, true);
            setVisible(frame4, true);
            ResizeLocalUsers();
            LayoutLocalUsers();
        }
    }
    // A maximised raw pane covers the talk frame until it is restored.
    if (!s.TalkHide && f.SSTab1->currentIndex() == 4 && !rawMaximised())
        setVisible(f.fraTalk, true);
}

void MainShell::ResizeLocalUsers()
{
    QWidget *talk = control(QStringLiteral("cmdUpdate(6)"));
    setVisible(talk, program_.nodeLink().ReplyMode != 4);
    QWidget *users = control(QStringLiteral("lstLocalUsers"));
    if (!users)
        return;
    static const int order[] = {0, 4, 5, 7, 9, 3, 6};
    std::vector<QWidget *> buttons;
    std::vector<double> widths;
    for (int i : order) {
        QWidget *b = control(indexed("cmdUpdate", i));
        // The first three always stand in the row; the others only when shown.
        const bool inRow = b && (i == 0 || i == 4 || i == 5 || !b->isHidden());
        buttons.push_back(b);
        widths.push_back(inRow ? widthOf(b) : -1);
    }
    const std::vector<double> lefts = ShellLayout::viewButtonLefts(widthOf(users), widths);
    double rowRight = 0;
    for (size_t k = 0; k < buttons.size(); ++k)
        if (widths[k] >= 0) {
            set(buttons[k], lefts[k], Keep, Keep, Keep);
            rowRight = std::max(rowRight, lefts[k] + widths[k]);
        }
    // The frame holds its row; the log-in frame beside it moves over.
    QWidget *frame5 = control(QStringLiteral("Frame5"));
    if (frame5 && widthOf(frame5) < rowRight + 120) {
        set(frame5, Keep, Keep, rowRight + 120, Keep);
        set(control(QStringLiteral("Frame4")), Keep, Keep, rowRight + 120, Keep);
        set(control(QStringLiteral("Frame1")), loginsLeft(geometryOf(frame5).left + rowRight + 120), Keep, Keep,
            Keep);
    }
}

double MainShell::loginsLeft(double usersRight) const
{
    // The station answer spans the page below the users frame, wider than
    // it: "Local Logins" stands right of both.
    double right = usersRight;
    const QWidget *who = program_.form1().fraWho[0];
    if (who && !who->isHidden())
        right = std::max(right, geometryOf(who).left + widthOf(who));
    return right + 200;
}

void MainShell::LayoutLocalUsers()
{
    Form1 &f = program_.form1();
    const Settings &s = program_.core().settings;
    auto *log = qobject_cast<QListWidget *>(control(indexed("lstLocalUpdate", 0)));
    auto *tally = qobject_cast<QListWidget *>(control(indexed("lstLocalUpdate", 1)));
    QWidget *frame1 = control(QStringLiteral("Frame1"));
    if (!log || !tally)
        return;
    QListWidget *shown = !log->isHidden() ? log : tally;
    // "Node", "Clear" and ">Time" each as wide as its caption needs, in a
    // row from the frame's left; the frame holds the row.
    double rowRight = 0;
    for (QWidget *w : {control(QStringLiteral("chkNode")), static_cast<QWidget *>(f.cmdClear[5]),
                       static_cast<QWidget *>(f.cmdClear[6])}) {
        if (!w)
            continue;
        if (CaptionFit::captionWidth(w) > w->width())
            w->resize(CaptionFit::captionWidth(w), w->height());
        if (rowRight > 0 && geometryOf(w).left < rowRight + 30)
            set(w, rowRight + 30, Keep, Keep, Keep);
        rowRight = geometryOf(w).left + widthOf(w);
    }
    set(frame1, Keep, Keep, std::max(widthOf(shown) + 240, rowRight + 120), Keep);
    if (program_.nodeLink().ReplyMode == 4)
        return;
    const double h = ShellLayout::loginLogHeight(shown->count(), heightOf(f.SSTab1), s.TalkHeight, s.TalkHide);
    if (heightOf(log) != h) {
        set(log, Keep, Keep, Keep, h);
        set(tally, Keep, Keep, Keep, h);
        set(frame1, Keep, Keep, Keep, geometryOf(log).top + heightOf(log) + 120);
    }
}
// ---- end of window metrics and layout passes
