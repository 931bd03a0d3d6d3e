#pragma once
#include <QString>

class Program;

// The one-run debug switch file "debug.cfg": one field, "yes" or "no".
namespace DebugSwitch {
inline constexpr const char *FileName = "debug.cfg";
// The first field of the file's text: a quoted field up to its closing quote,
// else the text up to the first comma or line end, without outer blanks.
QString firstField(const QString &text);
// What the file holds for a word: the word in double quotes, then CR LF.
QString record(const QString &word);
// The start-up's reading: "yes" switches debug mode on for this run, and
// the file is rewritten to "no" at once, so the next start is normal.
void readAtStart(Program &program);
}
