#include "program/debugswitch.h"
#include "program/core.h"
#include "program/program.h"
#include "platform/textfile.h"
#include "ui/form1.h"
#include <QAction>

QString DebugSwitch::firstField(const QString &text)
{
    // Quoted only when the very first character is a quote: a blank before
    // it makes the quotes part of a bare field, so ' "yes"' is not "yes".
    if (text.startsWith(QLatin1Char('"'))) {
        const qsizetype close = text.indexOf(QLatin1Char('"'), 1);
        return close < 0 ? text.mid(1) : text.mid(1, close - 1);
    }
    qsizetype i = 0;
    while (i < text.size() && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
        ++i;
    qsizetype end = i;
    while (end < text.size() && text.at(end) != QLatin1Char(',') && text.at(end) != QLatin1Char('\r')
           && text.at(end) != QLatin1Char('\n'))
        ++end;
    QString field = text.mid(i, end - i);
    while (!field.isEmpty() && (field.back() == QLatin1Char(' ') || field.back() == QLatin1Char('\t')))
        field.chop(1);
    return field;
}

QString DebugSwitch::record(const QString &word)
{
    return QLatin1Char('"') + word + QStringLiteral("\"\r\n");
}

void Core::readDebugSwitch()
{
    DebugSwitch::readAtStart(program_);
}

void DebugSwitch::readAtStart(Program &program)
{
    // Any failure (no file, an empty file, one that cannot be rewritten)
    // leaves debug mode off and the file as it was; nothing is logged.
    const QString path = program.folder().path(QString::fromLatin1(DebugSwitch::FileName));
    int error = TextFile::NoError;
    const QString text = TextFile::read(path, &error);
    if (error != TextFile::NoError || text.isEmpty())
        return;
    const QString field = DebugSwitch::firstField(text);
    if (!TextFile::write(path, DebugSwitch::record(QStringLiteral("no"))))
        return;
    if (field == QLatin1String("yes")) {
        program.core().DebugMode = true;
        program.form1().DebuggingOn->setChecked(true);
    }
}

void Core::DebuggingOn_Click()
{
    QAction *entry = program_.form1().DebuggingOn;
    DebugMode = !entry->isChecked();
    entry->setChecked(DebugMode);
    const QString word = DebugMode ? QStringLiteral("yes") : QStringLiteral("no");
    int error = TextFile::NoError;
    if (!TextFile::write(program_.folder().path(QString::fromLatin1(DebugSwitch::FileName)),
                         DebugSwitch::record(word), &error))
        LogError(QStringLiteral("DebuggingOn_Click"), error,
                 QStringLiteral("Cannot write debug.cfg"));
}
