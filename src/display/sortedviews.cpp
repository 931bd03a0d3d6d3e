/*
 * Shows the spot pane sorted by frequency or by a column. A rebuild takes the stored text of the
 * current band, puts a fixed-width key before each line, keeps the results sorted in cboDxSpot,
 * draws them off screen and copies that into the pane. DxSort() does this by frequency for the
 * last hour at most, AllSort() by column for the whole text. New lines pass through sort() into a
 * queue that RunDxQue() empties one line a call. DxSort() lets events run while it works, so busy
 * flags turn away calls arriving meanwhile.
 */
#include "display/sortedviews.h"
#include "platform/controlcolours.h"
#include "core/busyflag.h"
#include "program/core.h"
#include "program/program.h"
#include "core/stringlists.h"
#include "display/dxpaneclicks.h"
#include "display/display.h"
#include "nodelink/nodelink.h"
#include "platform/richtextpane.h"
#include "platform/vbruntime.h"
#include "platform/vbtimer.h"
#include "platform/wait.h"
#include "spots/spots.h"
#include "ui/events.h"
#include "ui/form1.h"
#include "ui/mousepointer.h"
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <algorithm>

namespace {

// The `width` characters of a line from 1-based column `column`; empty
// where the column lies outside the line.
QStringView slice(QStringView line, int column, int width)
{
    if (column < 1 || column > line.size() || width <= 0)
        return {};
    return line.mid(column - 1, width);
}

// Gives exactly width characters, cut or filled with blanks. The keys are compared and cut up by
// position, so a field of another length would shift all that follow.
QString padCut(QStringView text, int width)
{
    QString s = text.left(width).toString();
    if (s.size() < width)
        s += QString(width - s.size(), u' ');
    return s;
}

QStringView trimmed(QStringView s)
{
    return s.trimmed();
}

// 12345 becomes "0012345", so that text order is number order.
QString stampText(int stamp)
{
    QString s = QString::number(stamp);
    if (s.size() < 7)
        s = QString(7 - s.size(), u'0') + s;
    return s.left(7);
}

// Each line of a stored text whose line ends are searched from its 10th
// character on, as the stored lines are never shorter.
template <class F>
void eachStoredLine(QStringView text, F fn)
{
    while (!text.isEmpty()) {
        // With 9 characters or fewer there is no 10th to search from, and the rest is handed on
        // whole. A line end before the 10th character is passed over, which would join a shorter
        // line to the next.
        const qsizetype lf = text.size() > 9 ? text.indexOf(u'\n', 9) : -1;
        if (lf < 0) {
            fn(text);
            return;
        }
        QStringView l = text.left(lf);
        if (l.endsWith(u'\r'))
            l.chop(1);
        fn(l);
        text = text.mid(lf + 1);
    }
}

QTextCharFormat colourFormat(int bgr)
{
    QTextCharFormat fmt;
    fmt.setForeground(RichTextPane::fromVbColour(bgr));
    return fmt;
}

} // namespace

// ---- Keys ------------------------------------------------------------------

QString DottedToNumber(QStringView text)
{
    // The parts 1, 2, 3 and 4 give 16909060, which has 8 digits and is returned as "0016909060"; a
    // 9-digit value gets one zero. With a first part of 1 to 255 and the others up to 255 the
    // result has 10 characters, and text order is number order. Anything but four parts gives an
    // empty key, and AllSort() leaves that line out.
    const auto parts = text.split(u'.');
    if (parts.size() != 4)
        return {};
    // Whole numbers only: the value needs 33 bits at most, exact in 64.
    qint64 value = 0;
    for (QStringView p : parts)
        value = value * 256 + Vb::Fix32(Vb::Val(p));
    QString s = QString::number(value);
    if (s.size() < 9)
        s.prepend(QLatin1String("00"));
    else if (s.size() == 9)
        s.prepend(u'0');
    return s;
}

