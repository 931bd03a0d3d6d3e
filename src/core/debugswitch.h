#pragma once
#include <QString>

// The one-run debug switch file "debug.cfg": one field, "yes" or "no".
namespace DebugSwitch {
inline constexpr const char *FileName = "debug.cfg";
// The first field of the file's text: a quoted field up to its closing quote,
// else the text up to the first comma or line end, without outer blanks.
QString firstField(const QString &text);
// What the file holds for a word: the word in double quotes, then CR LF.
QString record(const QString &word);
}
