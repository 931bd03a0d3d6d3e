#include "platform/richtextpane.h"
#include <QScrollBar>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QTextLayout>
#include <QTimer>
#include <algorithm>
#include <utility>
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
    preferNoShaping();
}

namespace {

// Whether a font draws the pane's text the same with or without shaping:
// every character of Windows-1252 it holds advances the same width (no
// kerning can show), and a sample of every pair of printable ASCII
// characters and the sequences fonts join into ligatures comes out in the
// same glyphs at the same places. Fontconfig does not mark every such font
// as fixed pitch, so the font is measured.
bool drawsSameUnshaped(const QFont &font)
{
    static std::vector<std::pair<QString, bool>> known;
    const int strategy = font.styleStrategy();
    QFont shaped = font;
    shaped.setStyleStrategy(QFont::StyleStrategy(strategy & ~QFont::PreferNoShaping));
    const QString key = shaped.key();
    for (const auto &[k, same] : known)
        if (k == key)
            return same;
    const auto remember = [&](bool same) {
        if (known.size() >= 16)
            known.clear();
        known.emplace_back(key, same);
        return same;
    };
    const QFontMetricsF metrics(font);
    const qreal width = metrics.horizontalAdvance(QLatin1Char('M'));
    // Printable Latin-1, then what Windows-1252 adds in 0x80-0x9f.
    QString chars;
    for (char16_t c = 0x20; c <= 0xff; ++c)
        if (c < 0x7f || c >= 0xa0)
            chars.append(QChar(c));
    chars += QStringView(u"\u20ac\u201a\u0192\u201e\u2026\u2020\u2021\u02c6\u2030\u0160\u2039\u0152\u017d"
                         u"\u2018\u2019\u201c\u201d\u2022\u2013\u2014\u02dc\u2122\u0161\u203a\u0153\u017e\u0178");
    for (const QChar c : std::as_const(chars))
        if (metrics.inFont(c) && metrics.horizontalAdvance(c) != width)
            return remember(false);
    QString sample;
    for (char16_t a = 0x20; a < 0x7f; ++a)
        for (char16_t b = 0x20; b < 0x7f; ++b)
            sample.append(QChar(a)).append(QChar(b));
    sample += QStringLiteral(" ffi ffl www === !== <!-- --> ... ::: <=> |||");
    // The glyphs and their places, line by line (the two fonts' engines are
    // not the same object, so the runs themselves never compare equal).
    const auto glyphs = [&](QFont::StyleStrategy strategy) {
        QFont f = font;
        f.setStyleStrategy(strategy);
        QTextLayout layout(sample, f);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        std::vector<std::pair<QList<quint32>, QList<QPointF>>> out;
        for (const QGlyphRun &run : layout.glyphRuns())
            out.emplace_back(run.glyphIndexes(), run.positions());
        return out;
    };
    return remember(glyphs(QFont::StyleStrategy(strategy & ~QFont::PreferNoShaping))
                    == glyphs(QFont::StyleStrategy(strategy | QFont::PreferNoShaping)));
}

} // namespace

void RichTextPane::preferNoShaping()
{
    // Laying out a line without shaping costs a fraction, and a flood lays
    // out the new lines of every pass; only a font that draws the same
    // without it (fixed pitch, no ligatures) goes without. A font the user
    // picks that kerns or joins letters keeps its shaping.
    QFont f = font();
    const int strategy = f.styleStrategy();
    const bool want = drawsSameUnshaped(f);
    if (want == bool(strategy & QFont::PreferNoShaping))
        return;
    f.setStyleStrategy(QFont::StyleStrategy(want ? strategy | QFont::PreferNoShaping
                                                 : strategy & ~QFont::PreferNoShaping));
    setFont(f);
}

void RichTextPane::changeEvent(QEvent *event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        preferNoShaping();
}

QColor RichTextPane::fromVbColour(int bgr)
{
    return QColor(bgr & 0xff, (bgr >> 8) & 0xff, (bgr >> 16) & 0xff);
}

const QBrush &RichTextPane::brushOf(int bgr)
{
    for (const auto &[colour, brush] : brushes_)
        if (colour == bgr)
            return brush;
    // A pane uses a few colours; one that wanders through many starts over.
    if (brushes_.size() >= 64)
        brushes_.clear();
    brushes_.emplace_back(bgr, QBrush(fromVbColour(bgr)));
    return brushes_.back().second;
}

