#pragma once
#include <array>

// Where the fields of a pane line stand: 1-based start columns of each field
// (`ColumnPos`, elements 0 to 19; 15 is never assigned), the column where an
// expanded line's comment starts (`DxLineWidth`), the frequency field's width
// and the width reserved for the comment. The display's layout routine
// writes it; the line assembly, the band finder, the views and the pane
// clicks read it.
struct SpotLineLayout
{
    std::array<int, 20> ColumnPos{};
    int DxLineWidth = 0;
    int FreqFieldWidth = 11;
    int DxCommentWidth = 30;
};
