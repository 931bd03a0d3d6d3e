#include "nodelink/monitorpane.h"
#include "nodelink/rawmonitor.h"
#include <QEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextCursor>
#include <QTimer>
#include <algorithm>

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

// The pane holds lines; a CR LF of the kept text is one line break there,
// and so is a CR alone. One pass, written into a string sized once.
QString paneText(QStringView text)
{
    QString t(text.size(), Qt::Uninitialized);
    QChar *out = t.data();
    const QChar *p = text.data();
    const QChar *const end = p + text.size();
    while (p < end) {
        const QChar *cr = std::find(p, end, u'\r');
        out = std::copy(p, cr, out);
        if (cr == end)
            break;
        *out++ = u'\n';
        p = cr + 1;
        if (p < end && *p == u'\n')
            ++p;
    }
    t.truncate(out - t.constData());
    return t;
}
}

MonitorPane::MonitorPane(RawMonitor &monitor, QPlainTextEdit *pane)
    : monitor_(monitor), pane_(pane)
{
    pane_->installEventFilter(this);
    // The pane lays its text out after an edit, so its range may grow
    // later; a view that follows the feed goes along with it.
    QScrollBar *bar = pane_->verticalScrollBar();
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int, int max) {
        if (follow_)
            bar->setValue(max);
    });
    connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) { follow_ = value >= bar->maximum(); });
    monitor_.setPane(this);
    // The pane starts empty; what the monitor holds already comes with the
    // first reset.
    if (!monitor_.view().isEmpty())
        reset();
}

MonitorPane::~MonitorPane()
{
    monitor_.setPane(nullptr);
}

void MonitorPane::append(QStringView piece)
{
    // A waiting reset takes the piece with the monitor's whole text.
    if (stale_ || reset_)
        return;
    text_ += piece;
    schedule();
}

void MonitorPane::cut(QStringView removed)
{
    // A hidden pane takes the whole text when shown, and so does one whose
    // reset waits: a cut is nothing to it, and what the cut holds is not
    // counted.
    if (stale_ || reset_)
        return;
    const int keptChars = int(removed.size());
    // Losing the leading lines costs what they hold; setting the whole text
    // again would lay all of it out once per cut.
    if (keptChars > shown_) {
        reset(); // the cut reaches text the pane doesn't hold yet
        return;
    }
    shown_ -= keptChars;
    drop_ += keptChars - lineBreaksIn(removed);
    schedule();
}

void MonitorPane::reset()
{
    if (stale_)
        return;
    text_.resize(0);
    reset_ = true;
    drop_ = 0;
    schedule();
}

void MonitorPane::schedule()
{
    if (!scheduled_) {
        scheduled_ = true;
        // At most one edit of the pane in kFlushIntervalMs: a quiet link's
        // line shows at the next pass, a flood's lines in batches.
        const qint64 since = lastFlush_.isValid() ? lastFlush_.elapsed() : kFlushIntervalMs;
        QTimer::singleShot(int(std::max<qint64>(0, kFlushIntervalMs - since)), Qt::PreciseTimer, this,
                           [this] {
                               lastFlush_.start();
                               flush();
                           });
    }
}

void MonitorPane::flush()
{
    scheduled_ = false;
    if (!pane_)
        return;
    if (!pane_->isVisible()) {
        stale_ = true;
        text_.clear();
        reset_ = false;
        drop_ = 0;
        return;
    }
    // A view at its bottom follows the feed; one the user scrolled up stays
    // on the lines being read.
    QScrollBar *bar = pane_->verticalScrollBar();
    const bool follow = follow_;
    int keep = bar->value();
    if (reset_) {
        reset_ = false;
        const QStringView whole = monitor_.view();
        // Straight into the document: the widget's own setPlainText also
        // selects the whole new text to give it the typing format, which a
        // read-only pane of plain lines has no use for and which costs as
        // much as the text itself, once per flush of a flood.
        pane_->document()->setPlainText(paneText(whole));
        shown_ = int(whole.size());
        drop_ = 0;
    }
    if (drop_ == 0 && text_.isEmpty()) {
        keepView(follow, keep);
        return;
    }
    // Inside an edit block a cursor set to a position doesn't lay out the
    // text to find its x position (a move to the end would).
    QTextCursor c(pane_->document());
    c.beginEditBlock();
    if (drop_ > 0) {
        // The lines cut from the top no longer push the read ones down.
        keep -= pane_->document()->findBlock(drop_).blockNumber();
        c.setPosition(drop_, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        drop_ = 0;
    }
    if (!text_.isEmpty()) {
        c.setPosition(pane_->document()->characterCount() - 1);
        c.insertText(paneText(text_));
        shown_ += int(text_.size());
        text_.resize(0);
    }
    c.endEditBlock();
    keepView(follow, keep);
}

void MonitorPane::keepView(bool follow, int value)
{
    // The edits moved the view (a new text starts at the top); put it back.
    QScrollBar *bar = pane_->verticalScrollBar();
    follow_ = follow;
    bar->setValue(follow ? bar->maximum() : std::max(0, value));
    follow_ = follow;
}

bool MonitorPane::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == pane_ && event->type() == QEvent::Show && stale_) {
        stale_ = false;
        reset();
        flush();
    }
    return QObject::eventFilter(watched, event);
}
