#pragma once
#include "alarms/alarmfiles.h"
#include "alarms/alarmlists.h"
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

class Program;
class QUrl;
class frmAlarmSetup;
class WavePlayer;
class SoundQueue;
class AlarmMail;
class frmSound;

// Alarms: alarm lists and editor, the sound queue and alarm e-mail. The
// lists (CallAlarmPatterns, CallAlarmFlags, the state and zone lists and
// AlarmFreqTable) come from AlarmLists.
class Alarms : public AlarmLists
{
public:
    explicit Alarms(Program &program);
    ~Alarms();

    // Base flags of the sound output: 17 in debug mode, else 19.
    int PlaySoundFlags = 19;
    // The system has at least one sound output device.
    bool SoundDevicePresent = false;

    // Voice-file tables of the "wavfiles" folders (nothing to load until the
    // sound queue exists).
    void LoadCountryStates();
    // Loads the alarm editor without showing it, reads "freq.dat" into it
    // (frmAlarmSetup.ReadFreqs) and unloads it.
    void loadAlarmEditorAndReadFreqs();

    // ---- alarm lists, alarm files and the alarm editor
    // Tests the spot road's current spot against the lists; sets
    // AlarmEmailWanted (core().settings.AlarmEmailWanted, the store the
    // legacy "AlarmEmailOn" key is read into) as the matching entry asks.
    bool MatchAlarm();
    bool MatchAlarm(const AlarmSpot &spot);
    // The editor's entries and boxes, and the four alarm files over them.
    AlarmEditorState editorState;
    AlarmFiles &files() { return *files_; }
    // What the editor's load does to the lists (state and zone lists
    // re-created, ReadAlarm, AlarmEmailWanted cleared), without a window.
    void loadAlarmLists();
    // The menu "Alarm Setup": band rows by the band mask, the window shown,
    // the ranges re-read.
    void AlarmSetup();
    // After Save: the window closed and loaded again, ranges re-read, the
    // focus on Save.
    void UpdateAlarmFreqs();
    // The editor window (created at its first use; Exit only hides it).
    frmAlarmSetup &alarmSetupWindow();
    bool alarmSetupLoaded() const;
    void unloadAlarmSetup();
    // Page of the editor last chosen during this run.
    int AlarmSetupPage = 0;
    // The editor's Sound box changed SoundOptions(8): the sound options
    // window's box 8 follows; with the master switch off that window is
    // shown with its master box in red.
    void alarmSoundBoxChanged();
    // The editor's e-mail page while it is loaded: the result of the last
    // send (text and colour) in txtEmail(5), the counters in (6) to (8).
    void showMailSendStatus(const QString &text, int colour);
    void showMailCounts();
    void showMailCounts(frmAlarmSetup &editor);
    // ---- end of alarm lists, files and editor
    // ---- sound queue, playback, sound options window and alarm e-mail
    WavePlayer &player() { return *player_; }
    SoundQueue &soundQueue() { return *soundQueue_; }
    AlarmMail &alarmMail() { return *alarmMail_; }
    // The only way to ask for a sound (a type name, see SoundQueue::WaveQue).
    void WaveQue(const QString &RequestType);
    // The sound options window: loaded hidden at its first use; closing it
    // unloads it.
    frmSound &soundWindow();
    frmSound *soundWindowIfLoaded() const;
    // The sound options window closed (it is deleted later): the next use
    // loads a fresh one.
    void soundWindowUnloaded();
    // The menu item "Sound": shows the window.
    void Sound_Click();
    // Loads and shows the window and marks the band options with a clip.
    void ListWaveFiles();

private:
    void wireAlarmEditor();
    void plugInSound();
    std::unique_ptr<WavePlayer> player_;
    std::unique_ptr<AlarmMail> alarmMail_;
    std::unique_ptr<SoundQueue> soundQueue_;
    QPointer<frmSound> soundWindow_;
    // ---- end of sound queue, playback and alarm e-mail

    Program &program_;
    std::unique_ptr<AlarmFiles> files_;
    QPointer<frmAlarmSetup> alarmSetup_;
};
