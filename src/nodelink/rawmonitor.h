#pragma once
#include <QString>
#include <QStringView>
#include <optional>

// The raw monitor's rules without the pane: which lines a display mode shows,
// the node-call tag, and the size rule of the pane's text (appended at the
// end, cut at the start). The pane widget mirrors the text kept here.
class MonitorPane;

class RawMonitor
{
public:
    // 0 all nodes, 1 the primary (shown) node only, 3 off, 4 DX spots only.
    int RawDisplayMode = 0;
    // Set by a spot parser right before it hands a spot line over.
    bool SpotLineFlag = false;
    // Whether a line so flagged is shown at all (the "DX spots" mode).
    bool showsSpotEchoes() const { return RawDisplayMode == 4; }

    struct Source
    {
        int slot = 0;        // the line's slot
        int shownSlot = 0;   // ShownSlot
        int slotCount = 0;   // SlotCount
        int optNodeUBound = 0;
        QStringView nodeCall; // SlotNodeCall of the line's slot
    };
    // The line as shown (CR LF first), or nothing when the mode hides it.
    // Clears SpotLineFlag as the mode rules say.
    std::optional<QString> lineFor(const QString &text, const Source &src);
    // The same line appended with the size rule, built in the kept text
    // itself: the monitor takes every line of every node.
    void show(QStringView text, const Source &src);

    static constexpr int kPaneLimit = 20000;
    static constexpr int kCutFrom = 5000;
    // How many leading characters to cut before adding addLength characters.
    static int cutLength(QStringView text, int addLength);

    // Appends a shown line with the size rule; returns whether it cut.
    bool append(const QString &line);
    // Appends as is: no line break, no mode test, no size limit.
    void appendRaw(const QString &text);
    // The kept text.
    QStringView view() const { return QStringView(buf_).sliced(start_); }
    QString text() const { return view().toString(); }
    void clear()
    {
        buf_.clear();
        start_ = 0;
    }

    // The pane that mirrors the text (null: none). It gets each appended
    // piece; after a cut either the characters cut or, when the cut split a
    // CR LF, the whole text.
    void setPane(MonitorPane *pane) { pane_ = pane; }

private:
    // How a line is shown: not at all, as it is, or with its node's call.
    enum class Form { Hidden, Plain, Tagged };
    Form formFor(const Source &src);
    // Appends pieces that make lineLength characters, after the cut that
    // makes room for them.
    bool appendPieces(const QStringView *pieces, int count, qsizetype lineLength);

    // The kept text is buf_ from start_ on: a cut moves start_, and the
    // lines move down to the buffer's start only once the cut-off part is
    // a few times the text's own size, not with every cut.
    QString buf_;
    qsizetype start_ = 0;
    static constexpr qsizetype kCompactAfter = 4 * kPaneLimit;
    MonitorPane *pane_ = nullptr;
};