// The button number is both the sort mode and the index into the two column tables. Keys are 12
// characters wide, except for button 15, which sorts by a number and is the one that can give an
// empty key.
QString SortKey(QStringView line, int button, const SpotLineLayout &layout,
                const std::array<int, 17> &DxColumnWidths)
{
    if (button == 15)
        return DottedToNumber(slice(line, layout.ColumnPos[19], 15));
    if (button < 0 || button >= int(DxColumnWidths.size()))
        return padCut(QStringView(), 12);
    const int width = DxColumnWidths[size_t(button)];
    QStringView field = slice(line, layout.ColumnPos[size_t(button)], width);
    // In a two-character column a lone digit 1 to 9 gets a zero: "5" becomes "05" and sorts before
    // "14". Other content falls through.
    if (width == 2) {
        const QStringView t = trimmed(field);
        if (t.size() == 1 && t[0] >= u'1' && t[0] <= u'9')
            return padCut(QString(u'0') + t.toString(), 12);
    }
    QStringView t = trimmed(field);
    if (!t.isEmpty() && (t[0] == u'+' || t[0] == u'-' || t[0] == u'='))
        t = t.mid(1);
    return padCut(t, 12);
}

// Gives minutes since midnight as four digits, not hours and minutes: "1430" gives 14 * 60 + 30,
// so "0870". Empty lines and separators count as 0 with ok true; an hour outside 0 to 23 sets ok
// to false.
QString SpotTime(QStringView line, const SpotLineLayout &layout, bool *ok)
{
    if (ok)
        *ok = true;
    if (line.isEmpty() || line.startsWith(u"*****"))
        return QStringLiteral("0000");
    const int c = layout.ColumnPos[1];
    const int hh = Vb::Fix32(Vb::Val(slice(line, c, 2)));
    const int mm = Vb::Fix32(Vb::Val(slice(line, c + 2, 2)));
    if (hh < 0 || hh > 23) {
        if (ok)
            *ok = false;
        return QStringLiteral("0000");
    }
    return QString::asprintf("%04d", hh * 60 + mm);
}

// 14025.5 gives "00014025.5"; the leading zeros make text order the same as number order.
QString keyFrequency(double freqKhz)
{
    return Vb::Format(freqKhz, u"00000000.0");
}

QString freqViewKey(QStringView line, double freqKhz, int minuteStamp, QStringView bandText,
                    const SpotLineLayout &layout)
{
    QString key;
    key.reserve(line.size() + 40);
    key += keyFrequency(freqKhz);
    key += u' ';
    key += padCut(slice(line, layout.ColumnPos[2], 12), 12);
    key += u' ';
    key += stampText(minuteStamp);
    key += u' ';
    key += padCut(bandText, 2);
    key += u' ';
    key += line;
    return key;
}

// The line starts at offset 30, which ColumnKeyLineColumn has to match. Within one sort key a
// blank comes before "1", so lines not marked as the current day stand above those that are, and
// time orders each group.
QString columnViewKey(QStringView line, QStringView sortKey, bool currentDay, QStringView time,
                      double freqKhz)
{
    QString key = padCut(sortKey, 12);
    key += u' ';
    key += currentDay ? u'1' : u' ';
    key += padCut(time, 4);
    key += u' ';
    key += keyFrequency(freqKhz);
    key += u' ';
    key += line;
    return key;
}

void DxSorter::add(const QString &key)
{
    auto less = [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    };
    // upper_bound puts a key after its equals, so duplicates are kept in order of arrival. The
    // search relies on the list staying in this order, without regard to case.
    entries_.insert(std::upper_bound(entries_.begin(), entries_.end(), key, less), key);
}

