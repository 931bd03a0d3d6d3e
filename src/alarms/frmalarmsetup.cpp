/*
 * Builds the alarm editor from numbered controls and keeps it in step with the AlarmEditorState
 * held by Alarms. Clicks and typed text change that state; drawEntries and drawBoxes then copy it
 * back to the controls, with drawing_ set so that their own changes do not count as clicks. Calls,
 * states and zones share one set of band boxes, which shows the flags of the chosen entry. Add,
 * Delete and Save hand over to the alarm files. Form_Load must fill the window after construction,
 * and Form_Resize lays it out only once loading has ended.
 */
#include "alarms/frmalarmsetup.h"
#include "platform/controlcolours.h"
#include "alarms/alarmmail.h"
#include "alarms/alarms.h"
#include "core/callsign.h"
#include "program/core.h"
#include "program/filehelpers.h"
#include "program/program.h"
#include "filters/rangefield.h"
#include "spots/countrytable.h"
#include "spots/referencedata.h"
#include "ui/captionfit.h"
#include "ui/events.h"
#include "ui/form1.h"
#include "ui/mainshell.h"
#include "ui/twips.h"
#include "platform/vbruntime.h"
#include "updates/updates.h"
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QUrl>
#include <cmath>

namespace {
// Colours are numbers with red in the lowest byte and green in the next: 255 is full red, and
// 65280 is 255 * 256, full green.
constexpr int kGreen = 65280;
constexpr int kRed = 255;
const QString kRangeCaption = QStringLiteral("Green Frequency Ranges Generate Alarm");
constexpr double kOptionHeight = 255;
// The width of the state, zone and e-mail pages, which take the call page's place.
constexpr double kPageWidth = 7000;
constexpr double kRowHeight = 255;

int settingColour(const QString &text)
{
    return int(std::lround(Vb::Val(text)));
}

// A radio button of an exclusive group cannot be unchosen directly.
void unchoose(QRadioButton *option)
{
    if (!option || !option->isChecked())
        return;
    const QSignalBlocker quiet(option);
    option->setAutoExclusive(false);
    option->setChecked(false);
    option->setAutoExclusive(true);
}

// Sets a box's text without running its change handler. Equal text is left alone, so the cursor
// does not jump and the modified flag that Text1_Change reads survives; a null box is skipped.
void setTextQuietly(QLineEdit *box, const QString &text)
{
    if (box && box->text() != text) {
        const QSignalBlocker quiet(box);
        box->setText(text);
    }
}
}

frmAlarmSetup::frmAlarmSetup(Program &program, Alarms &alarms, QWidget *parent)
    : QWidget(parent, Qt::Window), program_(program), alarms_(alarms)
{
    setObjectName(QStringLiteral("frmAlarmSetup"));
    setWindowTitle(QStringLiteral("Alarm Setup"));
    buildControls();
}

// The state belongs to Alarms rather than to the window, so it outlives the window that Save
// replaces.
AlarmEditorState &frmAlarmSetup::st()
{
    return alarms_.editorState;
}

