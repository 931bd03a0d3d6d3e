#pragma once
#include <array>
#include <cstddef>

// The local band mask: bit i set hides band i (0 "160" .. 15 "4") from the
// band row, the filter pages and the alarm editor.
namespace BandMask {

constexpr int Bands = 16;
constexpr int AllBits = (1 << Bands) - 1;
// "WARC" ticks "30", "17", "12"; "VHF/UHF/MW" ticks "6" .. "MW" and "4".
constexpr int WarcBits = (1 << 4) | (1 << 6) | (1 << 8);
constexpr int VhfBits = 0xFC00;

// The mask the dialog's boxes give; nothing above bit 15 survives.
int fromBoxes(const std::array<bool, Bands> &ticked);
// The boxes a stored mask ticks (stray high bits are ignored).
std::array<bool, Bands> toBoxes(int mask);

}