// Walks from the highest frequency down, removes lines older than the window and thins out
// near-equal spots of one call. Entries are only flagged in the loop and taken out after it, so
// the indexes hold while it runs.
FreqFilterResult filterFreqEntries(DxSorter &sorter, const FreqViewClock &clock,
                                   int SortWindowMinutes, const SpotLineLayout &layout)
{
    FreqFilterResult r;
    std::vector<QString> &e = sorter.entries();
    std::vector<bool> gone(e.size(), false);
    const int cut = clock.NowMinuteStamp - SortWindowMinutes;
    QString prevCall;
    int prevIndex = -1, prevStamp = 0, prevBand = -1;
    double prevFreq = 0;
    for (int i = int(e.size()) - 1; i >= 0; --i) {
        const QStringView key = e[size_t(i)];
        const QStringView line = key.mid(FreqKeyLineColumn - 1);
        const int m = SpotTime(line, layout).toInt();
        int stamp = m + clock.TodayMinuteBase;
        // At 00:10 a line of 23:50 has m = 1430, more than 10 + 5, and counts as 1430 - 1440 =
        // -10, twenty minutes old. The five minutes allow for a line slightly ahead of the clock.
        if (clock.SortNowMinutes < 61 && m > clock.SortNowMinutes + 5)
            stamp -= 1440; // a line of the evening before
        if (stamp < cut) {
            gone[size_t(i)] = true;
            // Age alone sets this; a duplicate removed below does not, so a refresh that finds
            // nothing but duplicates does not redraw.
            r.dropped = true;
            r.latestDroppedMinute = std::max(r.latestDroppedMinute, stamp - clock.TodayMinuteBase);
            continue;
        }
        const QString call = slice(line, layout.ColumnPos[2], 12).trimmed().toString();
        const int band = Vb::Fix32(Vb::Val(key.mid(32, 2)));
        const double freq = Vb::Val(key.left(10));
        // The comparison is with the last entry kept, so another call in between starts a new run.
        // With 14025.0 kept at stamp 100, the same call at 14020.0 on the same band with stamp 105
        // removes it; with stamp 100 or less the new one goes instead.
        if (call != prevCall) {
            prevCall = call;
        } else if (band == prevBand && std::abs(freq - prevFreq) < 30) {
            if (stamp <= prevStamp) {
                gone[size_t(i)] = true;
                continue;
            }
            gone[size_t(prevIndex)] = true;
        }
        prevIndex = i;
        prevStamp = stamp;
        prevFreq = freq;
        prevBand = band;
    }
    size_t out = 0;
    for (size_t i = 0; i < e.size(); ++i)
        if (!gone[i])
            e[out++] = std::move(e[i]);
    e.resize(out);
    return r;
}

// Slots already read stay in the list until the queue has run empty; the next add then starts over
// with one slot. After A and B are added and both taken, C goes to index 0.
void DxSpotQueue::add(const QString &line)
{
    if (PendingLineCount == 0) {
        PendingWriteIndex = 0;
        PendingReadIndex = 0;
        PendingLines = QStringList{QString()};
    } else {
        ++PendingWriteIndex;
        if (PendingWriteIndex >= PendingLines.size())
            PendingLines.append(QString());
    }
    PendingLines[PendingWriteIndex] = line;
    ++PendingLineCount;
}

QString DxSpotQueue::take()
{
    if (PendingLineCount <= 0 || PendingReadIndex >= PendingLines.size())
        return {};
    QString line = std::exchange(PendingLines[PendingReadIndex], QString());
    ++PendingReadIndex;
    --PendingLineCount;
    return line;
}

int PaneRowOrder::entryOfRow(int row, int entryCount) const
{
    // Rows count from 1. With 10 entries reversed, row 1 is entry 9 and row 10 is entry 0; with
    // firstEntryRow 2, row 2 is entry 0 and the heading above it gives -1.
    const int e = reversed ? entryCount - row : row - firstEntryRow;
    return e >= 0 && e < entryCount ? e : -1;
}

// ---- The views ---------------------------------------------------------------

