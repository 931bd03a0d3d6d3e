#pragma once
#include <QString>
#include <memory>

class QSoundEffect;

// The sound device as the players use it: count the outputs, start a wave
// file only while nothing plays, play one to its end, stop everything.
// QtSoundOut is the real device; tests use RecordingSoundOut.
class SoundOut
{
public:
    virtual ~SoundOut() = default;
    // Number of sound output devices of the system.
    virtual int deviceCount() = 0;
    // Starts the file asynchronously; refused (false) while a sound plays.
    virtual bool startIfIdle(const QString &path) = 0;
    // Plays the file and returns when it has ended (events run meanwhile).
    virtual void playToEnd(const QString &path) = 0;
    // Stops whatever plays.
    virtual void stopAll() = 0;
    virtual bool playing() const = 0;
};

// Qt Multimedia behind SoundOut: one QSoundEffect, created at the first play.
class QtSoundOut : public SoundOut
{
public:
    QtSoundOut();
    ~QtSoundOut() override;
    int deviceCount() override;
    bool startIfIdle(const QString &path) override;
    void playToEnd(const QString &path) override;
    void stopAll() override;
    bool playing() const override;

private:
    QSoundEffect &effect();
    void start(const QString &path);
    std::unique_ptr<QSoundEffect> effect_;
    // Set from play() until the effect has finished or failed to load: the
    // effect reports "playing" only once its file has loaded.
    bool pending_ = false;
};
