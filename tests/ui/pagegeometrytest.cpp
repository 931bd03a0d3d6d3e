// Every page of the main window, opened as a user opens it at a small, the
// design and a large window size: each visible control lies inside its page
// and its frame, shows its whole caption, covers no other control, and a
// press at a button's centre lands on that button.
#include "support/startedprogram.h"
#include "support/waituntil.h"
#include "ui/form1.h"
#include "ui/frmcolour.h"
#include "ui/mainshell.h"
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <iostream>

namespace {

struct WindowSize
{
    int width, height;
};

// Pairs a page puts one over the other on purpose: a web view in place of
// its pane, list buttons over their labels. Matched by name, either order.
const std::pair<const char *, const char *> kDesignedOver[] = {
    {"Web1", "txtWWV"},
    {"WebWx", "rtbWx"},
    {"WebWx", "cmdRawplus(8)"},
    {"WebWx", "cmdRawplus(9)"},
    {"WebWx", "cmdRawplus(12)"},
    {"Web1", "cmdRawplus(10)"},
    {"Web1", "cmdRawplus(11)"},
    {"RtbDxLocked", "RtbDx"},
    {"RichTextBox1", "RtbDx"},
    {"RichTextBox1", "RtbDxLocked"},
};

// Controls other work is placing now; what they cover, or what covers them,
// is reported but does not fail yet.
const char *const kBeingPlaced[] = {"cmdButton(0)", "lblUpdate"};

// Faults of the pages not mended yet, each for every member of its control
// arrays ("(N)") and at every window size. Each is reported; any other
// fault fails, so the mended pages are held to the rules while these are
// worked off.
const QStringList kKnownFaults = {
    // The updater frame of the Settings page: captions wider than the
    // frame's design places, and its bottom row below a short page.
    QStringLiteral("tab 0: Command3(N) cuts its caption"),
    QStringLiteral("tab 0: Command3(N) is covered by txtCmdLine"),
    QStringLiteral("tab 0: cmdHelp(N) cuts its caption"),
    QStringLiteral("tab 0: cmdHelp(N) is covered by txtCmdLine"),
    QStringLiteral("tab 0: cmdTestDownloader(N) cuts its caption"),
    QStringLiteral("tab 0: cmdTestDownloader(N) is covered by txtCmdLine"),
    QStringLiteral("tab 0: lblCheck(N) cuts its caption"),
    // The Settings page's frames stand one under the other and need more
    // than a 700-pixel window leaves them.
    QStringLiteral("tab 0: fraMacros leaves tabPage(N)"),
    // Not mended yet:
    QStringLiteral("tab 1: fraContinent leaves tabPage(N)"),
    QStringLiteral("tab 1: fraCtyType leaves tabPage(N)"),
    QStringLiteral("tab 1: fraPR leaves fraCtyType"),
    QStringLiteral("tab 1: optCty(N) is covered by client"),
    QStringLiteral("tab 1: optCty(N) is covered by tabPage(N)"),
    QStringLiteral("tab 2: fraFilterBandsState leaves tabPage(N)"),
    QStringLiteral("tab 3: fraBandTime(N) leaves tabPage(N)"),
    // The "Missed Spots" frame, shown where it fits: its band rows' captions.
    QStringLiteral("tab 3: chkBand(N) cuts its caption"),
    QStringLiteral("tab 3: chkBand(N) overlaps Text1(N)"),
    QStringLiteral("tab 3: chkBy(N) cuts its caption"),
    QStringLiteral("tab 3: cmdMissed(N) cuts its caption"),
};

// A fault without its figures and array indexes, as kKnownFaults names it.
QString faultKind(const QString &fault)
{
    QString kind = fault.left(fault.indexOf(QStringLiteral(" (")) < 0 ? fault.size() : fault.indexOf(QStringLiteral(" (")));
    static const QRegularExpression index(QStringLiteral("\\(\\d+\\)"));
    return kind.replace(index, QStringLiteral("(N)"));
}

bool designedOver(const QString &a, const QString &b)
{
    for (const auto &pair : kDesignedOver) {
        const QString x = QString::fromLatin1(pair.first), y = QString::fromLatin1(pair.second);
        if ((a == x && b == y) || (a == y && b == x))
            return true;
    }
    return false;
}

bool beingPlaced(const QString &fault)
{
    for (const char *name : kBeingPlaced)
        if (fault.contains(QString::fromLatin1(name) + QLatin1Char(' '))
            || fault.endsWith(QString::fromLatin1(name)))
            return true;
    return false;
}

// A control of the page's design: named, and not a part of another control
// (a list's scroll bar, a combo box's line edit).
bool isControl(const QWidget *w, const QWidget *page)
{
    const QString name = w->objectName();
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
        return false;
    for (const QWidget *a = w->parentWidget(); a && a != page; a = a->parentWidget())
        if (qobject_cast<const QAbstractScrollArea *>(a) || qobject_cast<const QComboBox *>(a)
            || qobject_cast<const QAbstractSpinBox *>(a))
            return false;
    return true;
}

// What a control needs to show its caption whole in its own font: the
// caption's width with the style's margins around it, and a line of text
// (or the check mark, when that is higher).
QSize captionNeed(const QWidget *w)
{
    const QFontMetrics fm(w->font());
    if (auto *b = qobject_cast<const QPushButton *>(w)) {
        if (b->text().isEmpty())
            return {};
        QStyleOptionButton opt;
        opt.initFrom(b);
        // Without the style's minimum width for captioned buttons, which
        // is taste, not the caption's need.
        const QSize text(fm.horizontalAdvance(b->text()), fm.height());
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
        if (l->text().isEmpty() || l->wordWrap() || l->textFormat() == Qt::RichText)
            return {};
        return {fm.horizontalAdvance(l->text()), fm.height()};
    }
    return {};
}

class PageGeometry : public ::testing::TestWithParam<WindowSize>
{
protected:
    Form1 &form() { return p->form1(); }
    void openTab(int index)
    {
        auto *bar = form().SSTab1->findChild<QTabBar *>();
        ASSERT_TRUE(bar);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        ASSERT_TRUE(waitUntil([&] { return form().SSTab1->currentIndex() == index; }));
        QApplication::processEvents();
    }
    // Every fault of the page in view, one line each.
    QStringList faultsOf(int tab);
    // A window of its own size, not maximised on the screen.
    StartedProgram p{{"\"Form\",\"Normal\""}};
};

QStringList PageGeometry::faultsOf(int tab)
{
    QStringList faults;
    QWidget *page = form().tabPage(tab);
    QList<QWidget *> controls;
    for (QWidget *w : page->findChildren<QWidget *>())
        if (w->isVisible() && isControl(w, page))
            controls << w;
    const QString where = QStringLiteral("tab %1: ").arg(tab);
    for (QWidget *w : controls) {
        const QString name = w->objectName();
        // Inside its frame (or page).
        QWidget *parent = w->parentWidget();
        if (!parent->rect().contains(w->geometry()))
            faults << where + name + QStringLiteral(" leaves %1").arg(parent->objectName());
        // Its whole caption.
        const QSize need = captionNeed(w);
        if (need.isValid() && (w->width() < need.width() || w->height() < need.height()))
            faults << where + name + QStringLiteral(" cuts its caption (%1x%2 of %3x%4)")
                                         .arg(w->width())
                                         .arg(w->height())
                                         .arg(need.width())
                                         .arg(need.height());
        // Found where it is drawn.
        if (auto *b = qobject_cast<QAbstractButton *>(w); b && b->isEnabled()) {
            QWidget *found = form().childAt(w->mapTo(&form(), w->rect().center()));
            if (found != w && !w->isAncestorOf(found))
                faults << where + name + QStringLiteral(" is covered by ")
                              + (found ? found->objectName() : QStringLiteral("nothing"));
        }
    }
    // No two controls overlap, a frame and its members apart.
    for (int i = 0; i < controls.size(); ++i)
        for (int j = i + 1; j < controls.size(); ++j) {
            QWidget *a = controls[i], *b = controls[j];
            if (a->isAncestorOf(b) || b->isAncestorOf(a) || designedOver(a->objectName(), b->objectName()))
                continue;
            const QRect ra(a->mapTo(page, QPoint()), a->size()), rb(b->mapTo(page, QPoint()), b->size());
            if (ra.intersects(rb))
                faults << where + a->objectName() + QStringLiteral(" overlaps ") + b->objectName();
        }
    return faults;
}

TEST_P(PageGeometry, EveryPageShowsItsControlsWholeInsideItAndApart)
{
    ASSERT_TRUE(p.running);
    const WindowSize size = GetParam();
    form().resize(size.width, size.height);
    ASSERT_TRUE(waitUntil([&] { return form().width() == size.width && form().height() == size.height; }));
    QStringList pending, known;
    for (int tab = 0; tab < Form1::TabCount; ++tab) {
        SCOPED_TRACE(tab);
        openTab(tab);
        // GEOMETRY_DUMP=1 prints each page's controls, for mending a layout.
        if (qEnvironmentVariableIsSet("GEOMETRY_DUMP")) {
            QWidget *pg = form().tabPage(tab);
            std::cout << "form " << form().width() << "x" << form().height() << " tabs "
                      << form().SSTab1->geometry().y() << "+" << form().SSTab1->height() << " page " << pg->width()
                      << "x" << pg->height() << '\n';
            for (QWidget *w : pg->findChildren<QWidget *>())
                if (w->isVisible() && isControl(w, pg)) {
                    const QRect r(w->mapTo(pg, QPoint()), w->size());
                    std::cout << "  " << w->objectName().toStdString() << " " << r.x() << "," << r.y() << " "
                              << r.width() << "x" << r.height() << '\n';
                }
        }
        // SCREENSHOT_DIR=<folder> keeps a picture of every page, named by
        // window size and tab, for looking at the pages.
        if (const QString dir = qEnvironmentVariable("SCREENSHOT_DIR"); !dir.isEmpty()) {
            QDir().mkpath(dir);
            form().grab().save(QDir(dir).filePath(
                QStringLiteral("main-%1x%2-tab%3.png").arg(size.width).arg(size.height).arg(tab, 2, 10, QLatin1Char('0'))));
        }
        for (const QString &fault : faultsOf(tab)) {
            if (beingPlaced(fault))
                pending << fault;
            else if (kKnownFaults.contains(faultKind(fault)))
                known << fault;
            else
                ADD_FAILURE() << fault.toStdString();
        }
    }
    // The colour and font window, opened from its menu entry.
    if (const QString dir = qEnvironmentVariable("SCREENSHOT_DIR"); !dir.isEmpty()) {
        form().ColourSelection->trigger();
        QWidget *colours = p->mainShell().colourWindow();
        ASSERT_TRUE(colours);
        ASSERT_TRUE(waitUntil([&] { return colours->isVisible(); }));
        colours->grab().save(
            QDir(dir).filePath(QStringLiteral("colour-%1x%2.png").arg(size.width).arg(size.height)));
        colours->close();
    }
    if (!known.isEmpty())
        std::cout << "known faults of the pages: " << known.join(QStringLiteral("; ")).toStdString() << '\n';
    if (!pending.isEmpty())
        std::cout << "controls still being placed: " << pending.join(QStringLiteral("; ")).toStdString() << '\n';
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, PageGeometry,
                         ::testing::Values(WindowSize{1000, 700}, WindowSize{1160, 800}, WindowSize{1900, 1150}),
                         [](const ::testing::TestParamInfo<WindowSize> &info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace
