#pragma once
#include "platform/programfolder.h"
#include "platform/secretstore.h"
#include <QString>
#include <QStringList>
#include <optional>

// The node password file ("kavlo.pwd"): one record, the word "Node" and the
// password, the password sealed for the current user. The file is readable by
// its owner only and replaced atomically. The password itself never appears
// in a failure text.
class PasswordFile
{
public:
    PasswordFile(const ProgramFolder &folder, const SecretStore &secrets);

    // The password stored in the named file of the program folder; empty when
    // there is no file, or on failure (then *failure says why).
    QString ReadPassword(const QString &FileName, QString *failure = nullptr) const;
    // Writes the one record; an empty password deletes the file instead.
    bool WritePassword(const QString &FileName, const QString &password,
                       QString *failure = nullptr) const;

    // The record line for a stored (already sealed) value.
    static QString record(const QString &storedValue);
    // Comma- and line-separated fields, each quoted (content up to the next
    // quote, the rest up to the delimiter ignored) or bare (trimmed).
    static QStringList fields(const QString &text);

private:
    const ProgramFolder &folder_;
    const SecretStore &secrets_;
};