// Creates each fixed control under the index by which the rest of the class finds it. Positions
// are in twips; those of the page options, the call options and the row below the range frame are
// worked out in Form_Resize.
void frmAlarmSetup::buildControls()
{
    fraSelect = new QGroupBox(QStringLiteral("Select"), this);
    fraSelect->setObjectName(QStringLiteral("fraSelect"));
    const char *pages[] = {"Call", "State", "CqZn", "Email"};
    // The page number p is the option's index, the argument of optSel_Click and the value kept in
    // AlarmSetupPage: 0 Call, 1 State, 2 CqZn, 3 Email.
    for (int p = 0; p < 4; ++p) {
        auto *o = optSel.load(p, new QRadioButton(QString::fromLatin1(pages[p]), fraSelect));
        Twips::place(o, 100 + p * 900, 240, 850, kOptionHeight);
        Events::onOptionClick(o, [this, p] { optSel_Click(p); });
    }
    optSel[1]->setToolTip(
        QStringLiteral("Click on \"Sound ?\" for help.  Sounds must be installed for state alarms."));

    auto frame = [this](QGroupBox *&f, const QString &name, const QString &caption) {
        f = new QGroupBox(caption, this);
        f->setObjectName(name);
    };
    frame(fraCalls, QStringLiteral("fraCalls"), QStringLiteral("Calls"));
    frame(fraState, QStringLiteral("fraState"), QString());
    frame(fraCqZone, QStringLiteral("fraCqZone"), QStringLiteral("CQ"));
    frame(fraEmail, QStringLiteral("fraEmail"), QStringLiteral("Setup"));
    fraEmail->setToolTip(QStringLiteral("Send Email when Alarm goes off."));

    // Entry 0 of the call and state lists has its option from the start; loadCallOption and
    // loadStateOptions add the later ones as the lists need them.
    loadCallOption(0);
    optCall[0]->setText(QStringLiteral("Call"));
    NextCallTop = 240;
    auto *st0 = optState.load(0, new QRadioButton(QStringLiteral("State"), fraState));
    st0->installEventFilter(this);
    auto *m0 = lblState.load(0, new QLabel(fraState));
    m0->setToolTip(QStringLiteral("Email enabled for this state/province"));
    m0->hide();
    for (int z = 0; z < 40; ++z) {
        // Index z stands for CQ zone z + 1: option 0 reads "1" and option 39 reads "40". The press
        // is caught by eventFilter, since a right press has to work too.
        auto *o = optZone.load(z, new QRadioButton(QString::number(z + 1), fraCqZone));
        o->installEventFilter(this);
        auto *m = lblZone.load(z, new QLabel(fraCqZone));
        m->setToolTip(QStringLiteral("Email enabled for this state/province"));
        MainShell::setBackColour(m, kRed);
        m->hide();
    }

    // E-mail page.
    const struct { int index; const char *label; const char *tip; } mailBoxes[] = {
        {0, "To:", "Enter destination for Alarm Email."},
        {1, "From:", "Enter source email address for spots."},
        {4, "Server:", "Enter full address of SMTP server."},
        {2, "SMTP Port:", "Default Port is 25."},
        {3, "Password:", ""},
        {5, "", "Result of last email"},
        {6, "OK", ""},
        {7, "Dropped", ""},
        {8, "", ""},
    };
    // The table's order is the order on screen and b.index the box's number, which for 0 to 4 is
    // also its place in EmailSettings. "Server:" is the third row, at 300 + 2 * 330 = 960 twips,
    // yet it is txtEmail(4).
    int row = 0;
    for (const auto &b : mailBoxes) {
        auto *box = txtEmail.load(b.index, new QLineEdit(fraEmail));
        if (*b.tip)
            box->setToolTip(QString::fromLatin1(b.tip));
        auto *label = new QLabel(QString::fromLatin1(b.label), fraEmail);
        Twips::place(label, 100, 300 + row * 330, 1000, 285);
        Twips::place(box, 1150, 300 + row * 330, 3200, 285);
        ++row;
    }
    txtEmail[3]->setEchoMode(QLineEdit::Password);
    txtEmail[5]->setText(QStringLiteral("Status of email"));
    txtEmail[8]->setText(QStringLiteral("Queued"));
    for (int i : {5, 6, 7, 8})
        txtEmail[i]->setReadOnly(true);
    chkSSL = new QCheckBox(QStringLiteral("Requires SSL"), fraEmail);
    chkSSL->setObjectName(QStringLiteral("chkSSL"));
    chkSSL->setToolTip(QStringLiteral("Check if SSL is required."));
    chkSendingEmail = new QCheckBox(QStringLiteral("Show Sending"), fraEmail);
    chkSendingEmail->setObjectName(QStringLiteral("chkSendingEmail"));
    chkSendingEmail->setToolTip(QStringLiteral("Show the \"Sending Email Form\""));
    chkDisable = new QCheckBox(QStringLiteral("Temporarily Disable Email"), fraEmail);
    chkDisable->setObjectName(QStringLiteral("chkDisable"));
    Twips::place(chkSSL, 4500, 300, 2400, 285);
    Twips::place(chkSendingEmail, 4500, 630, 2400, 285);
    Twips::place(chkDisable, 4500, 960, 2400, 285);
    for (QCheckBox *box : {chkSSL, chkSendingEmail, chkDisable})
        mailChecks_.push_back(box);
    auto *test = cmdDefault.load(1, new QPushButton(QStringLiteral("Test Email"), fraEmail));
    Twips::place(test, 4500, 1400, 1200, 360);
    auto *save2 = cmdUpdateAlarm.load(2, new QPushButton(QStringLiteral("Save"), fraEmail));
    Twips::place(save2, 4500, 1850, 1200, 360);

    // Add and Delete areas.
    auto *add = fraAlert.load(0, new QGroupBox(this));
    txtAdd.load(0, new QLineEdit(add));
    cmdAdd.load(0, new QPushButton(QStringLiteral("Add"), add));
    lblCtyName = new QLabel(add);
    lblCtyName->setObjectName(QStringLiteral("lblCtyName"));
    lblCtyName->hide();
    auto *del = fraAlert.load(1, new QGroupBox(this));
    txtDelete.load(0, new QLineEdit(QStringLiteral("CALL"), del));
    Command1.load(0, new QPushButton(QStringLiteral("Delete"), del));
    lblCtyName2 = new QLabel(del);
    lblCtyName2->setObjectName(QStringLiteral("lblCtyName2"));
    lblCtyName2->hide();
    for (QGroupBox *area : {add, del}) {
        Twips::place(area, 0, 0, 2700, 1000);
    }
    Twips::place(txtAdd[0], 100, 200, 1400, 300);
    Twips::place(cmdAdd[0], 1600, 200, 900, 300);
    Twips::place(lblCtyName, 100, 600, 2500, 285);
    Twips::place(txtDelete[0], 100, 200, 1400, 300);
    Twips::place(Command1[0], 1600, 200, 900, 300);
    Twips::place(lblCtyName2, 100, 600, 2500, 285);
    txtAdd[0]->installEventFilter(this);
    txtDelete[0]->installEventFilter(this);

    // Range frame: three columns of 15 band rows.
    auto *freq = fraFreq.load(2, new QGroupBox(kRangeCaption, this));
    // Column c and row r give slot j = c * 15 + r, so column 1, row 2 is slot 17.
    for (int c = 0; c < 3; ++c) {
        auto *col = fraFrequencies.load(2 + c, new QGroupBox(freq));
        Twips::place(col, 100 + c * 2700, 250, 2650, 300 + 15 * kRowHeight + 100);
        auto *low = new QLabel(QStringLiteral("Low"), col);
        low->setObjectName(QStringLiteral("lblFreq"));
        auto *high = new QLabel(QStringLiteral("High"), col);
        high->setObjectName(QStringLiteral("lblFreq"));
        Twips::place(low, 1000, 60, 800, 240);
        Twips::place(high, 1820, 60, 800, 240);
        for (int r = 0; r < 15; ++r) {
            const int j = c * 15 + r;
            const AlarmSlots::Slot &s = AlarmSlots::slot(j);
            const double top = 300 + r * kRowHeight;
            auto *box = chkBand.load(AlarmSlots::FirstCheck + j, new QCheckBox(QString::fromLatin1(s.caption), col));
            Twips::place(box, 60, top, 950, kRowHeight);
            Events::onCheckClick(box, [this, j] { chkBand_Click(AlarmSlots::FirstCheck + j); });
            // An even box number is a Low box and an odd one a High box, which is how the left
            // position is chosen below.
            for (int b : {AlarmSlots::lowBox(j), AlarmSlots::highBox(j)}) {
                auto *t = Text1.load(b, new QLineEdit(col));
                Twips::place(t, b % 2 == 0 ? 1000 : 1820, top, 800, kRowHeight);
                Events::onTextChange(t, [this, b] { Text1_Change(b); });
                // A decimal left as typed shows its number once editing ends.
                QObject::connect(t, &QLineEdit::editingFinished, t,
                                 [t] { setTextQuietly(t, AlarmFiles::normalisedRangeText(t->text())); });
                // A slot that cannot be ticked still gets its controls, only hidden, so loops over
                // the slot numbers find a widget at each one.
                t->setVisible(s.tickable);
            }
            box->setVisible(s.tickable);
        }
    }
    // The foot of the columns plus a gap: the columns end at 250 + 300 + 3825 + 100 = 4475 twips,
    // and this row starts at 4575.
    const double below = 250 + 300 + 15 * kRowHeight + 200;
    for (int m = 0; m < 2; ++m) {
        auto *o = optPassDXBM.load(m, new QRadioButton(m == 0 ? QStringLiteral("Pass") : QStringLiteral("Reject"), freq));
        Twips::place(o, 100 + m * 1000, below, 950, kOptionHeight);
        Events::onOptionClick(o, [this, m] {
            // drawBoxes sets these options from the state; without this test it would write the
            // state back and recolour in the middle of drawing.
            if (drawing_)
                return;
            st().Pass = m == 0;
            ShowBandRanges();
        });
    }
    const struct { int index; const char *caption; const char *tip; } buttons[] = {
        {2, "Default", "Set the frequencies to default values."},
        {3, "Sound ?", "Sound Help"},
        {0, "Help", "Requires Internet connection."},
    };
    int at = 0;
    for (const auto &b : buttons) {
        auto *btn = cmdDefault.load(b.index, new QPushButton(QString::fromLatin1(b.caption), freq));
        btn->setToolTip(QString::fromLatin1(b.tip));
        Twips::place(btn, 2300 + at * 1100, below - 40, 1000, 340);
        ++at;
    }
    Twips::place(freq, 0, 0, 8300, below + 500);

    chkEmail = new QCheckBox(QStringLiteral("Enable Email"), this);
    chkEmail->setObjectName(QStringLiteral("chkEmail"));
    chkEmail->setToolTip(QStringLiteral("Check this to enable sending of Alarm Emails"));
    chkAlarm = new QCheckBox(QStringLiteral("Sound"), this);
    chkAlarm->setObjectName(QStringLiteral("chkAlarm"));
    chkOpen = new QCheckBox(QStringLiteral("Auto Open"), this);
    chkOpen->setObjectName(QStringLiteral("chkOpen"));
    cmdUpdateAlarm.load(0, new QPushButton(QStringLiteral("Save"), this));
    cmdExitAlarm.load(0, new QPushButton(QStringLiteral("Exit"), this));

    for (int i : {0, 1, 2, 3})
        Events::onButtonClick(cmdDefault[i], [this, i] { cmdDefault_Click(i); });
    for (int i : {0, 2})
        Events::onButtonClick(cmdUpdateAlarm[i], [this] { cmdUpdateAlarm_Click(); });
    Events::onButtonClick(cmdExitAlarm[0], [this] { cmdExitAlarm_Click(); });
    // Escape is the Exit button's key, wherever the focus is in the window.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] { cmdExitAlarm_Click(); });
    Events::onButtonClick(cmdAdd[0], [this] { cmdAdd_Click(); });
    Events::onButtonClick(Command1[0], [this] { Command1_Click(); });
    Events::onTextChange(txtAdd[0], [this] { txtAdd_Change(); });
    Events::onCheckClick(chkEmail, [this] { chkEmail_Click(); });
    Events::onCheckClick(chkAlarm, [this] { chkAlarm_Click(); });
    Events::onCheckClick(chkOpen, [this] { chkOpen_Click(); });
    Events::onCheckClick(chkSendingEmail, [this] { chkSendingEmail_Click(); });
    Events::onCheckClick(chkSSL, [this] { chkSSL_Click(); });
    Events::onCheckClick(chkDisable, [this] { chkDisable_Click(); });
}

