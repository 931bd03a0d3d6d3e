#include "nodelink/rawmonitor.h"
#include <QTimer>
#include <memory>
#include "nodelink/nodelink.h"
#include "core/program.h"
#include "ui/form1.h"
#include <QPlainTextEdit>
#include <QTextCursor>

namespace {
const QString kCrLf = QStringLiteral("\r\n");

QString tagged(const QString &text, const QString &call)
{
    return kCrLf + text + QStringLiteral(" (") + call + QLatin1Char(')');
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
    text_.remove(0, cut);
    text_ += line;
    if (cut > 0) {
        if (onReset)
            onReset(text_);
    } else if (onAppend) {
        onAppend(line);
    }
    return cut > 0;
}

void RawMonitor::appendRaw(const QString &text)
{
    text_ += text;
    if (onAppend)
        onAppend(text);
}

// ---- the pane of the main window

namespace {
// The pane holds lines; a CR LF of the kept text is one line break there.
QString paneText(const QString &text)
{
    QString t = text;
    t.replace(kCrLf, QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}
}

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
    QPlainTextEdit *pane = program_.form1().Text2;
    if (!pane)
        return;
    // Appends wait for the next pass of the event loop and go in as one
    // edit: the pane told of one new last line lays it out at once, told of
    // several it lays out only what it draws.
    struct Pending
    {
        QString text;
        QString whole; // a cut replaces the whole text; the appends follow it
        bool reset = false;
        bool scheduled = false;
    };
    auto pending = std::make_shared<Pending>();
    auto flush = [pane, pending] {
        pending->scheduled = false;
        if (pending->reset) {
            pending->reset = false;
            pane->setPlainText(paneText(pending->whole));
            pending->whole.clear();
        }
        if (pending->text.isEmpty())
            return;
        QTextCursor c(pane->document());
        c.movePosition(QTextCursor::End);
        c.beginEditBlock();
        c.insertText(paneText(pending->text));
        c.endEditBlock();
        pending->text.resize(0);
    };
    auto schedule = [pane, pending, flush] {
        if (!pending->scheduled) {
            pending->scheduled = true;
            QTimer::singleShot(0, pane, flush);
        }
    };
    monitor.onAppend = [pending, schedule](const QString &piece) {
        pending->text += piece;
        schedule();
    };
    monitor.onReset = [pending, schedule](const QString &whole) {
        pending->text.resize(0);
        pending->whole = whole;
        pending->reset = true;
        schedule();
    };
}
