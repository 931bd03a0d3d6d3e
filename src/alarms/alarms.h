#pragma once
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

class Program;
class SoundOut;
class WavePlayer;
class SoundQueue;
class AlarmMail;
class frmSound;

// Alarms: alarm lists and editor, the sound queue and alarm e-mail. What
// exists so far is what start-up sets and calls.
class Alarms
{
public:
    explicit Alarms(Program &program);
    ~Alarms();

    // Stores of the alarm lists, from index 0 (created with one element).
    QStringList CallAlarmPatterns{QString()};
    QStringList CallAlarmFlags{QString()};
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
    // Asks the system for its sound output devices.
    static bool hasSoundDevice();
    // What start-up asks; tests replace it (the system's sound service may
    // take seconds to answer where there is none).
    std::function<bool()> soundDeviceProbe = &Alarms::hasSoundDevice;

    // ---- sound queue, playback, sound options window and alarm e-mail
    // The sound device: Qt Multimedia, created at its first use; tests put a
    // recording one in its place.
    SoundOut &soundOut();
    void setSoundOut(std::unique_ptr<SoundOut> out);
    WavePlayer &player() { return *player_; }
    SoundQueue &soundQueue() { return *soundQueue_; }
    AlarmMail &alarmMail() { return *alarmMail_; }
    // The only way to ask for a sound (a type name, see SoundQueue::WaveQue).
    void WaveQue(const QString &RequestType);
    // The sound options window: loaded hidden at its first use; closing it
    // unloads it.
    frmSound &soundWindow();
    frmSound *soundWindowIfLoaded() const;
    // The menu item "Sound": shows the window.
    void Sound_Click();
    // Loads and shows the window and marks the band options with a clip.
    void ListWaveFiles();

private:
    void plugInSound();
    void unplugSound();
    std::unique_ptr<SoundOut> soundOut_;
    std::unique_ptr<WavePlayer> player_;
    std::unique_ptr<AlarmMail> alarmMail_;
    std::unique_ptr<SoundQueue> soundQueue_;
    QPointer<frmSound> soundWindow_;
    // ---- end of sound queue, playback and alarm e-mail

    Program &program_;
};
