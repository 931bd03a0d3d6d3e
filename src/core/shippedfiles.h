#pragma once
#include <QString>
#include <QStringList>

// The files the program comes with (the country file, the LoTW and eQSL
// member lists, the sound clips) are made once by the build into a folder of
// their own; a program folder that lacks one of them gets a copy at start.
// A file the program folder already has is never replaced, so the user's
// own lists and clips and the program's later rewrites of them stay.
namespace ShippedFiles {

struct Result
{
    QStringList copied; // relative paths ("wavfiles/letters/A.wav")
    QStringList failed; // relative paths that could not be copied
};

// Copies every file below `from` that `to` lacks, keeping the relative
// paths. A missing or empty `from` copies nothing. Hidden files (the
// build's own marks) are left out.
Result install(const QString &from, const QString &to);

}
