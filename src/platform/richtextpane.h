#pragma once
#include <QColor>
#include <QElapsedTimer>
#include <QStringView>
#include <QTextCharFormat>
#include <QPlainTextEdit>
#include <string>
#include <vector>

// The coloured text pane of the classic desktop (a rich text box): text is
// only ever inserted as plain text, in runs of one colour, and line breaks
// in the text (CR LF, CR or LF) become the pane's lines. The caret is a
// character position in the text as the classic pane counts it: each line
// break counts as the two characters CR LF.
//
// Built on the plain-text editor with character formats: it lays out only
// the blocks that change, so appending a line costs the same however long
// the pane is.
class RichTextPane : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit RichTextPane(QWidget *parent = nullptr);

    // A shown pane takes its waiting lines into the document at most once
    // in this many milliseconds (and so repaints no more often in a flood);
    // after a write that replaced every line it had, at most once in twice
    // as many.
    static constexpr qint64 kFlushIntervalMs = 50;

    // A colour as the classic desktop stores it: red in the low byte.
    static QColor fromVbColour(int bgr);

    // The colour of the next insertion (`SelColor`).
    void setSelColor(int bgr);
    int SelColor() const { return formatBgr_; }
    // Caret to the end of the text.
    void caretToEnd();
    // Caret to the start of the text.
    void caretToStart();
    // Inserts plain text at the caret in the current colour (`SelText`);
    // the caret ends after it.
    void insertPlain(QStringView text);
    // Appends CR LF + line at the end in a colour and puts the caret at the
    // start of the new line: the pane's hot path, one new block per line.
    void appendLine(QStringView line, int bgr);
    // Replaces the whole text by one plain text in one colour.
    void setPlain(QStringView text, int bgr);
    // The whole text as the classic pane holds it (lines joined by CR LF).
    QString plainText() const;

    int lineCount() const;      // number of lines (an empty pane has one)
    int caretLine() const;      // 0-based line of the caret
    int caretColumn() const;    // 0-based column of the caret in its line
    int SelStart() const;       // caret position, line breaks counted as CR LF

    // Moves the caret (and the view with it) to where the appends left it;
    // runs by itself with the flush of the waiting lines.
    void flushCaret();
    // Writes the appended lines that wait into the document, all in one edit
    // (runs by itself at the next pass of the event loop, at most once in
    // 50 ms; every reader and writer of the pane calls it first).
    void flushAppends();

    // Whether a write of the waiting lines is due (the pane is shown and has
    // lines or drops waiting): `linesWritten` follows within the interval.
    bool flushScheduled() const { return flushScheduled_; }

    // Drops the first `count` lines under the first row (at most as many as
    // there are). Done with the waiting lines: a pane that is not shown only
    // counts them, and the next flush removes them in one edit.
    void dropLeadingLines(int count);
    // Places in the store of waiting lines, used or kept for reuse.
    size_t waitingPlaces() const { return pending_.size(); }

    // The document, the text and clearing see the waiting lines too.
    QTextDocument *document() const;
    QString toPlainText() const;
    void clear();
    QTextCursor textCursor() const;
    // How often the whole text was cleared or replaced: a writer that keeps
    // the pane in step with a text of its own sees whether anyone else did.
    int resets() const { return resets_; }

Q_SIGNALS:
    // The waiting lines went into the document by themselves, just before
    // the pane is drawn again: whatever should change in the same frame is
    // written now.
    void linesWritten();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void insertRun(QTextCursor &c, QStringView text);
    void scheduleFlush();
    void preferNoShaping();

    // The brush of a colour: made once, shared after (a new brush allocates,
    // and a flood's lines change colour nearly every line).
    const QBrush &brushOf(int bgr);
    std::vector<std::pair<int, QBrush>> brushes_;
    // The format of inserted runs, in the colour last set.
    const QTextCharFormat &selFormat();
    QTextCharFormat format_;
    int formatBgr_ = -1;   // the colour last set, -1 none yet
    int formatHolds_ = -1; // the colour format_ holds (-1: black, the start)
    // Appended lines not yet in the document, with their colours. A document
    // told of one new last block lays it out at once; told of several in one
    // edit it only marks them, and lays out what it draws.
    //
    // Their texts lie one after another in one buffer, each line's place and
    // colour in a list: an append writes where the last one ended, with no
    // allocation or reference count of its own, and both are emptied (their
    // room kept) by each write into the document.
    struct PendingLine
    {
        qsizetype at = 0; // in pendingText_
        qsizetype size = 0;
        int bgr = 0;
    };
    // The waiting lines are pending_[pendingHead_ ..): a drop that reaches
    // past the document's lines takes them from the front. While the pane is
    // not shown they wait until it is (or until something reads it), bounded
    // by kMaxPending.
    std::vector<PendingLine> pending_;
    std::u16string pendingText_;
    size_t pendingHead_ = 0;
    size_t waitingCount() const { return pending_.size() - pendingHead_; }
    void forgetPending();
    // The text of a run of waiting lines of one colour as one insertion,
    // each line behind its paragraph separator (kept between writes).
    QString run_;
    // Lines under the first row of the document still to be removed.
    int pendingDrop_ = 0;
    static constexpr size_t kMaxPending = 4096;
    bool flushScheduled_ = false;
    // The last write by itself dropped every line the document had.
    bool lastWriteReplacedAll_ = false;
    // When the waiting lines last went into the document by themselves.
    QElapsedTimer lastFlush_;
    // Appends only note where the caret belongs: moving the widget's caret
    // scrolls and lays out the view, which is done once per event-loop pass
    // instead of once per line.
    bool caretPending_ = false;
    int resets_ = 0;
};
