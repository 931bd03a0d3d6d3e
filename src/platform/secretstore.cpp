/*
 * Encrypts short texts with libsodium's secretbox into a marked, printable string, and back.
 * Sealing, and opening a marked value, first go through ensureKey(), which takes the key from
 * memory, from the key file, or makes a new one. A sealed string is the mark followed by the
 * Base64 of nonce, authentication tag and ciphertext, so it carries everything but the key.
 */
#include "platform/secretstore.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <sodium.h>

namespace {
const QString kMark = QStringLiteral("sealed:");
}

SecretStore::SecretStore(const QString &keyFile) : keyFile_(keyFile)
{
    if (keyFile_.isEmpty())
        keyFile_ = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                   + QStringLiteral("/velmora/secret.key");
}

bool SecretStore::isSealed(const QString &stored)
{
    return stored.startsWith(kMark);
}

// True means key_ holds exactly crypto_secretbox_KEYBYTES bytes, which the sodium calls read
// without a length check. key_ is mutable so that the const callers can fill it.
bool SecretStore::ensureKey() const
{
    if (key_.size() == crypto_secretbox_KEYBYTES)
        return true;
    if (sodium_init() < 0)
        return false;
    QFile f(keyFile_);
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray k = f.readAll();
        if (k.size() == crypto_secretbox_KEYBYTES) {
            key_ = k;
            return true;
        }
    }
    QByteArray k(crypto_secretbox_KEYBYTES, Qt::Uninitialized);
    crypto_secretbox_keygen(reinterpret_cast<unsigned char *>(k.data()));
    QDir().mkpath(QFileInfo(keyFile_).absolutePath());
    // The owner's execute bit is what lets the owner reach files inside the directory.
    QFile::setPermissions(QFileInfo(keyFile_).absolutePath(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QSaveFile out(keyFile_);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(k);
    if (!out.commit())
        return false;
    QFile::setPermissions(keyFile_, QFile::ReadOwner | QFile::WriteOwner);
    // Kept in memory only once the file is committed: otherwise values could be sealed with a key
    // that is gone at the next start.
    key_ = k;
    return true;
}

// An empty result means either an empty text or no usable key. Five bytes of text give 24 + 16 + 5
// = 45 bytes, so 60 Base64 characters behind the mark.
QString SecretStore::seal(const QString &clear) const
{
    if (clear.isEmpty() || !ensureKey())
        return QString();
    const QByteArray msg = clear.toUtf8();
    QByteArray box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + msg.size(),
                   Qt::Uninitialized);
    auto *nonce = reinterpret_cast<unsigned char *>(box.data());
    // A new nonce for each call, so sealing one text twice gives different strings; compare the
    // opened texts, not the sealed ones.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char *>(msg.constData()),
                          msg.size(), nonce,
                          reinterpret_cast<const unsigned char *>(key_.constData()));
    return kMark + QString::fromLatin1(box.toBase64());
}

std::optional<QString> SecretStore::open(const QString &stored) const
{
    if (!isSealed(stored))
        return stored;
    if (!ensureKey())
        return std::nullopt;
    const QByteArray box = QByteArray::fromBase64(stored.mid(kMark.size()).toLatin1());
    // Keeps the message size computed below from going negative.
    if (box.size() < int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        return std::nullopt;
    const auto *nonce = reinterpret_cast<const unsigned char *>(box.constData());
    const qsizetype cipherLen = box.size() - crypto_secretbox_NONCEBYTES;
    QByteArray msg(cipherLen - crypto_secretbox_MACBYTES, Qt::Uninitialized);
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(msg.data()),
                                   nonce + crypto_secretbox_NONCEBYTES, cipherLen, nonce,
                                   reinterpret_cast<const unsigned char *>(key_.constData()))
        != 0)
        return std::nullopt;
    return QString::fromUtf8(msg);
}
