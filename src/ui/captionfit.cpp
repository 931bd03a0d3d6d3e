/*
 * Measures in pixels the width a widget needs for its text and grows widgets to that width. Both
 * resizing functions use the same measurement, leave heights alone and return twips. A need of 0,
 * for empty text or another widget type, leaves the present width in force.
 */
#include "ui/captionfit.h"
#include "ui/twips.h"
#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <algorithm>

namespace CaptionFit {

int captionWidth(const QWidget *w)
{
    if (auto *b = qobject_cast<const QPushButton *>(w)) {
        if (b->text().isEmpty())
            return 0;
        const QFontMetrics fm(b->font());
        QStyleOptionButton opt;
        opt.initFrom(b);
        const QSize text(fm.horizontalAdvance(b->text()), fm.height());
        return b->style()->sizeFromContents(QStyle::CT_PushButton, &opt, text, b).width();
    }
    if (qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w))
        return static_cast<const QAbstractButton *>(w)->text().isEmpty() ? 0 : w->sizeHint().width();
    if (auto *l = qobject_cast<const QLabel *>(w))
        return l->text().isEmpty() ? 0 : QFontMetrics(l->font()).horizontalAdvance(l->text());
    if (auto *e = qobject_cast<const QLineEdit *>(w)) {
        // An empty box shows its hint text inside the style's contents
        // rectangle, less the box's own 2 pixels either side and the caret.
        if (e->placeholderText().isEmpty())
            return 0;
        QStyleOptionFrame opt;
        opt.initFrom(e);
        opt.rect = e->rect();
        opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
        const QRect contents = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
        const QMargins margins = e->textMargins();
        // Width less contents width is what the frame takes: a 120-pixel hint in a box 100 wide
        // with 96 of contents and no text margins needs 120 + 4 + 4 + 1 = 129.
        return QFontMetrics(e->font()).horizontalAdvance(e->placeholderText()) + e->width() - contents.width()
               + 2 * 2 + margins.left() + margins.right() + 1;
    }
    return 0;
}

double column(const std::vector<QWidget *> &members)
{
    // The present widths count too, so no member shrinks: widths 80 and 95 with one caption
    // needing 110 make both 110. With no member but nulls the result is 0.
    int widest = 0;
    for (const QWidget *w : members)
        if (w)
            widest = std::max({widest, w->width(), captionWidth(w)});
    double twips = 0;
    for (QWidget *w : members)
        if (w) {
            if (w->width() != widest)
                w->resize(widest, w->height());
            twips = Twips::fromPixelsX(w, widest);
        }
    return twips;
}

double widen(QWidget *w)
{
    const int need = captionWidth(w);
    // Grows only, so a box already wide enough keeps its width.
    if (need > w->width())
        w->resize(need, w->height());
    return Twips::fromPixelsX(w, w->width());
}

}
