#pragma once
#include <QString>
#include <QStringView>

// The number rules of the spot-memory and spot-log window frmSpots, apart
// from its widgets. Spot memory is kept in units of 12.5 spot lines and shown
// as a number of spots.
namespace SpotMemoryRules {
constexpr double LinesPerUnit = 12.5;
constexpr int MinimumSpots = 10;

// "Default": 200 spots (16 units) per store, 7 days kept, 8 hours reloaded.
constexpr int DefaultUnits = 16;
constexpr int DefaultKeepSpotsDays = 7;
constexpr int DefaultReloadHours = 8;

// The spots a memory size stands for, as the shortest decimal text (50 -> "625").
QString memoryBoxText(int units);

// A spot-memory box left by the user: below 10 spots (an empty box or text
// that is no number included) the box becomes "10". Only the box's leading
// number counts, so "300 spots" is 300. Returns the size in units, halves
// to the even neighbour (200 -> 16, 630 -> 50); *boxText receives the text
// the box is to show.
int memoryUnits(QStringView text, QString *boxText);

// The whole number at the start of a box (days kept, hours reloaded), halves
// to the even neighbour; saturates at the 32-bit range.
int leadingWholeNumber(QStringView text);

// A number as the boxes first show it: " 7".
QString numberBoxText(int value);

// The tool tip of "Save Dx Spots To Log File": where the log files go.
QString logFolderToolTip(const QString &programFolder);
}
