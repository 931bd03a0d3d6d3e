/*
 * Turns a queued sound request into a sequence of clips. Playwave splits the record at "^", picks
 * the clips by its type and the sound switches, and hands states, countries, bands and calls to
 * the PlayWave methods. What has no clip of its own is spelled by PlayWaveChr, and the clips end
 * in PlayWaveFile, which waits for the sound device. LoadCountryStates must have filled the name
 * lists before states, countries or letters can be spoken. LastWasDxAlert carries over from one
 * request to the next and thins out the chimes of a burst.
 */
#include "alarms/waveplayer.h"
#include "alarms/alarms.h"
#include "alarms/frmsoundoptions.h"
#include "program/core.h"
#include "program/program.h"
#include "messages/nodemessages.h"
#include "messages/wwvbulletins.h"
#include "nodelink/nodelink.h"
#include "platform/soundout.h"
#include "platform/wait.h"
#include <QDir>
#include <QLabel>
#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>

namespace {
const QString kWav = QStringLiteral("wavfiles");

// Clip paths are built with a backslash because resolve splits the file name off at the last one.
QString joinPath(const QString &folder, const QString &name)
{
    return folder + QLatin1Char('\\') + name;
}

// A level clip may be named with or without its extension.
QString withWavSuffix(const QString &name)
{
    // An empty name stays empty, and playClip then plays nothing.
    if (name.isEmpty() || name.endsWith(QLatin1String(".wav"), Qt::CaseInsensitive))
        return name;
    return name + QStringLiteral(".wav");
}
}

WavePlayer::WavePlayer(Program &program)
    : program_(program)
{
}

bool WavePlayer::option(int i) const
{
    return program_.core().settings.SoundOptions[size_t(i)];
}

bool WavePlayer::plainClipName(const QString &name)
{
    // Separators, a colon and a leading dot are refused, so "..", "a/b" and "c:x" are no clip
    // names. resolve checks this again for paths that reach PlayWaveFile without playClip.
    return !name.isEmpty() && !name.startsWith(QLatin1Char('.'))
           && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && !name.contains(QLatin1Char(':'));
}

void WavePlayer::LoadCountryStates()
{
    LoadItem(StateWaveNames, joinPath(kWav, QStringLiteral("state")), StateWaveCount);
    LoadItem(CountryWaveNames, joinPath(kWav, QStringLiteral("country")), CountryWaveCount);
    LoadItem(LetterWaveNames, joinPath(kWav, QStringLiteral("letters")), LetterWaveCount);
}

