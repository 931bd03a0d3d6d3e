#pragma once
#include <QString>
#include <optional>
#include <vector>

// The band/mode boxes 31..75 of the bands tab: fifteen band rows by three
// mode columns (box k = 31 + 15 * column + row). Each node program has its
// own name for the segment a box stands for, and its own segment edges.
// Tables only; the page applies them to its controls.
namespace BandModeNames {

constexpr int FirstBox = 31, LastBox = 75, BoxCount = 45;
inline int rowOf(int k) { return (k - FirstBox) % 15; }
inline int columnOf(int k) { return (k - FirstBox) / 15; }
// Range fields of box k (Text1 indexes).
inline int lowField(int k) { return 2 * k - 2; }
inline int highField(int k) { return 2 * k - 1; }

// The names the design gives and the two node programs that rename boxes.
enum class Dialect { StartUp, ArCluster, DxSpider };

// False for the five boxes no node program names (33, 45, 48, 60, 65):
// they never show and are never renamed.
bool named(int k);
// The box's name in a dialect; empty for a box that dialect leaves
// nameless (which hides it) and for the never-named boxes.
QString name(Dialect d, int k);

// A range as a dialect writes it: a side without value is left as it is.
struct Range
{
    std::optional<QString> low, high;
};
Range range(Dialect d, int k);

// The stored default of a range field at start-up (empty for the fields of
// the never-named boxes and of box 46).
QString startUpDefault(int field);

// Boxes whose presence depends on the node program, with their fields:
// shown (true) or hidden (false) after dressing for the dialect; nullopt for
// boxes the dressing leaves alone.
std::optional<bool> shownFor(Dialect d, int k);
// Range fields whose stored default both dressings clear.
const std::vector<int> &clearedDefaults();

}
