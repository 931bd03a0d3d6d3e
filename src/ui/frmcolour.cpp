/*
 * Lets the user recolour screen elements and pick the spot pane's font, showing a picked colour in
 * the main window straight away. Choosing an element loads its stored colour into ElementColour.
 * Picking a colour or the default puts the new value in PickedColour, and SetElementColour writes
 * it to the settings and repaints. Apply then makes PickedColour the current colour, while Cancel
 * sends ElementColour through SetElementColour again, so the two fields must stay apart while a
 * colour is pending. Fonts and tab width take effect without that step.
 */
#include "ui/frmcolour.h"
#include "program/core.h"
#include "program/program.h"
#include "display/display.h"
#include "nodedir/frmnodeinfo.h"
#include "nodelink/nodelink.h"
#include "platform/richtextpane.h"
#include "ui/colourelements.h"
#include "ui/events.h"
#include "ui/form1.h"
#include "ui/mainshell.h"
#include "ui/twips.h"
#include "updates/updates.h"
#include "updates/webviews.h"
#include <QCheckBox>
#include <QColorDialog>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <algorithm>

namespace {
// Places a control at its design rectangle, grown to what its caption needs
// in its font, never below the design size.
template <class W>
W *placed(W *w, double left, double top, double width, double height)
{
    // The design size is in twips but the size hint in pixels, so the comparison is made after
    // Twips::place has converted it. A caption that needs 100 pixels in a control placed 89 wide
    // makes it 100 wide.
    Twips::place(w, left, top, width, height);
    const QSize hint = w->sizeHint();
    w->resize(std::max(w->width(), hint.width()), std::max(w->height(), hint.height()));
    return w;
}
// Goes through double so that text with a fraction still gives a number: "12.7" becomes 12, and
// empty or non-numeric text becomes 0.
int number(const QString &text) { return int(text.trimmed().toDouble()); }
QString fontSizeText(double size) { return QString::number(size); }
}

// buildControls must come first, as Form_Load fills the controls it makes. Closing the window
// deletes it, so nothing may keep a plain pointer to it.
FrmColour::FrmColour(Program &program) : program_(program)
{
    setObjectName(QStringLiteral("frmColour"));
    setWindowTitle(QStringLiteral("Color and Font Selection"));
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    Form_Load();
}

