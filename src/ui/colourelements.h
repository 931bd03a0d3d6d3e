#pragma once
#include <QString>
#include <QStringList>
#include <array>

struct Settings;

// The display elements the colour window offers, with what each paints and
// where the user sees it. Widget-free: the window and its tests read it.
namespace ColourElements {

enum class Paint {
    Back,      // back colour of the listed controls
    Fore,      // text colour of the listed controls
    NodeState, // no pane: sampled on the connection table
    BandText,  // the text colour of the current band's spot lines
    Inert,     // offered and stored, painting nothing
};

struct Element
{
    int index;               // optColour(index)
    const char *name;        // its caption, matched exactly
    QString Settings::*value; // nullptr for the band text colour
    Paint paint;
    const char *controls;    // object names, blank-separated; "X(a..b)" is a run
    int tab;                 // main-window page that shows it; -1 none
    int dialogDefault;       // what "Default Colour" applies
    int column, row;         // place in the window's grid
};

const std::array<Element, 22> &elements();
// The element of that caption, nullptr for none.
const Element *find(const QString &name);
// The object names an element's controls carry, runs expanded.
QStringList controlNames(const Element &e);

// "Default Colour": the element's dialog default; white for a name that
// offers none ("Form" included).
int dialogDefault(const QString &name);

// What the settings keep for a colour picked: 0 means "not set" there, so
// pure black is kept as 1 (one step off black) and survives a restart.
int storedColour(int colour);

struct Rgb
{
    int r = 0, g = 0, b = 0;
};
// Red in the low byte; a negative (system) colour counts as black.
Rgb ColorCodeToRGB(int colour);

// The tab-correction buttons: 0 a step up, 1 a step down, others reset.
float tabCorrectionStep(float TabCorrection, int Index);

// The grid's column lefts (twips): the design's, moved right where the
// column before it is wider than the design gap.
std::array<int, 4> gridLefts(const std::array<int, 4> &widest);

} // namespace ColourElements
