#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class Program;
class WavePlayer;
class AlarmMail;

// The sound requests of every event the user may want to hear: gated by the
// sound switches, captured with the values to speak at the moment of the
// event, and played one per scheduler tick (element 24). The alarm request
// also leaves the alarm e-mail in the e-mail queue.
class SoundQueue
{
public:
    static constexpr int WaveQueueLimit = 500;

    SoundQueue(Program &program, WavePlayer &player, AlarmMail &mail);

    // Requests in arrival order (the oldest first); never more than the limit.
    QStringList WaveQueue;
    int WaveQueueCount() const { return int(WaveQueue.size()); }
    bool SuppressNextDxAlert = false;
    int LastAlertStamp = 0;
    // Requests refused because the queue was full.
    int DroppedRequests = 0;

    // A type name ("DxAlert", "Alert", ...). A caller that captured the
    // fields itself passes them after the type, joined by "^".
    void WaveQue(const QString &RequestType);
    void playque();
    // The master switch, flipped from the main window.
    void ToggleSound();
    // cmdOpenSendFrm(7): empties the queue, stops the sound, flips the master
    // switch.
    void ClearSound_Click();
    // Stops the sound now playing; the queue stays.
    void Command5_Click();
    // The request being played (a tick while it plays starts nothing).
    bool Playing = false;

    // The switches from the sound options boxes (or the mask when the window
    // is not loaded): SoundOptions and SoundOnMask.
    void applySwitches(const std::array<bool, 18> &boxes);

private:
    bool queueRecord(const QString &record);
    void showCount();
    QString buildRecord(const QString &type, const QString &given, bool &drop);
    Program &program_;
    WavePlayer &player_;
    AlarmMail &mail_;
};
