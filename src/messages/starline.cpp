/*
 * Tests lines for the marker form and takes the first match out of a pane. removeFirst walks the
 * document's blocks from the top and edits through a cursor of its own.
 */
#include "messages/starline.h"
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace StarLine {

bool isMarker(QStringView line)
{
    constexpr qsizetype kShortest = 32;
    while (line.endsWith(u'\r'))
        line.chop(1);
    // Only one blank is dropped; a second one fails the asterisk test.
    if (line.endsWith(u' '))
        line.chop(1);
    if (line.size() < kShortest)
        return false;
    for (QChar c : line)
        if (c != u'*')
            return false;
    return true;
}

bool removeFirst(QPlainTextEdit *pane)
{
    if (!pane)
        return false;
    QTextDocument *doc = pane->document();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        if (!isMarker(b.text()))
            continue;
        QTextCursor c(doc);
        const int end = b.position() + b.length() - 1; // before the block's own break
        // With "ab" above a 32-asterisk marker, the block starts at 3 and positions 2 to 35 go,
        // break included.
        if (b.previous().isValid()) {
            c.setPosition(b.position() - 1);
            c.setPosition(end, QTextCursor::KeepAnchor);
        } else {
            c.setPosition(b.position());
            c.setPosition(b.next().isValid() ? b.next().position() : end, QTextCursor::KeepAnchor);
        }
        c.removeSelectedText();
        return true;
    }
    return false;
}

}
