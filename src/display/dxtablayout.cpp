#include "display/dxtablayout.h"
#include "program/core.h"
#include "program/program.h"
#include "display/display.h"
#include "platform/richtextpane.h"
#include "platform/vbruntime.h"
#include "ui/form1.h"
#include "ui/twips.h"
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kDxTab = 5;
double whole(double twips)
{
    return Vb::roundHalfEven(twips);
}
}

DxTabPanelPlaces LayoutDxTabPanel(const DxTabPanelInput &in)
{
    DxTabPanelPlaces p;
    if (!in.dxTabShown)
        return p;
    p.placed = true;
    const double bandWidth = std::max(600.0, in.bandWidth);
    const double X = in.frameWidth - 2100 - (bandWidth - 600);
    p.X = X;
    p.chkShSkmDx = X + 100;
    p.chkShSkmSkimmer = X + 900;
    p.txtLotw0 = X;
    p.txtLotw1 = p.txtLotw0 + in.txtLotw0Width + 20;
    p.fraLoTWetc = p.txtLotw0;
    // The counters stand right of the widest caption, side by side: the
    // design's 30 of overlap covered the first frame's right edge.
    p.counterLeft[0] = X + bandWidth;
    p.txtRtbdx = p.counterLeft[0];
    p.counterLeft[1] = p.counterLeft[0] + in.counters[0].width;
    p.txtrtb2 = p.counterLeft[1];
    p.txtTime = X - 115;
    const float limit = float(in.formWidth - 800);
    for (int i = 0; i < 2; ++i)
        p.counterVisible[size_t(i)] = !(float(p.counterLeft[size_t(i)]) > limit);

    p.solarHeight.fill(300);
    if (p.counterVisible[1]) {
        p.W = p.counterLeft[1] + in.counters[1].width - X;
        p.solarHeight[0] = 555;
        for (int i = 1; i < 5; ++i)
            if (in.solarCaptions[size_t(i)].size() > 20)
                p.solarHeight[size_t(i)] = 555;
    } else {
        p.W = p.counterLeft[0] + in.counters[0].width - X;
        p.solarHeight[0] = 735;
        for (int i = 1; i < 5; ++i) {
            const qsizetype n = in.solarCaptions[size_t(i)].size();
            if (n > 20)
                p.solarHeight[size_t(i)] = 735;
            else if (n > 10)
                p.solarHeight[size_t(i)] = 555;
        }
    }
    p.W = whole(p.W);

    double Y = whole(in.counters[0].top + in.counters[0].height + 20);
    double B = Y;
    for (int i = 0; i < 5; ++i) {
        if (!in.SolarLabelShown[size_t(i)])
            continue;
        p.solarTop[size_t(i)] = Y;
        if (Y + p.solarHeight[size_t(i)] < in.tabHeight) {
            p.solarVisible[size_t(i)] = true;
            Y = whole(Y + p.solarHeight[size_t(i)]);
            B = Y;
        }
    }
    p.fraLoTWetcVisible = in.ShowLotw && in.ShowEqsl && in.fraLoTWetcTop >= B;
    return p;
}

DxTitleSizes DxTitleSize(int CharacterHeight)
{
    DxTitleSizes t;
    t.lblDXHeight = CharacterHeight + 90;
    // The column buttons have the top row to themselves, the header label
    // with the column words stands under them and the pane under that:
    // sharing one row, the buttons' captions printed over the words, and
    // both ran into the pane.
    t.lblDXTop = t.lblDXHeight;
    t.RtbDxTop = t.lblDXTop + t.lblDXHeight;
    return t;
}

// Lays the panel out again whenever the DX tab's page changes size.
class DxTabLayout::ResizeWatch : public QObject
{
public:
    ResizeWatch(DxTabLayout &layout, QObject *parent) : QObject(parent), layout_(layout) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            layout_.LayoutDxTabPanel();
        return false;
    }

private:
    DxTabLayout &layout_;
};

DxTabLayout::DxTabLayout(Program &program, SpotDisplay &display)
    : program_(program), display_(display)
{
    Form1 &f = program_.form1();
    QWidget *panel = f.dxPanel();
    watch_ = new ResizeWatch(*this, panel);
    panel->installEventFilter(watch_);
    DxTitleSize();
}

DxTabLayout::~DxTabLayout() = default;