void RichTextPane::setSelColor(int bgr)
{
    // Only noted: appended lines carry their own colours, and a flood's
    // lines change colour nearly every line, each change a new property of
    // the format. The format takes the colour when a run is inserted.
    formatBgr_ = bgr;
}

const QTextCharFormat &RichTextPane::selFormat()
{
    if (formatBgr_ >= 0 && formatBgr_ != formatHolds_) {
        formatHolds_ = formatBgr_;
        format_.setForeground(brushOf(formatBgr_));
    }
    return format_;
}

void RichTextPane::flushCaret()
{
    flushAppends();
    if (!caretPending_)
        return;
    caretPending_ = false;
    QTextCursor c(QPlainTextEdit::document());
    c.movePosition(QTextCursor::End);
    c.movePosition(QTextCursor::StartOfBlock);
    setTextCursor(c);
}

void RichTextPane::caretToEnd()
{
    flushAppends();
    caretPending_ = false;
    QTextCursor c = QPlainTextEdit::textCursor();
    c.movePosition(QTextCursor::End);
    setTextCursor(c);
}

void RichTextPane::caretToStart()
{
    flushAppends();
    caretPending_ = false;
    QTextCursor c = QPlainTextEdit::textCursor();
    c.movePosition(QTextCursor::Start);
    setTextCursor(c);
}

