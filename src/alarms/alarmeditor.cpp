#include "alarms/alarms.h"
#include "alarms/frmalarmsetup.h"
#include "alarms/waveplayer.h"
#include "program/core.h"
#include "program/program.h"
#include "spots/spots.h"
#include "display/display.h"
#include "filters/bandrowpages.h"
#include "filters/nodefilters.h"
#include "ui/events.h"
#include "ui/form1.h"
#include <QPushButton>

// The alarm test on the spot road and the editor's life cycle.

void Alarms::wireAlarmEditor()
{
    if (QAction *menu = program_.form1().AlarmSet)
        Events::onMenuClick(menu, [this] { AlarmSetup(); });
}

bool Alarms::MatchAlarm()
{
    const CurrentSpot &c = program_.spots().current;
    return MatchAlarm(AlarmSpot{c.DxCall, c.DxCountry, c.DxState, c.SpotFreq});
}

bool Alarms::MatchAlarm(const AlarmSpot &spot)
{
    const Match m = AlarmLists::MatchAlarm(spot, program_.core().settings.AlarmEmailWanted);
    if (m.badIndex >= 0) {
        program_.core().LogError(QStringLiteral("Alarm ") + QString::number(m.badIndex), 9,
                                 QStringLiteral("Subscript out of range"));
        return false;
    }
    return m.fired;
}

void Alarms::loadAlarmLists()
{
    AlarmEditorState &s = editorState;
    ZoneAlarmNames = QStringList(40);
    ZoneAlarmFlags = QStringList(40);
    // The states with a voice file of their own, upper-cased and sorted.
    const QStringList names = player().StateWaveNames;
    StateWaveCount = names.isEmpty() ? 0 : int(names.size()) - 1;
    if (stateListsExist()) {
        s.StateOptionText = names;
        s.StateGreen = QList<bool>(names.size(), false);
        s.StateMarker = QList<bool>(names.size(), false);
        StateAlarmNames = QStringList(names.size());
        StateAlarmFlags = QStringList(names.size());
    } else {
        s.StateOptionText = QStringList{QStringLiteral("State")};
        s.StateGreen = QList<bool>{false};
        s.StateMarker = QList<bool>{false};
        StateAlarmNames.clear();
        StateAlarmFlags.clear();
    }
    s.SelectedAlarmIndex = 0;
    s.SelectedStateIndex = -1;
    s.SelectedZoneIndex = -1;
    s.StateDeletePending = false;
    s.ZoneDeletePending = false;
    files_->ReadAlarm();
    program_.core().settings.AlarmEmailWanted = false;
}

void Alarms::loadAlarmEditorAndReadFreqs()
{
    loadAlarmLists();
    files_->ReadFreqs();
}

frmAlarmSetup &Alarms::alarmSetupWindow()
{
    if (!alarmSetup_) {
        alarmSetup_ = new frmAlarmSetup(program_, *this, &program_.form1());
        alarmSetup_->Form_Load();
    }
    return *alarmSetup_;
}

void Alarms::unloadAlarmSetup()
{
    // Deferred: Save and Exit unload the window from its own handlers.
    if (frmAlarmSetup *old = alarmSetup_.data()) {
        alarmSetup_ = nullptr;
        old->hide();
        old->deleteLater();
    }
}

void Alarms::AlarmSetup()
{
    // The band mask (the node filters' part) shows or hides its band rows.
    program_.nodeFilters().bandRows().setupAlarmEditor();
    frmAlarmSetup &w = alarmSetupWindow();
    w.show();
    files_->ReadFreqs();
    w.refresh(); // draws the re-read ranges
    // The editor opens on its first button (Save).
    if (w.cmdUpdateAlarm[0])
        w.cmdUpdateAlarm[0]->setFocus();
}

void Alarms::UpdateAlarmFreqs()
{
    unloadAlarmSetup();
    AlarmSetup();
}

bool Alarms::alarmSetupLoaded() const
{
    return !alarmSetup_.isNull();
}
