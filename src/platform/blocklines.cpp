/*
 * Cuts a device's bytes into lines out of one reused buffer. next() looks for a line feed and,
 * finding none, calls readMore(), which moves the unfinished line to the front and appends a
 * block. start_ marks the current line, scanFrom_ where the search goes on, size_ the end of the
 * valid bytes.
 */
#include "platform/blocklines.h"
#include <QIODevice>
#include <algorithm>
#include <cstring>
#include <limits>

namespace {
constexpr qsizetype kBlock = 64 * 1024;
}

BlockLines::BlockLines(QIODevice &in, Ends ends, qint64 limit)
    : in_(in), ends_(ends), left_(limit < 0 ? std::numeric_limits<qint64>::max() : limit)
{
}

bool BlockLines::readMore()
{
    // What is left of the block moves to its front before the next read.
    if (start_ > 0) {
        std::memmove(block_.data(), block_.constData() + start_, size_t(size_ - start_));
        size_ -= start_;
        // The search position moves with the bytes and blockOffset_ grows by the same amount, so
        // line offsets keep counting from the first byte read.
        scanFrom_ -= start_;
        blockOffset_ += start_;
        start_ = 0;
    }
    const qint64 want = std::min<qint64>(kBlock, left_);
    if (want <= 0)
        return false;
    if (block_.size() < size_ + want)
        block_.resize(size_ + want);
    const qint64 got = in_.read(block_.data() + size_, want);
    if (got <= 0)
        return false;
    size_ += got;
    left_ -= got;
    return true;
}

bool BlockLines::next(QByteArrayView &line)
{
    for (;;) {
        const QByteArrayView rest(block_.constData() + scanFrom_, size_ - scanFrom_);
        const qsizetype at = rest.indexOf('\n');
        if (at >= 0) {
            const qsizetype end = scanFrom_ + at;
            const bool cr = end > start_ && block_.at(end - 1) == '\r';
            if (ends_ == Ends::CrLf && !cr) {
                // For "a\nb\r\n" only the search moves on here; start_ stays, so the line comes
                // out as "a\nb".
                scanFrom_ = end + 1; // a lone line feed inside the line
                continue;
            }
            line = QByteArrayView(block_.constData() + start_, end - start_ - (cr ? 1 : 0));
            lineOffset_ = blockOffset_ + start_;
            start_ = scanFrom_ = end + 1;
            ended_ = true;
            return true;
        }
        // Searched bytes are not searched again after the next read.
        scanFrom_ = size_;
        if (!atEnd_ && readMore())
            continue;
        atEnd_ = true;
        if (start_ >= size_)
            return false;
        line = QByteArrayView(block_.constData() + start_, size_ - start_);
        lineOffset_ = blockOffset_ + start_;
        start_ = scanFrom_ = size_;
        ended_ = false;
        return true;
    }
}