void DxTabLayout::LayoutDxTabPanel()
{
    Form1 &f = program_.form1();
    QWidget *frame = f.dxPanel();
    auto wx = [](const QWidget *w, int px) { return Twips::fromPixelsX(w, px); };
    auto wy = [](const QWidget *w, int px) { return Twips::fromPixelsY(w, px); };
    DxTabPanelInput in;
    in.dxTabShown = f.SSTab1->currentIndex() == kDxTab;
    in.frameWidth = wx(frame, frame->width());
    in.bandWidth = bandColumnWidth();
    in.formWidth = wx(&f, f.frameGeometry().width());
    in.tabHeight = wy(f.SSTab1, f.SSTab1->height());
    for (int i = 0; i < 2; ++i) {
        const QGroupBox *c = f.fraDxCounter[i];
        in.counters[size_t(i)] = {wx(c, c->width()), wy(c, c->y()), wy(c, c->height())};
    }
    in.txtLotw0Width = wx(f.txtLotw[0], f.txtLotw[0]->width());
    for (int i = 0; i < 5; ++i)
        in.solarCaptions[size_t(i)] = f.lblSolar[i]->text();
    in.SolarLabelShown = SolarLabelShown;
    in.ShowLotw = display_.options.ShowLotw;
    in.ShowEqsl = display_.options.ShowEqsl;
    in.fraLoTWetcTop = wy(f.fraLoTWetc, f.fraLoTWetc->y());

    const DxTabPanelPlaces p = ::LayoutDxTabPanel(in);
    if (!p.placed)
        return;
    auto setLeft = [&](QWidget *w, double left) {
        if (!w)
            return;
        // The left edge is relative to the frame; a control in a sub-frame
        // keeps its offset from that sub-frame's left.
        const double parentLeft =
            w->parentWidget() == frame ? 0 : wx(w, w->parentWidget()->mapTo(frame, QPoint()).x());
        Twips::place(w, left - parentLeft, wy(w, w->y()), wx(w, w->width()), wy(w, w->height()));
    };
    auto setTop0 = [&](QWidget *w) {
        Twips::place(w, wx(w, w->x()), 0, wx(w, w->width()), wy(w, w->height()));
    };
    const double bandWidth = std::max(600.0, in.bandWidth);
    if (QWidget *holder = f.optBand[0] ? f.optBand[0]->parentWidget() : nullptr; holder && holder != frame)
        Twips::place(holder, p.X, wy(holder, holder->y()), bandWidth, wy(holder, holder->height()));
    for (int i = 0; i <= display_.BandsLoaded; ++i) {
        if (QRadioButton *b = f.optBand[i]) {
            setLeft(b, p.X);
            Twips::place(b, wx(b, b->x()), wy(b, b->y()), bandWidth, wy(b, b->height()));
            b->show();
        }
    }
    // optFilterBand and optFilterBandState belong to the filter pages; they
    // follow the band row when those pages exist.
    setLeft(f.chkShSkm[1], p.chkShSkmDx);
    setLeft(f.chkShSkm[0], p.chkShSkmSkimmer);
    setLeft(f.txtLotw[0], p.txtLotw0);
    setLeft(f.txtLotw[1], p.txtLotw1);
    setLeft(f.fraLoTWetc, p.fraLoTWetc);
    setLeft(f.fraDxCounter[0], p.counterLeft[0]);
    setLeft(f.txtRtbdx, p.txtRtbdx);
    setTop0(f.txtRtbdx);
    setTop0(f.txtrtb2);
    setTop0(f.txtTime);
    setLeft(f.fraDxCounter[1], p.counterLeft[1]);
    setLeft(f.txtrtb2, p.txtrtb2);
    setLeft(f.txtTime, p.txtTime);
    for (int i = 0; i < 2; ++i)
        f.fraDxCounter[i]->setVisible(p.counterVisible[size_t(i)]);
    for (int i = 0; i < 5; ++i) {
        QLabel *l = f.lblSolar[i];
        const double top = p.solarTop[size_t(i)] != 0 ? p.solarTop[size_t(i)] : wy(l, l->y());
        Twips::place(l, p.X, top, p.W, p.solarHeight[size_t(i)]);
        l->setVisible(p.solarVisible[size_t(i)]);
    }
    f.fraLoTWetc->setVisible(p.fraLoTWetcVisible);
}

double DxTabLayout::bandColumnWidth() const
{
    Form1 &f = program_.form1();
    double width = 600;
    for (int i = 0; i <= display_.BandsLoaded; ++i)
        if (QRadioButton *b = f.optBand[i])
            width = std::max(width, Twips::fromPixelsX(b, b->sizeHint().width()));
    return std::ceil(width);
}

void DxTabLayout::DxTitleSize()
{
    Form1 &f = program_.form1();
    const int ch = program_.core().settings.CharacterHeight > 0
                       ? program_.core().settings.CharacterHeight
                       : 225;
    const DxTitleSizes t = ::DxTitleSize(ch);
    auto wx = [](const QWidget *w, int px) { return Twips::fromPixelsX(w, px); };
    auto wy = [](const QWidget *w, int px) { return Twips::fromPixelsY(w, px); };
    QLabel *header = f.lblDX[1];
    Twips::place(header, wx(header, header->x()), t.lblDXTop, wx(header, header->width()), t.lblDXHeight);
    // The column buttons share the header band with the label.
    QWidget *row = f.optSortBy[0]->parentWidget();
    Twips::place(row, wx(row, row->x()), 0, wx(row, row->width()), t.lblDXHeight);
    for (int i = 0; i < SortButtons::Count; ++i) {
        if (QRadioButton *b = f.optSortBy[i])
            Twips::place(b, wx(b, b->x()), 0, wx(b, b->width()), t.lblDXHeight);
    }
    for (RichTextPane *pane : {f.RtbDx, f.RtbDxLocked})
        Twips::place(pane, wx(pane, pane->x()), t.RtbDxTop, wx(pane, pane->width()),
                     wy(pane, pane->height()));
}
