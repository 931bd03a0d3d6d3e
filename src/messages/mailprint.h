#pragma once
#include <QStringList>

class QPrinter;

// Prints text lines on the printer in a fixed-pitch font at 9 points, a long
// line wrapped at the page edge and a new page when one is full. False when
// the printer could not be started (nothing is printed then).
bool printFixedPitchLines(QPrinter &printer, const QStringList &lines);