// Makes the option and the e-mail marker of call entry i unless they exist, so drawEntries can
// call it for every entry on each redraw. The stacked position is provisional: Form_Resize
// arranges the options in columns.
void frmAlarmSetup::loadCallOption(int i)
{
    if (optCall.has(i))
        return;
    auto *o = optCall.load(i, new QRadioButton(fraCalls));
    // drawEntries checks the chosen option itself; passing that on would call optCall_Click, which
    // calls drawEntries again.
    Events::onOptionClick(o, [this, i] {
        if (!drawing_)
            optCall_Click(i);
    });
    auto *m = lblCty.load(i, new QLabel(fraCalls));
    m->setToolTip(QStringLiteral("Email enabled for this call."));
    MainShell::setBackColour(m, kRed);
    m->hide();
    if (i > 0) {
        NextCallTop += 400;
        Twips::place(o, 60, NextCallTop, 1200, kOptionHeight);
    } else {
        Twips::place(o, 60, 240, 1200, kOptionHeight);
    }
    o->show();
}

// Brings the state options up to StateOptionText. Loading starts at 1 because buildControls made
// option 0; options made earlier are kept and only given their text and marker colour again.
void frmAlarmSetup::loadStateOptions()
{
    const AlarmEditorState &s = st();
    for (int k = 1; k < s.StateOptionText.size(); ++k) {
        if (optState.has(k))
            continue;
        auto *o = optState.load(k, new QRadioButton(fraState));
        o->installEventFilter(this);
        auto *m = lblState.load(k, new QLabel(fraState));
        m->setToolTip(QStringLiteral("Email enabled for this state/province"));
        m->hide();
    }
    for (int k : optState.indexes()) {
        optState[k]->setText(s.StateOptionText.value(k));
        MainShell::setBackColour(lblState[k], kRed);
    }
}

// Fills the built window from the settings and the alarm lists, then lays it out. EditorLoading is
// set meanwhile, so that the resize caused by placing the window does not start a layout before
// the entries exist, and the Sound box's handler stays quiet.
void frmAlarmSetup::Form_Load()
{
    EditorLoading = true;
    SetFormFont(this);
    Settings &set = program_.core().settings;
    // The e-mail boxes first: the Enable Email rule reads them when entry
    // 0's flags are shown.
    txtEmail[0]->setText(set.EmailSettings[0]);
    txtEmail[4]->setText(set.EmailSettings[4]);
    txtEmail[2]->setText(set.EmailSettings[2]);
    txtEmail[3]->setText(set.EmailSettings[3]);
    txtEmail[1]->setText(set.EmailSettings[1]);
    alarms_.loadAlarmLists();
    loadStateOptions();
    if (alarms_.StateWaveCount < 1)
        optState[0]->setText(QStringLiteral("State"));
    Twips::place(this, set.AlertLeft, set.AlertTop, set.AlertWidth, set.AlertHeight);
    {
        const QSignalBlocker quiet(chkAlarm);
        chkAlarm->setChecked(set.SoundOptions[8]);
    }
    Form1 &f = program_.form1();
    chkOpen->setChecked(f.SelectedAlert && f.SelectedAlert->isChecked());
    chkSendingEmail->setChecked(!set.DontShowEmailForm);
    chkSSL->setChecked(set.SmtpUseSsl);
    optSel[alarms_.AlarmSetupPage]->setChecked(true);
    optSel_Click(alarms_.AlarmSetupPage);
    chkDisable->setChecked(set.AlarmEmailDisabled);
    optCall_Click(0);
    // Cleared before the last line, as Form_Resize returns at once while loading.
    EditorLoading = false;
    alarms_.showMailCounts(*this);
    Form_Resize();
}

void frmAlarmSetup::refresh()
{
    drawEntries();
    drawBoxes();
}

void frmAlarmSetup::setGreen(QWidget *option, bool green)
{
    if (!option)
        return;
    if (green)
        MainShell::setBackColour(option, kGreen);
    else
        ControlColours::clearBack(option);
    option->setProperty("green", green);
}

