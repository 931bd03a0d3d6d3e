#include "platform/richtextpane.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QImage>
#include <QPixmap>
#include <QScrollBar>
#include <QTextDocument>
#include <QStringList>
#include "support/waituntil.h"
#include <QTextBlock>
#include <QTextCursor>
#include <gtest/gtest.h>
#include <set>
#include <vector>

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

// A shown pane that follows a bounded text through flushes that each drop
// more lines than the view holds: after every flush the view shows the
// newest line at its bottom, scrolled to the end, with the caret at the
// start of the last line; a line selected in between is replaced by the
// caret as before.
TEST(RichTextPane, ABoundedFloodKeepsTheNewestLineInView)
{
    RichTextPane pane;
    pane.resize(400, 200);
    pane.show();
    constexpr int kBound = 120;
    int next = 0;
    const auto feed = [&](int count) {
        for (int i = 0; i < count; ++i, ++next) {
            if (pane.lineCount() > kBound)
                pane.dropLeadingLines(pane.lineCount() - kBound);
            pane.appendLine(QStringLiteral("line %1").arg(next), 0xff);
        }
    };
    const auto bottomLine = [&] {
        return pane.cursorForPosition(QPoint(2, pane.viewport()->height() - 2)).block().text();
    };
    for (const int batch : {kBound + 30, 50, 3 * kBound, 1}) {
        SCOPED_TRACE(batch);
        feed(batch);
        const QString last = QStringLiteral("line %1").arg(next - 1);
        ASSERT_TRUE(waitUntil([&] { return bottomLine() == last; })) << bottomLine().toStdString();
        // Scrolled to the end but for the part of a line the view leaves.
        QScrollBar *bar = pane.verticalScrollBar();
        EXPECT_GE(bar->value(), bar->maximum() - 1);
        EXPECT_EQ(pane.caretLine(), pane.lineCount() - 1);
        EXPECT_EQ(pane.caretColumn(), 0);
        EXPECT_EQ(pane.plainText(), expected(next - kBound, next));
        // The user selects a line; the next flush moves the caret on.
        QTextCursor select = pane.QPlainTextEdit::textCursor();
        select.movePosition(QTextCursor::Up);
        select.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        pane.setTextCursor(select);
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

// The pane lays out a fixed-pitch font without shaping (whether or not the
// font list marks it fixed pitch) and draws exactly what a plain editor with
// the same font draws; a proportional font keeps its shaping (kerning and
// ligatures show) and draws the same too.
TEST(RichTextPane, AFixedFontDrawsAsWithShapingAProportionalOneIsShaped)
{
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    const QFont proportional = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    for (const bool isFixed : {true, false}) {
        const QFont &font = isFixed ? fixed : proportional;
        SCOPED_TRACE(font.family().toStdString());
        RichTextPane pane;
        pane.setFont(font);
        EXPECT_EQ(bool(pane.font().styleStrategy() & QFont::PreferNoShaping), isFixed);
        QPlainTextEdit plain;
        plain.setLineWrapMode(QPlainTextEdit::NoWrap);
        plain.setFont(font);
        QString text;
        for (int i = 0; i < 20; ++i) {
            const QString line = QStringLiteral("DL%1ABC    14010.%1  VK3XY%1  CQ fi ffi AV Wa To 1200Z \u00dc\u20ac").arg(i % 10);
            pane.appendLine(line, 0);
            text += QLatin1Char('\n') + line;
        }
        plain.setPlainText(text);
        for (QPlainTextEdit *e : {static_cast<QPlainTextEdit *>(&pane), &plain}) {
            e->resize(700, 400);
            e->show();
        }
        pane.flushCaret();
        plain.moveCursor(QTextCursor::End);
        plain.moveCursor(QTextCursor::StartOfBlock);
        QCoreApplication::processEvents();
        EXPECT_EQ(pane.viewport()->grab().toImage(), plain.viewport()->grab().toImage());
    }
}

// Lines written in one batch keep each its own colour on screen: runs of
// one colour, colours alternating line by line, and a colour coming back.
TEST(RichTextPane, EachLineOfABatchIsDrawnInItsColour)
{
    struct Colour
    {
        int bgr;
        QRgb rgb;
    } const red{0x0000ff, qRgb(255, 0, 0)}, green{0x00ff00, qRgb(0, 255, 0)}, blue{0xff0000, qRgb(0, 0, 255)};
    const std::vector<Colour> lines{red, red, green, blue, green, green, red, blue, blue, red};
    RichTextPane pane;
    QFont font(QStringLiteral("Monospace"));
    font.setPixelSize(18);
    font.setBold(true);
    pane.setFont(font);
    pane.resize(400, 400);
    pane.setSelColor(0);
    pane.appendLine(u"start", 0);
    pane.show();
    QCoreApplication::processEvents();
    for (const Colour &c : lines)
        pane.appendLine(u"XXXXXXXXXXXX", c.bgr); // one batch
    ASSERT_TRUE(waitUntil([&] { return pane.document()->blockCount() == int(lines.size()) + 2; }));
    pane.caretToStart();
    QCoreApplication::processEvents();
    const QImage shot = pane.viewport()->grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        QTextCursor at(pane.document()->findBlockByNumber(int(i) + 2));
        const QRect line = pane.cursorRect(at);
        std::set<QRgb> seen;
        for (int y = line.top(); y <= line.bottom(); ++y)
            for (int x = 0; x < pane.viewport()->width(); ++x)
                seen.insert(shot.pixel(int(x * ratio), int(y * ratio)) & 0xffffff);
        for (const Colour c : {red, green, blue})
            EXPECT_EQ(seen.count(c.rgb & 0xffffff), c.bgr == lines[i].bgr ? 1u : 0u) << std::hex << c.rgb;
    }
}
