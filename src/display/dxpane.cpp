#include "display/dxpane.h"
#include "display/spotcolumns.h"
#include "platform/richtextpane.h"
#include <QTextBlock>
#include <algorithm>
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

DxPaneLine::DxPaneLine(QStringView line, bool ClassicDisplay, const SpotLineLayout &layout)
{
    const int size = int(line.size());
    auto slice = [size](int column, int width) {
        if (column < 1 || column > size)
            return Part{};
        return Part{column - 1, std::min(std::max(0, width), size - (column - 1))};
    };
    call_ = slice(layout.ColumnPos[2], 12);
    // A classic line without the colon after its spotter has no frequency
    // either.
    bool withFreq = true;
    if (ClassicDisplay) {
        const qsizetype colon = line.size() >= 7 ? line.indexOf(u':', 6) : -1;
        withFreq = colon >= 0;
        if (withFreq)
            spotter_ = Part{6, int(colon) - 6};
    } else {
        const QStringView head = line.left(10).trimmed();
        if (!head.isEmpty())
            spotter_ = Part{int(head.data() - line.data()), int(head.size())};
    }
    if (withFreq)
        freq_ = slice(layout.ColumnPos[0], layout.FreqFieldWidth);
    keep(line, {&call_, &spotter_, &freq_});
}

void DxPaneLine::keep(QStringView line, std::initializer_list<Part *> parts)
{
    int total = 0;
    for (const Part *p : parts)
        total += p->size;
    char16_t *out = room_.data();
    if (total > kRoom) {
        spill_.resize(total);
        out = reinterpret_cast<char16_t *>(spill_.data());
    }
    int at = 0;
    for (Part *p : parts) {
        std::copy_n(line.utf16() + p->at, p->size, out + at);
        p->at = at;
        at += p->size;
    }
    if (spill_.isNull())
        roomUsed_ = at;
}

DxPaneLine DxPaneLine::marker()
{
    DxPaneLine m;
    m.room_[0] = u'*';
    m.roomUsed_ = 1;
    m.call_ = m.spotter_ = Part{0, 1};
    return m;
}

void DxPane::LookUpCalls(QStringView line, bool ClassicDisplay, const SpotLineLayout &layout)
{
    if (line.isEmpty())
        return;
    lines_.emplace_back(line, ClassicDisplay, layout);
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
