#pragma once
#include <QString>
#include <QStringList>

// The data folder every file of the program lives in: --folder DIR, else the
// VELMORA_HOME environment variable, else the user's application data folder.
class ProgramFolder
{
public:
    explicit ProgramFolder(const QString &root);
    static ProgramFolder fromArguments(const QStringList &arguments);

    const QString &root() const { return root_; }
    // A file name as the program's own texts give it ("data\grid\grid.dat"
    // included) resolved inside the folder.
    QString path(const QString &name) const;
    bool ensureExists() const;

private:
    QString root_;
};