// Copies the state to the call, state and zone options: makes missing call options, unloads
// surplus ones, then sets text, green, choice, duplicate colour and e-mail marker. It reads the
// state and changes none of it, so it can run after any change.
void frmAlarmSetup::drawEntries()
{
    AlarmEditorState &s = st();
    drawing_ = true;
    // CallAlarmCount serves as the index of the last call entry, hence the loops run up to and
    // including it.
    const int count = alarms_.CallAlarmCount();
    for (int i = 0; i <= count; ++i)
        loadCallOption(i);
    // Over 500 calls the options take a small font to fit the window.
    QFont callFont = font();
    if (count > 500)
        callFont = QFont(QStringLiteral("Small Fonts"), 6);
    for (int i : optCall.indexes()) {
        if (i > count) {
            optCall.unload(i);
            lblCty.unload(i);
            continue;
        }
        QRadioButton *o = optCall[i];
        o->setFont(callFont);
        o->setText(s.CallOptionText.value(i));
        // SelectedAlarmIndex is shared by all three lists, so the same number may mean a state or
        // a zone; callMode tells whether it means a call.
        const bool selected = s.callMode() && i == s.SelectedAlarmIndex;
        setGreen(o, selected);
        if (selected && !o->isChecked())
            o->setChecked(true);
        else if (!selected)
            unchoose(o);
        const bool dup = s.CallDuplicate.value(i);
        if (dup)
            MainShell::setForeColour(o, kRed);
        else
            ControlColours::clearFore(o);
        o->setToolTip(dup ? QStringLiteral("Duplicate Call.  Please Delete one of them.") : QString());
        lblCty[i]->setVisible(s.CallMarker.value(i));
    }
    for (int k : optState.indexes()) {
        setGreen(optState[k], s.StateGreen.value(k));
        // Radio buttons exclude one another only within one parent, so choosing a call or a zone
        // leaves the old state option chosen unless it is cleared here. The chosen one is not set:
        // the mouse press that selected it does that.
        if (s.SelectedStateIndex != k)
            unchoose(optState[k]);
        lblState[k]->setVisible(s.StateMarker.value(k));
    }
    for (int z = 0; z < 40; ++z) {
        setGreen(optZone[z], s.ZoneGreen[size_t(z)]);
        if (s.SelectedZoneIndex != z)
            unchoose(optZone[z]);
        lblZone[z]->setVisible(s.ZoneMarker[size_t(z)]);
    }
    drawing_ = false;
}

void frmAlarmSetup::drawBoxes()
{
    AlarmEditorState &s = st();
    drawing_ = true;
    for (int j = 0; j < AlarmSlots::SlotCount; ++j)
        chkBand[AlarmSlots::FirstCheck + j]->setChecked(s.SlotTicked[size_t(j)]);
    optPassDXBM[s.Pass ? 0 : 1]->setChecked(true);
    for (int i = AlarmSlots::FirstBox; i <= AlarmSlots::LastBox; ++i)
        setTextQuietly(Text1[i], s.RangeText[size_t(i)]);
    drawing_ = false;
    // The Enable Email rule runs on every change of the tick.
    chkEmail->setChecked(s.EmailBox);
    // Read back because chkEmail_Click may have refused the tick when To or Server is blank.
    s.EmailBox = chkEmail->isChecked();
    ShowBandRanges();
}

// A slot gets the pass colour when its tick agrees with the mode: ticked under Pass, or unticked
// under Reject. With no ticks at all, Reject gives every slot the pass colour and Pass gives every
// slot the reject colour.
void frmAlarmSetup::ShowBandRanges()
{
    const AlarmEditorState &s = st();
    const Settings &set = program_.core().settings;
    const int pass = settingColour(set.ColourBandPass);
    const int reject = settingColour(set.ColourBandReject);
    for (int j = 0; j < AlarmSlots::SlotCount; ++j) {
        const bool fires = s.Pass == s.SlotTicked[size_t(j)];
        for (int b : {AlarmSlots::lowBox(j), AlarmSlots::highBox(j)})
            MainShell::setBackColour(Text1[b], fires ? pass : reject);
    }
}

void frmAlarmSetup::chkBand_Click(int Index)
{
    if (drawing_)
        return;
    st().SlotTicked[size_t(Index - AlarmSlots::FirstCheck)] = chkBand[Index]->isChecked();
    ShowBandRanges();
}

// Stores the normalised number of a range box on each change and shows it in place of the typed
// text, unless a decimal is still being typed. isModified is true only after the user's own edits,
// as setText clears it, so text set by the program is normalised at once.
void frmAlarmSetup::Text1_Change(int Index)
{
    QLineEdit *box = Text1[Index];
    const QString normal = AlarmFiles::normalisedRangeText(box->text());
    // While the user types a decimal ("14000.") it stays as typed, or the
    // point could never be entered; its number is taken all the same.
    const bool typingDecimal = box->isModified() && RangeField::decimalInProgress(box->text());
    if (normal != box->text() && !typingDecimal)
        setTextQuietly(box, normal);
    st().RangeText[size_t(Index)] = normal;
}

void frmAlarmSetup::setRangeCaption(const QString &text, int colour)
{
    fraFreq[2]->setTitle(text);
    ControlColours::setCaption(fraFreq[2], colour == kRed ? QColor(255, 0, 0) : QColor(0, 0, 0));
    fraFreq[2]->setProperty("captionColour", colour);
}

// Remembers the page in Alarms, so a window loaded later opens on it, and shows that page only.
// The other three are moved to the call page's place; the e-mail page also gets its size here,
// while the state and zone pages are sized in Form_Resize.
void frmAlarmSetup::optSel_Click(int Index)
{
    alarms_.AlarmSetupPage = Index;
    fraCalls->setVisible(Index == 0);
    QGroupBox *pages[] = {fraState, fraCqZone, fraEmail};
    for (int p = 1; p <= 3; ++p) {
        QGroupBox *page = pages[p - 1];
        page->move(fraCalls->pos());
        page->resize(page == fraEmail ? QSize(Twips::toPixelsX(this, pageWidth()), Twips::toPixelsY(this, 3400))
                                      : page->size());
        page->setVisible(Index == p);
    }
}

// Looks for the exact prefix in six columns of the table, each ended by its first empty entry, and
// so finds nothing for an empty prefix. The name is changed only on success, with "&" and "/"
// rewritten: "A & B/C" becomes "A + B + C".
bool frmAlarmSetup::FindCountryName(const CountryTable &table, const QString &prefix, QString &name)
{
    for (int c = 0; c < 6; ++c) {
        for (int r = 0; r <= table.ContinentEntityMax(); ++r) {
            const QString &entry = table.ContinentPrefixes(c, r);
            if (entry.isEmpty())
                break;
            if (entry == prefix) {
                name = table.ContinentEntityNames(c, r);
                name.replace(u'&', u'+');
                name.replace(QStringLiteral("/"), QStringLiteral(" + "));
                return true;
            }
        }
    }
    return false;
}

