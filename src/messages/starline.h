#pragma once
#include <QStringView>

class QPlainTextEdit;

// The new-items marker of a text pane: a line of its own, made of
// asterisks only (at least 32 of them, one blank after them allowed). Node
// text never takes that form in the panes that use it (every WWV row starts
// with its date), so removing the marker never cuts what a node sent, even
// where that holds a run of asterisks.
namespace StarLine {

bool isMarker(QStringView line);

// Removes the pane's first marker line together with the line break in
// front of it (behind it, for a marker on the first line); false when the
// pane holds none.
bool removeFirst(QPlainTextEdit *pane);

}
