/*
 * Turns a password into a sealed one-record text file and back. Writing seals the password first,
 * then prepares an owner-only file, writes the record and sets the permissions again; reading
 * splits the text into fields, takes the last one and opens it with the same secret store. Both
 * paths clear the optional failure text on entry and fill it when they give up. The folder and the
 * store are held by reference, so they must outlive this object.
 */
#include "core/passwordfile.h"
#include "platform/textfile.h"
#include <QFile>

namespace {
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

void fail(QString *failure, const QString &why)
{
    if (failure)
        *failure = why;
}

bool isLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}
}

PasswordFile::PasswordFile(const ProgramFolder &folder, const SecretStore &secrets)
    : folder_(folder), secrets_(secrets)
{
}

// The value goes in unescaped, so it must hold no double quote: fields would end the field there.
QString PasswordFile::record(const QString &storedValue)
{
    return QStringLiteral("\"Node\",\"") + storedValue + QStringLiteral("\"\r\n");
}

QStringList PasswordFile::fields(const QString &text)
{
    QStringList out;
    const qsizetype n = text.size();
    qsizetype pos = 0;
    // True while a comma still owes a field: "a," yields "a" and an empty field, but "a" with a
    // line end yields one.
    bool afterComma = false;
    while (pos < n) {
        while (pos < n && (text[pos] == u' ' || text[pos] == u'\t'))
            ++pos;
        // Blank lines between records hold no field.
        if (!afterComma && pos < n && isLineEnd(text[pos])) {
            ++pos;
            continue;
        }
        if (pos >= n) {
            if (afterComma)
                out.append(QString());
            break;
        }
        QString field;
        if (text[pos] == u'"') {
            const qsizetype close = text.indexOf(u'"', pos + 1);
            // An unclosed quote takes the rest of the text, line ends included.
            if (close < 0) {
                field = text.mid(pos + 1);
                pos = n;
            } else {
                field = text.mid(pos + 1, close - pos - 1);
                pos = close + 1;
            }
            while (pos < n && text[pos] != u',' && !isLineEnd(text[pos]))
                ++pos;
        } else {
            const qsizetype start = pos;
            while (pos < n && text[pos] != u',' && !isLineEnd(text[pos]))
                ++pos;
            field = text.mid(start, pos - start).trimmed();
        }
        out.append(field);
        afterComma = pos < n && text[pos] == u',';
        if (pos < n) {
            if (text[pos] == u'\r' && pos + 1 < n && text[pos + 1] == u'\n')
                ++pos;
            ++pos;
        }
    }
    return out;
}

QString PasswordFile::ReadPassword(const QString &FileName, QString *failure) const
{
    // An empty result alone is ambiguous; this text stays empty when the file is missing or holds
    // no fields.
    fail(failure, QString());
    const QString path = folder_.path(FileName);
    if (!TextFile::exists(path))
        return QString();
    int error = 0;
    const QString text = TextFile::read(path, &error);
    if (error != TextFile::NoError) {
        fail(failure, QStringLiteral("the file cannot be read (error %1)").arg(error));
        return QString();
    }
    // Two fields per record; the last record wins.
    const QStringList f = fields(text);
    // A lone "Node" gives one field and stops here, so the label is not taken for the password.
    if (f.size() % 2 != 0) {
        fail(failure, QStringLiteral("Input past end of file"));
        return QString();
    }
    if (f.isEmpty())
        return QString();
    const std::optional<QString> clear = secrets_.open(f.last());
    if (!clear) {
        fail(failure, QStringLiteral("the stored password cannot be opened for this user"));
        return QString();
    }
    return *clear;
}

bool PasswordFile::WritePassword(const QString &FileName, const QString &password,
                                 QString *failure) const
{
    fail(failure, QString());
    const QString path = folder_.path(FileName);
    // Clearing a password that was never stored counts as success.
    if (password.isEmpty()) {
        if (QFile::exists(path) && !QFile::remove(path)) {
            fail(failure, QStringLiteral("the file cannot be deleted"));
            return false;
        }
        return true;
    }
    const QString sealed = secrets_.seal(password);
    if (sealed.isEmpty()) {
        // Never fall back to the clear text.
        fail(failure, QStringLiteral("the password cannot be protected"));
        return false;
    }
    // The replacement inherits the permissions of the file it replaces, so
    // make sure that one (or a fresh empty one) is owner-only first.
    bool created = false;
    if (QFile::exists(path)) {
        QFile::setPermissions(path, kOwnerOnly);
    } else {
        QFile fresh(path);
        // NewOnly refuses an existing file, so created is true only for a placeholder made by this
        // call.
        created = fresh.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly);
    }
    int error = 0;
    if (!TextFile::write(path, record(sealed), &error)) {
        // Only the placeholder is removed; a password file that was there before is not deleted
        // here.
        if (created)
            QFile::remove(path);
        fail(failure, QStringLiteral("the file cannot be written (error %1)").arg(error));
        return false;
    }
    // The new file must end up owner-only; otherwise it is deleted, and no stored password
    // remains.
    if (!QFile::setPermissions(path, kOwnerOnly)) {
        fail(failure, QStringLiteral("the file cannot be made private"));
        QFile::remove(path);
        return false;
    }
    return true;
}
