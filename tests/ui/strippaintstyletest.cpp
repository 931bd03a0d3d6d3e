// Tall scroll bars and frames are drawn in strips: what the window shows is
// exactly what the platform's style draws in one piece, after a whole
// repaint and after a repaint of a part, and after its look changes.
#include "ui/strippaintstyle.h"
#include "support/testprogram.h"
#include "support/waituntil.h"
#include "platform/richtextpane.h"
#include "ui/form1.h"
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QStyleFactory>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A control alone in a window, in one style, its paints counted.
struct Shown : QObject
{
    QWidget window;
    // Belongs to the window once it is given that parent, and is destroyed with it.
    QWidget *control = nullptr;
    int paints = 0;

    Shown(QWidget *made, QStyle *style)
    {
        control = made;
        made->setParent(&window);
        made->move(0, 0);
        // A style set on a widget does not pass to its children, so each one gets it, the frame's
        // labels included. The control must already be in the window to be found here. Widgets do
        // not own their style, so it has to outlive this object.
        for (QWidget *w : window.findChildren<QWidget *>())
            w->setStyle(style);
        window.resize(made->size());
        // Installed before the window is shown, so that the first paint is counted. It watches the
        // control alone; paints of a frame's labels do not count.
        made->installEventFilter(this);
        window.show();
    }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        // Lets the event go on, so the control still paints itself.
        return false;
    }
    // Runs the change, waits for the repaint it makes and returns what the
    // window shows then.
    QImage afterRepaint(const std::function<void(QWidget *)> &change)
    {
        // Read before the change, so that a paint made during the change itself also ends the
        // wait.
        const int before = paints;
        change(control);
        EXPECT_TRUE(waitUntil([&] { return paints > before; }));
        QCoreApplication::processEvents();
        // Reads the pixels the window holds. Calling grab() on the control would paint it whole
        // again and hide an error left by a partial repaint.
        return window.screen()->grabWindow(window.winId()).toImage();
    }
};

QWidget *scrollBar(int width, int height, int value, bool enabled = true)
{
    auto *bar = new QScrollBar(Qt::Vertical);
    bar->resize(width, height);
    // The range comes before the value, since a scroll bar clamps its value to the range it has at
    // the time.
    bar->setRange(0, 1000);
    bar->setPageStep(40);
    bar->setValue(value);
    bar->setEnabled(enabled);
    return bar;
}

QWidget *frame(const QString &title, int width, int height, bool checkable = false)
{
    auto *box = new QGroupBox(title);
    box->resize(width, height);
    box->setCheckable(checkable);
    // The labels stand 20 apart and the last ends at 8 + 220 + 16 = 244, so the frames made 250 or
    // taller hold all twelve. Their names let recount() find them.
    for (int i = 0; i < 12; ++i) {
        auto *count = new QLabel(QString::number(i * 37), box);
        count->setObjectName(QString::number(i));
        count->setGeometry(4, 8 + 20 * i, width - 8, 16);
    }
    return box;
}

struct Case
{
    const char *name;
    // Called once for each style, so that the two windows hold separate but equal controls.
    std::function<QWidget *()> make;
    // A change that repaints the control, then one that repaints a part.
    std::function<void(QWidget *)> change, changePart;
};

void moveTo(QWidget *bar, int value)
{
    // The cast is unchecked, so this may be given only what scrollBar() made.
    static_cast<QScrollBar *>(bar)->setValue(value);
}

// New colours for a control's face, background and text.
void recolour(QWidget *w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Button, QColor(250, 200, 40));
    p.setColor(QPalette::Window, QColor(20, 90, 20));
    p.setColor(QPalette::WindowText, QColor(200, 0, 0));
    w->setPalette(p);
}

// Two counts far apart change: the frame is repainted under them only.
void recount(QWidget *box)
{
    // The first and last labels, at 8 and 228 from the top. A digit is added to the text at each
    // call, so the label changes even when this runs again.
    for (const char *name : {"0", "11"}) {
        auto *count = box->findChild<QLabel *>(QLatin1String(name));
        count->setText(count->text() + QLatin1Char('1'));
    }
}
}

