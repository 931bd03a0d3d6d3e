/*
 * Maps names to files below a temporary directory and moves their bytes unchanged, with no
 * text-mode translation.
 */
#include "support/tempfolder.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

TempFolder::TempFolder() : dir_(QDir::tempPath() + QStringLiteral("/velmora-test-XXXXXX")) {}

void TempFolder::put(const QString &name, const QByteArray &bytes) const
{
    const QString p = path(name);
    // QFile creates no directories, so a name with a subfolder needs its parents made first.
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

QByteArray TempFolder::get(const QString &name) const
{
    QFile f(path(name));
    // A missing file reads like an empty one; has() tells them apart.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool TempFolder::has(const QString &name) const
{
    return QFileInfo::exists(path(name));
}