SortedViews::SortedViews(Program &program, SpotDisplay &display)
    : program_(program), display_(display)
{
    Form1 &f = program_.form1();
    for (int i = 0; i < SortButtons::Count; ++i) {
        QRadioButton *b = f.optSortBy[i];
        if (!b)
            continue;
        // Push buttons: each choice is cleared again, so no two are linked.
        b->setAutoExclusive(false);
        Events::onOptionClick(b, [this, i] { optSortBy_Click(i); });
        // The keys held at the press choose the order of the view the click
        // then shows.
        Events::onMouseDown(b, [this, i](int, int Shift) { optSortBy_MouseDown(i, Shift); });
    }
    f.optSortBy[4]->setToolTip(QStringLiteral("Spotter's Node."));
    f.optSortBy[6]->setToolTip(QStringLiteral("Dx Station's State/Province"));
    f.optSortBy[7]->setToolTip(QStringLiteral("Dx Station's CQ Zone"));
    f.optSortBy[8]->setToolTip(QStringLiteral("Dx Station's ITU Zone"));
    f.optSortBy[9]->setToolTip(QStringLiteral("Dx Station's Grid Square"));
    f.optSortBy[10]->setToolTip(QStringLiteral("Spotter's Location"));
    f.optSortBy[11]->setToolTip(QStringLiteral("Spotter's State/Province"));
    f.optSortBy[12]->setToolTip(QStringLiteral("Spotter's CQ Zone"));
    f.optSortBy[13]->setToolTip(QStringLiteral("Spotter's ITU Zone"));
    f.optSortBy[15]->setToolTip(QStringLiteral("IP Address of Spotter"));
    f.optSortBy[16]->setToolTip(QStringLiteral("Heading to DX Station"));
    f.optSortBy[17]->setToolTip(QStringLiteral("Day of Month"));
    f.optSortBy[18]->setToolTip(QStringLiteral("Distance to DX Station"));
    f.optSortBy[19]->setToolTip(
        QStringLiteral("Lock DX Spot Scrolling.  Press \"ALL\" to unlock."));
}

SortedViews::~SortedViews()
{
}

PaneRowOrder SortedViews::liveRows() const
{
    if (display_.SortedView)
        return sortedRows;
    PaneRowOrder rows;
    const int band = display_.CurrentBand;
    if (display_.SortClickShift == 4 && (band == 0 || band == BandTable::AlarmEntry))
        rows.reversed = true;
    return rows;
}

void SortedViews::clearButton(int Index)
{
    if (QRadioButton *b = program_.form1().optSortBy[Index]) {
        // Without the blocker, clearing the button would send out a change that the user did not
        // make.
        const QSignalBlocker quiet(b);
        b->setChecked(false);
    }
}

void SortedViews::optSortBy_MouseDown(int, int Shift)
{
    // Shift is a bit mask in which 2 is Ctrl and 4 is Alt. Both values stay until the next press,
    // so later redraws keep the order chosen.
    display_.SortClickShift = Shift;
    SortClickCtrl = Shift & 2;
}

void SortedViews::optSortBy_Click(int Index)
{
    Form1 &f = program_.form1();
    if (Index == SortButtons::Lock) {
        if (!display_.DxPaneLocked)
            lockPane();
        clearButton(Index);
        return;
    }
    if (Index >= 16 && Index <= 18) {
        clearButton(Index);
        return;
    }
    if (Index < 0 || Index > 15)
        return;
    // A rebuild lets events run, so a second click can arrive while the first is at work. It is
    // given up, and DxSortMode stays as the running view needs it.
    if (SortByBusy) {
        clearButton(Index);
        return;
    }
    {
        MousePointer::Busy busy;
        display_.paneClicks().cmdScroll_Click(0);
        display_.DxSortMode = Index;
        SortBy(Index);
    }
    clearButton(Index);
    RichTextPane *rtb = f.RtbDx;
    QTextCursor c(rtb->document());
    c.movePosition(QTextCursor::End);
    c.movePosition(QTextCursor::StartOfBlock);
    rtb->setTextCursor(c);
}

