// What the settings take for a maximised window: one that fills its
// screen's free area, not one that Qt only keeps the maximised state for
// (no window manager honoured it, or the window was resized from outside).
#include "platform/windowplacement.h"
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

TEST(WindowPlacement, AWindowIsMaximisedOnlyWhenItFillsTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case
    {
        const char *what;
        bool shownMaximized; // shown by the window system as maximised
        QSize size;          // else: the size the window has, its state asked maximised
        bool maximized;
    };
    const Case cases[] = {
        {"maximised by the window system", true, {}, true},
        {"asked, but kept at its own size", false, QSize(600, 400), false},
        {"asked, a few pixels short of the area", false, area.size() - QSize(4, 4), true},
        {"normal", false, QSize(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QWidget w;
        if (c.shownMaximized) {
            w.showMaximized();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        } else if (c.size.isValid()) {
            // Not shown: the state is kept, nothing resizes the window.
            w.resize(c.size);
            w.setWindowState(Qt::WindowMaximized);
            ASSERT_TRUE(w.isMaximized());
        }
        EXPECT_EQ(WindowPlacement::maximized(w), c.maximized);
    }
}

TEST(WindowPlacement, AFirstStartOpensAtTheDesignSizeOrTheScreensFreeArea)
{
    const QSize area = QGuiApplication::primaryScreen()->availableGeometry().size();
    QWidget w;
    for (const QSize designed : {QSize(400, 300), area + QSize(100, 0), area + QSize(0, 100)})
        EXPECT_EQ(WindowPlacement::firstSize(w, designed), designed.boundedTo(area));
}
