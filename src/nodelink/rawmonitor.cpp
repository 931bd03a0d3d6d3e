#include "nodelink/rawmonitor.h"
#include "program/program.h"
#include "nodelink/monitorpane.h"
#include "nodelink/nodelink.h"
#include "ui/form1.h"
#include <QPlainTextEdit>
#include <cstring>

namespace {
// A shown line in its pieces: CR LF, the text and, tagged, " (call)".
struct Pieces
{
    QStringView at[5];
    int count = 0;
    qsizetype length = 0;
    void add(QStringView piece)
    {
        at[count++] = piece;
        length += piece.size();
    }
};

Pieces piecesOf(bool tagged, QStringView text, QStringView call)
{
    Pieces p;
    p.add(u"\r\n");
    p.add(text);
    if (tagged) {
        p.add(u" (");
        p.add(call);
        p.add(u")");
    }
    return p;
}
} // namespace

// A line of no node, or of one whose call is not known yet, has no tag.
RawMonitor::Form RawMonitor::formFor(const Source &src)
{
    const Form tagged = src.nodeCall.isEmpty() ? Form::Plain : Form::Tagged;
    if (showsSpotEchoes()) {
        if (!SpotLineFlag)
            return Form::Hidden;
        return src.optNodeUBound > 1 ? tagged : Form::Plain;
    }
    if (SpotLineFlag) {
        SpotLineFlag = false;
        return Form::Hidden;
    }
    switch (RawDisplayMode) {
    case 1:
        return src.slot != src.shownSlot ? Form::Hidden : Form::Plain;
    case 0:
        return src.slotCount == 1 ? Form::Plain : tagged;
    default:
        return Form::Hidden;
    }
}

std::optional<QString> RawMonitor::lineFor(const QString &text, const Source &src)
{
    const Form form = formFor(src);
    if (form == Form::Hidden)
        return std::nullopt;
    const Pieces p = piecesOf(form == Form::Tagged, text, src.nodeCall);
    QString line;
    line.reserve(p.length);
    for (int i = 0; i < p.count; ++i)
        line += p.at[i];
    return line;
}

void RawMonitor::show(QStringView text, const Source &src)
{
    const Form form = formFor(src);
    if (form == Form::Hidden)
        return;
    const Pieces p = piecesOf(form == Form::Tagged, text, src.nodeCall);
    appendPieces(p.at, p.count, p.length);
}

int RawMonitor::cutLength(QStringView text, int addLength)
{
    if (text.size() + addLength <= kPaneLimit)
        return 0;
    // The first carriage return at or after character 5,000 (1-based), and
    // the line feed after it.
    const qsizetype cr = text.indexOf(u'\r', kCutFrom - 1);
    if (cr < 0)
        return 1;
    return int(qMin<qsizetype>(cr + 2, text.size()));
}

bool RawMonitor::append(const QString &line)
{
    const QStringView piece(line);
    return appendPieces(&piece, 1, line.size());
}

bool RawMonitor::appendPieces(const QStringView *pieces, int count, qsizetype lineLength)
{
    SpotLineFlag = false;
    const int cut = cutLength(view(), int(lineLength));
    bool resetPane = false;
    if (cut > 0) {
        const QStringView removed = view().left(cut);
        // A cut between CR and LF turns one line break of the pane into
        // two, so the pane can't just lose the same leading characters.
        const bool splitsLineEnd = removed.endsWith(u'\r') && cut < view().size() && view()[cut] == u'\n';
        start_ += cut;
        // The removed characters stay in the buffer until it is compacted.
        if (pane_ && splitsLineEnd)
            resetPane = true;
        else if (pane_)
            pane_->cut(removed);
        if (start_ >= kCompactAfter) {
            const qsizetype kept = buf_.size() - start_;
            QChar *d = buf_.data();
            std::memmove(d, d + start_, size_t(kept) * sizeof(QChar));
            buf_.truncate(kept);
            start_ = 0;
        }
    }
    // Written straight into the kept text, grown once for all its pieces:
    // every line of every node comes here.
    const qsizetype from = buf_.size();
    buf_.resize(from + lineLength);
    QChar *at = buf_.data() + from;
    for (int i = 0; i < count; ++i) {
        std::memcpy(at, pieces[i].data(), size_t(pieces[i].size()) * sizeof(QChar));
        at += pieces[i].size();
    }
    if (resetPane)
        pane_->reset();
    else if (pane_)
        pane_->append(QStringView(buf_).sliced(from));
    return cut > 0;
}

void RawMonitor::appendRaw(const QString &text)
{
    buf_ += text;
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
    monitor.show(text, src);
}

void NodeLink::AppendText2(const QString &text) { monitor.appendRaw(text); }

void NodeLink::connectMonitorPane()
{
    if (QPlainTextEdit *pane = program_.form1().Text2)
        monitorPane_ = std::make_unique<MonitorPane>(monitor, pane);
}
