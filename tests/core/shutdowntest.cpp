#include "program/core.h"
#include "program/program.h"
#include "nodelink/frmtnc.h"
#include "nodelink/tncscript.h"
#include "support/testprogram.h"
#include "support/timescale.h"
#include <QCursor>
#include <QTimer>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

// Closing with "DoNotAsk": no question, the busy pointer while the links
// close, and every loaded window closed through its own handler, hidden
// ones too; then the program ends.
TEST(ShutDown, DoNotAskShowsTheBusyPointerAndClosesHiddenWindowsToo)
{
    const TimeScale fast(0.01);
    TestProgram t;
    t.temp.put(QStringLiteral("kavlo.ini"), "\"My Call\",\"W1AW\"\r\n\"DoNotAsk\",-1\r\n");
    ASSERT_TRUE(t->core().Main());
    FrmTnc &tnc = t->tncScript().frmTNC(); // loaded, never shown
    ASSERT_FALSE(tnc.isVisible());
    tnc.resize(640, 300);
    t->core().settings.TncWidth = 0;
    t.prompter->clear(); // the start-up's own notices

    bool busyDuringClose = false;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const QCursor *c = QGuiApplication::overrideCursor();
        busyDuringClose = busyDuringClose || (c && c->shape() == Qt::BusyCursor);
    });
    probe.start(1);
    EXPECT_FALSE(t->core().shutDown.Form_QueryUnload(0));
    probe.stop();
    EXPECT_TRUE(t.prompter->asked().isEmpty()) << t.prompter->texts().join(u'|').toStdString();
    EXPECT_TRUE(busyDuringClose);
    EXPECT_GT(t->core().settings.TncWidth, 0) << "the hidden TNC window's close handler ran";
    EXPECT_TRUE(t->core().QuitRequested);
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

}
