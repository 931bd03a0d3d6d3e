#pragma once
#include <QString>

// Reflow of a multi-line text to a fixed width, breaking lines at blanks.
// Pure functions: the mail composer, the login-message pane and the node
// buttons all use them.
namespace TextReflow {

// The narrowest width the reflow works with; smaller widths are raised to it
// (a width of 0 or 1 could never shorten a line).
inline constexpr int MinWidth = 2;

// The text split at CR LF, every line longer than the width wrapped, joined
// again with CR LF. Lines of at most the width stay as they are.
QString MyJustify(const QString &text, int width, bool hardCut = false);

// One line wrapped at blanks into lines of at most the width, joined by
// CR LF: trailing blanks go first; a cut drops the blank it is made at and
// the blanks after it; a word longer than the width is broken into pieces
// of width - 1 characters, each followed by "-".
QString WrapLine(const QString &line, int width, bool hardCut = false);

}
