/*
 * Packs the sixteen band tick boxes into one integer, box i as bit i, and unpacks them again.
 */
#include "filters/bandmask.h"

namespace BandMask {

int fromBoxes(const std::array<bool, Bands> &ticked)
{
    int mask = 0;
    for (int i = 0; i < Bands; ++i)
        if (ticked[std::size_t(i)])
            mask |= 1 << i;
    return mask;
}

std::array<bool, Bands> toBoxes(int mask)
{
    std::array<bool, Bands> out{};
    for (int i = 0; i < Bands; ++i)
        out[std::size_t(i)] = (mask >> i) & 1;
    return out;
}

}
