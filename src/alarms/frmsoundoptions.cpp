/*
 * Builds a tabbed window for switching event sounds on and off and for trying out the wave clips.
 * Form_Load creates the controls in code, ticks the boxes from the settings and fills the voice
 * pages from the name lists the alarm player holds. Box changes stay in the window until Apply
 * passes them to the sound queue as one array. Test buttons either queue a sound or play a clip,
 * while band and voice buttons go through preview, which builds on the button's caption as the
 * file name. Closing stores the window's place and tells the alarms object that the window is
 * gone.
 */
#include "alarms/frmsoundoptions.h"
#include "platform/controlcolours.h"
#include "alarms/alarms.h"
#include "alarms/soundqueue.h"
#include "alarms/waveplayer.h"
#include "program/core.h"
#include "program/program.h"
#include "platform/soundout.h"
#include "ui/twips.h"
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
struct Box
{
    const char *caption;
    const char *tip;
};
// The position in this table is the switch number: it selects the bit of SoundOnCount in Form_Load
// and the slot in the array from boxes(). Reordering entries would therefore tie saved settings to
// other captions, and the "none" entries hold their places.
constexpr Box kBoxes[18] = {
    {"Sounds Enabled", ""}, {"Dx Spots", ""}, {"Talk", ""}, {"Mail", ""}, {"Announce", ""},
    {"Weather", ""}, {"Conn", "Local User Connects"}, {"Chat", "Dx Spider Only"},
    {"Dx Alarms", ""}, {"WWV", ""}, {"Disc", "Local User Disconnects"}, {"none", ""},
    {"none", ""}, {"Band", ""}, {"QTH", "Country State or Province"}, {"Calls", ""},
    {"Full", ""},
    {"Every 5 Mins", "When enabled DX Alerts will be announced only once in a 5 minute period."},
};
// From index 2 on, a caption is also a file name whenever kQueued has no entry for it: button 3
// plays wavfiles\MailAlert.wav. Changing such a caption changes the clip that is looked for.
constexpr const char *kButtons[32] = {
    "Apply", "Exit", "Alert", "MailAlert", "TalkAlert", "AnnAlert", "WxAlert", "ConnectAlert",
    "Chat", "DxAlert", "Wwv", "Disconnected", "Spotted by", "test", "From", "SolarFlux",
    "A-index", "K-index", "Eruptive", "Quiet", "Active", "Major", "Minor", "Severe", "GMF", "SA",
    "Proton", "Warning", "Extreme", "Magnetic", "Strong", "Moderate",
};
// What the test buttons 2..14 queue; empty: the button plays its clip.
constexpr const char *kQueued[15] = {
    nullptr, nullptr, "Alert", nullptr, nullptr, "AnnAlert", "WxAlert", "ConnectAlert",
    "Chat", "DxAlert", "Wwv", "Disconnected", "SpottedBy", nullptr, "From",
};
// These captions double as clip names, both for playing a band and for matching files in
// markBandOptions.
constexpr const char *kBands[15] = {"160", "80", "60", "40", "30", "20", "17", "15",
                                    "12", "10", "6",  "4",  "2",  "70", "MW"};
constexpr int kRows = 12;

void setTextColour(QWidget *w, int vb)
{
    ControlColours::setFore(w, ControlColours::fromValue(vb));
}
}

frmSound::frmSound(Program &program) : QWidget(nullptr, Qt::Window), program_(program)
{
    setObjectName(QStringLiteral("frmSound"));
    // Closing unloads the window: boxes not applied are forgotten.
    setAttribute(Qt::WA_DeleteOnClose, true);
    Form_Load();
}

QString frmSound::captionFor(const QString &sub) const
{
    return QStringLiteral("Sounds - ") + program_.folder().path(QStringLiteral("wavfiles")) + QLatin1Char('/')
           + sub;
}

