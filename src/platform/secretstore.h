#pragma once
#include <QString>
#include <optional>

// Protects stored secrets for the current user. Values are sealed with a key
// kept outside the program folder, readable by its owner only, so a copied
// program folder gives nothing away. A sealed value is marked; an unmarked
// (clear) value from an older file is still accepted by open().
class SecretStore
{
public:
    // keyFile empty: the per-user default ($XDG_CONFIG_HOME or ~/.config,
    // "velmora/secret.key").
    explicit SecretStore(const QString &keyFile = QString());

    QString seal(const QString &clear) const;
    // The clear text of a sealed value, the value itself when it is not
    // sealed, nothing when a sealed value does not open with this key.
    std::optional<QString> open(const QString &stored) const;
    static bool isSealed(const QString &stored);

private:
    bool ensureKey() const;
    QString keyFile_;
    mutable QByteArray key_;
};
