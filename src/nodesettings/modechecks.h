#pragma once
#include <QString>
#include <array>

// The seven spot-mode boxes ChkMode(0..6): their names and their places in
// two columns inside the "Modes Accepted" frame.
namespace ModeChecks {
inline constexpr int Count = 7;
struct Place
{
    int left, top; // twips
};
std::array<QString, Count> names();
// Box 0 keeps its left; boxes 1..3 go 240 twips apart below it, boxes 4..6
// at left 1100 beside boxes 0..2.
std::array<Place, Count> places(int left0);
}
