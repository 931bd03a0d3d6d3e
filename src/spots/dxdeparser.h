#pragma once
#include "spots/currentspot.h"
#include <QStringView>

class TimeDate;

// The classic "DX de " spot line of every node program:
//   DX de SPOTTER:   FREQ  DXCALL   comment ...   [cty]  HHMMZ [token]
namespace DxDeParser {

// Parses one classic line into spot, which it resets first. NodeType is the
// slot's node-type code; today (refreshed by its MakeTodaysDate) gives the
// UTC date and time for the midnight rule. False when the line is malformed
// (the spot is then to be dropped).
bool parse(QStringView line, QStringView NodeType, const TimeDate &today, CurrentSpot &spot);

// The node's country token at the end of a comment area: a word of at most
// five characters after a gap of two or more blanks within the last eight
// characters, trailing blanks included; empty when there is none.
QStringView TrailingToken(QStringView area);

} // namespace DxDeParser
