/*
 * Lets profiles alter the main window's controls by name. Each call builds the object name, looks
 * it up afresh outside the dialogs and casts the result to a type that has the property; if
 * nothing fits, setters do nothing and readers return nullopt or false. Positions and sizes come
 * and go in twips and are converted for the widget concerned. Identity labels go another way:
 * their state is kept in the UserInfoEditor and copied to dialogs that exist.
 */
#include "nodesettings/formprofilewindow.h"
#include "program/core.h"
#include "program/program.h"
#include "ui/captionfit.h"
#include "ui/form1.h"
#include "ui/twips.h"
#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>

namespace {
// A negative index means a control outside an array: ("fraSettings", -1) stays "fraSettings",
// while ("cmdGet", 1) becomes "cmdGet(1)".
QString controlName(const char *name, int index)
{
    QString n = QString::fromLatin1(name);
    if (index >= 0)
        n += QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
    return n;
}

// Dialogs are children of the main window but not part of it: the identity
// dialog has labels of the same names as the Settings page.
bool insideDialog(const QObject *o, const QObject *top)
{
    // The walk starts at the parent and stops at top, so neither the object itself nor the main
    // window is tested for being a dialog.
    for (const QObject *p = o->parent(); p && p != top; p = p->parent())
        if (qobject_cast<const QDialog *>(p))
            return true;
    return false;
}
}

QObject *FormProfileWindow::find(const char *name, int index) const
{
    Form1 &form = program_.form1();
    const QString n = controlName(name, index);
    const QList<QObject *> found = form.findChildren<QObject *>(n);
    // The first match outside a dialog wins. Nothing is cached, so controls created later are
    // found as well.
    for (QObject *o : found)
        if (!insideDialog(o, &form))
            return o;
    return nullptr;
}

void FormProfileWindow::setVisible(const char *name, int index, bool visible)
{
    QObject *o = find(name, index);
    // QMenu has to be tested before QWidget, which it derives from: the entry in the menu bar
    // belongs to the menu's action, not to the popup widget.
    if (auto *m = qobject_cast<QMenu *>(o))
        m->menuAction()->setVisible(visible);
    else if (auto *a = qobject_cast<QAction *>(o))
        a->setVisible(visible);
    else if (auto *w = qobject_cast<QWidget *>(o))
        w->setVisible(visible);
}

void FormProfileWindow::setCaption(const char *name, int index, const QString &caption)
{
    QObject *o = find(name, index);
    // A caption a profile sets keeps its control wide enough for it.
    if (auto *b = qobject_cast<QAbstractButton *>(o)) {
        // The text goes in first, so that the widening works on the new caption.
        b->setText(caption);
        CaptionFit::widen(b);
    }
    else if (auto *g = qobject_cast<QGroupBox *>(o))
        g->setTitle(caption);
    else if (auto *l = qobject_cast<QLabel *>(o))
        l->setText(caption);
    else if (auto *m = qobject_cast<QMenu *>(o))
        m->setTitle(caption);
    else if (auto *a = qobject_cast<QAction *>(o))
        a->setText(caption);
}

void FormProfileWindow::setToolTip(const char *name, int index, const QString &tip)
{
    // Only widgets are served here; a plain QAction keeps its tip.
    if (auto *w = qobject_cast<QWidget *>(find(name, index)))
        w->setToolTip(tip);
}

void FormProfileWindow::setEnabled(const char *name, int index, bool enabled)
{
    QObject *o = find(name, index);
    // The same order as in setVisible, for the same reason: a menu is greyed through its action.
    if (auto *m = qobject_cast<QMenu *>(o))
        m->menuAction()->setEnabled(enabled);
    else if (auto *a = qobject_cast<QAction *>(o))
        a->setEnabled(enabled);
    else if (auto *w = qobject_cast<QWidget *>(o))
        w->setEnabled(enabled);
}

void FormProfileWindow::setLeft(const char *name, int index, int twips)
{
    // The top is passed back in pixels, so it suffers no rounding through twips.
    if (auto *w = qobject_cast<QWidget *>(find(name, index)))
        w->move(Twips::toPixelsX(w, twips), w->y());
}

void FormProfileWindow::setWidth(const char *name, int index, int twips)
{
    if (auto *w = qobject_cast<QWidget *>(find(name, index))) {
        // A button may end up wider than asked, so width() need not return the value set here.
        w->resize(Twips::toPixelsX(w, twips), w->height());
        // Never narrower than its caption needs.
        if (qobject_cast<QAbstractButton *>(w))
            CaptionFit::widen(w);
    }
}

void FormProfileWindow::setHeight(const char *name, int index, int twips)
{
    if (auto *w = qobject_cast<QWidget *>(find(name, index)))
        w->resize(w->width(), Twips::toPixelsY(w, twips));
}

std::optional<int> FormProfileWindow::left(const char *name, int index) const
{
    // The fraction of a twip is cut off. An absent control gives nullopt, which a caller can tell
    // from a left of 0.
    if (auto *w = qobject_cast<QWidget *>(find(name, index)))
        return int(Twips::fromPixelsX(w, w->x()));
    return std::nullopt;
}

std::optional<int> FormProfileWindow::width(const char *name, int index) const
{
    if (auto *w = qobject_cast<QWidget *>(find(name, index)))
        return int(Twips::fromPixelsX(w, w->width()));
    return std::nullopt;
}

void FormProfileWindow::setTicked(const char *name, int index, bool on)
{
    // setChecked emits toggled on a change but not clicked, so handlers tied to clicks do not run.
    if (auto *b = qobject_cast<QAbstractButton *>(find(name, index)))
        b->setChecked(on);
}

bool FormProfileWindow::ticked(const char *name, int index) const
{
    auto *b = qobject_cast<QAbstractButton *>(find(name, index));
    // An absent control and an unticked one both read as false.
    return b && b->isChecked();
}

void FormProfileWindow::choose(const char *name, int index)
{
    // Radio buttons under one parent exclude each other by default, so checking this one clears
    // its neighbour.
    if (auto *b = qobject_cast<QRadioButton *>(find(name, index)))
        b->setChecked(true);
}

void FormProfileWindow::setIdentityLabelVisible(int index, bool visible)
{
    UserInfoEditor &rules = program_.core().userInfo();
    if (index < 0 || index >= int(rules.lblUserInfoVisible.size()))
        return;
    // Stored even when no dialog exists, so the choice is not lost.
    rules.lblUserInfoVisible[size_t(index)] = visible;
    // An open dialog follows at once.
    const QString n = controlName("lblUserInfo", index);
    // The filter is the reverse of find(): labels of this name on the Settings page must stay as
    // they are.
    for (QLabel *l : program_.form1().findChildren<QLabel *>(n))
        if (insideDialog(l, &program_.form1()))
            l->setVisible(visible);
}
