#include "platform/richtextpane.h"
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

RichTextPane::RichTextPane(QWidget *parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setAcceptRichText(false);
    setUndoRedoEnabled(false);
    setLineWrapMode(QTextEdit::NoWrap);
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

void RichTextPane::caretToEnd()
{
    QTextCursor c = textCursor();
    c.movePosition(QTextCursor::End);
    setTextCursor(c);
}

void RichTextPane::caretToStart()
{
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
    c.movePosition(QTextCursor::StartOfBlock);
    setTextCursor(c);
}

void RichTextPane::setPlain(QStringView text, int bgr)
{
    setSelColor(bgr);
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
    return textCursor().blockNumber();
}

int RichTextPane::caretColumn() const
{
    return textCursor().positionInBlock();
}

int RichTextPane::SelStart() const
{
    const QTextCursor c = textCursor();
    return c.position() + c.blockNumber();
}
