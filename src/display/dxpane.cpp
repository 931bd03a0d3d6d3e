#include "display/dxpane.h"
#include "display/spotcolumns.h"
#include "platform/richtextpane.h"
#include <QTextBlock>
#include <QTextDocument>

void DxPane::addSpot(QStringView line, int bgr, bool newestFirst)
{
    if (!newestFirst) {
        pane_->appendLine(line, bgr);
        return;
    }
    pane_->caretToStart();
    pane_->setSelColor(bgr);
    QString text;
    text.reserve(line.size() + 2);
    text += line;
    text += QLatin1String("\r\n");
    pane_->insertPlain(text);
    QTextCursor c = pane_->textCursor();
    c.setPosition(std::min(1, pane_->document()->characterCount() - 1));
    pane_->setTextCursor(c);
}

void DxPane::addMarker(QStringView stars)
{
    pane_->appendLine(stars, 0);
    addMarkerLine();
}

void DxPane::LookUpCalls(QStringView line, bool ClassicDisplay, const SpotLineLayout &layout)
{
    if (line.isEmpty())
        return;
    auto slice = [&](int column, int width) {
        if (column < 1 || column > line.size())
            return QString();
        return line.mid(column - 1, std::max(0, width)).toString();
    };
    DxPaneLine info;
    info.call = slice(layout.ColumnPos[2], 12);
    if (ClassicDisplay) {
        const qsizetype colon = line.size() >= 7 ? line.indexOf(u':', 6) : -1;
        if (colon < 0) {
            lines_.push_back(std::move(info));
            return;
        }
        info.spotter = line.mid(6, colon - 6).toString();
    } else {
        info.spotter = line.left(10).trimmed().toString();
    }
    info.freq = slice(layout.ColumnPos[0], layout.FreqFieldWidth);
    lines_.push_back(std::move(info));
}

void DxPane::dropLeadingLines(int count)
{
    if (count <= 0)
        return;
    // The pane's line count, the lines still waiting for its document
    // included; the pane removes them when it next writes its document.
    count = std::min(count, pane_->lineCount() - 1);
    if (count <= 0)
        return;
    pane_->dropLeadingLines(count);
    lines_.erase(lines_.begin(), lines_.begin() + std::min<size_t>(count, lines_.size()));
}