TEST(StripPaintStyle, ShowsWhatThePlatformStyleDraws)
{
    // Both styles are declared before the windows that use them and so are destroyed after them.
    const std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("fusion")));
    StripPaintStyle strips(QStyleFactory::create(QStringLiteral("fusion")));
    // A band 30 high that starts a third of the way down; on a bar of 583 it covers rows 194 to
    // 223.
    const auto part = [](QWidget *w) { w->update(0, w->height() / 3, w->width(), 30); };
    const Case cases[] = {
        {"scroll bar to the top", [] { return scrollBar(14, 583, 500); }, [](QWidget *w) { moveTo(w, 0); }, part},
        {"scroll bar half way", [] { return scrollBar(14, 583, 0); }, [](QWidget *w) { moveTo(w, 517); }, part},
        {"scroll bar to the end", [] { return scrollBar(14, 583, 0); }, [](QWidget *w) { moveTo(w, 1000); }, part},
        {"greyed scroll bar", [] { return scrollBar(14, 583, 300, false); }, [](QWidget *w) { moveTo(w, 600); }, part},
        {"scroll bar one strip tall", [] { return scrollBar(16, StripPaintStyle::kStripRows + 1, 9); },
         [](QWidget *w) { moveTo(w, 990); }, part},
        {"wide scroll bar", [] { return scrollBar(40, 300, 250); }, [](QWidget *w) { moveTo(w, 700); }, part},
        {"scroll bar given a longer range", [] { return scrollBar(14, 583, 1000); },
         [](QWidget *w) { static_cast<QScrollBar *>(w)->setMaximum(5000); }, part},
        {"scroll bar given colours", [] { return scrollBar(14, 583, 400); }, recolour, part},
        {"counter frame", [] { return frame(QString(), 40, 320); }, recount, part},
        {"frame with a caption", [] { return frame(QStringLiteral("Bands"), 160, 300); }, recount, part},
        {"frame with a tick box", [] { return frame(QStringLiteral("Bands"), 160, 250, true); }, recount, part},
        // What a frame looks like changes: it is not shown as it was.
        {"frame given a caption", [] { return frame(QString(), 160, 300); },
         [](QWidget *w) { static_cast<QGroupBox *>(w)->setTitle(QStringLiteral("Totals")); }, recount},
        {"frame given colours", [] { return frame(QStringLiteral("Bands"), 160, 300); }, recolour, recount},
        {"frame greyed", [] { return frame(QStringLiteral("Bands"), 160, 250, true); },
         [](QWidget *w) { w->setEnabled(false); }, recount},
        {"frame unticked", [] { return frame(QStringLiteral("Bands"), 160, 250, true); },
         [](QWidget *w) { static_cast<QGroupBox *>(w)->setChecked(false); }, recount},
        {"frame made shorter", [] { return frame(QString(), 40, 320); }, [](QWidget *w) { w->resize(40, 200); }, recount},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Shown asBefore(c.make(), plain.get()), inStrips(c.make(), &strips);
        // Both windows must have painted once, or a late first paint could be taken for the
        // repaint that a change makes.
        ASSERT_TRUE(waitUntil([&] { return asBefore.paints > 0 && inStrips.paints > 0; }));
        // Compares one whole paint of each control before anything has changed.
        EXPECT_EQ(inStrips.control->grab().toImage(), asBefore.control->grab().toImage());
        // The order counts: the partial repaint on the next line is drawn over what this change
        // left in the window, so remains of the old look would show there.
        EXPECT_EQ(inStrips.afterRepaint(c.change), asBefore.afterRepaint(c.change));
        EXPECT_EQ(inStrips.afterRepaint(c.changePart), asBefore.afterRepaint(c.changePart));
    }
}

TEST(StripPaintStyle, DrawsTheProgramsControls)
{
    // The comparison above sets the style by hand; this checks that the running program gives it
    // to the DX pane's scroll bar and the first counter frame. The cast yields null for a style of
    // another type.
    TestProgram t;
    Form1 &form = t->form1();
    for (QWidget *control : {static_cast<QWidget *>(form.RtbDx->verticalScrollBar()),
                             static_cast<QWidget *>(form.fraDxCounter[0])})
        EXPECT_NE(dynamic_cast<StripPaintStyle *>(control->style()), nullptr) << control->objectName().toStdString();
}
