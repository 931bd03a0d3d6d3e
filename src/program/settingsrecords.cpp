/*
 * Gives the settings reader and writer their menu ticks, which live in Core rather than in the
 * contexts, and builds the output text record by record.
 */
#include "program/settingsrecords.h"
#include "program/core.h"
#include "platform/vbrecords.h"

bool isRefusedInSettingsText(QChar c)
{
    return c == u'\r' || c == u'\n' || c == u'"';
}

// Drops refused characters without a replacement, so a"b becomes ab.
QString storableSettingsText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (!isRefusedInSettingsText(c))
            out += c;
    return out;
}

bool SettingsReadContext::tick(const QString &menuItem) const
{
    return core.menuTick(menuItem);
}

bool SettingsWriteContext::tick(const QString &menuItem) const
{
    return core.menuTick(menuItem);
}

void SettingsReadContext::setTick(const QString &menuItem, bool on)
{
    core.setMenuTick(menuItem, on);
}

// Only the key is quoted here; text fields go through putText. Records land in out in call order.
void SettingsWriteContext::put(const QString &key, const QString &field)
{
    out += VbRecords::record({VbRecords::quoted(key), field});
}

void SettingsWriteContext::putText(const QString &key, const QString &text)
{
    put(key, VbRecords::quoted(storableSettingsText(text)));
}

