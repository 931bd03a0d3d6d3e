/*
 * Measures a laid-out window and reports what a user would see go wrong in it. controlFaults
 * gathers the visible controls that isControl accepts, checks each one alone for position, caption
 * room and reachability, then compares them in pairs. captionNeed supplies the size for the
 * caption check and, through drawnRect, shrinks mostly empty controls to their drawn part before
 * the overlap check. The window must be shown and laid out first, since hidden widgets are
 * skipped. Scroll positions may differ afterwards.
 */
#include "controlfaults.h"
#include "ui/captionfit.h"
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QWidget>

namespace {

bool designedOverPair(DesignedOver pairs, const QString &a, const QString &b)
{
    for (const auto &pair : pairs) {
        const QString x = QString::fromLatin1(pair.first), y = QString::fromLatin1(pair.second);
        if ((a == x && b == y) || (a == y && b == x))
            return true;
    }
    return false;
}

// The scroll area a control lies in within its window, if any.
QScrollArea *scrollerAbove(QWidget *w)
{
    // The walk goes past the root being checked and stops below the window, so it also finds a
    // scroll area that holds the whole root.
    for (QWidget *a = w->parentWidget(); a && !a->isWindow(); a = a->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(a))
            return area;
    return nullptr;
}

// A caption of at most one line (a label's text may hold line breaks).
int widestLine(const QFontMetrics &fm, const QString &text)
{
    // Line breaks have to be split off first, because the font metrics would measure the text as a
    // single run.
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

// Where a control draws, in root's coordinates: a check box, an option or a
// label draws its caption from its aligned edge, the rest of its rectangle
// is empty; other controls fill theirs.
QRect drawnRect(const QWidget *w, const QWidget *root)
{
    QRect r(w->mapTo(root, QPoint()), w->size());
    if (!qobject_cast<const QCheckBox *>(w) && !qobject_cast<const QRadioButton *>(w)
        && !qobject_cast<const QLabel *>(w))
        return r;
    // An invalid need means no caption or one without a fixed size, such as wrapped text; the
    // whole rectangle then counts as drawn.
    const QSize need = captionNeed(w);
    if (!need.isValid())
        return r;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    if (auto *l = qobject_cast<const QLabel *>(w)) {
        // A filled background or a frame is visible over the full rectangle, so such a label is
        // not shrunk to its text.
        if (l->autoFillBackground() || l->frameShape() != QFrame::NoFrame)
            return r;
        // Resolves leading and trailing alignment to left or right for the label's layout
        // direction.
        align = QStyle::visualAlignment(l->layoutDirection(), l->alignment());
    }
    // A caption line in a taller control stands where it is aligned.
    if (need.height() < r.height()) {
        // QRect's bottom is top + height - 1, hence the + 1. With top 10, height 30 and a need of
        // 14, the bottom is 39: the caption starts at 10 when aligned to the top, at 26 to the
        // bottom and at 18 when centred.
        const int top = align & Qt::AlignTop      ? r.top()
                        : align & Qt::AlignBottom ? r.bottom() + 1 - need.height()
                                                  : r.top() + (r.height() - need.height()) / 2;
        r = QRect(r.left(), top, r.width(), need.height());
    }
    // A caption as wide as its control or wider leaves no empty part to take away.
    if (need.width() >= r.width())
        return r;
    // The right edge stays in place: left 0, width 100 and a need of 40 give a left edge of 99 + 1
    // - 40 = 60.
    if (align & Qt::AlignRight)
        r.setLeft(r.right() + 1 - need.width());
    else if (align & Qt::AlignHCenter)
        r = QRect(r.left() + (r.width() - need.width()) / 2, r.top(), need.width(), r.height());
    else
        r.setWidth(need.width());
    return r;
}

} // namespace

bool isControl(const QWidget *w, const QWidget *root)
{
    // Names starting with qt_ belong to widgets that Qt creates inside its own controls.
    const QString name = w->objectName();
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
        return false;
    // The root itself is not tested, so members of a root that is a scroll area still count, while
    // the contents of a scroll area below the root do not.
    for (const QWidget *a = w->parentWidget(); a && a != root; a = a->parentWidget())
        if (qobject_cast<const QAbstractScrollArea *>(a) || qobject_cast<const QComboBox *>(a)
            || qobject_cast<const QAbstractSpinBox *>(a))
            return false;
    return true;
}

QSize captionNeed(const QWidget *w)
{
    const QFontMetrics fm(w->font());
    if (auto *b = qobject_cast<const QPushButton *>(w)) {
        // A default QSize is -1 by -1 and therefore invalid, which callers read as nothing to
        // check.
        if (b->text().isEmpty())
            return {};
        QStyleOptionButton opt;
        opt.initFrom(b);
        // Without the style's minimum width for captioned buttons, which
        // is taste, not the caption's need.
        const QSize text(fm.horizontalAdvance(b->text()), fm.height());
        // Only the width comes from the style; the height is one bare line of text, so a low
        // button passes as long as the line fits.
        return {b->style()->sizeFromContents(QStyle::CT_PushButton, &opt, text, b).width(), fm.height()};
    }
    if (auto *b = qobject_cast<const QCheckBox *>(w))
        return b->text().isEmpty()
                   ? QSize()
                   : QSize(b->sizeHint().width(),
                           std::max(fm.height(), b->style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, b)));
    if (auto *b = qobject_cast<const QRadioButton *>(w))
        return b->text().isEmpty()
                   ? QSize()
                   : QSize(b->sizeHint().width(),
                           std::max(fm.height(),
                                    b->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, b)));
    if (auto *l = qobject_cast<const QLabel *>(w)) {
        // Wrapped text has no single width, and the plain font metrics would count the markup of
        // rich text as characters.
        if (l->text().isEmpty() || l->wordWrap() || l->textFormat() == Qt::RichText)
            return {};
        // Two line breaks make three lines, so the height is three times the font's.
        return {widestLine(fm, l->text()), fm.height() * int(l->text().count(QLatin1Char('\n')) + 1)};
    }
    // An empty box's hint text is the caption it shows, measured where the
    // style draws it (the program sizes its boxes by the same measure).
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return e->text().isEmpty() && !e->placeholderText().isEmpty() ? QSize(CaptionFit::captionWidth(e), 0)
                                                                       : QSize();
    if (auto *g = qobject_cast<const QGroupBox *>(w)) {
        if (g->title().isEmpty())
            return {};
        QStyleOptionGroupBox opt;
        opt.initFrom(g);
        opt.text = g->title();
        // The style places the title according to these flags; without the check box flag, the
        // title of a checkable box would be measured too far left.
        opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        if (g->isCheckable())
            opt.subControls |= QStyle::SC_GroupBoxCheckBox;
        const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
        // The need runs from the box's left edge to the title's end: a title ending at pixel 68
        // needs 69. A height of 0 is still valid and leaves the height unchecked.
        return {label.right() + 1, 0};
    }
    return {};
}

