#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>

class QPlainTextEdit;
class RawMonitor;

// Keeps the raw monitor's pane the mirror of the monitor's kept text.
// Appends wait for the next pass of the event loop (at most one edit in
// 50 ms, so a flood is drawn in batches) and go in as one edit; a
// cut drops the same leading lines from the pane. While the pane can't be
// seen it is left as it is and gets the whole text when it is shown again,
// so a busy feed costs the hidden pane nothing. A cut that reaches past what
// the pane holds replaces the pane's whole text at the next flush, read from
// the monitor then: in a flood that is every flush, and the appends and cuts
// in between cost the pane nothing. The view follows the newest line unless
// the user has scrolled up to read.
class MonitorPane : public QObject
{
public:
    MonitorPane(RawMonitor &monitor, QPlainTextEdit *pane);
    ~MonitorPane() override;

    // What the monitor's text went through.
    void append(QStringView piece);
    // The leading characters cut from the monitor's text (in view while
    // this runs).
    void cut(QStringView removed);
    // The pane takes the monitor's whole text at the next flush.
    void reset();

private:
    void schedule();
    void flush();
    void keepView(bool follow, int value);
    bool eventFilter(QObject *watched, QEvent *event) override;

    RawMonitor &monitor_;
    QPointer<QPlainTextEdit> pane_;
    QString text_;       // appended since the last flush (none while a reset waits)
    bool reset_ = false; // the next flush sets the monitor's whole text
    bool scheduled_ = false;
    bool stale_ = false; // hidden: the pane waits for the whole text
    int drop_ = 0;       // pane characters to lose at the start
    int shown_ = 0;      // kept characters the pane holds, after the drop
    bool follow_ = true; // the view is at the newest line (not scrolled up)
    QElapsedTimer lastFlush_;
    static constexpr qint64 kFlushIntervalMs = 50;
};
