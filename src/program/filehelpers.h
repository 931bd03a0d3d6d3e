#pragma once
#include <QString>

class Program;
class QWidget;

// Whole-file read and write and the font substitution of the windows. File
// names are taken as the program's texts give them: relative ones (and "\"
// separators) resolve inside the program folder.

// The whole file as text (one character per byte, Windows-1252), or "" when
// it is missing or unreadable. An empty file is deleted. A file held open
// elsewhere is offered for a retry; other failures go to the error log.
QString GetBinaryData(Program &program, const QString &FileName);

// Replaces the file with Text followed by CR LF, through a temporary file
// renamed over the old one (so no other writer sees half a file, locked or
// not). True when written; a failure is logged and gives false.
bool WriteToHd(Program &program, const QString &FileName, const QString &Text, bool LockWrite);

// Every control of the window (the window included) whose font is
// "MS Sans Serif" gets "Tahoma" at 8 points.
void SetFormFont(QWidget *Frm);