QStringList controlFaults(QWidget *root, const QString &where, DesignedOver designedOver)
{
    QStringList faults;
    QWidget *window = root->window();
    QList<QWidget *> controls;
    for (QWidget *w : root->findChildren<QWidget *>())
        if (w->isVisible() && isControl(w, root))
            controls << w;
    for (QWidget *w : controls) {
        const QString name = w->objectName();
        QWidget *parent = w->parentWidget();
        // The geometry is in the parent's coordinates, as is the parent's rect. A control that
        // leaves its parent is reported for that alone, not for the window as well.
        if (!parent->rect().contains(w->geometry()))
            faults << where + name + QStringLiteral(" leaves %1").arg(parent->objectName());
        else if (!scrollerAbove(w)
                 && !window->rect().contains(QRect(w->mapTo(window, QPoint()), w->size())))
            faults << where + name + QStringLiteral(" leaves the window");
        const QSize need = captionNeed(w);
        if (need.isValid() && (w->width() < need.width() || w->height() < need.height()))
            faults << where + name + QStringLiteral(" cuts its caption (%1x%2 of %3x%4)")
                                         .arg(w->width())
                                         .arg(w->height())
                                         .arg(need.width())
                                         .arg(need.height());
        // Found where it is drawn, once the user has scrolled to it.
        if (auto *b = qobject_cast<QAbstractButton *>(w); b && b->isEnabled()) {
            // childAt sees only the current scroll position. isControl rejects contents of scroll
            // areas below the root, so this area is the root or lies above it.
            if (QScrollArea *area = scrollerAbove(w))
                area->ensureWidgetVisible(w, 0, 0);
            QWidget *found = window->childAt(w->mapTo(window, w->rect().center()));
            // A child widget of the button at its centre is accepted as part of it. childAt gives
            // null where no child lies, for instance outside the window.
            if (found != w && !w->isAncestorOf(found))
                faults << where + name + QStringLiteral(" is covered by ")
                              + (found ? found->objectName() : QStringLiteral("nothing"));
        }
    }
    // Starting at i + 1 compares each pair once and no control with itself.
    for (int i = 0; i < controls.size(); ++i)
        for (int j = i + 1; j < controls.size(); ++j) {
            QWidget *a = controls[i], *b = controls[j];
            // A container always overlaps its members, so nested controls are left out.
            if (a->isAncestorOf(b) || b->isAncestorOf(a)
                || designedOverPair(designedOver, a->objectName(), b->objectName()))
                continue;
            // Boxes of a row sharing their one-pixel border are apart.
            const QRect both = drawnRect(a, root) & drawnRect(b, root);
            // Boxes spanning columns 0 to 49 and 49 to 98 share one column and pass. If the second
            // began at 48, the shared width of 2 would count, provided more than one row is shared
            // too.
            if (both.width() > 1 && both.height() > 1)
                faults << where + a->objectName() + QStringLiteral(" overlaps ") + b->objectName();
        }
    return faults;
}
