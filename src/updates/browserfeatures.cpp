/*
 * Writes a set of DWORD feature values under the running program's file name and reads the
 * installed engine's version. Constructing a cFIE does most of it: it takes the file name from
 * exeName, writes every table entry but the first, then reads the version text.
 * applyBrowserFeatures adds the emulation level, which is derived from that version. Writes go
 * through WriteFeature; ReadFeature may also write, when a value is missing.
 */
#include "updates/browserfeatures.h"
#include "platform/featureregistry.h"
#include "platform/vbruntime.h"

// The emulation level must stay first: the constructor's loop starts at 1, and
// FEATURE_BROWSER_EMULATION() takes its default from entry 0. FEATURE_ADDON_MANAGEMENT is the only
// other row whose written value and read default differ.
const cFIE::Feature cFIE::kFeatures[27] = {
    {"FEATURE_BROWSER_EMULATION", -1, 7000},
    {"FEATURE_RESTRICT_ACTIVEXINSTALL", 1, 1},
    {"FEATURE_ADDON_MANAGEMENT", 1, 0},
    {"FEATURE_AJAX_CONNECTIONEVENTS", 1, 1},
    {"FEATURE_ENABLE_CLIPCHILDREN_OPTIMIZATION", 1, 1},
    {"FEATURE_MANAGE_SCRIPT_CIRCULAR_REFS", 1, 1},
    {"FEATURE_MIME_HANDLING", 1, 1},
    {"FEATURE_DOMSTORAGE", 1, 1},
    {"FEATURE_GPU_RENDERING", 1, 1},
    {"FEATURE_IVIEWOBJECTDRAW_DMLT9_WITH_GDI", 0, 0},
    {"FEATURE_NINPUT_LEGACYMODE", 0, 0},
    {"FEATURE_DISABLE_LEGACY_COMPRESSION", 1, 1},
    {"FEATURE_LOCALMACHINE_LOCKDOWN", 0, 0},
    {"FEATURE_BLOCK_LMZ_OBJECT", 0, 0},
    {"FEATURE_BLOCK_LMZ_SCRIPT", 0, 0},
    {"FEATURE_DISABLE_NAVIGATION_SOUNDS", 1, 1},
    {"FEATURE_SCRIPTURL_MITIGATION", 1, 1},
    {"FEATURE_SPELLCHECKING", 1, 1},
    {"FEATURE_STATUS_BAR_THROTTLING", 1, 1},
    {"FEATURE_TABBED_BROWSING", 1, 1},
    {"FEATURE_VALIDATE_NAVIGATE_URL", 1, 1},
    {"FEATURE_WEBOC_DOCUMENT_ZOOM", 1, 1},
    {"FEATURE_WEBOC_POPUPMANAGEMENT", 1, 1},
    {"FEATURE_WEBOC_MOVESIZECHILD", 0, 0},
    {"FEATURE_WEBSOCKET", 1, 1},
    {"FEATURE_WINDOW_RESTRICTIONS", 1, 1},
    {"FEATURE_XMLHTTP", 1, 1},
};

cFIE::cFIE(FeatureRegistry &registry, const QString &exeName) : registry_(registry)
{
    // The part after the last separator of whatever path the caller has.
    QString name = exeName;
    // Either separator works: C:/App/x.exe gives x.exe. Without one, lastIndexOf returns -1 and
    // the whole name is kept. ExeName_ must be set before the loop below, as featurePath builds
    // each path from it.
    name.replace(QLatin1Char('/'), QLatin1Char('\\'));
    ExeName_ = name.mid(name.lastIndexOf(QLatin1Char('\\')) + 1);
    for (int i = 1; i < 27; ++i)
        setFeature(QString::fromLatin1(kFeatures[i].name), kFeatures[i].written);
    // The second path is read only when the first gives no text. If both are empty, "7" is used,
    // which leads to an emulation level of 7000.
    InstalledVersion_ = registry_.readText(EngineVersionFirst);
    if (InstalledVersion_.isEmpty())
        InstalledVersion_ = registry_.readText(EngineVersionSecond);
    if (InstalledVersion_.isEmpty())
        InstalledVersion_ = QStringLiteral("7");
}

QString cFIE::featurePath(const QString &feature) const
{
    return FeatureKey + feature + QLatin1Char('\\') + ExeName_;
}

void cFIE::WriteFeature(const QString &feature, const QVariant &value, const QString &valueType)
{
    if (valueType != u"REG_DWORD")
        return;
    registry_.writeDword(featurePath(feature), value.toLongLong());
}

QVariant cFIE::ReadFeature(const QString &feature, const QVariant &defaultValue)
{
    if (const auto v = registry_.readDword(featurePath(feature)))
        return QVariant(qint64(*v));
    // Without a usable default nothing is written, so asking feature() for a name outside the
    // table does not create a value.
    if (defaultValue.isValid() && !defaultValue.isNull())
        WriteFeature(feature, defaultValue, QStringLiteral("REG_DWORD"));
    return defaultValue;
}

qint32 cFIE::FEATURE_BROWSER_EMULATION()
{
    return qint32(ReadFeature(QStringLiteral("FEATURE_BROWSER_EMULATION"), kFeatures[0].readDefault)
                      .toLongLong());
}

void cFIE::setFEATURE_BROWSER_EMULATION(qint32 value)
{
    // 11 is stored as 11000, while 11001 is stored as it is.
    if (value < 1000)
        value *= 1000;
    WriteFeature(QStringLiteral("FEATURE_BROWSER_EMULATION"), value);
}

QVariant cFIE::feature(const QString &name)
{
    for (const Feature &f : kFeatures)
        if (name == QLatin1String(f.name))
            return ReadFeature(name, f.readDefault);
    return ReadFeature(name, QVariant());
}

void cFIE::setFeature(const QString &name, const QVariant &value)
{
    // Sent through its own setter so that a major version is scaled here too.
    if (name == u"FEATURE_BROWSER_EMULATION")
        setFEATURE_BROWSER_EMULATION(qint32(value.toLongLong()));
    else
        WriteFeature(name, value);
}

double cFIE::leadingVersionNumber(const QString &version)
{
    // Takes digits and the first point, and stops at a second point or any other character. A text
    // that starts with neither gives 0, as an empty string converts to 0.
    qsizetype end = 0;
    bool point = false;
    while (end < version.size()) {
        const QChar c = version.at(end);
        if (c == QLatin1Char('.') && !point)
            point = true;
        else if (!c.isDigit())
            break;
        ++end;
    }
    return version.left(end).toDouble();
}

void applyBrowserFeatures(FeatureRegistry &registry, const QString &exeName)
{
    cFIE fie(registry, exeName);
    // Version 11.0.9600.1 reads as 11.0, rounds to 11 and is stored as 11000.
    fie.setFEATURE_BROWSER_EMULATION(
        qint32(Vb::roundHalfEven(cFIE::leadingVersionNumber(fie.InstalledVersion()))));
}
