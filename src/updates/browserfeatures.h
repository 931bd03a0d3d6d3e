#pragma once
#include <QString>
#include <QVariant>

class FeatureRegistry;

// The embedded browser's per-program feature values: written under the
// running program's file name at every start, before any window exists.
class cFIE
{
public:
    // Writes the fixed feature values for exeName (the program file's name)
    // and reads the installed browser engine's version.
    cFIE(FeatureRegistry &registry, const QString &exeName);

    static inline const QString FeatureKey =
        QStringLiteral("HKCU\\Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\");
    static inline const QString EngineVersionFirst =
        QStringLiteral("HKLM\\Software\\Microsoft\\Internet Explorer\\svcVersion");
    static inline const QString EngineVersionSecond =
        QStringLiteral("HKLM\\Software\\Microsoft\\Internet Explorer\\Version");

    struct Feature
    {
        const char *name;
        int written; // at creation; -1 for the emulation level
        int readDefault;
    };
    // The 27 features in property order; the first is the emulation level.
    static const Feature kFeatures[27];

    const QString &ExeName() const { return ExeName_; }
    const QString &InstalledVersion() const { return InstalledVersion_; }

    // The full value path of a feature for this program.
    QString featurePath(const QString &feature) const;
    // Only "REG_DWORD" is ever written; other types are refused.
    void WriteFeature(const QString &feature, const QVariant &value,
                      const QString &valueType = QStringLiteral("REG_DWORD"));
    // The value; a missing value gets the default written (when it holds
    // one) and returned.
    QVariant ReadFeature(const QString &feature, const QVariant &defaultValue);

    qint32 FEATURE_BROWSER_EMULATION();
    // Values below 1000 are engine major versions and are scaled by 1000.
    void setFEATURE_BROWSER_EMULATION(qint32 value);

    // Read and write of the other features by name, with their read default.
    QVariant feature(const QString &name);
    void setFeature(const QString &name, const QVariant &value);

    // The number at the start of a version text ("11.0.9600.1" -> 11.0).
    static double leadingVersionNumber(const QString &version);

private:
    FeatureRegistry &registry_;
    QString ExeName_;
    QString InstalledVersion_;
};

// Start-up: creates the object, sets the emulation level to the installed
// engine's major version and lets it go.
void applyBrowserFeatures(FeatureRegistry &registry, const QString &exeName);
