#include "alarms/soundqueue.h"
#include "alarms/alarmmail.h"
#include "alarms/alarms.h"
#include "alarms/frmsoundoptions.h"
#include "alarms/waveplayer.h"
#include "core/callsign.h"
#include "program/core.h"
#include "program/program.h"
#include "display/display.h"
#include "messages/announcements.h"
#include "messages/nodemessages.h"
#include "messages/talk.h"
#include "messages/wwvbulletins.h"
#include "nodelink/nodelink.h"
#include "platform/soundout.h"
#include "spots/spots.h"
#include "users/nodeusers.h"
#include "ui/form1.h"
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <array>
#include <cstring>
#include <utility>

namespace {
// The switch that lets each request type through (the alarm request has
// none of its own).
constexpr std::pair<const char *, int> kGates[] = {
    {"DxAlert", 1},      {"TalkAlert", 2}, {"MailAlert", 3}, {"AnnAlert", 4},
    {"WxAlert", 5},      {"ConnectAlert", 6}, {"Chat", 7},   {"Wwv", 9},
    {"Gmf", 9},          {"SA", 9},        {"Disconnected", 10}, {"SpottedBy", 11},
    {"From", 15},
};

// Compared by hand, length first: a flood asks for a sound with every spot,
// nearly always with its switch off.
bool isType(QStringView type, const char *name)
{
    const qsizetype n = qsizetype(std::strlen(name));
    if (type.size() != n)
        return false;
    for (qsizetype i = 0; i < n; ++i)
        if (type[i] != QLatin1Char(name[i]))
            return false;
    return true;
}

int gateOf(QStringView type)
{
    for (const auto &[name, gate] : kGates)
        if (isType(type, name))
            return gate;
    return -1;
}

// The request's type: the text before its first "^" (the types are short,
// the fields after them may not be).
QStringView typeOf(const QString &request)
{
    const QChar *d = request.constData();
    const qsizetype n = request.size();
    for (qsizetype i = 0; i < n; ++i)
        if (d[i] == u'^')
            return QStringView(d, i);
    return request;
}
}

SoundQueue::SoundQueue(Program &program, WavePlayer &player, AlarmMail &mail)
    : program_(program), player_(player), mail_(mail)
{
}

void SoundQueue::showCount()
{
    if (QLabel *l = program_.form1().lblTech[8])
        l->setText(QString::number(WaveQueueCount()));
}

bool SoundQueue::queueRecord(const QString &record)
{
    if (WaveQueue.size() >= WaveQueueLimit) {
        // A full queue keeps what waits and refuses the newcomer: at one
        // request a second it already holds more than eight minutes.
        ++DroppedRequests;
        return false;
    }
    WaveQueue << record;
    showCount();
    return true;
}

QString SoundQueue::buildRecord(const QString &type, const QString &given, bool &drop)
{
    Core &core = program_.core();
    Settings &s = core.settings;
    Spots &road = program_.spots();
    const CurrentSpot &spot = road.current;
    NodeLink &nl = program_.nodeLink();
    const int slot = nl.CurrentSlot;
    const NodeSlot *cur = slot >= 0 && slot < int(nl.Slots.size()) ? &nl.Slots[size_t(slot)] : nullptr;
    const QString band = program_.display().SpotBandText;
    const QString caret(QLatin1Char('^'));
    drop = false;
    // The caller captured the fields at the event itself.
    auto withFields = [&](const QString &built) { return given.isNull() ? built : type + caret + given; };

    if (type == QLatin1String("DxAlert")) {
        if (SuppressNextDxAlert) {
            SuppressNextDxAlert = false;
            drop = true;
            return {};
        }
        const bool dxNet = cur && cur->NodeType == QLatin1String("DXN");
        return withFields(type + caret + (dxNet ? spot.DxCall : spot.DxCountry) + caret
                          + spot.DxState + caret + band + caret + spot.SpotterCountry);
    }
    if (type == QLatin1String("Alert")) {
        if (s.AlarmEmailWanted && !s.AlarmEmailDisabled)
            mail_.queueAlarmEmail(spot.DxCall + QStringLiteral(" on ")
                                  + QString::number(spot.SpotFreq, 'f', 1) + caret
                                  + road.assembler.DxLineOfLastSpot(spot, s));
        if (s.SoundOptions[17]) {
            const int now = core.timeDate.UtcMinuteStamp;
            if (LastAlertStamp + 6 > now) {
                drop = true;
                return {};
            }
            LastAlertStamp = now;
        }
        if (s.SoundOptions[8] && cur && cur->ShDxListingDone)
            SuppressNextDxAlert = true;
        return withFields(type + caret + spot.DxCountry + caret + spot.DxState + caret + band);
    }
    if (type == QLatin1String("AnnAlert"))
        return withFields(type + caret
                          + CleanCall(program_.nodeMessages().announcements().LastAnnounceCall, false));
    // The values of the moment, read from their owners now: the record is
    // played a second or more later, when they may have changed.
    if (type == QLatin1String("TalkAlert"))
        return withFields(type + caret + CleanCall(program_.nodeMessages().talk().LastTalkCall, false));
    if (type == QLatin1String("Wwv")) {
        const WwvBulletins &w = program_.nodeMessages().wwv();
        return withFields(type + caret + QString::number(w.SolarFlux) + caret + QString::number(w.AIndex) + caret
                          + QString::number(w.KIndex));
    }
    if (type == QLatin1String("ConnectAlert") || type == QLatin1String("Disconnected"))
        return withFields(type + caret + program_.nodeUsers().local.LastLoginUser);
    return type;
}

