/*
 * Settles one absolute root folder and resolves the program's relative file names against it.
 */
#include "platform/programfolder.h"
#include <QDir>
#include <QStandardPaths>

ProgramFolder::ProgramFolder(const QString &root)
    : root_(QDir::cleanPath(QDir(root).absolutePath()))
{
}

ProgramFolder ProgramFolder::fromArguments(const QStringList &arguments)
{
    // A trailing --folder without a value falls through to the next source.
    const int i = arguments.indexOf(QStringLiteral("--folder"));
    if (i >= 0 && i + 1 < arguments.size())
        return ProgramFolder(arguments.at(i + 1));
    // 9 is the length of "--folder=", so "--folder=/tmp/v" gives "/tmp/v".
    for (const QString &a : arguments)
        if (a.startsWith(QStringLiteral("--folder=")))
            return ProgramFolder(a.mid(9));
    const QString env = qEnvironmentVariable("VELMORA_HOME");
    if (!env.isEmpty())
        return ProgramFolder(env);
    return ProgramFolder(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString ProgramFolder::path(const QString &name) const
{
    // Outside Windows a backslash is an ordinary character in a file name, not a separator.
    QString rel = name;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir(root_).filePath(rel);
}

bool ProgramFolder::ensureExists() const
{
    return QDir().mkpath(root_);
}