void RichTextPane::insertRun(QTextCursor &c, QStringView text)
{
    // Plain text only: each line break becomes a new block, nothing is ever
    // read as markup.
    const QTextCharFormat &format = selFormat();
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = text[i];
        if (ch != u'\r' && ch != u'\n')
            continue;
        if (i > start)
            c.insertText(text.mid(start, i - start).toString(), format);
        c.insertBlock(QTextBlockFormat(), format);
        if (ch == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        c.insertText(text.mid(start).toString(), format);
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
    caretPending_ = true;
    // Lines dropped from the front leave their text behind: once they are
    // at least as many as the waiting lines, those move up over them (each
    // moved line paid for by one dropped), so the store holds twice the most
    // lines that waited at once, not a flood.
    if (pendingHead_ > 0 && pendingHead_ >= waitingCount()) {
        const qsizetype cut = pending_[pendingHead_].at;
        pending_.erase(pending_.begin(), pending_.begin() + std::ptrdiff_t(pendingHead_));
        pendingHead_ = 0;
        for (PendingLine &p : pending_)
            p.at -= cut;
        pendingText_.erase(0, size_t(cut));
    }
    pending_.push_back({qsizetype(pendingText_.size()), line.size(), bgr});
    pendingText_.append(line.utf16(), size_t(line.size()));
    scheduleFlush();
}

void RichTextPane::forgetPending()
{
    // Emptied, their room kept for the next lines.
    pending_.clear();
    pendingText_.clear();
    pendingHead_ = 0;
}

void RichTextPane::scheduleFlush()
{
    if (!isVisible()) {
        // Nobody sees the document: the lines wait until the pane is shown
        // or read, unless too many wait.
        if (waitingCount() >= kMaxPending)
            flushAppends();
        return;
    }
    if (flushScheduled_)
        return;
    flushScheduled_ = true;
    // At most one document edit (and so one repaint of the pane) in 50 ms:
    // a quiet pane shows its line at the next pass, a flood is drawn in
    // batches while the event loop serves everything else in between.
    //
    // A write that replaced every line the pane had (more lines came in the
    // interval than the pane keeps, a flood far beyond reading) makes the
    // next wait twice as long: each such write lays out and draws a whole
    // pane of new lines, which is most of a flood's cost while it is shown.
    const qint64 interval = lastWriteReplacedAll_ ? 2 * kFlushIntervalMs : kFlushIntervalMs;
    const qint64 since = lastFlush_.isValid() ? lastFlush_.elapsed() : interval;
    const int wait = int(std::max<qint64>(0, interval - since));
    QTimer::singleShot(wait, Qt::PreciseTimer, this, [this] {
        flushScheduled_ = false;
        lastFlush_.start();
        const int inDocument = QPlainTextEdit::document()->blockCount() - 1;
        lastWriteReplacedAll_ = inDocument > 0 && pendingDrop_ >= inDocument && waitingCount() > 0;
        flushAppends();
        // Moving the caret scrolls the view to it, which lays out the lines
        // around it: a hidden pane does that when it is shown.
        if (isVisible())
            flushCaret();
        Q_EMIT linesWritten();
    });
}

void RichTextPane::dropLeadingLines(int count)
{
    if (count <= 0)
        return;
    const int inDocument = QPlainTextEdit::document()->blockCount() - 1 - pendingDrop_;
    const int waiting = int(waitingCount());
    count = std::min(count, inDocument + waiting);
    if (count <= 0)
        return;
    const int fromDocument = std::min(count, inDocument);
    pendingDrop_ += fromDocument;
    pendingHead_ += size_t(count - fromDocument);
    if (waitingCount() == 0)
        forgetPending();
    scheduleFlush();
}

void RichTextPane::flushAppends()
{
    if (pendingDrop_ == 0 && waitingCount() == 0) {
        forgetPending();
        return;
    }
    QTextDocument *doc = QPlainTextEdit::document();
    if (caretPending_ && waitingCount() > 0 && isVisible()) {
        // The caret goes to the last line after this edit. Parked at the end
        // first, the new lines carry it along: left where it was, the drop
        // of the leading lines would leave it far above the view, and
        // moving it from there lays out every line between it and the view.
        QTextCursor end = QPlainTextEdit::textCursor();
        if (!end.atEnd()) {
            end.movePosition(QTextCursor::End);
            setTextCursor(end);
        }
    }
    QTextCursor c(doc);
    // One edit for the drop and the new lines: the layout marks the new
    // blocks instead of laying each out, the view is fitted to the document
    // once (not once to the shortened and again to the longer one), and the
    // cursor does not measure its x position per line.
    c.beginEditBlock();
    if (pendingDrop_ > 0) {
        const QTextBlock last = doc->findBlockByNumber(std::exchange(pendingDrop_, 0));
        c.setPosition(0);
        c.setPosition(last.position() + last.length() - 1, QTextCursor::KeepAnchor);
        c.removeSelectedText();
    }
    if (waitingCount() > 0) {
        c.movePosition(QTextCursor::End);
        QTextCharFormat f = format_;
        // Lines come in runs of one colour: each run is one insertion, its
        // lines behind paragraph separators, so the document takes its text
        // in one piece and looks its format up once.
        for (size_t i = pendingHead_; i < pending_.size();) {
            const int bgr = pending_[i].bgr;
            run_.resize(0);
            for (; i < pending_.size() && pending_[i].bgr == bgr; ++i) {
                run_.append(QChar::ParagraphSeparator);
                run_.append(QStringView(pendingText_).mid(pending_[i].at, pending_[i].size));
            }
            f.setForeground(brushOf(bgr));
            c.insertText(run_, f);
        }
    }
    forgetPending();
    c.endEditBlock();
}

QTextDocument *RichTextPane::document() const
{
    const_cast<RichTextPane *>(this)->flushAppends();
    return QPlainTextEdit::document();
}

QString RichTextPane::toPlainText() const
{
    const_cast<RichTextPane *>(this)->flushAppends();
    return QPlainTextEdit::toPlainText();
}

void RichTextPane::clear()
{
    ++resets_;
    forgetPending();
    pendingDrop_ = 0;
    caretPending_ = false;
    QPlainTextEdit::clear();
}

QTextCursor RichTextPane::textCursor() const
{
    const_cast<RichTextPane *>(this)->flushCaret();
    return QPlainTextEdit::textCursor();
}

void RichTextPane::setPlain(QStringView text, int bgr)
{
    setSelColor(bgr);
    clear();
    QTextCursor c(QPlainTextEdit::document());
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
    // Counted without writing the waiting lines: each adds a line, each
    // waiting drop removes one.
    return QPlainTextEdit::document()->blockCount() - pendingDrop_
           + int(waitingCount());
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

void RichTextPane::showEvent(QShowEvent *event)
{
    flushCaret();
    QPlainTextEdit::showEvent(event);
}
