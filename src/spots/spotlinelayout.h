#pragma once
#include <array>

// The layout of the spot line in the DX pane, computed by the display's
// layout routine and read by the line assembly.
struct SpotLineLayout
{
    std::array<int, 20> ColumnPos{};
    int DxLineWidth = 0;
    int FreqFieldWidth = 11;
    int DxCommentWidth = 30;
};
