/*
 * Reads, replaces and appends to files as bytes, with a Cp1252 conversion around them for text.
 * The outcome goes to an optional error pointer, set on success too, with Qt's file errors reduced
 * to the numbers of TextFile::Error. Writers create missing directories first.
 */
#include "platform/textfile.h"
#include "platform/cp1252.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
int errorOf(QFileDevice::FileError e)
{
    switch (e) {
    case QFileDevice::NoError: return TextFile::NoError;
    case QFileDevice::PermissionsError: return TextFile::PermissionDenied;
    case QFileDevice::OpenError: return TextFile::PathFileAccess;
    default: return TextFile::PathFileAccess;
    }
}
void setError(int *error, int value)
{
    if (error)
        *error = value;
}
}

// False for a directory of that name.
bool TextFile::exists(const QString &path)
{
    return QFileInfo(path).isFile();
}

QByteArray TextFile::readBytes(const QString &path, int *error)
{
    QFile f(path);
    // Tested before opening, because errorOf() has no case that yields FileNotFound.
    if (!f.exists()) {
        setError(error, FileNotFound);
        return {};
    }
    if (!f.open(QIODevice::ReadOnly)) {
        setError(error, errorOf(f.error()));
        return {};
    }
    setError(error, NoError);
    return f.readAll();
}

QString TextFile::read(const QString &path, int *error)
{
    // A failed read arrives here as empty bytes, so only the error tells it from an empty file.
    return Cp1252::decode(readBytes(path, error));
}

bool TextFile::writeBytes(const QString &path, const QByteArray &bytes, int *error)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        setError(error, errorOf(f.error()));
        return false;
    }
    // After a short write commit() is not reached, and QSaveFile discards its temporary file,
    // leaving the old one as it was.
    if (f.write(bytes) != bytes.size() || !f.commit()) {
        setError(error, errorOf(f.error()));
        return false;
    }
    setError(error, NoError);
    return true;
}

bool TextFile::write(const QString &path, const QString &text, int *error)
{
    return writeBytes(path, Cp1252::encode(text), error);
}

bool TextFile::append(const QString &path, const QString &text, int *error)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) {
        setError(error, errorOf(f.error()));
        return false;
    }
    const QByteArray bytes = Cp1252::encode(text);
    if (f.write(bytes) != bytes.size()) {
        setError(error, errorOf(f.error()));
        return false;
    }
    setError(error, NoError);
    return true;
}
