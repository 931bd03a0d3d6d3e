#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class Program;

// Plays one sound request: an event clip, then by the user's switches the
// spoken state or country, the band, a spelled call, the propagation figures.
// Everything is made of recorded files below the program folder's "wavfiles"
// folder; a name with no file of its own is spelled from the letter files.
class WavePlayer
{
public:
    explicit WavePlayer(Program &program);

    // Voice-file tables: the ".wav" names of a folder, upper-cased, without
    // the extension, in order from index 0; the count is the highest index
    // (so a table with a single name counts as empty).
    QStringList StateWaveNames, CountryWaveNames, LetterWaveNames;
    int StateWaveCount = 0, CountryWaveCount = 0, LetterWaveCount = 0;

    // The request played before this one was a "DxAlert".
    bool LastWasDxAlert = false;
    // Pauses of the clip sequence (ms).
    struct Timing
    {
        int afterStart = 150;  // after a clip has started
        int retry = 60;        // between tries while the device is busy
        int giveUp = 10000;    // a clip that cannot start within this is skipped
        int missing = 150;     // after a missing file has been reported
    } timing;

    void LoadCountryStates();
    // Fills one table from the ".wav" files of a folder of the program folder;
    // a folder without any leaves the table as it was.
    void LoadItem(QStringList &Names, const QString &Folder, int &Count);

    void Playwave(const QString &Record);
    // Plays one file of the program folder ("wavfiles\MailAlert.wav") after
    // the clip before it has finished; the file name is matched without
    // regard to letter case.
    void PlayWaveFile(const QString &Path);
    void PlayWaveBand(const QString &Band);
    void PlayWaveState(const QString &State);
    void PlayWaveCountry(const QString &Prefix);
    void PlayWaveChr(const QString &Text);
    void PlayWaveDxSpot(const QStringList &Fields);
    void PlayWaveAlarm(const QStringList &Fields);

    // The real file for a program-folder name, its last part matched without
    // regard to letter case; empty when there is none.
    QString resolve(const QString &Path) const;
    // A clip name taken from outside input (a band text, a level name) may
    // name a file of its own folder only: no folder parts, nothing hidden.
    static bool plainClipName(const QString &name);

private:
    bool option(int i) const;
    void playClip(const QString &folder, const QString &name);
    Program &program_;
};
