#include "platform/richtextpane.h"
#include <QScrollBar>
#include <QTimer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

RichTextPane::RichTextPane(QWidget *parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    document()->setUndoRedoEnabled(false);
    format_.setForeground(QColor(Qt::black));
}

QColor RichTextPane::fromVbColour(int bgr)
{
    return QColor(bgr & 0xff, (bgr >> 8) & 0xff, (bgr >> 16) & 0xff);
}

void RichTextPane::setSelColor(int bgr)
{
    format_.setForeground(fromVbColour(bgr));
}

void RichTextPane::flushCaret()
{
    if (!caretPending_)
        return;
    caretPending_ = false;
    QTextCursor c(document());
    c.movePosition(QTextCursor::End);
    c.movePosition(QTextCursor::StartOfBlock);
    setTextCursor(c);
}

void RichTextPane::caretToEnd()
{
    caretPending_ = false;
    QTextCursor c = textCursor();
    c.movePosition(QTextCursor::End);
    setTextCursor(c);
}

void RichTextPane::caretToStart()
{
    caretPending_ = false;
    QTextCursor c = textCursor();
    c.movePosition(QTextCursor::Start);
    setTextCursor(c);
}

void RichTextPane::insertRun(QTextCursor &c, QStringView text)
{
    // Plain text only: each line break becomes a new block, nothing is ever
    // read as markup.
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = text[i];
        if (ch != u'\r' && ch != u'\n')
            continue;
        if (i > start)
            c.insertText(text.mid(start, i - start).toString(), format_);
        c.insertBlock(QTextBlockFormat(), format_);
        if (ch == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        c.insertText(text.mid(start).toString(), format_);
}

void RichTextPane::insertPlain(QStringView text)
{
    flushCaret();
    QTextCursor c = textCursor();
    insertRun(c, text);
    setTextCursor(c);
}

void RichTextPane::appendLine(QStringView line, int bgr)
{
    setSelColor(bgr);
    QTextCursor c(document());
    c.movePosition(QTextCursor::End);
    c.insertBlock(QTextBlockFormat(), format_);
    c.insertText(line.toString(), format_);
    if (!caretPending_) {
        caretPending_ = true;
        QTimer::singleShot(0, this, &RichTextPane::flushCaret);
    }
}

void RichTextPane::setPlain(QStringView text, int bgr)
{
    setSelColor(bgr);
    caretPending_ = false;
    clear();
    QTextCursor c(document());
    c.beginEditBlock();
    insertRun(c, text);
    c.endEditBlock();
    setTextCursor(c);
}

QString RichTextPane::plainText() const
{
    QString out = document()->toPlainText();
    out.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return out;
}

int RichTextPane::lineCount() const
{
    return document()->blockCount();
}

int RichTextPane::caretLine() const
{
    const_cast<RichTextPane *>(this)->flushCaret();
    return textCursor().blockNumber();
}

int RichTextPane::caretColumn() const
{
    const_cast<RichTextPane *>(this)->flushCaret();
    return textCursor().positionInBlock();
}

int RichTextPane::SelStart() const
{
    const_cast<RichTextPane *>(this)->flushCaret();
    const QTextCursor c = textCursor();
    return c.position() + c.blockNumber();
}