// Makes call entry Index the one being edited: its pattern goes to the Delete box and its flags to
// the band boxes. An Index past the end gives an empty pattern and empty flags instead of an
// error.
void frmAlarmSetup::optCall_Click(int Index)
{
    AlarmEditorState &s = st();
    s.SelectedStateIndex = -1;
    s.SelectedZoneIndex = -1;
    s.SelectedAlarmIndex = Index;
    txtDelete[0]->show();
    setRangeCaption(kRangeCaption, 0);
    const QString pattern = alarms_.CallAlarmPatterns.value(Index);
    txtDelete[0]->setText(pattern);
    // Clearing the Add box can run txtAdd_Change, which may show lblCtyName2, so that label is
    // decided only after this line.
    txtAdd[0]->setText(QString());
    if (pattern.startsWith(u'*')) {
        QString name;
        // A leading star marks a country prefix: for "*VE" the table is searched for "VE".
        if (!FindCountryName(program_.referenceData().countries(), pattern.mid(1), name))
            name = QStringLiteral("Invalid Prefix");
        lblCtyName2->setText(name);
        lblCtyName2->show();
    } else {
        lblCtyName2->hide();
    }
    s.SelectedStateIndex = -1;
    s.SelectedZoneIndex = -1;
    alarms_.files().ShowAlarmChecks(alarms_.CallAlarmFlags.value(Index));
    drawBoxes();
    // drawBoxes has to come first, as it settles the tick read here; drawEntries has to come
    // after, to show the marker.
    if (chkEmail->isChecked() && Index < s.CallMarker.size())
        s.CallMarker[Index] = true;
    drawEntries();
    if (isVisible())
        cmdUpdateAlarm[0]->setFocus();
}

// The first steps of choosing a state or zone entry: no call chosen, a
// right press takes the green away, the name goes to the Add box when the
// entry is not green and to the Delete box when it is, the caption in red.
void frmAlarmSetup::beginListSelection(int Index, bool green, const QString &name, const QString &caption)
{
    for (int i : optCall.indexes())
        unchoose(optCall[i]);
    st().SelectedAlarmIndex = Index;
    // These texts can run txtAdd_Change, which sets the chosen state and zone to -1. The callers
    // therefore set their own index after this call, never before.
    txtAdd[0]->setText(green ? QString() : name);
    txtDelete[0]->setText(green ? name : QString());
    txtDelete[0]->setFocus();
    setRangeCaption(kRangeCaption + caption, kRed);
}

// Button is 2 for a right press and 1 for any other, as eventFilter passes it. Taking the green
// away changes only the editor's state; the files follow at the next WriteAlarm.
void frmAlarmSetup::optState_MouseDown(int Index, int Button)
{
    AlarmEditorState &s = st();
    if (Index < 0 || Index >= s.StateOptionText.size())
        return;
    // Comes before the name is shared out below: an entry that has just lost its green is offered
    // in the Add box, not in the Delete box.
    if (Button == 2 && Index < s.StateGreen.size())
        s.StateGreen[Index] = false;
    const QString name = s.StateOptionText[Index];
    beginListSelection(Index, s.StateGreen.value(Index), name, QStringLiteral(" for ") + name);
    s.SelectedStateIndex = Index;
    s.SelectedZoneIndex = -1;
    if (!alarms_.StateAlarmFileEmpty && alarms_.stateListsExist()) {
        const QString flags = alarms_.StateAlarmFlags.value(Index);
        alarms_.files().ShowAlarmChecks(flags);
        drawBoxes();
        if (!flags.isEmpty() && chkEmail->isChecked())
            s.StateMarker[Index] = true;
    }
    lblCtyName->hide();
    lblCtyName2->hide();
    Command1[0]->show();
    txtDelete[0]->show();
    drawEntries();
}

// Works like optState_MouseDown with the zone lists: index 13 is shown as "14" and captioned " for
// CQ Zone 14".
void frmAlarmSetup::optZone_MouseDown(int Index, int Button)
{
    AlarmEditorState &s = st();
    if (Index < 0 || Index >= 40)
        return;
    if (Button == 2)
        s.ZoneGreen[size_t(Index)] = false;
    const QString name = QString::number(Index + 1);
    beginListSelection(Index, s.ZoneGreen[size_t(Index)], name, QStringLiteral(" for CQ Zone ") + name);
    s.SelectedZoneIndex = Index;
    s.SelectedStateIndex = -1;
    alarms_.files().ShowAlarmChecks(alarms_.ZoneAlarmFlags.value(Index));
    drawBoxes();
    drawEntries();
}

// Typing in the Add box drops any chosen state or zone, so that Add then makes a call entry. A
// text starting with a star is looked up as a prefix: its country shows below, or "Invalid Prefix"
// shows and the Add button is hidden until a known prefix or a text without a star is entered.
void frmAlarmSetup::txtAdd_Change()
{
    AlarmEditorState &s = st();
    s.SelectedStateIndex = -1;
    s.SelectedZoneIndex = -1;
    const QString text = txtAdd[0]->text();
    if (!text.startsWith(u'*')) {
        // A country name already found moves to the Delete area's label. isVisibleTo asks whether
        // the label would show if this window did, so it also works while the window is hidden.
        if (lblCtyName->isVisibleTo(this) && lblCtyName->text() != QStringLiteral("Invalid Prefix")) {
            lblCtyName2->setText(lblCtyName->text());
            lblCtyName2->show();
        }
        lblCtyName->clear();
        lblCtyName->hide();
        cmdAdd[0]->show();
    } else if (text.size() == 1) {
        lblCtyName->hide();
    } else {
        QString name;
        if (FindCountryName(program_.referenceData().countries(), text.mid(1), name)) {
            lblCtyName->setText(name);
            cmdAdd[0]->show();
        } else {
            lblCtyName->setText(QStringLiteral("Invalid Prefix"));
            cmdAdd[0]->hide();
        }
        lblCtyName->show();
    }
}

