#pragma once
#include <QString>
#include <QStringView>
#include <array>
#include <deque>
#include <initializer_list>

class RichTextPane;
struct SpotLineLayout;

// What a click on a drawn pane line needs: its DX call, spotter and
// frequency text, in drawing order (a marker line holds "*"). The three
// texts are kept one after another in the entry itself, a few dozen
// characters that a flood's line writes straight after the one before it:
// no allocation per spot (only texts too long for that room go to the heap).
class DxPaneLine
{
public:
    // The texts of a drawn line as the given layout places them.
    DxPaneLine(QStringView line, bool ClassicDisplay, const SpotLineLayout &layout);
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
    // Keeps the texts of the given places of the line in that order.
    void keep(QStringView line, std::initializer_list<Part *> parts);
    QStringView texts() const
    {
        return spill_.isNull() ? QStringView(room_.data(), roomUsed_) : QStringView(spill_);
    }
    QStringView part(Part p) const { return texts().mid(p.at, p.size); }

    static constexpr int kRoom = 40;
    std::array<char16_t, kRoom> room_{};
    int roomUsed_ = 0;
    Part call_, spotter_, freq_;
    QString spill_;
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
    void addSpot(QStringView line, int bgr, bool newestFirst);
    // The marker line of spots not yet viewed, in black, at the end.
    void addMarker(QStringView stars);

    // Drops the first `count` spot lines under the pane's empty first row,
    // with their click data: the pane follows its stored text losing its
    // start, without being drawn again.
    void dropLeadingLines(int count);

    // Records one drawn line (`LookUpCalls`); an empty line records nothing.
    void LookUpCalls(QStringView line, bool ClassicDisplay, const SpotLineLayout &layout);
    void resetLines() { lines_.clear(); }
    void addMarkerLine() { lines_.push_back(DxPaneLine::marker()); }
    int DxPaneLineCount() const { return int(lines_.size()); }
    const DxPaneLines &DxPaneLineInfo() const { return lines_; }

private:
    RichTextPane *pane_;
    DxPaneLines lines_;
};