// Freezes the pane by copying it: the text goes to RtbDxLocked in the same place, and the live
// pane is hidden but can still be redrawn. lockedLines and lockedRows are taken together with the
// text, so that a row of the frozen pane still finds its own entry when the live list has moved
// on.
void SortedViews::lockPane()
{
    Form1 &f = program_.form1();
    lockedLines = display_.pane().DxPaneLineInfo();
    lockedRows = liveRows();
    QRadioButton *lock = f.optSortBy[SortButtons::Lock];
    paintLock(lock);
    RichTextPane *live = f.RtbDx;
    RichTextPane *frozen = f.RtbDxLocked;
    frozen->clear();
    QTextCursor into(frozen->document());
    into.insertFragment(QTextDocumentFragment(live->document()));
    frozen->setGeometry(live->geometry());
    frozen->show();
    live->hide();
    display_.DxPaneLocked = true;
    QTextCursor c(frozen->document());
    c.movePosition(QTextCursor::End);
    c.movePosition(QTextCursor::StartOfBlock);
    frozen->setTextCursor(c);
    lock->setText(QStringLiteral(" Locked "));
    display_.OptDisplayPositions();
}

void SortedViews::paintLock(QWidget *lock)
{
    ControlColours::setFore(lock, Qt::white);
    ControlColours::setBack(lock, RichTextPane::fromVbColour(255));
}

void SortedViews::restartRefresh()
{
    VbTimer *t = program_.nodeLink().TmrConnRetry(0);
    if (!t)
        return;
    // Off and on again starts the interval from zero, so the next refresh comes a full interval
    // after this rebuild.
    if (t->Enabled()) {
        t->setEnabled(false);
        t->setEnabled(true);
    } else {
        t->setInterval(60000);
        t->setEnabled(true);
    }
}

bool SortedViews::refreshTick()
{
    // False tells the caller that the tick is not for the frequency view; true that it has been
    // dealt with, even if only put off.
    if (display_.DxSortMode != 0 || cboDxSpot.isEmpty())
        return false;
    if (viewBusy_ || SortByBusy)
        return true; // a rebuild is running; the next tick refreshes
    DxSort(QStringLiteral("Refresh"));
    return true;
}

// Colours the buttons, sets the refresh timer and starts the view: 0 by frequency, 1 in time
// order, others by column. It does not set DxSortMode, which the views read, so callers set it
// first. The timer is left running for mode 0, where lines go out of date even when no new one
// arrives.
void SortedViews::SortBy(int mode)
{
    if (SortByBusy)
        return;
    const BusyFlag busy{SortByBusy};
    Form1 &f = program_.form1();
    for (int i = 0; i < SortButtons::Count; ++i) {
        QRadioButton *b = f.optSortBy[i];
        if (!b)
            continue;
        const bool chosen = i == mode;
        ControlColours::setFore(b, chosen ? Qt::white : Qt::black);
        ControlColours::setBack(b, chosen ? Qt::black : Qt::white);
    }
    // The lock button keeps its own colours while locked.
    if (display_.DxPaneLocked)
        paintLock(f.optSortBy[SortButtons::Lock]);
    VbTimer *refresh = program_.nodeLink().TmrConnRetry(0);
    if (mode == 0) {
        if (refresh) {
            refresh->setInterval(60000);
            refresh->setEnabled(false);
            refresh->setEnabled(true);
        }
        display_.SortedView = true;
        DxSort(QString());
    } else if (mode == 1) {
        if (refresh)
            refresh->setEnabled(false);
        display_.SortedView = false;
        display_.UpdateDxSpots();
    } else {
        if (refresh)
            refresh->setEnabled(false);
        display_.SortedView = true;
        AllSort(QString());
    }
    clearButton(mode);
    f.RtbDx->caretToEnd();
}

// True means that the queue has taken the line; on false nothing has been done with it.
bool SortedViews::sort(const QString &line)
{
    if (!display_.SortedView)
        return false;
    queue.add(line);
    return true;
}

