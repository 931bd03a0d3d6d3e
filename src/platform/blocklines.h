#pragma once
#include <QByteArray>
#include <QByteArrayView>

class QIODevice;

// The lines of a file read a block at a time, so a file of any size costs
// about one block of memory (a day's spot log after a flood is a hundred
// megabytes and more). Bytes are handed out as they stand; the caller
// decodes them.
class BlockLines
{
public:
    enum class Ends {
        Lf,   // a line ends at "\n"; a "\r" before it is dropped too
        CrLf, // a line ends only at "\r\n"; a lone "\n" belongs to the line
    };
    // Reads at most `limit` bytes of `in` (all of it when negative).
    BlockLines(QIODevice &in, Ends ends, qint64 limit = -1);

    // The next line without its line end, valid until the next call; false
    // when no bytes are left. The last line of a file without a line end is
    // handed out too, with ended() false.
    bool next(QByteArrayView &line);
    bool ended() const { return ended_; }
    // Where the line last handed out starts, counted from where reading
    // began.
    qint64 lineOffset() const { return lineOffset_; }

private:
    bool readMore();

    QIODevice &in_;
    const Ends ends_;
    qint64 left_;
    QByteArray block_;
    qsizetype start_ = 0, size_ = 0, scanFrom_ = 0;
    qint64 blockOffset_ = 0, lineOffset_ = 0; // of block_[0], of the last line
    bool atEnd_ = false, ended_ = false;
};