void SoundQueue::WaveQue(const QString &RequestType)
{
    // The switch is read before any text is cut out: with sounds off, a
    // spot's request costs a look at its type only.
    const QStringView typeView = typeOf(RequestType);
    const qsizetype cut = typeView.size() < RequestType.size() ? typeView.size() : -1;
    Core &core = program_.core();
    if (!isType(typeView, "Alert")) {
        int gate = gateOf(typeView);
        if (gate < 0) {
            core.LogError(QStringLiteral("WaveQue ") + typeView.toString(), 0, QString());
            gate = 0;
        }
        if (!core.settings.SoundOptions[size_t(gate)])
            return;
    }
    const QString type = cut < 0 ? RequestType : RequestType.left(cut);
    const QString given = cut < 0 ? QString() : RequestType.mid(cut + 1);
    bool drop = false;
    const QString record = buildRecord(type, given, drop);
    if (drop || program_.spots().ReloadBusy)
        return;
    queueRecord(record);
}

void SoundQueue::playque()
{
    // One request at a time: the clips of a request and of the next must not
    // interleave when a tick comes while a request is still being spoken.
    if (Playing || WaveQueue.isEmpty())
        return;
    const QString taken = WaveQueue.takeFirst();
    if (!program_.core().settings.SoundOptions[0])
        WaveQueue.clear();
    showCount();
    if (taken.isEmpty())
        return;
    Playing = true;
    player_.Playwave(taken);
    Playing = false;
}

void SoundQueue::applySwitches(const std::array<bool, 18> &boxes)
{
    Settings &s = program_.core().settings;
    s.SoundOptions = boxes;
    s.SoundOnCount = 0;
    for (int i = 0; i < 18; ++i)
        if (boxes[size_t(i)])
            s.SoundOnCount |= 1 << i;
}

void SoundQueue::ToggleSound()
{
    Core &core = program_.core();
    Form1 &f = program_.form1();
    const bool on = !core.menuTick(QStringLiteral("Sound"));
    if (QPushButton *b = f.cmdOpenSendFrm[7])
        b->setText(on ? QStringLiteral("Sound is ON") : QStringLiteral("Sound is OFF"));
    core.settings.SoundOptions[0] = on;
    core.setMenuTick(QStringLiteral("Sound"), on);
    frmSound &w = program_.alarms().soundWindow();
    w.chkSound[0]->setChecked(on);
    applySwitches(w.boxes());
    core.setMenuTick(QStringLiteral("Sound"), core.settings.SoundOptions[0]);
    program_.alarms().ListWaveFiles();
}

void SoundQueue::ClearSound_Click()
{
    WaveQueue.clear();
    if (QLabel *l = program_.form1().lblTech[8])
        l->setText(QStringLiteral("0"));
    program_.soundOut().stopAll();
    ToggleSound();
}

void SoundQueue::Command5_Click()
{
    program_.soundOut().stopAll();
}