void SortedViews::RunDxQue()
{
    // DxSort() lets events run, and one of them may lead here again; the queued lines then wait
    // for a later call.
    if (RunDxQueBusy)
        return;
    const BusyFlag busy{RunDxQueBusy};
    const QString line = queue.take();
    if (line.isEmpty())
        return;
    const int mode = display_.DxSortMode;
    if (mode == 0)
        DxSort(line);
    else if (mode >= 2 && mode <= 4)
        AllSort(line);
}

int SortedViews::visibleLines() const
{
    if (DxVisibleLines > 0)
        return DxVisibleLines;
    const RichTextPane *rtb = program_.form1().RtbDx;
    // A pane 300 pixels high with 16-pixel lines gives 18.75, so 19 rows.
    const int lineHeight = std::max(1, rtb->fontMetrics().lineSpacing());
    return std::max(1, int(std::lround(double(rtb->height()) / lineHeight)));
}

void SortedViews::showSorted(QTextDocument &drawn, double seconds)
{
    Form1 &f = program_.form1();
    RichTextPane *rtb = f.RtbDx;
    rtb->hide();
    const QString count = QString::number(display_.pane().DxPaneLineCount());
    if (f.txtRtbdx->text() != count)
        f.txtRtbdx->setText(count);
    rtb->clear();
    QTextCursor into(rtb->document());
    into.insertFragment(QTextDocumentFragment(&drawn));
    display_.UnlockDxDisplay(false);
    const QString time = Vb::Format(seconds, u"0.000");
    display_.showTime(time);
}