void WavePlayer::LoadItem(QStringList &Names, const QString &Folder, int &Count)
{
    const QDir dir(program_.folder().path(Folder));
    QStringList found;
    const QStringList files =
        dir.entryList({QStringLiteral("*.wav")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    // Names are kept in upper case without the extension, so lookups must use upper case too.
    for (const QString &f : files)
        if (f.endsWith(QLatin1String(".wav"), Qt::CaseInsensitive))
            found << f.left(f.size() - 4).toUpper();
    // An empty or absent folder leaves the earlier list and count as they were.
    if (found.isEmpty())
        return;
    // Cutting the extension can change the order: "A-1.wav" sorts before "A.wav", but "A" sorts
    // before "A-1".
    std::sort(found.begin(), found.end());
    Names = found;
    // Count holds the highest index, not the number of names: three files give 2.
    Count = int(found.size()) - 1;
}

QString WavePlayer::resolve(const QString &Path) const
{
    const int cut = int(Path.lastIndexOf(QLatin1Char('\\')));
    const QString folder = cut < 0 ? QString() : Path.left(cut);
    const QString name = Path.mid(cut + 1);
    if (!plainClipName(name))
        return {};
    const QDir dir(program_.folder().path(folder));
    const QString exact = dir.filePath(name);
    if (QFileInfo(exact).isFile())
        return exact;
    // On a file system that tells case apart, "MailAlert.wav" still finds "mailalert.wav". The
    // exact name is tried first, which spares the folder listing.
    const QStringList entries = dir.entryList(QDir::Files);
    for (const QString &e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(e);
    return {};
}

void WavePlayer::PlayWaveFile(const QString &Path)
{
    Wait::yield();
    const QString file = resolve(Path);
    if (file.isEmpty()) {
        // The sound options window's status line says which file is missing.
        program_.alarms().soundWindow().lblSound->setText(QStringLiteral("File not found = ")
                                                           + program_.folder().path(Path));
        Wait::pause(timing.missing);
        return;
    }
    // The clock starts after the file lookup, so giveUp limits only the wait for the device.
    QElapsedTimer since;
    since.start();
    SoundOut &out = program_.soundOut();
    // The limit is checked only after a failed try and a pause, so a clip gets at least one try. A
    // clip that runs out of time is dropped without a message.
    while (!out.startIfIdle(file)) {
        Wait::pause(timing.retry);
        if (since.elapsed() > timing.giveUp)
            return;
    }
    Wait::pause(timing.afterStart);
}

void WavePlayer::playClip(const QString &folder, const QString &name)
{
    // Outside input never names anything but a file of the clip's folder.
    if (!plainClipName(name))
        return;
    PlayWaveFile(joinPath(folder, name));
}

void WavePlayer::PlayWaveBand(const QString &Band)
{
    playClip(kWav, Band + QStringLiteral(".wav"));
}

void WavePlayer::PlayWaveState(const QString &State)
{
    Wait::yield();
    // State is compared as given, so "oh" does not match the stored "OH" and is spelled letter by
    // letter instead.
    if (StateWaveCount == 0 || !StateWaveNames.contains(State)) {
        PlayWaveChr(State);
        return;
    }
    playClip(joinPath(kWav, QStringLiteral("state")), State + QStringLiteral(".wav"));
}

void WavePlayer::PlayWaveCountry(const QString &Prefix)
{
    // A file name cannot hold a slash, so "vp8/o" is looked up as "VP8-O". Without a match the
    // unchanged Prefix is spelled, so that its slash is still spoken.
    QString name = Prefix.toUpper();
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    Wait::yield();
    if (CountryWaveCount == 0) {
        PlayWaveChr(Prefix);
        return;
    }
    for (int i = 0; i < CountryWaveNames.size(); ++i) {
        if (i % 50 == 0)
            Wait::yield();
        if (CountryWaveNames.at(i) == name) {
            playClip(joinPath(kWav, QStringLiteral("country")), name + QStringLiteral(".wav"));
            return;
        }
    }
    PlayWaveChr(Prefix);
}

// Plays one clip per character, so "k1/p" gives K, 1, slash.wav and P. Characters without a clip
// are skipped silently, and without letter clips nothing is played, not even the slash.
void WavePlayer::PlayWaveChr(const QString &Text)
{
    const QString text = Text.toUpper();
    const QString letters = joinPath(kWav, QStringLiteral("letters"));
    for (const QChar c : text) {
        Wait::yield();
        if (LetterWaveCount == 0)
            return;
        if (c == QLatin1Char('/')) {
            PlayWaveFile(joinPath(letters, QStringLiteral("slash.wav")));
            continue;
        }
        const QString name(c);
        if (LetterWaveNames.contains(name))
            playClip(letters, name + QStringLiteral(".wav"));
    }
}

void WavePlayer::PlayWaveDxSpot(const QStringList &Fields)
{
    Wait::yield();
    const QString chime = joinPath(kWav, QStringLiteral("dxalert.wav"));
    const QString file = resolve(chime);
    // The first try does not wait. If it fails, PlayWaveFile waits for the device or reports the
    // missing file, but only when the previous request was no DxAlert.
    if (file.isEmpty() || !program_.soundOut().startIfIdle(file)) {
        // After another spot's chime a busy device skips this one, so that a
        // burst of spots does not queue a chime for each.
        if (!LastWasDxAlert)
            PlayWaveFile(chime);
    }
    // value() yields an empty string for an absent field, so a short record just speaks less. With
    // fields K, OH and 20M and switches 13 and 14 on, the state OH and then 20M.wav follow the
    // chime; the country is used only when the state is blank.
    const QString country = Fields.value(1), state = Fields.value(2), band = Fields.value(3);
    if (option(14)) {
        if (!state.trimmed().isEmpty())
            PlayWaveState(state);
        else if (!country.isEmpty())
            PlayWaveCountry(country);
    }
    if (option(13) && !band.isEmpty())
        PlayWaveBand(band);
}

void WavePlayer::PlayWaveAlarm(const QStringList &Fields)
{
    if (!option(8))
        return;
    PlayWaveFile(joinPath(kWav, QStringLiteral("alert.wav")));
    const QString country = Fields.value(1), state = Fields.value(2), band = Fields.value(3);
    if (option(14)) {
        NodeLink &nl = program_.nodeLink();
        const int s = nl.CurrentSlot;
        // A slot index out of range counts as not DXN, so the country is then spoken. On a DXN
        // slot an alarm speaks the state but never the country.
        const bool dxNet = s >= 0 && s < int(nl.Slots.size())
                           && nl.Slots[size_t(s)].NodeType == QLatin1String("DXN");
        if (!state.trimmed().isEmpty())
            PlayWaveState(state);
        else if (!dxNet && !country.isEmpty())
            PlayWaveCountry(country);
    }
    if (option(13) && !band.isEmpty())
        PlayWaveBand(band);
}

void WavePlayer::Playwave(const QString &Record)
{
    // The master switch is read again here, because it may have been turned off after the request
    // was queued.
    if (!program_.alarms().SoundDevicePresent || !option(0))
        return;
    const QStringList f = Record.split(QLatin1Char('^'));
    const QString type = f.value(0);
    auto clip = [this](const char *name) { PlayWaveFile(joinPath(kWav, QLatin1String(name))); };
    if (type == QLatin1String("DxAlert")) {
        PlayWaveDxSpot(f);
        // Set only after the spot is played, since PlayWaveDxSpot needs to know about the request
        // before this one.
        LastWasDxAlert = true;
        return;
    }
    LastWasDxAlert = false;
    const bool calls = option(15), full = option(16);
    if (type == QLatin1String("Alert")) {
        PlayWaveAlarm(f);
    } else if (type == QLatin1String("MailAlert")) {
        clip("MailAlert.wav");
    } else if (type == QLatin1String("ConnectAlert") || type == QLatin1String("Disconnected")) {
        // The type doubles as the file name, so renaming a request type also changes the clip it
        // needs.
        PlayWaveFile(joinPath(kWav, type + QStringLiteral(".wav")));
        if (calls)
            PlayWaveChr(f.value(1));
    } else if (type == QLatin1String("AnnAlert") || type == QLatin1String("TalkAlert")) {
        PlayWaveFile(joinPath(kWav, type + QStringLiteral(".wav")));
        if (calls) {
            clip("from.wav");
            PlayWaveChr(f.value(1));
        }
    } else if (type == QLatin1String("WxAlert")) {
        clip("WxAlert.wav");
    } else if (type == QLatin1String("SpottedBy")) {
        clip("Spotted.wav");
    } else if (type == QLatin1String("Chat")) {
        clip("Chat.wav");
    } else if (type == QLatin1String("Wwv")) {
        clip("Wwv.wav");
        // The record "Wwv^150^8^2" plays solarflux.wav, 1, 5, 0, then a-index.wav, 8, then
        // k-index.wav, 2.
        if (full) {
            clip("solarflux.wav");
            PlayWaveChr(f.value(1));
            clip("a-index.wav");
            PlayWaveChr(f.value(2));
            clip("k-index.wav");
            PlayWaveChr(f.value(3));
        }
    } else if (type == QLatin1String("Gmf")) {
        // The level clips are named by the propagation bulletins, which own
        // the names; a field level is announced once.
        WwvBulletins &levels = program_.nodeMessages().wwv();
        if (full) {
            clip("Gmf.wav");
            playClip(kWav, withWavSuffix(levels.GmfSoundFile));
        }
        // Cleared even with switch 16 off, so that an old level is not spoken once the switch is
        // turned on. The SA name below is kept.
        levels.GmfSoundFile.clear();
    } else if (type == QLatin1String("SA")) {
        if (full) {
            clip("sa.wav");
            playClip(kWav, withWavSuffix(program_.nodeMessages().wwv().SaSoundFile));
        }
    } else if (type == QLatin1String("From")) {
        if (full)
            clip("From.wav");
    } else {
        program_.core().LogError(QStringLiteral("playwave ") + type, 0, QString());
    }
}