// Adds whatever is chosen: the typed pattern as a new call entry, or the green mark for the chosen
// state or zone, and then calls WriteAlarm.
void frmAlarmSetup::cmdAdd_Click()
{
    AlarmEditorState &s = st();
    if (s.callMode()) {
        // Taken before optCall_Click, which empties the Add box.
        const QString pattern = txtAdd[0]->text().trimmed();
        // A comma or a double quote cannot be stored: the call file's reader
        // splits at the first comma and drops every quote.
        if (pattern.isEmpty() || pattern.contains(u',') || pattern.contains(u'"'))
            return;
        // These five lists run in parallel, so each must grow by one here or an index would mean
        // different entries in them.
        alarms_.CallAlarmPatterns << pattern;
        alarms_.CallAlarmFlags << QStringLiteral("0");
        s.CallOptionText << pattern;
        s.CallDuplicate << false;
        s.CallMarker << false;
        const int added = alarms_.CallAlarmCount();
        loadCallOption(added);
        optCall_Click(added);
        txtDelete[0]->setText(pattern);
        alarms_.files().WriteAlarm();
        drawEntries();
        // The new option has only its provisional place until the columns are laid out again.
        Form_Resize();
        txtAdd[0]->hide();
        return;
    }
    if (s.SelectedStateIndex != -1) {
        if (!alarms_.stateListsExist() || s.SelectedStateIndex >= s.StateGreen.size())
            return;
        s.StateGreen[s.SelectedStateIndex] = true;
    } else {
        s.ZoneGreen[size_t(s.SelectedZoneIndex)] = true;
    }
    alarms_.files().WriteAlarm();
    drawEntries();
}

// Removes the chosen state or zone, or else the call named in the Delete box, by clearing its text
// and calling WriteAlarm. For a call the box's text decides, not the chosen option.
void frmAlarmSetup::Command1_Click()
{
    AlarmEditorState &s = st();
    if (s.SelectedStateIndex != -1) {
        const int k = s.SelectedStateIndex;
        if (!alarms_.stateListsExist() || k >= alarms_.StateAlarmNames.size())
            return;
        s.StateGreen[k] = false;
        alarms_.StateAlarmNames[k].clear();
        setRangeCaption(kRangeCaption, 0);
        s.StateDeletePending = true;
    } else if (s.SelectedZoneIndex != -1) {
        const int z = s.SelectedZoneIndex;
        s.ZoneGreen[size_t(z)] = false;
        alarms_.ZoneAlarmNames[z].clear();
        setRangeCaption(kRangeCaption, 0);
        s.ZoneDeletePending = true;
    } else {
        const QString text = txtDelete[0]->text();
        for (int i = 0; i <= alarms_.CallAlarmCount() && i < s.CallOptionText.size(); ++i) {
            // The match is exact and stops at the first hit, so of two duplicate calls one stays.
            if (s.CallOptionText[i] == text) {
                s.CallOptionText[i].clear();
                break;
            }
        }
    }
    alarms_.files().WriteAlarm();
    drawEntries();
}

// Saves in an order that matters: geometry and mail boxes are read from this window into the
// settings, WriteCfg is called with them in place, and only then does UpdateAlarmFreqs replace the
// window.
void frmAlarmSetup::cmdUpdateAlarm_Click()
{
    alarms_.files().WriteAlarm();
    Settings &set = program_.core().settings;
    const QRect g = geometry();
    set.AlertTop = int(std::lround(Twips::fromPixelsY(this, g.top())));
    set.AlertWidth = int(std::lround(Twips::fromPixelsX(this, g.width())));
    set.AlertHeight = int(std::lround(Twips::fromPixelsY(this, g.height())));
    set.AlertLeft = int(std::lround(Twips::fromPixelsX(this, g.left())));
    if (txtEmail[2]->text().trimmed().isEmpty())
        txtEmail[2]->setText(QStringLiteral("25"));
    // Boxes and settings share the numbers 0 to 4; blanks around each text are dropped, the
    // password's too.
    for (int i = 0; i <= 4; ++i)
        set.EmailSettings[size_t(i)] = txtEmail[i]->text().trimmed();
    program_.core().WriteCfg();
    alarms_.files().WriteFreqs();
    alarms_.UpdateAlarmFreqs(); // this window is replaced by a fresh one
}

// The Default button's work: no slot ticked and Reject chosen, which by the rule in ShowBandRanges
// gives every slot the pass colour. drawBoxes comes last, to show what the lines above it have
// set.
void frmAlarmSetup::setupform()
{
    AlarmEditorState &s = st();
    s.SlotTicked.fill(false);
    alarms_.files().CopyFreqTable();
    s.Pass = false;
    drawBoxes();
    show();
}

void frmAlarmSetup::cmdDefault_Click(int Index)
{
    switch (Index) {
    case 0:
    case 3: {
        // The path starts with a slash, so resolved() keeps the site of the maker's page and
        // replaces its whole path.
        const QUrl page = QUrl(Updates::MakerProgramPage)
                              .resolved(QUrl(Index == 0 ? QStringLiteral("/kavlo/alarm.htm")
                                                        : QStringLiteral("/kavlo/sound.htm")));
        program_.updates().ShowWebPage(page.toString(QUrl::FullyEncoded));
        break;
    }
    case 1: {
        Alarms &alarms = alarms_;
        // Saving first puts the mail settings just typed in force for the test.
        cmdUpdateAlarm_Click(); // replaces this window: use only locals from here
        frmAlarmSetup &fresh = alarms.alarmSetupWindow();
        fresh.optSel[3]->setChecked(true);
        fresh.optSel_Click(3);
        alarms.alarmMail().SendTestEmail();
        break;
    }
    case 2:
        setupform();
        break;
    default:
        break;
    }
}

void frmAlarmSetup::cmdExitAlarm_Click()
{
    alarms_.unloadAlarmSetup();
}

// Enable Email holds only with both a destination and a server filled in; blanks alone do not
// count. The tick is taken back silently so that this handler does not call itself.
void frmAlarmSetup::chkEmail_Click()
{
    if (chkEmail->isChecked()
        && (txtEmail[0]->text().trimmed().isEmpty() || txtEmail[4]->text().trimmed().isEmpty())) {
        const QSignalBlocker quiet(chkEmail);
        chkEmail->setChecked(false);
    }
    st().EmailBox = chkEmail->isChecked();
}

void frmAlarmSetup::chkAlarm_Click()
{
    // Otherwise loading the editor could bring up the sound options window through
    // alarmSoundBoxChanged.
    if (EditorLoading)
        return;
    program_.core().settings.SoundOptions[8] = chkAlarm->isChecked();
    alarms_.alarmSoundBoxChanged();
}

void frmAlarmSetup::chkOpen_Click()
{
    Form1 &f = program_.form1();
    if (f.SelectedAlert)
        f.SelectedAlert->setChecked(chkOpen->isChecked());
}

// The choice is kept in two places, the settings and the program core, which have to agree.
void frmAlarmSetup::chkSendingEmail_Click()
{
    const bool dont = !chkSendingEmail->isChecked();
    program_.core().settings.DontShowEmailForm = dont;
    program_.core().DontShowEmailForm = dont;
}

void frmAlarmSetup::chkSSL_Click()
{
    program_.core().settings.SmtpUseSsl = chkSSL->isChecked();
}

void frmAlarmSetup::chkDisable_Click()
{
    program_.core().settings.AlarmEmailDisabled = chkDisable->isChecked();
}

