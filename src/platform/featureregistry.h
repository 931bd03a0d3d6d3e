#pragma once
#include <QMap>
#include <QString>
#include <optional>

// Stands in for the per-user registry values that steer an embedded
// browser's behaviour on Windows. Nothing on this platform reads them, so
// the stand-in only records what would be written and answers reads from
// what it holds; tests put engine versions or old values in directly.
class FeatureRegistry
{
public:
    virtual ~FeatureRegistry() = default;

    // A DWORD value under a full key path ("HKCU\...\name").
    virtual void writeDword(const QString &path, qint64 value) { dwords_[path] = quint32(value); }
    virtual std::optional<quint32> readDword(const QString &path) const
    {
        const auto it = dwords_.constFind(path);
        if (it == dwords_.constEnd())
            return std::nullopt;
        return *it;
    }
    // A text value ("HKLM\...\svcVersion"); empty when missing.
    virtual QString readText(const QString &path) const { return texts_.value(path); }
    void putText(const QString &path, const QString &value) { texts_[path] = value; }

    const QMap<QString, quint32> &dwords() const { return dwords_; }

    // The program's one registry.
    static FeatureRegistry &instance();

private:
    QMap<QString, quint32> dwords_;
    QMap<QString, QString> texts_;
};
