#pragma once
#include "spots/currentspot.h"
#include <QString>
#include <QStringView>
#include <array>

// The "sh/dx" spot listing: the classic listing line as nodes write it,
//   FREQ(1-10) CALL ... dd-Mmm-yyyy HHMMZ comment [cty] <SPOTTER>
// or on skimmer servers ("TPZ") blank-separated fields, and the buffer that
// collects one listing until the node's prompt ends it.
namespace ShDxLine {

// Whether a node line is a listing line: frequency (columns 1-10, rounded)
// at least 1800 kHz, a "Z" at column 35 or later, and 4 characters ending 5
// before that "Z" reading as a year 2003..2049 (not tested on "TPZ" nodes).
bool isListingLine(QStringView line, QStringView NodeType);

// Parses one listing line into spot (reset first). False when the line is
// to be dropped (no date found, missing TPZ fields, a TPZ line not "CQ").
bool parse(QStringView line, QStringView NodeType, CurrentSpot &spot);

} // namespace ShDxLine

// One listing being collected. Lines are stored from index 100 downwards;
// at most 101 are kept, of which 1..100 are replayed.
struct SpotListingState
{
    static constexpr int kBufferSize = 101;
    std::array<QString, kBufferSize> ShDxReplyBuffer;
    int bufferSlot = 0;        // the slot whose listing the buffer holds
    int ListingLineCount = 0;  // lines taken into the buffer
    int ShDxLineTotal = 0;     // lines received for the listing
    double ShDxRequestTime = 0; // time-of-day clock (s) when the request went out
    double ShDxLatency = 0;    // seconds from the request to the first line
    float CommandLatency = 0;  // the node's command time ("Execute"); 0 unmeasured

    // Empties the buffer for a listing of slot.
    void recreate(int slot)
    {
        for (QString &s : ShDxReplyBuffer)
            s.truncate(0);
        bufferSlot = slot;
        ListingLineCount = 0;
    }
    // Stores a line: false when the buffer is full (the line is dropped).
    bool store(QStringView line)
    {
        if (ListingLineCount >= kBufferSize)
            return false;
        QString &dst = ShDxReplyBuffer[size_t(100 - ListingLineCount)];
        dst.truncate(0);
        dst.append(line);
        ++ListingLineCount;
        return true;
    }
};
