#pragma once
#include <QString>
#include <QStringView>
#include <deque>

class RichTextPane;
struct SpotLineLayout;

// What a click on a drawn pane line needs: its DX call, spotter and
// frequency text, in drawing order (a marker line holds "*"). The line is
// kept whole, shared with the pane's copy of it, with where each text lies
// in it: no allocation of its own per spot.
class DxPaneLine
{
public:
    // The texts of a drawn line as the given layout places them.
    DxPaneLine(const QString &line, bool ClassicDisplay, const SpotLineLayout &layout);
    static DxPaneLine marker();

    QStringView call() const { return part(call_); }
    QStringView spotter() const { return part(spotter_); }
    QStringView freq() const { return part(freq_); }

private:
    struct Part
    {
        int at = 0;
        int size = 0;
    };
    DxPaneLine() = default;
    QStringView part(Part p) const { return QStringView(line_).mid(p.at, p.size); }

    QString line_;
    Part call_, spotter_, freq_;
};
// A deque: the pane drops its oldest line for nearly every new one in a
// flood, which a vector pays for by moving all the others.
using DxPaneLines = std::deque<DxPaneLine>;

// The DX pane `RtbDx` as the display writes it: new spot lines appended at
// the end (or inserted at the top for the newest-first order), marker lines,
// and the time-order rebuild from a stored band text, with the per-line data
// behind the pane's clicks (`DxPaneLineInfo`).
class DxPane
{
public:
    explicit DxPane(RichTextPane *pane) : pane_(pane) {}

    RichTextPane *pane() const { return pane_; }

    // A new spot line in its band colour: at the end, the caret at the start
    // of the new line; or, newest first, at the top.
    void addSpot(const QString &line, int bgr, bool newestFirst);
    // The marker line of spots not yet viewed, in black, at the end.
    void addMarker(QStringView stars);

    // Drops the first `count` spot lines under the pane's empty first row,
    // with their click data: the pane follows its stored text losing its
    // start, without being drawn again.
    void dropLeadingLines(int count);

    // Records one drawn line (`LookUpCalls`); an empty line records nothing.
    void LookUpCalls(const QString &line, bool ClassicDisplay, const SpotLineLayout &layout);
    void resetLines() { lines_.clear(); }
    void addMarkerLine() { lines_.push_back(DxPaneLine::marker()); }
    int DxPaneLineCount() const { return int(lines_.size()); }
    const DxPaneLines &DxPaneLineInfo() const { return lines_; }

private:
    RichTextPane *pane_;
    DxPaneLines lines_;
};