// The text of line chooses the kind of run: empty builds the list anew from the stored text,
// "Refresh" only drops what has aged, and other text is one new line for the list. All three share
// the filter and the drawing below.
void SortedViews::DxSort(const QString &line)
{
    // One rebuild at a time: a call that arrives during the event passes of
    // a running one is done again when that one ends.
    if (viewBusy_) {
        if (line.isEmpty())
            rebuildAgain_ = true;
        else if (line != u"Refresh")
            queue.add(line); // not lost: the queue hands it on later
        return;
    }
    const BusyFlag busy{viewBusy_};

    QElapsedTimer started;
    started.start();
    restartRefresh();
    Settings &s = display_.options;
    const SpotLineLayout &layout = display_.layout;
    // The window may widen by up to 20 minutes a run, and the loop below narrows it until the
    // lines fit: from 35 it starts at 55, from 50 at 60.
    display_.SortWindowMinutes = std::min(display_.SortWindowMinutes + 20, 60);
    TimeDate &td = program_.core().timeDate;
    td.MakeTodaysDate();
    const QDateTime now = td.utcNow();
    SortNowMinutes = now.time().hour() * 60 + now.time().minute();
    const bool refresh = line == u"Refresh";

    if (line.isEmpty()) {
        SortWindowCaption = QStringLiteral("Last Hour");
        display_.pane().resetLines();
        const QString &stored = display_.BandPaneText.text(display_.CurrentBand,
                                                           display_.SkimmerShowMode);
        if (stored.size() < 11) {
            cboDxSpot.clear();
            Form1 &f = program_.form1();
            f.RtbDx->setPlain(u" ", 0);
            sortedRows = {2, false};
            display_.UnlockDxDisplay(false);
            return;
        }
        cboDxSpot.clear();
        const int hour = now.time().hour();
        const int today = now.date().day();
        int read = 0;
        eachStoredLine(QStringView(stored).mid(2), [&](QStringView l) {
            if (++read % 20 == 0)
                Wait::yield();
            // The day is tested only from hour 1 to 22, because near midnight the last hour can
            // touch two dates.
            if (s.ArDate && hour >= 1 && hour <= 22
                && Vb::Fix32(Vb::Val(slice(l, layout.ColumnPos[17], 2))) != today)
                return;
            QString hhmm = slice(l, layout.ColumnPos[1], 4).toString();
            td.ParseHhmm(hhmm);
            if (l.startsWith(u"*****") || l.isEmpty())
                return;
            double freq = 0;
            QString band = QStringLiteral("  ");
            display_.GetBand(l, freq, band);
            cboDxSpot.add(freqViewKey(l, freq, td.TodayMinuteBase + td.HhmmMinutes, band, layout));
        });
    } else if (refresh) {
        if (cboDxSpot.isEmpty())
            return;
    } else {
        double freq = 0;
        QString band = QStringLiteral("  ");
        display_.GetBand(line, freq, band);
        cboDxSpot.add(freqViewKey(line, freq, program_.spots().current.SpotMinuteStamp, band,
                                  layout));
    }

    const FreqViewClock clock{SortNowMinutes, td.TodayMinuteBase, td.UtcMinuteStamp};
    const int visible = visibleLines();
    bool droppedAny = false;
    // Each pass filters and, while there are too many lines, takes a minute off the window. With
    // 19 visible rows it stops at 16 entries, as 16 - 1 <= 19 - 4. An empty list or a window of 0
    // also ends it, so it cannot run on for ever.
    for (;;) {
        const FreqFilterResult r =
            filterFreqEntries(cboDxSpot, clock, display_.SortWindowMinutes, layout);
        droppedAny = droppedAny || r.dropped;
        if (refresh && !droppedAny)
            return; // nothing changed: the pane stays as drawn
        // 845 minutes give "Since 1405Z". A value of 0 or below lies at midnight or on the evening
        // before and leaves the caption as it is.
        if (r.latestDroppedMinute > 0)
            SortWindowCaption = QString::asprintf("Since %02d%02dZ", r.latestDroppedMinute / 60,
                                                  r.latestDroppedMinute % 60);
        if (cboDxSpot.isEmpty())
            break;
        if (cboDxSpot.count() - 1 <= visible - 4) {
            if (display_.SortWindowMinutes == 60)
                SortWindowCaption = QStringLiteral("Last Hour");
            break;
        }
        if (display_.SortWindowMinutes <= 0)
            break;
        --display_.SortWindowMinutes;
    }

    // Draw: the heading on its own first row, the lines below it, highest
    // frequency first (lowest first with Alt alone).
    display_.pane().resetLines();
    QTextDocument drawn;
    QTextCursor c(&drawn);
    c.insertText(SortWindowCaption, colourFormat(0));
    const int n = cboDxSpot.count();
    const bool ascending = display_.SortClickShift == 4;
    for (int k = 0; k < n; ++k) {
        const QString &key = cboDxSpot.at(ascending ? k : n - 1 - k);
        if (key.isEmpty())
            continue;
        const int band = std::clamp(Vb::Fix32(Vb::Val(QStringView(key).mid(32, 2))), 0,
                                    BandTable::EntryCount - 1);
        const QStringView l = QStringView(key).mid(FreqKeyLineColumn - 1);
        c.insertBlock();
        c.insertText(l.toString(), colourFormat(s.BandColour[size_t(band)]));
        display_.LookUpCalls(l);
        if (k % 10 == 0)
            Wait::yield();
    }
    // The heading takes row 1, so the first spot stands in row 2.
    sortedRows = {2, false};
    showSorted(drawn, double(started.nsecsElapsed()) / 1e9);
    if (std::exchange(rebuildAgain_, false) && display_.SortedView && display_.DxSortMode == 0) {
        // The flag is still up here and would turn this call away, so it is let down first. The
        // request is cleared even when the view has changed meanwhile, as it no longer applies.
        viewBusy_ = false;
        DxSort(QString());
    }
}

