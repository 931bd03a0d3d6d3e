#pragma once
#include "display/bandtable.h"
#include <QByteArrayView>
#include <QString>
#include <QStringEncoder>
#include <QStringView>
#include <array>
#include <initializer_list>
#include <memory>

// The marker line of spots not yet viewed: width - 1 asterisks and a blank,
// at most 123 asterisks.
QString Stars(int width);

// The stored spot text of every DX pane view (`BandPaneText`), by band entry
// 0..18 and show mode 0..2 (all spots, skimmer spots, other spots). Each line
// is stored behind CR LF, so a non-empty text starts with CR LF.
//
// The texts grow with the traffic and are trimmed before each new line by
// the spot-memory setting (in units of 12.5 spot lines): a text longer than
// units x 1100 characters keeps its last units x 1010, and the shown mode's
// text, once longer than units x 1000, loses its start up to the last line
// break in its first 5000 characters. Every cut is made at a line start, so
// a text always starts with CR LF of a whole line.
class BandTexts
{
public:
    static constexpr int Entries = BandTable::EntryCount;
    static constexpr int Modes = 3;

    // A copy: the texts are kept in UTF-8 (see Text).
    QString text(int entry, int mode) const;
    // The bytes a text's block holds, live or not.
    qsizetype heldBytes(int entry, int mode) const { return texts_[entry][mode].capacity; }
    // Appends CR LF + line.
    void append(int entry, int mode, QStringView line);
    // Appends CR LF + line to each of several texts: a spot goes into four
    // (all bands and its band, all spots and its kind), and is encoded once.
    struct Place
    {
        int entry;
        int mode;
    };
    void append(std::initializer_list<Place> places, QStringView line);
    void clear(int entry, int mode) { texts_[entry][mode] = Text(); }
    void clearAll();

    // Trims the three mode texts of an entry before a new line is filed;
    // `shownMode` is the mode the panes show. Returns how many lines the
    // shown mode's text lost at its start (the view drawn from it must lose
    // them too), 0 when it was not cut.
    int trim(int entry, int SpotMemoryUnits, int shownMode);

    // Removes the marker lines (with the line break in front of each) from
    // one text; true when one was removed.
    bool ClearStars(int entry, int mode);

private:
    // One text, in UTF-8: the lines are nearly all ASCII, so a byte a
    // character where UTF-16 takes two. The bounds count characters as
    // UTF-16 does, so the count is kept alongside. Lines cut from the start
    // only move the text's start; the bytes behind it are moved out when an
    // append needs the room and they are at least half as many as the live
    // ones (at most two bytes moved per byte cut), and the block grows to
    // half as much again as it holds: a text at its bound takes about one
    // and a half bytes a character, where a doubling UTF-16 string took up
    // to five.
    struct Text
    {
        std::unique_ptr<char[]> data;
        qsizetype front = 0; // the live text is [front, end)
        qsizetype end = 0;
        qsizetype capacity = 0;
        qsizetype units = 0; // UTF-16 units of the live text
        bool ascii = true;   // no byte above 0x7F: a byte is a unit

        QByteArrayView live() const { return QByteArrayView(data.get() + front, end - front); }
    };
    // The byte offset in the live text of the character holding UTF-16 unit
    // `unit`.
    static qsizetype byteOfUnit(const Text &t, qsizetype unit);
    // UTF-16 units of n live bytes from byte offset at.
    static qsizetype unitsIn(const Text &t, qsizetype at, qsizetype n);
    // Drops the first n live bytes; returns the lines they held (0 unless
    // asked to count them).
    static int dropFront(Text &t, qsizetype n, bool countLines);
    // Keeps the last `keep` characters, from the next line start on.
    static int keepTail(Text &t, qsizetype keep, bool countLines);
    static void makeRoom(Text &t, qsizetype n);
    // Appends bytes already encoded, of `units` UTF-16 units.
    static void appendEncoded(Text &t, QByteArrayView bytes, qsizetype units, bool ascii);

    std::array<std::array<Text, Modes>, Entries> texts_;
    QStringEncoder utf8_{QStringConverter::Utf8, QStringConverter::Flag::Stateless};
    // The line of a several-text append, CR LF first, kept between appends
    // so that it allocates only when a line is longer than any before.
    std::unique_ptr<char[]> encoded_;
    qsizetype encodedRoom_ = 0;
};
