#include "alarms/alarms.h"
#include "alarms/frmalarmsetup.h"
#include <QAudioDevice>
#include <QMediaDevices>

Alarms::Alarms(Program &program)
    : program_(program), files_(std::make_unique<AlarmFiles>(program, *this, editorState))
{
    wireAlarmEditor();
}

void Alarms::LoadCountryStates() {}

bool Alarms::hasSoundDevice()
{
    return !QMediaDevices::audioOutputs().isEmpty();
}
