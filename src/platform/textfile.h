#pragma once
#include <QString>

// Whole-file and append access to the program's 8-bit text files. A file that
// is replaced as a whole goes through a temporary file renamed over the old
// one, so an interrupted write never leaves half a file behind.
namespace TextFile {
// The classic runtime's file error numbers, for callers that report them.
enum Error { NoError = 0, FileAlreadyOpen = 55, PermissionDenied = 70, PathFileAccess = 75, FileNotFound = 53 };

bool exists(const QString &path);
// Whole text; on failure returns an empty text and sets *error when given.
QString read(const QString &path, int *error = nullptr);
QByteArray readBytes(const QString &path, int *error = nullptr);
// Replaces the file atomically. Returns false (and the error) on failure.
bool write(const QString &path, const QString &text, int *error = nullptr);
bool writeBytes(const QString &path, const QByteArray &bytes, int *error = nullptr);
// Appends, creating the file when missing.
bool append(const QString &path, const QString &text, int *error = nullptr);
}