void FrmColour::buildControls()
{
    using namespace ColourElements;
    fraColour = new QGroupBox(this);
    fraColour->setObjectName(QStringLiteral("fraColour"));
    // The element grid: four columns, rows 240 apart; a column moves right
    // when the one before it needs more room for its captions.
    std::array<int, 4> widest{};
    // First pass: the buttons are created at x = 0 to learn their widths. Band text entries are
    // left out of the widest width, so their 2775 design width does not push the later columns
    // right.
    for (const Element &e : elements()) {
        auto *o = optColour.load(e.index, new QRadioButton(QString::fromLatin1(e.name), fraColour));
        const bool wide = e.paint == Paint::BandText;
        placed(o, 0, 120 + 240.0 * e.row, wide ? 2775 : 1335, 240);
        if (!wide)
            widest[size_t(e.column)] = std::max(widest[size_t(e.column)],
                                                int(Twips::fromPixelsX(o, o->width()) + 0.5));
        Events::onOptionClick(o, [this, i = e.index] { optColour_Click(i); });
    }
    const std::array<int, 4> lefts = gridLefts(widest);
    int right = 0, bottom = 0;
    for (const Element &e : elements()) {
        QRadioButton *o = optColour[e.index];
        o->move(Twips::toPixelsX(o, lefts[size_t(e.column)]), o->y());
        right = std::max(right, o->geometry().right());
        bottom = std::max(bottom, o->geometry().bottom());
    }
    Twips::place(fraColour, 120, 60, 0, 0);
    fraColour->resize(right + Twips::toPixelsX(this, 120), bottom + Twips::toPixelsY(this, 120));

    const double buttonsTop = Twips::fromPixelsY(this, fraColour->geometry().bottom()) + 120;
    const char *captions[] = {"Select Colour", "Apply", "Cancel", "Default Colour", "Select Font", "Default Font"};
    // Apply and Cancel stand where Select Colour and Default Colour stand:
    // one pair shows at a time.
    const double lefts2[] = {120, 120, 1680, 1680, 3240, 3240};
    const double tops2[] = {0, 0, 0, 0, 0, 480};
    for (int i = 0; i < 6; ++i) {
        auto *b = cmdColour.load(i, new QPushButton(QString::fromLatin1(captions[i]), this));
        placed(b, lefts2[i], buttonsTop + tops2[i], 1455, 375);
        b->setVisible(i != 1 && i != 2);
        Events::onButtonClick(b, [this, i] { cmdColour_Click(i); });
    }

    const double fontTop = buttonsTop + 960;
    fraFont = placed(new QGroupBox(QStringLiteral("Installed Dx Font"), this), 120, fontTop, 3000, 1260);
    fraFont->setObjectName(QStringLiteral("fraFont"));
    for (int i = 0; i < 4; ++i)
        placed(lblFont.load(i, new QLabel(fraFont)), 120, 240 + 240.0 * i, 2700, 240);

    Label1 = new QLabel(QStringLiteral("The ONLY fonts which will work properly are \"Fixed Width\" types.  Most "
                                       "fonts are variable width.  Suggest \"Courier New\"."),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Twips::place(Label1, 3240, fontTop + 120, 2400, 900);
    // A word-wrapped label has no fixed height: the text needs more lines in a larger font, so the
    // height is asked for at the width just set.
    Label1->resize(Label1->width(), std::max(Label1->height(), Label1->heightForWidth(Label1->width())));

    // 1380 is the font frame's 1260 plus a gap of 120; a taller note beside it pushes everything
    // below further down.
    const double paneFontTop =
        std::max(fontTop + 1380, Twips::fromPixelsY(this, Label1->geometry().bottom()) + 120);
    fraFont2 = new QGroupBox(QStringLiteral("Font = DX Font"), this);
    fraFont2->setObjectName(QStringLiteral("fraFont2"));
    const char *panes[] = {"Ann", "Mail", "WWV", "Wx", "Login"};
    int x = Twips::toPixelsX(this, 120);
    for (int i = 0; i < 5; ++i) {
        auto *c = chkFont.load(i, new QCheckBox(QString::fromLatin1(panes[i]), fraFont2));
        placed(c, 0, 300, 900, 255);
        c->move(x, c->y());
        x = c->geometry().right() + Twips::toPixelsX(this, 60);
        // clicked is not emitted by setChecked, which matters in Form_Load: a handler run on
        // toggling would rebuild PaneFontFlags from half-loaded boxes. With flags 5, ticking box 0
        // would store 1 and lose the 4.
        connect(c, &QAbstractButton::clicked, this, [this, i] { chkFont_MouseUp(i); });
    }
    Twips::place(fraFont2, 120, paneFontTop, 0, 660);
    fraFont2->resize(std::max(x, Twips::toPixelsX(this, 5520)), fraFont2->height());

    chkBlackFont = placed(new QCheckBox(QStringLiteral("Make all Fonts Black on Dx Band Selection."), this), 120,
                          paneFontTop + 780, 5520, 255);
    chkBlackFont->setObjectName(QStringLiteral("chkBlackFont"));
    chkBlackFont->setToolTip(QStringLiteral("Program Restart Required."));
    connect(chkBlackFont, &QAbstractButton::clicked, this, [this] { chkBlackFont_MouseUp(); });

    const double tabTop = paneFontTop + 1200;
    Frame1 = new QGroupBox(QStringLiteral("Tab Correction"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    // Check boxes drawn as buttons: right arrow a step up, left arrow a
    // step down, "Reset".
    const QStyle::StandardPixmap arrows[] = {QStyle::SP_ArrowRight, QStyle::SP_ArrowLeft};
    const char *tips[] = {"+ 0.001", "- 0.001", ""};
    int bx = Twips::toPixelsX(this, 120);
    for (int i = 0; i < 3; ++i) {
        auto *b = cmdScroll.load(i, new QPushButton(i == 2 ? QStringLiteral("Reset") : QString(), Frame1));
        // Being checkable, the button stays down after a click until cmdScroll_Click releases it.
        b->setCheckable(true);
        if (i < 2)
            b->setIcon(style()->standardIcon(arrows[i]));
        b->setToolTip(QString::fromLatin1(tips[i]));
        placed(b, 0, 300, i == 2 ? 735 : 375, 375);
        b->move(bx, b->y());
        bx = b->geometry().right() + Twips::toPixelsX(this, 60);
        connect(b, &QAbstractButton::clicked, this, [this, i] { cmdScroll_Click(i); });
    }
    auto *help = cmdColour.load(6, new QPushButton(QStringLiteral("Help"), Frame1));
    placed(help, 0, 300, 735, 375);
    help->move(bx, help->y());
    Events::onButtonClick(help, [this] { cmdColour_Click(6); });
    lblTabCorrection = new QLabel(QStringLiteral("You must reset the font selection before exiting"), Frame1);
    lblTabCorrection->setObjectName(QStringLiteral("lblTabCorrection"));
    // Colour numbers hold red in the lowest byte, so 255 is pure red.
    MainShell::setForeColour(lblTabCorrection, 255);
    placed(lblTabCorrection, 120, 780, 5280, 255);
    lblTabCorrection->hide();
    Twips::place(Frame1, 120, tabTop, 5520, 1200);
    Frame1->resize(std::max({Frame1->width(), help->geometry().right() + Twips::toPixelsX(this, 120),
                             lblTabCorrection->geometry().right() + Twips::toPixelsX(this, 120)}),
                   Frame1->height());

    int w = 0, h = 0;
    for (QWidget *c : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        w = std::max(w, c->geometry().right());
        h = std::max(h, c->geometry().bottom());
    }
    resize(w + Twips::toPixelsX(this, 120), h + Twips::toPixelsY(this, 120));
}

void FrmColour::Form_Load()
{
    Form1 &f = program_.form1();
    // Beside the main window: 100 pixels right, 3000 twips down.
    move(f.x() + 100, f.y() + Twips::toPixelsY(&f, 3000));
    const Settings &s = program_.core().settings;
    chkBlackFont->setChecked(s.BlackFont);
    showFont();
    // Bit i stands for box i, in the order of the captions: 5 ticks Ann (1) and WWV (4).
    for (int i = 0; i < 5; ++i)
        chkFont[i]->setChecked(s.PaneFontFlags & (1 << i));
}

// Reads the font back from the spot pane and not from the settings, so callers set the pane's font
// first. Without a pane it shows the application's default font.
void FrmColour::showFont()
{
    const QFont font = program_.form1().RtbDx ? program_.form1().RtbDx->font() : QFont();
    lblFont[0]->setText(font.family());
    lblFont[1]->setText(fontSizeText(font.pointSizeF()));
    lblFont[2]->setText(font.bold() ? QStringLiteral("Bold") : QString());
    lblFont[3]->setText(font.italic() ? QStringLiteral("Italic") : QString());
}

void FrmColour::setPending(bool pending)
{
    cmdColour[0]->setVisible(!pending);
    cmdColour[3]->setVisible(!pending);
    cmdColour[1]->setVisible(pending);
    cmdColour[2]->setVisible(pending);
}

// Falls back to ElementColour for an element that is unknown or has no settings field of its own,
// so the current value is left as it was.
int FrmColour::storedElementColour() const
{
    const ColourElements::Element *e = ColourElements::find(ColourElementName);
    if (!e || !e->value)
        return ElementColour;
    return number(program_.core().settings.*(e->value));
}

// Makes the element current for the colour buttons. Names are the key: the caption of the radio
// button is looked up in the element table, and an unknown caption leaves the previous choice in
// force.
void FrmColour::optColour_Click(int Index)
{
    using namespace ColourElements;
    QRadioButton *o = optColour[Index];
    const Element *e = o ? ColourElements::find(o->text()) : nullptr;
    if (!e)
        return;
    ColourElementName = o->text();
    Form1 &f = program_.form1();
    if (e->tab >= 0)
        f.SSTab1->setCurrentIndex(e->tab);
    ElementColour = storedElementColour();
    if (e->paint == Paint::NodeState)
        if (QLineEdit *row = program_.nodeInfoWindow().txtNode[0])
            MainShell::setBackColour(row, ElementColour);
    if (e->paint == Paint::BandText) {
        SpotDisplay &d = program_.display();
        if (d.BandsLoaded < 1)
            return;
        // A band must be current for its colour: "ALL" gives way to the
        // first band shown.
        if (f.optBand[0] && f.optBand[0]->isChecked() && f.optBand[1])
            f.optBand[1]->click();
        // Read after the click above, since that can change the current band. The clamp keeps the
        // index within 0 to 18: a band of 25 would read entry 18.
        ElementColour = program_.core().settings.BandColour[size_t(std::clamp(d.CurrentBand, 0, 18))];
    }
}

// Gives the element's default colour, not the one it has now.
int FrmColour::GetElementColour() const { return ColourElements::dialogDefault(ColourElementName); }

// Stores the colour and repaints at once, for previews and for undoing them alike. It leaves
// ElementColour and PickedColour alone, so cmdColour_Click decides which of the two is current.
void FrmColour::SetElementColour(int colour)
{
    using namespace ColourElements;
    const Element *e = ColourElements::find(ColourElementName);
    if (!e || e->paint == Paint::Inert)
        return;
    Settings &s = program_.core().settings;
    Form1 &f = program_.form1();
    if (e->paint == Paint::BandText) {
        SpotDisplay &d = program_.display();
        // Only bands 1 to 18 can be coloured; with band 0 current nothing is stored or painted.
        if (d.CurrentBand <= 0 || d.CurrentBand > 18)
            return;
        s.BandColour[size_t(d.CurrentBand)] = colour;
        for (int i = 0; i <= d.BandsLoaded; ++i)
            if (f.optBand[i] && f.optBand[i]->isChecked()) {
                MainShell::setForeColour(f.optBand[i], colour);
                break;
            }
        if (f.RtbDx)
            f.RtbDx->setPlain(d.BandPaneText.text(d.CurrentBand, d.SkimmerShowMode), colour);
        return;
    }
    // The settings read 0 as "not set": black is kept one step off black.
    const int stored = storedColour(colour);
    // Kept as decimal text, which storedElementColour turns back into a number. Band colours have
    // returned before this point, stored as numbers and exactly as picked.
    s.*(e->value) = QString::number(stored);
    if (e->paint == Paint::NodeState) {
        const int slot = program_.nodeLink().CurrentSlot;
        if (QLineEdit *row = program_.nodeInfoWindow().txtNode[slot])
            MainShell::setBackColour(row, stored);
        return;
    }
    // One element can colour several controls. They are found by object name, so renaming a
    // control in the main window breaks its colouring without an error.
    for (const QString &name : controlNames(*e))
        if (QWidget *w = f.findChild<QWidget *>(name)) {
            if (e->paint == Paint::Fore)
                MainShell::setForeColour(w, stored);
            else
                MainShell::setBackColour(w, stored);
        }
}

void FrmColour::cmdColour_Click(int Index)
{
    // The element grid is unlocked first and locked again only by the branches that leave a colour
    // pending: choosing another element then would overwrite ElementColour and ColourElementName,
    // which Cancel needs to restore the old colour.
    fraColour->setEnabled(true);
    Form1 &f = program_.form1();
    Settings &s = program_.core().settings;
    MainShell &shell = program_.mainShell();
    switch (Index) {
    case 0: {
        const ColourElements::Rgb rgb = ColourElements::ColorCodeToRGB(ElementColour);
        QColorDialog chooser(QColor(rgb.r, rgb.g, rgb.b), this);
        chooser.setObjectName(QStringLiteral("CommonDialog1"));
        // A cancelled chooser changes nothing: no colour is pending.
        if (program_.runModal(chooser) != QDialog::Accepted)
            break;
        const QColor c = chooser.currentColor();
        // Red is the lowest byte: red 255, green 128, blue 0 gives 255 + 32768 = 33023.
        PickedColour = c.red() + 256 * c.green() + 65536 * c.blue();
        SetElementColour(PickedColour);
        fraColour->setEnabled(false);
        setPending(true);
        break;
    }
    case 1:
        setPending(false);
        ElementColour = PickedColour;
        break;
    case 2:
        setPending(false);
        SetElementColour(ElementColour);
        break;
    case 3:
        PickedColour = GetElementColour();
        SetElementColour(PickedColour);
        setPending(true);
        fraColour->setEnabled(false);
        break;
    case 4: {
        f.showMaximized();
        f.SSTab1->setCurrentIndex(5);
        QFontDialog chooser(f.RtbDx ? f.RtbDx->font() : QFont(), this);
        chooser.setObjectName(QStringLiteral("CommonDialog1"));
        // A cancelled chooser keeps the font.
        if (program_.runModal(chooser) != QDialog::Accepted)
            break;
        const QFont font = chooser.selectedFont();
        if (f.lblDX[1])
            f.lblDX[1]->setFont(font);
        if (f.RtbDx)
            f.RtbDx->setFont(font);
        s.DxFontName = font.family();
        s.DxFontSize = font.pointSizeF();
        s.DxFontBold = font.bold();
        s.DxFontItalic = font.italic();
        showFont();
        shell.FindFontSize(s.DxFontName, s.DxFontBold, s.DxFontItalic, float(s.DxFontSize));
        if (f.RtbDx)
            f.RtbDx->clear();
        program_.display().OptDisplayPositions();
        shell.DxFontSet();
        break;
    }
    case 5: {
        QFont font(QStringLiteral("Fixedsys"), 9);
        // Fixedsys may not be installed; the TypeWriter hint makes Qt prefer a fixed-width
        // substitute, which the pane's columns rely on.
        font.setStyleHint(QFont::TypeWriter);
        if (f.RtbDx)
            f.RtbDx->setFont(font);
        s.DxFontName = QStringLiteral("Fixedsys");
        s.DxFontSize = 9;
        s.DxFontBold = s.DxFontItalic = false;
        showFont();
        shell.FindFontSize(s.DxFontName, false, false, 9);
        program_.display().OptDisplayPositions();
        shell.DxFontSet();
        break;
    }
    case 6:
        program_.updates().ShowWebPage(program_.updates().webViews().sitePage(QStringLiteral("/kavlo/tabfix.htm")));
        break;
    default:
        return;
    }
    // A break from any case ends here, a cancelled chooser and Help included, so the tick of
    // chkBlackFont is stored on those clicks too.
    s.BlackFont = chkBlackFont->isChecked();
    program_.core().DelayedWriteCfg();
}

// Rebuilds the whole mask from the five boxes, so the index of the clicked one is not needed: Mail
// (2) and Login (16) give 18.
void FrmColour::chkFont_MouseUp(int)
{
    int flags = 0;
    for (int i = 0; i < 5; ++i)
        if (chkFont[i]->isChecked())
            flags += 1 << i;
    program_.core().settings.PaneFontFlags = flags;
    program_.mainShell().DxFontSet();
}

void FrmColour::chkBlackFont_MouseUp() { setPending(true); }

void FrmColour::cmdScroll_Click(int Index)
{
    Form1 &f = program_.form1();
    Settings &s = program_.core().settings;
    f.SSTab1->setCurrentIndex(5);
    s.TabCorrection = ColourElements::tabCorrectionStep(s.TabCorrection, Index);
    MainShell &shell = program_.mainShell();
    shell.ResizeTabElements();
    // Text2 is measured after ResizeTabElements, so the tab takes the width that call left. With
    // 10000 twips and a correction of 1.001 the tab becomes 10150 times 1.001, about 10160 twips.
    const double text2 = Twips::fromPixelsX(f.Text2, f.Text2->width());
    f.SSTab1->resize(Twips::toPixelsX(f.SSTab1, (text2 + 150) * s.TabCorrection), f.SSTab1->height());
    cmdScroll[Index]->setChecked(false);
    lblTabCorrection->show();
}

void MainShell::ColourSelection_Click()
{
    // The window deletes itself on closing and frmColour_ is then null, so the next call builds a
    // fresh one; an open window is just brought forward.
    if (!frmColour_) {
        frmColour_ = new FrmColour(program_);
        // The window is one of its own; it goes with the main window.
        QObject::connect(&program_.form1(), &QObject::destroyed, frmColour_,
                         [w = QPointer<FrmColour>(frmColour_)] { delete w.data(); });
    }
    frmColour_->show();
    frmColour_->raise();
}

// Null while the window is closed or was never opened.
FrmColour *MainShell::colourWindow() const { return frmColour_.data(); }