// Stacks items 0 to count downwards from the first item's top, starts a new column when the next
// item would pass the container's foot, and then fits the container's width. PlacementItemsPerRow
// is the number in the first column and PlacementColumns the number of columns after it. With
// height 1000, top 240 and items 255 high, item 2 would end at 1005, so it opens column 1 and each
// column takes two.
template <class T>
frmAlarmSetup::Placement frmAlarmSetup::PlacementOfItems(const ControlArray<T> &items, QWidget *container,
                                                        int count, double left)
{
    Placement p;
    p.PlacementItemsPerRow = count + 1;
    T *first = items[0];
    if (!first)
        return p;
    const double height = Twips::fromPixelsY(container, container->height());
    const double top0 = Twips::fromPixelsY(container, first->y());
    double x = left;
    double y = top0;
    for (int i = 0; i <= count; ++i) {
        T *item = items[i];
        if (!item)
            continue;
        const double h = Twips::fromPixelsY(container, item->height());
        if (i > 0) {
            y += Twips::fromPixelsY(container, items[i - 1] ? items[i - 1]->height() : 0);
            if (y + h > height) {
                if (p.PlacementColumns == 0)
                    p.PlacementItemsPerRow = i;
                ++p.PlacementColumns;
                y = top0;
                x += Twips::fromPixelsX(container, items[i - 1] ? items[i - 1]->width() : 0) + 100;
            }
        }
        item->move(Twips::toPixelsX(container, x), Twips::toPixelsY(container, y));
    }
    container->resize(Twips::toPixelsX(container, x + Twips::fromPixelsX(container, first->width()) + 100),
                      container->height());
    return p;
}

// Lays the window out from left to right: the pages, the range frame, and below that frame the Add
// and Delete areas, check boxes and buttons. Each position builds on the one before, so the order
// of the steps counts. Runs on every resize event and after a call is added.
void frmAlarmSetup::Form_Resize()
{
    if (EditorLoading)
        return;
    const QSize cell = program_.mainShell().FixedsysCell;
    const double charWidth = cell.width() > 0 ? Twips::fromPixelsX(this, cell.width()) : 120;
    const int count = alarms_.CallAlarmCount();
    // Over 500 calls the small font is used, so the cell shrinks: 120 twips become 120 / 1.35,
    // about 89.
    AlarmCellWidth = count > 500 ? int(std::lround(charWidth / 1.35)) : int(std::lround(charWidth));
    const double width = Twips::fromPixelsX(this, this->width());
    const double height = Twips::fromPixelsY(this, this->height());
    // Must come before the frame's width is read below, since it widens the frame for long
    // captions.
    layBandColumns();
    QGroupBox *freq = fraFreq[2];
    const double freqWidth = Twips::fromPixelsX(this, freq->width());
    // The page options side by side, each as wide as its caption needs.
    double optionLeft = 100;
    for (int p = 0; p < 4; ++p) {
        Twips::place(optSel[p], optionLeft, 240, 850, kOptionHeight);
        optionLeft += CaptionFit::widen(optSel[p]) + 50;
    }
    Twips::place(fraSelect, 60, 60, std::max(3800.0, optionLeft + 50), 600);
    const double callTop = 720;
    Twips::place(fraCalls, 60, callTop, std::max(1000.0, width - freqWidth - 460), std::max(1000.0, height - callTop - 60));
    // Call options: widths from the longest pattern of each column.
    for (int i = 0; i <= count; ++i)
        if (QRadioButton *o = optCall[i])
            o->resize(Twips::toPixelsX(this, 1200), Twips::toPixelsY(this, count > 500 ? 180 : kOptionHeight));
    // The options were just given one height, so every full column holds the same number and the
    // loops below find column c starting at c * perColumn.
    const Placement placed = PlacementOfItems(optCall, fraCalls, count, 60);
    const int perColumn = std::max(1, placed.PlacementItemsPerRow);
    double columnLeft = 60;
    for (int c = 0; c <= placed.PlacementColumns; ++c) {
        int longest = 0;
        for (int i = c * perColumn; i < (c + 1) * perColumn && i <= count; ++i)
            longest = std::max(longest, int(alarms_.CallAlarmPatterns.value(i).size()));
        // Six characters at 120 twips each give 7 * 120 + 300 = 1140.
        double w = (longest + 1) * AlarmCellWidth + 300; // room for the option's circle
        // An option showing its design text (an empty list's "Call") or a
        // pattern wider in this font than the cells say keeps it whole.
        for (int i = c * perColumn; i < (c + 1) * perColumn && i <= count; ++i)
            if (const QRadioButton *o = optCall[i])
                w = std::max(w, Twips::fromPixelsX(this, CaptionFit::captionWidth(o)));
        for (int i = c * perColumn; i < (c + 1) * perColumn && i <= count; ++i) {
            if (QRadioButton *o = optCall[i]) {
                o->setGeometry(Twips::toPixelsX(this, columnLeft), o->y(), Twips::toPixelsX(this, w), o->height());
                lblCty[i]->setGeometry(o->x() + o->width(), o->y(), Twips::toPixelsX(this, 60), o->height());
            }
        }
        columnLeft += w + 100;
    }
    // The other pages take the call page's place, so it is at least as wide
    // as the widest of them (the e-mail page): a narrower one would leave
    // the e-mail settings under the range grid beside it.
    if (Twips::fromPixelsX(this, fraCalls->width()) < pageWidth())
        fraCalls->resize(Twips::toPixelsX(this, pageWidth()), fraCalls->height());
    // Measured once the call page has its final width, as everything to the right of it depends on
    // this edge.
    const double calls = Twips::fromPixelsX(this, fraCalls->x() + fraCalls->width());
    const double freqLeft = calls + 200;
    Twips::place(freq, freqLeft, callTop, freqWidth, Twips::fromPixelsY(this, freq->height()));
    const double below = callTop + Twips::fromPixelsY(this, freq->height()) + 60;
    Twips::place(fraAlert[0], freqLeft, below, 2700, 1000);
    Twips::place(fraAlert[1], freqLeft + 2700 + 60, below, 2700, 1000);
    Twips::place(chkEmail, freqLeft + 5600, below, 1500, 285);
    Twips::place(chkAlarm, freqLeft + 5600, below + 300, 1500, 285);
    Twips::place(chkOpen, freqLeft + 5600, below + 600, 1500, 285);
    const double checks = std::max({CaptionFit::widen(chkEmail), CaptionFit::widen(chkAlarm), CaptionFit::widen(chkOpen)});
    // The buttons start 7200 past the frame's left edge unless the check box captions need more:
    // at 1700 twips they start at 5600 + 1700 + 100 = 7400.
    const double buttonsLeft = std::max(freqLeft + 7200, freqLeft + 5600 + checks + 100);
    Twips::place(cmdUpdateAlarm[0], buttonsLeft, below, 900, 360);
    Twips::place(cmdExitAlarm[0], buttonsLeft, below + 420, 900, 360);
    // Wide enough for the range grid right of the pages and the buttons
    // below it, and high enough for those buttons and the Add and Delete
    // areas: the design's height cannot hold them in this platform's fonts.
    const double right = std::max(freqLeft + freqWidth, buttonsLeft + 900) + 200;
    const double bottom = below + 1000 + 120;
    // resize() can bring Form_Resize back through resizeEvent. That ends by itself, because the
    // window only grows here and an unchanged size sends no event. With short captions and a call
    // page of 7000, the width needed is 60 + 7000 + 200 + 8300 + 200 = 15760 twips.
    if (right > width || bottom > height)
        resize(Twips::toPixelsX(this, std::max(right, width)), Twips::toPixelsY(this, std::max(bottom, height)));
    Twips::place(fraState, 60, callTop, pageWidth(), 3900);
    Twips::place(fraCqZone, 60, callTop, pageWidth(), 2825);
    for (int k : optState.indexes())
        optState[k]->resize(Twips::toPixelsX(this, 900), Twips::toPixelsY(this, kOptionHeight));
    for (int k : optState.indexes())
        if (k == 0)
            optState[0]->move(Twips::toPixelsX(this, 100), Twips::toPixelsY(this, 240));
    PlacementOfItems(optState, fraState, int(optState.indexes().size()) - 1, 100);
    for (int z = 0; z < 40; ++z)
        optZone[z]->resize(Twips::toPixelsX(this, 600), Twips::toPixelsY(this, kOptionHeight));
    // Option 0 is placed first because PlacementOfItems starts each column at its top. On a page
    // 2825 high, ten zones of 255 reach from 240 down to 2790, so 40 zones make four columns.
    optZone[0]->move(Twips::toPixelsX(this, 100), Twips::toPixelsY(this, 240));
    PlacementOfItems(optZone, fraCqZone, 39, 100);
    for (int k : optState.indexes())
        lblState[k]->setGeometry(optState[k]->x() + optState[k]->width(), optState[k]->y(),
                                 Twips::toPixelsX(this, 60), optState[k]->height());
    for (int z = 0; z < 40; ++z)
        lblZone[z]->setGeometry(optZone[z]->x() + optZone[z]->width(), optZone[z]->y(),
                                Twips::toPixelsX(this, 60), optZone[z]->height());
    optSel_Click(alarms_.AlarmSetupPage);
}

