#include "platform/richtextpane.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextDocument>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

QString expected(int from, int to)
{
    QString t;
    for (int i = from; i < to; ++i)
        t += QStringLiteral("\r\nline %1").arg(i);
    return t;
}

// Lines appended and dropped from the start, read back at once, after a
// pass of the event loop, and with the pane shown and hidden: every reader
// sees the same text, the waiting lines and drops included.
TEST(RichTextPane, AppendsAndDropsReadTheSameShownOrNot)
{
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        RichTextPane pane;
        if (shown)
            pane.show();
        for (int i = 0; i < 10; ++i)
            pane.appendLine(QStringLiteral("line %1").arg(i), 0xff);
        QCoreApplication::processEvents();
        for (int i = 10; i < 20; ++i)
            pane.appendLine(QStringLiteral("line %1").arg(i), 0xff);
        EXPECT_EQ(pane.lineCount(), 21);
        pane.dropLeadingLines(3);  // from the document
        pane.dropLeadingLines(12); // past the document into the waiting lines
        EXPECT_EQ(pane.lineCount(), 6);
        QCoreApplication::processEvents();
        EXPECT_EQ(pane.plainText(), expected(15, 20));
        pane.dropLeadingLines(100); // never more than there are
        EXPECT_EQ(pane.lineCount(), 1);
        EXPECT_EQ(pane.plainText(), QString());
        pane.appendLine(u"last", 0);
        EXPECT_EQ(pane.toPlainText(), QStringLiteral("\nlast"));
        EXPECT_EQ(pane.caretLine(), 1);
    }
}

// A hidden pane keeps its lines waiting and writes them when it is shown.
TEST(RichTextPane, AHiddenPaneWritesItsLinesWhenShown)
{
    RichTextPane pane;
    for (int i = 0; i < 5; ++i)
        pane.appendLine(QStringLiteral("line %1").arg(i), 0xff);
    pane.dropLeadingLines(2);
    QCoreApplication::processEvents();
    pane.show();
    EXPECT_EQ(pane.QPlainTextEdit::document()->blockCount(), 4);
    EXPECT_EQ(pane.plainText(), expected(2, 5));
}

// A pane that follows a bounded text (a line in, the oldest out) through a
// long flood, shown and hidden: the store of waiting lines stays the size of
// the bound, not of the flood, and the pane reads the last lines in order.
TEST(RichTextPane, WaitingLinesDroppedFromTheFrontFreeTheirPlaces)
{
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        RichTextPane pane;
        if (shown)
            pane.show();
        constexpr int kBound = 300;
        constexpr int kLines = 20000;
        for (int i = 0; i < kLines; ++i) {
            if (pane.lineCount() > kBound)
                pane.dropLeadingLines(pane.lineCount() - kBound);
            pane.appendLine(QStringLiteral("line %1").arg(i), 0xff);
            if (i % 1000 == 0)
                QCoreApplication::processEvents();
        }
        EXPECT_LE(pane.waitingPlaces(), size_t(2 * kBound + 2));
        EXPECT_EQ(pane.plainText(), expected(kLines - kBound, kLines));
    }
}

// A shown pane fed a line per pass of the event loop, as a flood feeds it:
// the lines reach the document in batches, at most one edit per 50 ms, and
// every line arrives in order.
TEST(RichTextPane, AFloodOfAppendsIsWrittenInBatchesNotPerPass)
{
    RichTextPane pane;
    pane.show();
    int edits = 0;
    QObject::connect(pane.QPlainTextEdit::document(), &QTextDocument::contentsChange,
                     [&](int, int, int added) { edits += added > 0 ? 1 : 0; });
    QElapsedTimer t;
    t.start();
    constexpr int kLines = 300;
    for (int i = 0; i < kLines; ++i) {
        pane.appendLine(QStringLiteral("line %1").arg(i), 0xff);
        QCoreApplication::processEvents();
    }
    const qint64 ms = t.elapsed();
    // A loaded machine only makes the run longer, so the bound looser.
    EXPECT_LE(edits, ms / 50 + 2) << ms << " ms";
    EXPECT_LT(edits, kLines);
    EXPECT_EQ(pane.plainText(), expected(0, kLines));
}

}