void frmSound::Form_Load()
{
    setWindowTitle(captionFor(QString()));
    const Settings &s = program_.core().settings;
    auto *outer = new QVBoxLayout(this);
    tabSound = new QTabWidget(this);
    tabSound->setObjectName(QStringLiteral("tabSound"));
    outer->addWidget(tabSound);

    auto *events = new QWidget;
    auto *ev = new QVBoxLayout(events);
    fraEvents = new QGroupBox(QStringLiteral("Events"), events);
    fraEvents->setObjectName(QStringLiteral("fraEvents"));
    auto *eg = new QGridLayout(fraEvents);
    // Fills downwards, six boxes to a column: box 13 lands in row 1, column 2.
    for (int i = 0; i < 18; ++i) {
        auto *b = chkSound.load(i, new QCheckBox(QLatin1String(kBoxes[i].caption), fraEvents));
        b->setToolTip(QLatin1String(kBoxes[i].tip));
        eg->addWidget(b, i % 6, i / 6);
    }
    auto *tests = new QGroupBox(QStringLiteral("Test"), events);
    auto *tg = new QGridLayout(tests);
    // Apply and Exit (0 and 1) stay out of the test grid and go in the row at the bottom. The rest
    // fill columns of five, so button 9 gives 7 and lands in row 2, column 1.
    for (int i = 0; i < 32; ++i) {
        auto *b = cmdSound.load(i, new QPushButton(QLatin1String(kButtons[i]), i < 2 ? events : tests));
        connect(b, &QPushButton::clicked, this, [this, i] { cmdSound_Click(i); });
        if (i >= 2)
            tg->addWidget(b, (i - 2) % 5, (i - 2) / 5);
    }
    fraBands = new QGroupBox(QStringLiteral("Bands"), events);
    fraBands->setObjectName(QStringLiteral("fraBands"));
    auto *bg = new QGridLayout(fraBands);
    for (int i = 0; i < 15; ++i) {
        auto *o = optBandWaves.load(i, new QRadioButton(QLatin1String(kBands[i]), fraBands));
        // Qt refuses to uncheck the checked button of an exclusive group, so exclusivity must be
        // off for the click handler to clear the button again.
        o->setAutoExclusive(false);
        connect(o, &QRadioButton::clicked, this, [this, i] { optBandWaves_Click(i); });
        bg->addWidget(o, i / 8, i % 8);
    }
    lblSound = new QLabel(events);
    lblSound->setObjectName(QStringLiteral("lblSound"));
    auto *upper = new QHBoxLayout;
    upper->addWidget(fraEvents);
    upper->addWidget(tests);
    ev->addLayout(upper);
    ev->addWidget(fraBands);
    ev->addWidget(lblSound);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdSound[0]);
    buttons->addWidget(cmdSound[1]);
    ev->addLayout(buttons);
    tabSound->addTab(events, QStringLiteral("Event + Bands"));

    // The frame is taken by reference so that the member pointer itself is set. It gets no layout
    // here; fillVoicePage adds one, so each frame is to be filled once.
    auto page = [this](QGroupBox *&frame, const char *name, const char *caption, const char *tab) {
        auto *w = new QWidget;
        auto *l = new QVBoxLayout(w);
        frame = new QGroupBox(QLatin1String(caption), w);
        frame->setObjectName(QLatin1String(name));
        l->addWidget(frame);
        tabSound->addTab(w, QLatin1String(tab));
    };
    page(fraCty, "fraCty", "Country", "Country");
    page(fraState, "fraState", "State", "State");
    page(fraLetters, "fraLetters", "Letters and Numbers", "Letters");

    // Bit i of SoundOnCount is box i: a value of 5 ticks boxes 0 and 2, "Sounds Enabled" and
    // "Talk".
    for (int i = 0; i < 18; ++i)
        chkSound[i]->setChecked((s.SoundOnCount >> i) & 1);

    const WavePlayer &p = program_.alarms().player();
    fillVoicePage(fraCty, optCty, QStringLiteral("cty"), p.CountryWaveNames, p.CountryWaveCount, false);
    fillVoicePage(fraLetters, optLetters, QStringLiteral("lt"), p.LetterWaveNames, p.LetterWaveCount, true);
    fillVoicePage(fraState, optState, QStringLiteral("st"), p.StateWaveNames, p.StateWaveCount, false);

    // Connected after the pages are added, so building the tabs does not call the handler. The
    // title set at the top already fits the first page.
    connect(tabSound, &QTabWidget::currentChanged, this, [this] { tabSound_Click(0); });

    // Where the window was last (twips), or the first-run place.
    const int top = s.SoundTop > 0 ? s.SoundTop : 940, left = s.SoundLeft > 0 ? s.SoundLeft : 940;
    // Each saved value is tested separately; zero or less selects the default for that value
    // alone.
    const int h = s.SoundHeight > 0 ? s.SoundHeight : 4700, w = s.SoundWidth > 0 ? s.SoundWidth : 10000;
    Twips::place(this, left, top, w, h);
}

// Makes one button per name, in columns of kRows, so button 12 starts the second column. The count
// is the highest index, not the number of names: 3 gives buttons 0 to 3. A count of zero gives a
// single button with the placeholder text.
void frmSound::fillVoicePage(QGroupBox *frame, ControlArray<QRadioButton> &opts,
                             const QString &placeholder, const QStringList &names, int count,
                             bool letters)
{
    auto *grid = new QGridLayout(frame);
    const bool use = count > 0;
    const int n = use ? count + 1 : 1;
    for (int i = 0; i < n; ++i) {
        // value() yields an empty string when the list is shorter than the count, where plain
        // indexing would be out of range.
        QString caption = use ? names.value(i) : placeholder;
        auto *o = opts.load(i, new QRadioButton(frame));
        // A file name cannot contain "/", so the clip is called slash; optLetters_Click turns the
        // caption back into that name.
        if (letters && caption == QLatin1String("SLASH")) {
            caption = QStringLiteral("/");
            o->setToolTip(QStringLiteral("slash.wav"));
        }
        o->setText(caption);
        o->setAutoExclusive(false);
        grid->addWidget(o, i % kRows, i / kRows);
        ControlArray<QRadioButton> *arr = &opts;
        // The address of the control array tells which page the button belongs to, so one loop can
        // serve three handlers.
        connect(o, &QRadioButton::clicked, this, [this, arr, i] {
            if (arr == &optCty)
                optCty_Click(i);
            else if (arr == &optState)
                optState_Click(i);
            else
                optLetters_Click(i);
        });
    }
}

