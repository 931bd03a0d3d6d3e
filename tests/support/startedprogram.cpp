/*
 * Writes the settings file before running Main, because the base class has already built the
 * program on that folder.
 */
#include "support/startedprogram.h"
#include "program/core.h"

StartedProgram::StartedProgram(const QByteArrayList &settings)
{
    QByteArray file = "\"My Call\",\"W1AW\"\r\n\"My Name\",\"Ann\"\r\n\"My QTH\",\"Boston\"\r\n";
    for (const QByteArray &record : settings)
        file += record + "\r\n";
    temp.put(QStringLiteral("kavlo.ini"), file);
    running = program->core().Main();
}
