#pragma once
#include "core/settings.h"
#include <QString>
#include <QStringList>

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

// Text values are written between double quotes with nothing escaped: a line
// end or a double quote in a value would break the file. Boxes that take
// settings text refuse these characters; the writer drops any that got in.
bool isRefusedInSettingsText(QChar c);
QString storableSettingsText(const QString &text);

// The table of settings keys, which names each module's variable per key.
// The reading and writing of the file (Core) go through it; the wiring makes
// it and hands it to Core, so it cannot be missing.
class SettingsKeyTable
{
public:
    // Applies one record of the file; a key of no row and no family is
    // ignored. Throws SettingsRecordError when the value cannot be taken.
    virtual void readRecord(SettingsReadContext &ctx, const QString &key, const QString &value) const = 0;
    // Writes every row, in the order of the table, into ctx.out.
    virtual void writeRecords(SettingsWriteContext &ctx) const = 0;

protected:
    ~SettingsKeyTable() = default;
};
