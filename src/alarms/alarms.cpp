/*
 * Builds the sound and e-mail side of the alarms and joins it to the main window's buttons and
 * menu, the sound options window and the alarm editor. Sound requests pass through WaveQue to the
 * queue, which works with the player and the mail object. The two windows are held by pointers
 * that turn null when a window is deleted, so the code here tests them or creates the window
 * first.
 */
#include "alarms/alarms.h"
#include "alarms/frmalarmsetup.h"
// ---- sound queue, playback, sound options window and alarm e-mail
#include "alarms/alarmmail.h"
#include "alarms/frmsoundoptions.h"
#include "alarms/soundqueue.h"
#include "alarms/waveplayer.h"
#include "program/core.h"
#include "program/program.h"
#include "display/display.h"
#include "messages/nodemessages.h"
#include "platform/soundout.h"
#include "ui/form1.h"
#include "ui/mainshell.h"
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
// ---- end

Alarms::Alarms(Program &program)
    : program_(program), files_(std::make_unique<AlarmFiles>(program, *this, editorState))
{
    wireAlarmEditor();
    plugInSound();
}

Alarms::~Alarms()
{
    // The windows go first, while the player, mail and queue objects still exist; deleting a null
    // pointer does nothing.
    delete soundWindow_.data();
    delete alarmSetup_.data();
}

void Alarms::LoadCountryStates()
{
    player_->LoadCountryStates();
}

// ---- sound queue, playback, sound options window and alarm e-mail

void Alarms::plugInSound()
{
    player_ = std::make_unique<WavePlayer>(program_);
    alarmMail_ = std::make_unique<AlarmMail>(program_);
    // The queue needs the two objects above, so it is made last; as the last declared of the three
    // it is also destroyed first.
    soundQueue_ = std::make_unique<SoundQueue>(program_, *player_, *alarmMail_);

    Form1 &f = program_.form1();
    if (QPushButton *b = f.cmdOpenSendFrm[7])
        QObject::connect(b, &QPushButton::clicked, b, [this] { soundQueue_->ClearSound_Click(); });
    if (f.Command5)
        QObject::connect(f.Command5, &QPushButton::clicked, f.Command5,
                         [this] { soundQueue_->Command5_Click(); });
    if (f.Sound)
        QObject::connect(f.Sound, &QAction::triggered, f.Sound, [this] { Sound_Click(); });
}

void Alarms::alarmSoundBoxChanged()
{
    const auto &options = program_.core().settings.SoundOptions;
    frmSound &w = soundWindow();
    if (QCheckBox *box = w.chkSound[8])
        box->setChecked(options[8]);
    if (options[8] && !options[0]) {
        // The alarm sounds nothing while the master switch is off: say so.
        w.show();
        if (QCheckBox *master = w.chkSound[0]) {
            MainShell::setForeColour(master, 255);
            master->setFocus();
        }
    }
}

void Alarms::showMailSendStatus(const QString &text, int colour)
{
    // The editor may be unloaded when a send ends; the result is then not shown.
    if (!alarmSetup_)
        return;
    if (QLineEdit *box = alarmSetup_->txtEmail[5]) {
        box->setText(text);
        MainShell::setBackColour(box, colour);
    }
}

void Alarms::showMailCounts()
{
    if (alarmSetup_)
        showMailCounts(*alarmSetup_);
}

// Takes the window itself, so that Form_Load can fill the counters of the window being loaded.
void Alarms::showMailCounts(frmAlarmSetup &w)
{
    if (QLineEdit *ok = w.txtEmail[6])
        ok->setText(QString::number(alarmMail_->EmailsSentCount));
    if (QLineEdit *dropped = w.txtEmail[7])
        dropped->setText(QString::number(alarmMail_->EmailsFailedCount));
    if (QLineEdit *queued = w.txtEmail[8])
        queued->setText(QString::number(alarmMail_->EmailQueueCount()));
}

void Alarms::WaveQue(const QString &RequestType)
{
    soundQueue_->WaveQue(RequestType);
}

void Alarms::soundWindowUnloaded()
{
    // Forgets the window at once, though it is deleted later, so that the next soundWindow() makes
    // a new one instead of returning the old.
    soundWindow_ = nullptr;
}

frmSound &Alarms::soundWindow()
{
    if (!soundWindow_)
        soundWindow_ = new frmSound(program_);
    return *soundWindow_;
}

frmSound *Alarms::soundWindowIfLoaded() const
{
    return soundWindow_.data();
}

void Alarms::Sound_Click()
{
    soundWindow().show();
}

void Alarms::ListWaveFiles()
{
    frmSound &w = soundWindow();
    w.show();
    w.markBandOptions();
}
// ---- end of sound queue, playback, sound options window and alarm e-mail
