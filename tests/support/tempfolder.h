#pragma once
#include "platform/programfolder.h"
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A fresh, empty program folder that is removed when the test ends.
class TempFolder
{
public:
    TempFolder();
    ProgramFolder folder() const { return ProgramFolder(dir_.path()); }
    QString path(const QString &name) const { return folder().path(name); }
    QString root() const { return dir_.path(); }
    // Raw bytes in and out, so tests see exactly what the program wrote.
    void put(const QString &name, const QByteArray &bytes) const;
    QByteArray get(const QString &name) const;
    bool has(const QString &name) const;

private:
    QTemporaryDir dir_;
};
