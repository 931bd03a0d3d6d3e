/*
 * Plays one sound file at a time through a single QSoundEffect, reused after its first play. A
 * play request sets pending_, which makes playing() true before the effect itself reports it; the
 * effect's signals or stopAll() clear it again.
 */
#include "platform/soundout.h"
#include <QAudioDevice>
#include <QEventLoop>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

QtSoundOut::QtSoundOut() = default;
// Defined here, where QSoundEffect is a complete type, as the unique_ptr needs to delete it.
QtSoundOut::~QtSoundOut() = default;

int QtSoundOut::deviceCount()
{
    return int(QMediaDevices::audioOutputs().size());
}

QSoundEffect &QtSoundOut::effect()
{
    if (!effect_) {
        effect_ = std::make_unique<QSoundEffect>();
        QObject::connect(effect_.get(), &QSoundEffect::playingChanged, effect_.get(), [this] {
            if (!effect_->isPlaying())
                pending_ = false;
        });
        QObject::connect(effect_.get(), &QSoundEffect::statusChanged, effect_.get(), [this] {
            if (effect_->status() == QSoundEffect::Error)
                pending_ = false;
        });
    }
    return *effect_;
}

void QtSoundOut::start(const QString &path)
{
    QSoundEffect &e = effect();
    e.stop();
    e.setSource(QUrl::fromLocalFile(path));
    // Set after stop(), whose playingChanged signal would clear it again.
    pending_ = true;
    e.play();
}

bool QtSoundOut::startIfIdle(const QString &path)
{
    if (playing())
        return false;
    start(path);
    return true;
}

void QtSoundOut::playToEnd(const QString &path)
{
    start(path);
    // A clip that never reports its end still releases the caller.
    QEventLoop loop;
    // Polling playing() also ends the wait when an event handled meanwhile calls stopAll().
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!playing())
            loop.quit();
    });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    poll.start(20);
    loop.exec();
}

void QtSoundOut::stopAll()
{
    if (effect_)
        effect_->stop();
    pending_ = false;
}

bool QtSoundOut::playing() const
{
    return pending_ || (effect_ && effect_->isPlaying());
}