std::array<bool, 18> frmSound::boxes() const
{
    std::array<bool, 18> b{};
    for (int i = 0; i < 18; ++i)
        b[size_t(i)] = chkSound[i]->isChecked();
    return b;
}

void frmSound::cmdSound_Click(int Index)
{
    lblSound->clear();
    Alarms &a = program_.alarms();
    // close() runs closeEvent before it returns, and the deletion itself is deferred, so returning
    // from here still happens in a live object.
    if (Index == 1) {
        close();
        return;
    }
    if (Index == 0) {
        a.soundQueue().applySwitches(boxes());
        // The tick comes from the settings, not from the box, so it is read after the boxes have
        // been handed over.
        program_.core().setMenuTick(QStringLiteral("Sound"), program_.core().settings.SoundOptions[0]);
        a.ListWaveFiles();
    } else if (Index < 15 && kQueued[Index]) {
        // Indexes 2 to 14 with a null entry, such as 13, fall through to the next branch and play
        // their clip directly.
        a.soundQueue().WaveQue(QLatin1String(kQueued[Index]));
    } else if (Index >= 2 && Index < 32) {
        a.player().PlayWaveFile(QStringLiteral("wavfiles\\") + cmdSound[Index]->text()
                                + QStringLiteral(".wav"));
    }
    cmdSound[0]->setFocus();
}

// Ignores its argument and asks the tab widget for the page. The subfolder list must keep the
// order in which the tabs were added; an index outside it, such as -1 for no page, shows the base
// folder.
void frmSound::tabSound_Click(int)
{
    const int page = tabSound->currentIndex();
    static const char *subs[4] = {"", "country/", "state/", "letters/"};
    setWindowTitle(captionFor(QLatin1String(subs[page < 0 || page > 3 ? 0 : page])));
}

// Gives every band the colour value 255, then resets to 0 those with a matching clip in wavfiles.
// Case is ignored, so 160.WAV resets the band "160".
void frmSound::markBandOptions()
{
    for (int i = 0; i < 15; ++i)
        setTextColour(optBandWaves[i], 255);
    const QDir dir(program_.folder().path(QStringLiteral("wavfiles")));
    const QStringList files = dir.entryList(QDir::Files);
    for (const QString &f : files) {
        if (!f.endsWith(QLatin1String(".wav"), Qt::CaseInsensitive))
            continue;
        const QString name = f.left(f.size() - 4);
        for (int i = 0; i < 15; ++i)
            if (name.compare(optBandWaves[i]->text(), Qt::CaseInsensitive) == 0)
                setTextColour(optBandWaves[i], 0);
    }
}

// Plays the clip if the player can resolve the path; an empty result puts the full path in
// lblSound instead.
void frmSound::preview(const QString &path)
{
    const QString file = program_.alarms().player().resolve(path);
    if (file.isEmpty()) {
        lblSound->setText(QStringLiteral("File not found = ") + program_.folder().path(path));
        return;
    }
    program_.soundOut().playToEnd(file);
}

void frmSound::optBandWaves_Click(int Index)
{
    // Clears the mark at once, so the radio button acts as a push button and can be clicked again.
    optBandWaves[Index]->setChecked(false);
    preview(QStringLiteral("wavfiles\\") + optBandWaves[Index]->text() + QStringLiteral(".wav"));
}

void frmSound::optCty_Click(int Index)
{
    cmdSound[0]->setFocus();
    optCty[Index]->setChecked(false);
    preview(QStringLiteral("wavfiles\\country\\") + optCty[Index]->text() + QStringLiteral(".WAV"));
}

void frmSound::optState_Click(int Index)
{
    cmdSound[0]->setFocus();
    optState[Index]->setChecked(false);
    preview(QStringLiteral("wavfiles\\state\\") + optState[Index]->text() + QStringLiteral(".wav"));
}

void frmSound::optLetters_Click(int Index)
{
    cmdSound[0]->setFocus();
    optLetters[Index]->setChecked(false);
    QString name = optLetters[Index]->text();
    if (name == QLatin1String("/"))
        name = QStringLiteral("slash");
    preview(QStringLiteral("wavfiles\\letters\\") + name + QStringLiteral(".wav"));
}

void frmSound::closeEvent(QCloseEvent *event)
{
    // A minimised or maximised window keeps the previously saved place, since its current geometry
    // is not the normal one.
    if (!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))) {
        Settings &s = program_.core().settings;
        const QRect g = geometry();
        s.SoundTop = int(Twips::fromPixelsY(this, g.top()));
        s.SoundLeft = int(Twips::fromPixelsX(this, g.left()));
        s.SoundHeight = int(Twips::fromPixelsY(this, g.height()));
        s.SoundWidth = int(Twips::fromPixelsX(this, g.width()));
    }
    // Called after the geometry is stored, so that the new place is in the settings by then.
    program_.core().DelayedWriteCfg();
    event->accept();
    // It is deleted later: its owner forgets it now.
    program_.alarms().soundWindowUnloaded();
}