void SortedViews::AllSort(const QString &line)
{
    if (viewBusy_) {
        if (line.isEmpty())
            rebuildAgain_ = true;
        return;
    }
    QElapsedTimer started;
    started.start();
    TimeDate &td = program_.core().timeDate;
    const QTime t = td.utcNow().time();
    const int now = t.hour() * 100 + t.minute();
    // The clock is one number, 22:59 being 2259. Before 2300 the marks are on and a new line
    // changes nothing. The first call from 2300 on switches them off and rebuilds, and later ones
    // rebuild only for an empty line. The text of line is not used.
    if (now < 2300) {
        MidnightMarkOn = true;
        if (!line.isEmpty())
            return;
    } else if (MidnightMarkOn) {
        MidnightMarkOn = false;
    } else if (!line.isEmpty()) {
        return;
    }

    const BusyFlag busy{viewBusy_};
    Form1 &f = program_.form1();
    Settings &s = display_.options;
    const SpotLineLayout &layout = display_.layout;
    const auto &widths = program_.core().startupTables.DxColumnWidths;
    const int button = display_.DxSortMode;
    display_.pane().resetLines();
    const QString &stored = display_.BandPaneText.text(display_.CurrentBand,
                                                       display_.SkimmerShowMode);
    if (stored.isEmpty()) {
        cboDxSpot.clear();
        f.RtbDx->setPlain(u" ", 0);
        sortedRows = {1, false};
        display_.UnlockDxDisplay(false);
        return;
    }
    QStringView work = stored;
    if (work.size() > 10)
        work = work.mid(2);
    cboDxSpot.clear();
    QStringList pieces = work.toString().split(QStringLiteral("\r\n"));
    // Brings lines with the same first 12 characters together, which the comparison with
    // lastSpotter needs to keep one of each.
    ShellSortVariant(pieces);
    QString lastSpotter;
    for (const QString &piece : std::as_const(pieces)) {
        const QString key = SortKey(piece, button, layout, widths);
        if (key.isEmpty())
            continue;
        if (button == 15) {
            const QString first = piece.left(12);
            if (first != lastSpotter)
                lastSpotter = first;
            else if (SortClickCtrl != 2)
                continue;
        }
        const QStringView time = slice(piece, layout.ColumnPos[1], 4);
        if (time.startsWith(u'*') || piece.startsWith(u"*****"))
            continue;
        double freq = 0;
        QString band = QStringLiteral("  ");
        display_.GetBand(piece, freq, band);
        // At 00:10 now is 10: a line of 0015 is below 39 and gets the mark, one of 2355 does not
        // and sorts before it under the same key.
        const bool marked = MidnightMarkOn && Vb::Val(time) < now + 29;
        cboDxSpot.add(columnViewKey(piece, key, marked, time, freq));
    }

    QTextDocument drawn;
    QTextCursor c(&drawn);
    const int entry = display_.CurrentBand;
    // These two views mix bands, so a line takes the colour of its own band; elsewhere one code
    // serves all lines.
    const bool byLine = entry == BandTable::AllEntry || entry == BandTable::AlarmEntry;
    QString lastIp;
    for (int k = 0; k < cboDxSpot.count(); ++k) {
        QString l = cboDxSpot.at(k).mid(ColumnKeyLineColumn - 1);
        int code = entry;
        if (byLine) {
            double freq = 0;
            QString band = QStringLiteral("  ");
            code = int(display_.GetBand(l, freq, band));
        }
        if (button == 15) {
            QString ip = slice(l, layout.ColumnPos[19], 15).toString();
            while (ip.endsWith(u' '))
                ip.chop(1);
            // Rows are sorted by this column, so equal values are neighbours; the second and later
            // ones get "#" as their 12th character.
            if (ip == lastIp && l.size() >= 12)
                l[11] = u'#';
            else
                lastIp = ip;
        }
        if (k > 0)
            c.insertBlock();
        c.insertText(l, colourFormat(s.BandColour[size_t(std::clamp(code, 0, BandTable::EntryCount - 1))]));
        display_.LookUpCalls(l);
    }
    // There is no heading in this view, so row 1 is the first entry.
    sortedRows = {1, false};
    showSorted(drawn, double(started.nsecsElapsed()) / 1e9);
    f.RtbDx->caretToEnd();
    if (std::exchange(rebuildAgain_, false) && display_.SortedView && display_.DxSortMode >= 2) {
        viewBusy_ = false;
        AllSort(QString());
    }
}
