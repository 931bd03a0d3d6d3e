#include "core/shippedfiles.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

ShippedFiles::Result ShippedFiles::install(const QString &from, const QString &to)
{
    Result result;
    if (from.isEmpty() || !QFileInfo(from).isDir())
        return result;
    const QDir source(from);
    const QDir target(to);
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString rel = source.relativeFilePath(file);
        if (rel.startsWith(u'.') || rel.contains(QStringLiteral("/.")))
            continue;
        const QString dest = target.filePath(rel);
        // A link, folder or file of that name is the user's: left alone.
        if (QFileInfo(dest).exists() || QFileInfo(dest).isSymLink())
            continue;
        // Copied under a temporary name and renamed, so an interrupted start
        // never leaves half a file that the next start would take as the user's.
        const QString part = dest + QStringLiteral(".part");
        QFile::remove(part);
        const bool ok = QDir().mkpath(QFileInfo(dest).absolutePath()) && QFile::copy(file, part)
                        && QFile(part).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                      | QFileDevice::ReadGroup | QFileDevice::ReadOther)
                        && QFile::rename(part, dest);
        if (ok) {
            result.copied.append(rel);
        } else {
            QFile::remove(part);
            result.failed.append(rel);
        }
    }
    result.copied.sort();
    result.failed.sort();
    return result;
}
