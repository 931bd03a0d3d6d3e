#include "nodelink/rawmonitor.h"
#include "program/program.h"
#include "nodelink/monitorpane.h"
#include "nodelink/nodelink.h"
#include "ui/form1.h"
#include <QPlainTextEdit>

namespace {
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
    if (RawDisplayMode == 4) {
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
    const QStringView piece(line);
    return appendPieces(&piece, 1, line.size());
}

bool RawMonitor::appendPieces(const QStringView *pieces, int count, qsizetype lineLength)
{
    SpotLineFlag = false;
    const int cut = cutLength(text_, int(lineLength));
    bool resetPane = false;
    if (cut > 0) {
        const QStringView removed = QStringView(text_).left(cut);
        // A cut between CR and LF turns one line break of the pane into
        // two, so the pane can't just lose the same leading characters.
        const bool splitsLineEnd = removed.endsWith(u'\r') && cut < text_.size() && text_[cut] == u'\n';
        const int paneChars = cut - lineBreaksIn(removed);
        text_.remove(0, cut);
        if (pane_ && splitsLineEnd)
            resetPane = true;
        else if (pane_)
            pane_->cut(cut, paneChars, text_);
    }
    // Written straight into the kept text: no line of its own per line.
    const qsizetype from = text_.size();
    for (int i = 0; i < count; ++i)
        text_.append(pieces[i]);
    if (resetPane)
        pane_->reset(text_);
    else if (pane_)
        pane_->append(QStringView(text_).sliced(from));
    return cut > 0;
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
    monitor.show(text, src);
}

void NodeLink::AppendText2(const QString &text) { monitor.appendRaw(text); }

void NodeLink::connectMonitorPane()
{
    if (QPlainTextEdit *pane = program_.form1().Text2)
        monitorPane_ = std::make_unique<MonitorPane>(monitor, pane);
}
