#pragma once
#include "program/core.h"
#include "program/program.h"
#include "display/display.h"
#include "nodelink/nodelink.h"
#include "spots/spots.h"
#include "ui/form1.h"
#include <QLabel>
#include "support/testprogram.h"
#include <QDateTime>
#include <QStringList>
#include <gtest/gtest.h>

// A whole program on a temp folder with its clock pinned; what the spot road
// hands on is read where it lands: the display's all-bands text, the raw
// monitor, the labels of the technical page, the node link's flags.
class SpotFixture : public ::testing::Test
{
protected:
    SpotFixture()
    {
        pin(2026, 1, 5, 12, 0);
        // The settings as the reader starts them, before any file.
        settings().applyDefaults(9000);
        // The band row as start-up builds it: the display files each spot
        // under its band.
        tp->display().SetupBands();
        tp->display().ArPcScreenSetup();
    }

    Spots &spots() { return tp->spots(); }
    Settings &settings() { return tp->core().settings; }
    void pin(int y, int mo, int d, int h, int mi)
    {
        tp.clock->pin(QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::UTC));
    }

    // A classic line as DX Spider writes it: the frequency ends in column 24,
    // the call takes 12 columns, the comment 30, then the time.
    static QString classic(const QString &spotter, const QString &freq, const QString &call,
                           const QString &comment, const QString &time,
                           const QString &token = QString())
    {
        QString s = QStringLiteral("DX de ") + spotter + u':';
        s += QString(std::max<qsizetype>(1, 24 - s.size() - freq.size()), u' ') + freq;
        s += QStringLiteral("  ") + call.leftJustified(12) + u' ' + comment.leftJustified(30)
             + u' ' + time + u'Z';
        if (!token.isEmpty())
            s += u' ' + token;
        return s;
    }

    static SpotSlotContext node(const char16_t *type, int slot = 1)
    {
        SpotSlotContext c;
        c.slot = slot;
        c.NodeType = QStringView(type);
        c.SlotConnected = true;
        c.SlotLoggedIn = true;
        c.ClassicSpotNode = true;
        return c;
    }

    // Hands a classic line to the line handler; returns whether it was claimed.
    bool feed(const QString &line, const SpotSlotContext &ctx)
    {
        bool handled = false;
        spots().dx(line, handled, ctx);
        return handled;
    }

    // Fills the current spot as a record parser would and judges it.
    Spots::Verdict judge(const QString &call, double freq, const QString &spotter,
                         const QString &time, const QString &comment,
                         const SpotSlotContext &ctx, const QString &date = QStringLiteral("05-Jan-2026"))
    {
        CurrentSpot &c = spots().current;
        c.reset();
        c.DxCall = call;
        c.SpotFreq = freq;
        c.Spotter = spotter;
        c.SpotTimeText = time;
        c.SpotTimeNumber = time.toInt();
        c.SpotComment = comment;
        c.SpotDate = date;
        return spots().DisplayDx(ctx);
    }

    // The lines the display took in since the last clearPane(), in order.
    QStringList paneLines()
    {
        QStringList lines = tp->display().BandPaneText.text(0, 0).split(QStringLiteral("\r\n"));
        lines.removeAll(QString());
        // The new-spots marker of a hidden DX tab is no spot.
        lines.removeIf([](const QString &l) { return l.startsWith(QStringLiteral("****")); });
        return lines.mid(paneMark_);
    }
    void clearPane() { paneMark_ = int(paneLines().size()) + paneMark_; }
    // The raw monitor's text (each shown line starts with CR LF).
    QString monitorText() { return tp->nodeLink().monitor.text(); }
    QString label(int i) { return tp->form1().lblTech[i]->text(); }
    QString tip(int i) { return tp->form1().lblTech[i]->toolTip(); }

    TestProgram tp;

private:
    int paneMark_ = 0;
};
