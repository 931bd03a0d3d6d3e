#include "alarms/alarms.h"
#include <QAudioDevice>
#include <QMediaDevices>

Alarms::Alarms(Program &program) : program_(program) {}

void Alarms::LoadCountryStates() {}

void Alarms::loadAlarmEditorAndReadFreqs() {}

bool Alarms::hasSoundDevice()
{
    return !QMediaDevices::audioOutputs().isEmpty();
}
