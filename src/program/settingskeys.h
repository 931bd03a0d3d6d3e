#pragma once
#include "core/settings.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class Core;
class QWidget;
class SecretStore;

// A record whose value cannot be taken: the classic error number and text.
struct SettingsRecordError
{
    int number;
    QString description;
};

// What the reading of one file collects besides the variables.
struct SettingsReadContext
{
    SettingsReadContext(Core &core, Settings &s, const SecretStore &secrets)
        : core(core), s(s), secrets(secrets)
    {
    }
    Core &core;
    Settings &s;
    const SecretStore &secrets;
    bool webPagesLoaded = false; // web-page records are taken only by the first reading
    QString NodeOutText;
    int webPagesRead = 0;
    QString legacyNodeName, legacyHost, legacyNumericAddress, legacyPort;
    // The host of the node row a folder without node records starts with.
    QString makerNodeHost;
    // The main window's TNC link indicator lblTnc(0), which "Tnc" shows.
    QWidget *tncIndicator = nullptr;

    bool tick(const QString &menuItem) const;
    void setTick(const QString &menuItem, bool on);
};

// The state a save needs beyond the variables, and the records it produces.
struct SettingsWriteContext
{
    SettingsWriteContext(const Core &core, const Settings &s, const SecretStore &secrets)
        : core(core), s(s), secrets(secrets)
    {
    }
    const Core &core;
    const Settings &s;
    const SecretStore &secrets;
    bool formMaximized = false;
    bool dxTitleVisible = false; // the DX pane's title label lblDX(1)
    int shownTab = 0;
    QStringList nodeOutValues;
    QString out;

    // The check mark of a menu item the settings keep.
    bool tick(const QString &menuItem) const;
    void put(const QString &key, const QString &field);
    void putText(const QString &key, const QString &text);
};

// One key of the settings file: its name, what reading it does and how it is
// written (nullptr: read only, or written only, as the file has always had it).
// A family row ("SpotColor", "Freq") writes its numbered keys and is not found
// by name; its records are read through the family rules.
struct SettingsKey
{
    const char *key;
    void (*read)(SettingsReadContext &, const QString &value);
    void (*write)(SettingsWriteContext &, const QString &key);
    bool family = false;
};

// Every key in the order of writing, then the keys of older files.
const std::vector<SettingsKey> &settingsKeys();
// The row of a key compared exactly (families excluded), or nullptr.
const SettingsKey *findSettingsKey(const QString &key);
// The family rules for a key not found by name: true when the key belongs to
// one of them (and its record was applied).
bool readSettingsFamily(SettingsReadContext &ctx, const QString &key, const QString &value);

// Text values are written between double quotes with nothing escaped: a line
// end or a double quote in a value would break the file. Boxes that take
// settings text refuse these characters; the writer drops any that got in.
bool isRefusedInSettingsText(QChar c);
QString storableSettingsText(const QString &text);

// The conversions of the reading actions (throwing SettingsRecordError).
namespace SettingsConvert {
QString trimmed(const QString &v);
double number(const QString &v);
int whole(const QString &v);
int floorOf(const QString &v);
int strictWhole(const QString &v);
float strictDecimal(const QString &v);
QString numberText(const QString &v);
bool flag(const QString &v);
bool nonZero(const QString &v);
}
