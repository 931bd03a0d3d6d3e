#include "nodelink/rawmonitor.h"
#include "program/program.h"
#include "nodelink/monitorpane.h"
#include "nodelink/nodelink.h"
#include "ui/form1.h"
#include <QPlainTextEdit>

namespace {
const QString kCrLf = QStringLiteral("\r\n");

// The CR LF pairs of a text, found by their CR: the view's count of a
// two-character text searches anew per match, and a cut drops thousands of
// characters once in every few dozen lines of a flood.
int lineBreaksIn(QStringView text)
{
    int n = 0;
    for (qsizetype at = text.indexOf(u'\r'); at >= 0 && at + 1 < text.size(); at = text.indexOf(u'\r', at + 1))
        n += text[at + 1] == u'\n';
    return n;
}

// One allocation per shown line: the monitor takes every line of every node.
// A line of no node, or of one whose call is not known yet, has no tag.
QString tagged(const QString &text, const QString &call)
{
    if (call.isEmpty())
        return kCrLf + text;
    QString line;
    line.reserve(text.size() + call.size() + 5);
    line += kCrLf;
    line += text;
    line += QLatin1String(" (");
    line += call;
    line += QLatin1Char(')');
    return line;
}
}

std::optional<QString> RawMonitor::lineFor(const QString &text, const Source &src)
{
    if (RawDisplayMode == 4) {
        if (!SpotLineFlag)
            return std::nullopt;
        if (src.optNodeUBound > 1)
            return tagged(text, src.nodeCall);
        return kCrLf + text;
    }
    if (SpotLineFlag) {
        SpotLineFlag = false;
        return std::nullopt;
    }
    switch (RawDisplayMode) {
    case 1:
        if (src.slot != src.shownSlot)
            return std::nullopt;
        return kCrLf + text;
    case 0:
        if (src.slotCount == 1)
            return kCrLf + text;
        return tagged(text, src.nodeCall);
    default:
        return std::nullopt;
    }
}

int RawMonitor::cutLength(const QString &text, int addLength)
{
    if (text.size() + addLength <= kPaneLimit)
        return 0;
    // The first carriage return at or after character 5,000 (1-based), and
    // the line feed after it.
    const qsizetype cr = text.indexOf(QLatin1Char('\r'), kCutFrom - 1);
    if (cr < 0)
        return 1;
    return int(qMin<qsizetype>(cr + 2, text.size()));
}

bool RawMonitor::append(const QString &line)
{
    SpotLineFlag = false;
    const int cut = cutLength(text_, int(line.size()));
    if (cut == 0) {
        text_ += line;
        if (pane_)
            pane_->append(line);
        return false;
    }
    const QStringView removed = QStringView(text_).left(cut);
    // A cut between CR and LF turns one line break of the pane into two, so
    // the pane can't just lose the same leading characters.
    const bool splitsLineEnd = removed.endsWith(u'\r') && cut < text_.size() && text_[cut] == u'\n';
    const int paneChars = cut - lineBreaksIn(removed);
    text_.remove(0, cut);
    if (!pane_) {
        text_ += line;
    } else if (splitsLineEnd) {
        text_ += line;
        pane_->reset(text_);
    } else {
        pane_->cut(cut, paneChars, text_);
        text_ += line;
        pane_->append(line);
    }
    return true;
}

void RawMonitor::appendRaw(const QString &text)
{
    text_ += text;
    if (pane_)
        pane_->append(text);
}

// ---- the node link's side

void NodeLink::updateText2(const QString &text, int slot)
{
    const int s = slot == 0 ? CurrentSlot : slot;
    RawMonitor::Source src;
    src.slot = s;
    src.shownSlot = ShownSlot;
    src.slotCount = SlotCount;
    src.optNodeUBound = optNodeUBound();
    if (s >= 0 && s < int(Slots.size()))
        src.nodeCall = Slots[size_t(s)].SlotNodeCall;
    if (const auto line = monitor.lineFor(text, src))
        monitor.append(*line);
}

void NodeLink::AppendText2(const QString &text) { monitor.appendRaw(text); }

void NodeLink::connectMonitorPane()
{
    if (QPlainTextEdit *pane = program_.form1().Text2)
        monitorPane_ = std::make_unique<MonitorPane>(monitor, pane);
}