// The boxes start at 4500 twips; with one 2600 wide the page becomes 4500 + 2600 + 100 = 7200
// instead of 7000.
double frmAlarmSetup::pageWidth() const
{
    // The e-mail page's check boxes take what their captions need.
    double right = kPageWidth - 100;
    for (QCheckBox *box : mailChecks_)
        right = std::max(right, Twips::fromPixelsX(this, box->x()) + CaptionFit::widen(box));
    return right + 100;
}

// Widens the three band columns alike for the widest caption. It starts from the design widths
// each time, so repeated calls do not add up. A caption of 1100 gives an extra of 150: columns
// 2850 apart, Low boxes at 1150, High boxes at 1970, and a frame of 8300 + 450 = 8750.
void frmAlarmSetup::layBandColumns()
{
    // A band's caption may need more than the design's 950 twips in this
    // font: every column's range boxes move right by what the widest needs.
    double boxWidth = 950;
    for (int j = 0; j < AlarmSlots::SlotCount; ++j)
        if (QCheckBox *box = chkBand[AlarmSlots::FirstCheck + j])
            boxWidth = std::max(boxWidth, Twips::fromPixelsX(this, CaptionFit::captionWidth(box)));
    const double extra = boxWidth - 950, pitch = 2700 + extra;
    // Across only: the band mask lays the rows out down the columns.
    auto across = [this](QWidget *w, double left, double width) {
        w->setGeometry(Twips::toPixelsX(this, left), w->y(), Twips::toPixelsX(this, width), w->height());
    };
    for (int c = 0; c < 3; ++c) {
        QGroupBox *col = fraFrequencies[2 + c];
        across(col, 100 + c * pitch, 2650 + extra);
        const QList<QLabel *> heads = col->findChildren<QLabel *>(QStringLiteral("lblFreq"));
        for (int h = 0; h < heads.size(); ++h)
            across(heads[h], (h == 0 ? 1000 : 1820) + extra, 800);
        for (int r = 0; r < 15; ++r) {
            const int j = c * 15 + r;
            across(chkBand[AlarmSlots::FirstCheck + j], 60, boxWidth);
            for (int b : {AlarmSlots::lowBox(j), AlarmSlots::highBox(j)})
                across(Text1[b], (b % 2 == 0 ? 1000 : 1820) + extra, 800);
        }
    }
    QGroupBox *freq = fraFreq[2];
    freq->resize(Twips::toPixelsX(this, 8300 + 3 * extra), freq->height());
}

// The close box is the Exit button's: nothing saved, the next opening loads
// the window afresh.
void frmAlarmSetup::closeEvent(QCloseEvent *event)
{
    event->accept();
    // The window loaded hidden at start-up holds the range boxes the
    // program reads: only the one the user has open is unloaded.
    if (isVisible())
        cmdExitAlarm_Click();
}

void frmAlarmSetup::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

// Handles presses on the state and zone options, where the mouse button matters, and small letters
// typed in the Add and Delete boxes. Returning true uses the event up; everything else goes on to
// the control.
bool frmAlarmSetup::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const int button = mouse->button() == Qt::RightButton ? 2 : 1;
        for (int k : optState.indexes())
            if (watched == optState[k]) {
                optState_MouseDown(k, button);
                return button == 2; // a right press only takes the green away
            }
        for (int z = 0; z < 40; ++z)
            if (watched == optZone[z]) {
                optZone_MouseDown(z, button);
                return button == 2;
            }
    }
    if (event->type() == QEvent::KeyPress && (watched == txtAdd[0] || watched == txtDelete[0])) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString typed = key->text();
        // Only a single plain letter is taken over: digits, the star and editing keys go their
        // usual way, and pasted text keeps its case.
        if (typed.size() == 1 && typed[0] >= u'a' && typed[0] <= u'z') {
            const int upper = UpperCaseKey(typed[0].unicode(), true);
            // insert() replaces any selected text, as typing would; returning true keeps the small
            // letter from being entered as well.
            static_cast<QLineEdit *>(watched)->insert(QString(QChar(upper)));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
