#pragma once
#include "core/core.h"
#include "core/program.h"
#include "spots/spots.h"
#include "support/testprogram.h"
#include <QDateTime>
#include <QStringList>
#include <gtest/gtest.h>

// A whole program on a temp folder with its clock pinned, and the spot
// module's hooks recording what reaches the rest of the program.
class SpotFixture : public ::testing::Test
{
protected:
    SpotFixture()
    {
        pin(2026, 1, 5, 12, 0);
        // The settings as the reader starts them, before any file.
        settings().applyDefaults(9000);
        Spots &s = spots();
        s.hooks.UpdateText5 = [this](const QString &l) { paneLines << l; };
        s.hooks.SendAsIs = [this](const QString &t, int slot) {
            sent << QStringLiteral("%1:%2").arg(slot).arg(t);
        };
        s.hooks.AskSpotFormat = [this](int slot) { formatAsked << slot; };
        s.hooks.updateText2 = [this](const QString &t, int, bool raw) {
            if (!raw)
                monitor << t;
        };
        s.hooks.setTechLabel = [this](int i, const QString &c, const QString *tip) {
            labels[i] = c;
            if (tip)
                tips[i] = *tip;
        };
        s.hooks.SendLocalDxSpot = [this](const QString &l) { local << l; };
        s.hooks.setLineHandled = [this] { ++lineHandled; };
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

    TestProgram tp;
    QStringList paneLines, sent, monitor, local;
    QMap<int, QString> labels, tips;
    QList<int> formatAsked;
    int lineHandled = 0;
};
