#pragma once
#include <QStringList>
#include <functional>

class Program;

// Alarms: alarm lists and editor, the sound queue and alarm e-mail. What
// exists so far is what start-up sets and calls.
class Alarms
{
public:
    explicit Alarms(Program &program);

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

private:
    Program &program_;
};
