#pragma once
#include "program/settingsrecords.h"
#include <QString>
#include <vector>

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
// The table as the settings file's reading and writing reach it (Core is
// handed it where the program object is made).
const SettingsKeyTable &settingsKeyTable();
// The row of a key compared exactly (families excluded), or nullptr.
const SettingsKey *findSettingsKey(const QString &key);
// The family rules for a key not found by name: true when the key belongs to
// one of them (and its record was applied).
bool readSettingsFamily(SettingsReadContext &ctx, const QString &key, const QString &value);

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
