/*
 * Builds a settings window by hand, fills it from the program's Settings and turns clicks into
 * changes. build() has to run before Form_Load(), because loading writes straight into the
 * controls; Communications_Click() then brings controls up to date again at each opening. The
 * choices that cmdComm_Click() gathers into a CommChoices wait for Apply, while the echo, TNC
 * format and radio port handlers write to Settings at once. The TNC and serial link ports share
 * one array, and each group greys out the number the other has chosen. showDevices() redraws the
 * device boxes from the ports chosen at that moment.
 */
#include "nodedir/frmcomm.h"
#include "platform/controlcolours.h"
#include "program/core.h"
#include "program/program.h"
#include "localclients/localclients.h"
#include "nodelink/nodelink.h"
#include "platform/commcontrol.h"
#include "platform/vbruntime.h"
#include "ui/captionfit.h"
#include "ui/events.h"
#include "ui/form1.h"
#include "ui/twips.h"
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalBlocker>

namespace {
// The position of a caption is also the index of its box in chkLog and of its flag in CommOptions,
// so entries must not be moved or dropped. build() shows neither box 0 nor the boxes missing from
// kLogOrder, except 13 and 17, which it places separately. The hidden ones still carry their
// option from the settings to Apply.
const char *const kLogCaptions[21] = {"Spotter State/Prov/Cty", "Dx Spots", "User Information", "WWV",
                                      "Announcements", "Everything Else", "Mail Messages", "DX Grid Square",
                                      "Weather Announcements", "Talk Messages", "Filters/Settings",
                                      "Sunrise/Sunset Times", "Live Spot Format", "Restrict Data Speed",
                                      "Dx State", "Spotter Grid Square", "DX Tab Format for Live Spots",
                                      "Ignore \"BYE\" from logging program", "DX Tab Format for Live Spots",
                                      "DX Tab Format for Live Spots", "Skimmer ID (-#)"};
// Shown boxes of "Data Sent to Logging Program", from the top.
const int kLogOrder[] = {1, 12, 19, 7, 15, 14, 0, 9, 3, 4, 8, 5};

// Coordinates are twips relative to the parent, which also owns the new frame and deletes it.
QGroupBox *group(QWidget *parent, const QString &name, const QString &title, int l, int t, int w, int h)
{
    auto *g = new QGroupBox(title, parent);
    g->setObjectName(name);
    Twips::place(g, l, t, w, h);
    return g;
}
// Hands back the same pointer with its own type, so that a control can be created, named, placed
// and stored in one expression.
template <class W>
W *placed(W *w, const QString &name, int l, int t, int width, int h)
{
    w->setObjectName(name);
    Twips::place(w, l, t, width, h);
    return w;
}
// Gives the elements of a control array distinct object names: indexed("optBaud", 3) yields
// "optBaud(3)".
QString indexed(const char *name, int i)
{
    return QString::fromLatin1(name) + u'(' + QString::number(i) + u')';
}
}

// isEnabled() would also be false when merely a parent is disabled. WA_ForceDisabled is set when
// the widget itself was disabled, so the port rules still see the TNC frame as in use while
// Communications_Click() locks Frame2 around it. A null pointer counts as disabled.
bool frmComm::ownEnabled(const QWidget *w)
{
    return w && !w->testAttribute(Qt::WA_ForceDisabled);
}

// The result is the number in the caption, not an index: with element 18 checked, a search from
// element 16 returns 3. The caller must pass a start and count that stay within the array.
int frmComm::chosenCaption(const QRadioButton *const *first, int count)
{
    for (int i = 0; i < count; ++i)
        if (first[i]->isChecked())
            return first[i]->text().toInt();
    return 0;
}

void frmComm::deselect(QRadioButton *option)
{
    if (!option->isChecked())
        return;
    // No click handler may run for a choice that is being taken back by the program. Callers
    // therefore have to refresh whatever depends on it themselves, such as the device boxes.
    const QSignalBlocker quiet(option);
    // Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is
    // lifted for the one call and restored afterwards. Without this the group could not return to
    // having nothing chosen.
    option->setAutoExclusive(false);
    option->setChecked(false);
    option->setAutoExclusive(true);
}

// Without a parent given, the main form becomes the owner; Qt::Window still makes this a window of
// its own instead of a child drawn inside that form.
frmComm::frmComm(Program &program, QWidget *parent)
    : QWidget(parent ? parent : &program.form1(), Qt::Window), program_(program),
      setup_(program.commSetup())
{
    setObjectName(QStringLiteral("frmComm"));
    setWindowTitle(QStringLiteral("Port Setup"));
    build();
    Form_Load();
}

frmComm::~frmComm() = default;

void frmComm::build()
{
    // The serial link's port and speed frames hold their eight rows only
    // with more room than the design gives them: that group and everything
    // below it in the right column move down by this much.
    constexpr int grow = 300;
    // The 300 extra twips are added once to the window and to the frames that grow, and to the top
    // of what lies below them. For example, fraLocal now ends at 120 + 4620 = 4740, so Frame5
    // moves from 4560 to 4860 and keeps its gap of 120.
    resize(Twips::toPixelsX(this, 9720), Twips::toPixelsY(this, 7800 + grow));
    Frame2 = group(this, QStringLiteral("Frame2"), QStringLiteral("Node Connection"), 120, 120, 4560, 3720);
    optOutgoing[0] = placed(new QRadioButton(QStringLiteral("Telnet"), Frame2), indexed("optOutgoing", 0), 240, 240, 1100, 255);
    optOutgoing[1] = placed(new QRadioButton(QStringLiteral("TNC"), Frame2), indexed("optOutgoing", 1), 1440, 240, 1100, 255);
    optOutgoing[1]->setToolTip(QStringLiteral("Setup \"Computer to TNC\""));
    fraCommSetup[0] = group(Frame2, indexed("fraCommSetup", 0), QStringLiteral("TNC Port Settings"), 60, 540, 4440, 3120);
    fraCommSetup[1] = nullptr;

    fraLocal = group(this, QStringLiteral("fraLocal"), QStringLiteral("Logging Program Connection"), 4800, 120, 4800, 4320 + grow);
    Frame1 = group(fraLocal, QStringLiteral("Frame1"), QStringLiteral("VQLog"), 60, 240, 1560, 720);
    chkDDE = placed(new QCheckBox(QStringLiteral("Enable DDE"), Frame1), QStringLiteral("chkDDE"), 60, 300, 1300, 255);
    fraProtocol[0] = group(fraLocal, indexed("fraProtocol", 0), QStringLiteral("Telnet"), 1680, 240, 3060, 1140);
    chkLogger = placed(new QCheckBox(QStringLiteral("Enable Telnet"), fraProtocol[0]), QStringLiteral("chkLogger"), 60, 240, 1500, 255);
    Option1[0] = placed(new QRadioButton(QStringLiteral("Use Port 7300"), fraProtocol[0]), indexed("Option1", 0), 60, 520, 1600, 255);
    Option1[1] = placed(new QRadioButton(QStringLiteral("Use Custom Port"), fraProtocol[0]), indexed("Option1", 1), 60, 800, 1600, 255);
    // Matches the 7300 put into txtPort below. Form_Load() changes the pair only when the stored
    // port is a different one.
    Option1[0]->setChecked(true);
    txtPort = placed(new QLineEdit(QStringLiteral("7300"), fraProtocol[0]), QStringLiteral("txtPort"), 2040, 780, 900, 285);
    txtPort->setToolTip(QStringLiteral("Enter Custom Port Number"));
    fraProtocol[1] = group(fraLocal, indexed("fraProtocol", 1), QStringLiteral("RS-232"), 60, 1440, 4680, 2820 + grow);
    chkLocalNetwork = placed(new QCheckBox(QStringLiteral("Enable  "), fraProtocol[1]), QStringLiteral("chkLocalNetwork"), 60, 240, 1100, 255);
    chkLocalNetwork->setToolTip(QStringLiteral("Setup \"Computer to Network\""));
    chkecho = placed(new QCheckBox(QStringLiteral("Local Echo"), fraProtocol[1]), QStringLiteral("chkecho"), 1300, 240, 1300, 255);
    // Captions wider than their design boxes in this platform's font (the
    // frames and the port box above leave them the room).
    for (QWidget *w : std::initializer_list<QWidget *>{chkDDE, chkLogger, Option1[0], Option1[1], chkLocalNetwork, chkecho})
        CaptionFit::widen(w);
    fraCommSetup[1] = group(fraProtocol[1], indexed("fraCommSetup", 1), QStringLiteral("Logging Program Port Settings"), 60, 540, 4560, 2220 + grow);

    // The two port and speed groups: TNC (elements 0..15, 0..7) and serial
    // link (16..31, 8..15).
    for (int g = 0; g < 2; ++g) {
        Frame3[size_t(g)] = group(fraCommSetup[size_t(g)], indexed("Frame3", g), QStringLiteral("Comm Port"), 60, 240, 1500, 2160 - 300 * (1 - g) + 300 * (1 - g));
        Frame4[size_t(g)] = group(fraCommSetup[size_t(g)], indexed("Frame4", g), QStringLiteral("Baud Rate"), 1620, 240, 1200, 2160);
        for (int i = 0; i < 16; ++i) {
            // Both groups share one array, so the second starts at 16. The buttons stand in two
            // columns of eight: i = 10 is captioned 11 and lies in column 1, row 2, at 760, 700;
            // in the second group it is element 26.
            const int index = g * 16 + i;
            auto *o = placed(new QRadioButton(QString::number(i + 1), Frame3[size_t(g)]), indexed("optCommPort", index),
                             60 + (i / 8) * 700, 240 + (i % 8) * 230, 650, 225);
            optCommPort[size_t(index)] = o;
            // The index is captured by value, since the loop variable is gone by the time a click
            // arrives.
            Events::onOptionClick(o, [this, index] { optCommPort_Click(index); });
        }
        for (int i = 0; i < 8; ++i) {
            const int index = g * 8 + i;
            optBaud[size_t(index)] = placed(new QRadioButton(CommRules::baudCaptions().at(i), Frame4[size_t(g)]),
                                            indexed("optBaud", index), 60, 240 + i * 230, 1080, 225);
        }
    }
    const char *const tncLabels[4] = {"Data bits:", "Parity:", "Stop bits:", "Flow Control:"};
    const QStringList tncItems[4] = {{"5", "6", "7", "8"},
                                     {"Even", "Odd", "None", "Mark", "Space"},
                                     {"1", "1.5", "2"},
                                     {"Xon / Xoff", "Hardware", "None", "Both"}};
    for (int i = 0; i < 4; ++i) {
        lblTnc[size_t(i)] = placed(new QLabel(QString::fromLatin1(tncLabels[i]), fraCommSetup[0]), indexed("lblTnc", i),
                                   2900, 240 + i * 600, 1400, 225);
        auto *c = placed(new QComboBox(fraCommSetup[0]), indexed("cboTNC", i), 2900, 470 + i * 600, 1440, 300);
        c->setEditable(true);
        c->addItems(tncItems[i]);
        cboTNC[size_t(i)] = c;
        // Qt sends activated for a choice by the user and not for setCurrentText(), so loading the
        // settings in Form_Load() does not write them back through cboTNC_Click().
        connect(c, &QComboBox::activated, this, [this, i](int) { cboTNC_Click(i); });
    }
    cmdTNC = placed(new QPushButton(QStringLiteral("Default"), fraCommSetup[0]), QStringLiteral("cmdTNC"), 1620, 2460, 1200, 360);
    lblWarning = placed(new QLabel(QStringLiteral("Locked When Connected"), this), QStringLiteral("lblWarning"), 240, 3900, 3000, 255);
    lblWarning->setToolTip(QStringLiteral("Node Connection Settings cannot be changed while connected."));
    lblWarning->hide();

    fraLog = group(this, QStringLiteral("fraLog"), QStringLiteral("Data Sent to Logging Program"), 120, 4200, 4560, 3480);
    Frame5 = group(this, QStringLiteral("Frame5"), QStringLiteral("Data Sent to Cluster"), 4800, 4560 + grow, 4800, 600);
    for (int i = 0; i < 21; ++i) {
        auto *b = new QCheckBox(QString::fromLatin1(kLogCaptions[i]), i == 17 ? Frame5 : fraLog);
        b->setObjectName(indexed("chkLog", i));
        b->hide();
        chkLog[size_t(i)] = b;
        Events::onCheckClick(b, [this, i] { chkLog_Click(i); });
    }
    chkLog[14]->setToolTip(QStringLiteral("Only available with Corvane or  Dx Spider."));
    chkLog[18]->setToolTip(QStringLiteral("Skimmer Spot ID"));
    int top = 240;
    for (int i : kLogOrder) {
        Twips::place(chkLog[size_t(i)], 360, top, 3900, 225);
        // Box 0 gets its row in the column, at 1680, but stays hidden here. Its visibility belongs
        // to the rules, which chkLog_Click() applies through box0Visible.
        if (i != 0)
            chkLog[size_t(i)]->show();
        top += 240;
    }
    // After twelve rows top is 240 + 12 * 240 = 3120, so this box stands at 3240, set apart by
    // half a row and ending at 3465, just inside the frame's height of 3480. Another entry in
    // kLogOrder would need a taller frame.
    Twips::place(chkLog[13], 360, top + 120, 3900, 225);
    chkLog[13]->show();
    Twips::place(chkLog[17], 120, 240, 4400, 225);
    chkLog[17]->show();
    lblData0 = placed(new QLabel(QStringLiteral("X"), fraLog), QStringLiteral("lblData(0)"), 120, 480, 200, 225);
    ControlColours::setFore(lblData0, QColor(255, 0, 0));
    lblData0->hide();

    Check1 = placed(new QCheckBox(QStringLiteral("Enable K3"), this), QStringLiteral("Check1"), 4920, 5280 + grow, 1400, 255);
    Check1->setToolTip(QStringLiteral("K3 Settings =\"38400,n,8,1\""));
    lblTalk = placed(new QLabel(QStringLiteral("Comm Port"), this), QStringLiteral("lblTalk"), 6400, 5280 + grow, 1000, 255);
    txtK3port = placed(new QLineEdit(this), QStringLiteral("txtK3port"), 7440, 5260 + grow, 600, 285);
    txtK3port->setToolTip(QStringLiteral("Enter K3 Comm Port"));
    // The filter reports when the box loses the focus, which is the moment its text is clamped to
    // a usable port. Text changes arrive separately, through txtK3port_Change().
    txtK3port->installEventFilter(this);
    fraDevices = group(this, QStringLiteral("fraDevices"), QStringLiteral("Serial Devices"), 4800, 5700 + grow, 4800, 1260);
    for (int i = 0; i < 3; ++i) {
        lblDevice[size_t(i)] = placed(new QLabel(fraDevices), indexed("lblDevice", i), 120, 270 + i * 320, 1300, 255);
        auto *c = placed(new QComboBox(fraDevices), indexed("cboDevice", i), 1440, 240 + i * 320, 3240, 300);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setToolTip(QStringLiteral("The serial device this port number opens"));
        cboDevice[size_t(i)] = c;
        connect(c, &QComboBox::activated, this, [this, i](int) { cboDevice_Click(i); });
    }
    const char *const buttons[3] = {"Apply", "Cancel", "Help"};
    for (int i = 0; i < 3; ++i) {
        cmdComm[size_t(i)] = placed(new QPushButton(QString::fromLatin1(buttons[i]), this), indexed("cmdComm", i),
                                    4920 + i * 1560, 7080 + grow, 1440, 420);
        Events::onButtonClick(cmdComm[size_t(i)], [this, i] { cmdComm_Click(i); });
    }

    for (int i = 0; i < 2; ++i)
        Events::onOptionClick(optOutgoing[size_t(i)], [this, i] { optOutgoing_Click(i); });
    Events::onCheckClick(chkLocalNetwork, [this] { chkLocalNetwork_Click(); });
    Events::onCheckClick(chkecho, [this] { chkecho_Click(); });
    Events::onCheckClick(Check1, [this] { Check1_Click(); });
    Events::onButtonClick(cmdTNC, [this] { cmdTNC_Click(); });
    Events::onTextChange(txtK3port, [this] { txtK3port_Change(); });
    // The frames of the serial link start greyed until its box is ticked.
    for (QWidget *w : {static_cast<QWidget *>(fraCommSetup[1]), static_cast<QWidget *>(Frame3[1]),
                       static_cast<QWidget *>(Frame4[1])})
        w->setEnabled(false);
}

void frmComm::setTick(QCheckBox *box, bool on)
{
    // Qt signals a toggle only when the state really changes, so setting a tick that is already
    // there does not raise one.
    box->setChecked(on);
}

void frmComm::selectCaption(int first, int count, int value, bool ports)
{
    // The value is looked up by caption, so one that is not on offer leaves the present choice
    // alone. Zero stands for no choice and is refused, because toInt() also gives 0 for a caption
    // that is not a number. With first = 16, count = 16, value = 3 and ports set, element 18 is
    // checked.
    for (int i = first; i < first + count; ++i) {
        QRadioButton *o = ports ? optCommPort[size_t(i)] : optBaud[size_t(i)];
        if (o->text().toInt() == value && value != 0)
            o->setChecked(true);
    }
}

void frmComm::Form_Load()
{
    Core &core = program_.core();
    const Settings &s = core.settings;
    NodeLink &link = program_.nodeLink();
    // 1.
    const QString type = link.QuerySlot > 0 && link.QuerySlot < int(link.Slots.size())
                             ? link.slot(link.QuerySlot).NodeType
                             : QString();
    // A QuerySlot of 0 or beyond the end of Slots is not looked up at all; the type then matches
    // neither name and the label shows.
    lblData0->setVisible(type != QLatin1String("QVZ") && type != QLatin1String("DXS"));
    // 2.
    if (s.LoggerPort != 7300) {
        txtPort->setText(QString::number(s.LoggerPort));
        Option1[1]->setChecked(true);
    }
    // 3.
    const Form1 &form = program_.form1();
    move(form.x() + Twips::toPixelsX(this, 1500), form.y() + 200);
    // 4.
    setTick(chkLogger, s.LoggerEnabled);
    setTick(chkecho, s.LocalEcho);
    setTick(chkDDE, s.VQLogEnabled);
    // 5.
    if (s.LocalNetwork) {
        setTick(chkLocalNetwork, true);
        // Link ports 1 to 16 occupy elements 16 to 31, so port 3 is element 18. The range check
        // matters at both ends: port 0 would tick element 15, which is the TNC's port 16, and port
        // 17 would run past the array.
        if (s.NetworkPort >= 1 && s.NetworkPort <= 16)
            optCommPort[size_t(s.NetworkPort + 15)]->setChecked(true);
        selectCaption(8, 8, s.NetworkBaud, false);
    }
    // 6.
    if (s.TncMode) {
        optOutgoing[1]->setChecked(true);
        // The TNC's ports start at element 0, so port 3 is element 2. A stored port outside 1 to
        // 16 leaves the group without a choice.
        if (s.TncPort >= 1 && s.TncPort <= 16)
            optCommPort[size_t(s.TncPort - 1)]->setChecked(true);
        selectCaption(0, 8, s.TncBaud, false);
    } else {
        optOutgoing[0]->setChecked(true);
    }
    // 7.
    for (int i = 0; i < 21; ++i)
        setTick(chkLog[size_t(i)], s.CommOptions[size_t(i)]);
    // 8.
    cboTNC[1]->setCurrentText(s.TncParity);
    cboTNC[0]->setCurrentText(s.TncDataBits);
    cboTNC[2]->setCurrentText(s.TncStopBits);
    cboTNC[3]->setCurrentText(s.TncFlowControl);
    // 9.
    if (s.RadioPortEnabled != 0) {
        // A copy is taken because s refers to the live settings, and txtK3port_Change() writes
        // K3Port when the text changes.
        const QString port = s.K3Port;
        txtK3port->setText(port);
        setTick(Check1, true);
        program_.localClients().K3Setup(1);
    }
    // Read afresh from the settings, as the handlers may have stored the number in another form
    // meanwhile. It also fills the box when the radio port is not enabled.
    txtK3port->setText(program_.core().settings.K3Port);
    listDevices();
}

void frmComm::Communications_Click()
{
    Core &core = program_.core();
    const Settings &s = core.settings;
    // Boxes 14, 15 and 19 are not in this list, so they keep the state they have from Form_Load(),
    // from clicks or from the rules.
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 16, 17, 18, 20})
        setTick(chkLog[size_t(i)], s.CommOptions[size_t(i)]);
    const bool up = core.currentSlotConnected();
    if (!up) {
        // Reconnecting is held back only when the current slot is down, which is also the case in
        // which the node settings can be edited below. The menu action is greyed along with it, if
        // it exists.
        core.AutoReconnectSuspended = true;
        if (QAction *a = program_.form1().AutoReconnect)
            a->setEnabled(false);
    }
    show();
    raise();
    if (up) {
        // Disabling the outer frame greys everything inside it without touching the children's own
        // switches. Frame3[0] thus still counts as enabled for ownEnabled(), and a link port equal
        // to the TNC's stays blocked during the lock.
        Frame2->setEnabled(false);
        fraCommSetup[0]->setEnabled(false);
        lblWarning->show();
    } else {
        Frame2->setEnabled(true);
        fraCommSetup[0]->setEnabled(true);
        lblWarning->hide();
        if (s.TncMode) {
            optOutgoing[1]->setChecked(true);
            for (QWidget *w : {static_cast<QWidget *>(fraCommSetup[0]), static_cast<QWidget *>(Frame3[0]),
                               static_cast<QWidget *>(Frame4[0])})
                w->setEnabled(true);
            // Puts back the stored port and speed, so choices left over from a cancelled visit do
            // not linger when the settings hold a valid one.
            selectCaption(0, 16, s.TncPort, true);
            selectCaption(0, 8, s.TncBaud, false);
        } else {
            optOutgoing[0]->setChecked(true);
            for (QWidget *w : {static_cast<QWidget *>(fraCommSetup[0]), static_cast<QWidget *>(Frame3[0]),
                               static_cast<QWidget *>(Frame4[0])})
                w->setEnabled(false);
            for (int i = 0; i < 16; ++i) {
                // deselect() raises no click, so the buttons are cleared quietly and the device
                // boxes are redrawn by listDevices() at the end.
                deselect(optCommPort[size_t(i)]);
                optCommPort[size_t(i)]->setEnabled(false);
            }
            for (int i = 0; i < 8; ++i)
                deselect(optBaud[size_t(i)]);
        }
    }
    if (s.LoggerEnabled)
        setTick(chkLogger, true);
    if (s.LocalNetwork) {
        setTick(chkLocalNetwork, true);
        for (QWidget *w : {static_cast<QWidget *>(fraCommSetup[1]), static_cast<QWidget *>(Frame3[1]),
                           static_cast<QWidget *>(Frame4[1])})
            w->setEnabled(true);
        selectCaption(16, 16, s.NetworkPort, true);
        selectCaption(8, 8, s.NetworkBaud, false);
    }
    listDevices();
}

void frmComm::chkLog_Click(int Index)
{
    if (rulesBusy_)
        return;
    // The rules may alter several boxes for one click. While they are written back, clicks raised
    // by these changes return at once instead of running the rules again on a half updated set.
    rulesBusy_ = true;
    CommRules::LogBoxes b;
    for (int i = 0; i < 21; ++i)
        b.ticked[size_t(i)] = chkLog[size_t(i)]->isChecked();
    // isHidden() asks about the box itself. isVisible() would be false as long as the window is
    // not on screen, and a box 0 meant to be shown would then be passed on as hidden.
    b.box0Visible = !chkLog[0]->isHidden();
    CommRules::chkLog_Click(b, Index);
    for (int i = 0; i < 21; ++i)
        chkLog[size_t(i)]->setChecked(b.ticked[size_t(i)]);
    chkLog[0]->setVisible(b.box0Visible);
    rulesBusy_ = false;
}

// Keeps the TNC and the serial link from choosing the same port. All sixteen buttons of the other
// group are enabled first, which frees the number blocked before, and then the matching one is
// greyed: link port 5 is element 20 and greys element 4. If the other group's frame is switched
// off, its buttons are left alone, since they must stay disabled.
void frmComm::optCommPort_Click(int Index)
{
    showDevices();
    if (Index >= 16) {
        if (ownEnabled(Frame3[0])) {
            for (int i = 0; i < 16; ++i)
                optCommPort[size_t(i)]->setEnabled(true);
            optCommPort[size_t(Index - 16)]->setEnabled(false);
        }
    } else if (ownEnabled(Frame3[1])) {
        for (int i = 16; i < 32; ++i)
            optCommPort[size_t(i)]->setEnabled(true);
        optCommPort[size_t(Index + 16)]->setEnabled(false);
    }
}

void frmComm::chkLocalNetwork_Click()
{
    const bool on = chkLocalNetwork->isChecked();
    // Runs on leaving the method, when the loop below has finished clearing ports. deselect() is
    // silent, so without this the device boxes would go on showing a port that is no longer
    // chosen.
    const auto devices = qScopeGuard([this] { showDevices(); });
    for (QWidget *w : {static_cast<QWidget *>(fraCommSetup[1]), static_cast<QWidget *>(Frame3[1]),
                       static_cast<QWidget *>(Frame4[1])})
        w->setEnabled(on);
    for (int i = 8; i < 16; ++i)
        optBaud[size_t(i)]->setEnabled(on);
    setup_.localNetworkTicked(on);
    const bool tncFrame = ownEnabled(Frame3[0]);
    for (int i = 0; i < 16; ++i) {
        QRadioButton *linkPort = optCommPort[size_t(i + 16)];
        if (on) {
            // A link port can be chosen unless the TNC holds the same number, and that counts only
            // while the TNC's frame is switched on.
            linkPort->setEnabled(!(tncFrame && optCommPort[size_t(i)]->isChecked()));
        } else {
            deselect(linkPort);
            linkPort->setEnabled(false);
            // With the link off it blocks nothing any more, so the TNC gets back the number that
            // was greyed for it.
            if (tncFrame)
                optCommPort[size_t(i)]->setEnabled(true);
        }
    }
}

void frmComm::optOutgoing_Click(int Index)
{
    const bool tnc = Index == 1;
    // Deferred for the same reason as in chkLocalNetwork_Click(): the boxes must be drawn from the
    // ports that remain after the loop.
    const auto devices = qScopeGuard([this] { showDevices(); });
    if (!tnc)
        setup_.closeTncPort();
    for (QWidget *w : {static_cast<QWidget *>(fraCommSetup[0]), static_cast<QWidget *>(Frame3[0]),
                       static_cast<QWidget *>(Frame4[0]), static_cast<QWidget *>(cmdTNC)})
        w->setEnabled(tnc);
    for (int i = 0; i < 8; ++i)
        optBaud[size_t(i)]->setEnabled(tnc);
    for (int i = 0; i < 4; ++i) {
        cboTNC[size_t(i)]->setEnabled(tnc);
        lblTnc[size_t(i)]->setEnabled(tnc);
    }
    const bool linkFrame = ownEnabled(Frame3[1]);
    for (int i = 0; i < 16; ++i) {
        QRadioButton *tncPort = optCommPort[size_t(i)];
        if (tnc) {
            // The mirror image of chkLocalNetwork_Click(): with the link on port 5, element 20 is
            // checked and the TNC's element 4 stays grey.
            tncPort->setEnabled(!(linkFrame && optCommPort[size_t(i + 16)]->isChecked()));
        } else {
            deselect(tncPort);
            tncPort->setEnabled(false);
            if (linkFrame)
                optCommPort[size_t(i + 16)]->setEnabled(true);
        }
    }
}

void frmComm::chkecho_Click()
{
    // Takes effect at once and is not part of CommChoices, so Cancel does not undo it.
    program_.core().settings.LocalEcho = chkecho->isChecked();
}

void frmComm::cboTNC_Click(int Index)
{
    Settings &s = program_.core().settings;
    // Stored at once, without waiting for Apply. The index follows the order of the labels in
    // build(), so the cases and those labels have to change together.
    const QString v = cboTNC[size_t(Index)]->currentText().trimmed();
    switch (Index) {
    case 0: s.TncDataBits = v; break;
    case 1: s.TncParity = v; break;
    case 2: s.TncStopBits = v; break;
    case 3: s.TncFlowControl = v; break;
    default: break;
    }
}

void frmComm::cmdTNC_Click()
{
    setup_.tncDefaults();
    // Loaded afresh so that its load shows the defaults; other changes that
    // were not applied are lost.
    Program &program = program_;
    // The unload may destroy this window, so from here on only the local reference is used and no
    // member may be touched.
    program.unloadCommWindow();
    program.commWindow().show();
}

void frmComm::txtK3port_LostFocus()
{
    const QString v = CommRules::clampK3Port(txtK3port->text());
    // Setting the text can bring txtK3port_Change() back in. The flag stops it after redrawing the
    // device boxes, so it neither stores the port nor sets up the radio; the clamped value is
    // stored below.
    k3Busy_ = true;
    txtK3port->setText(v);
    k3Busy_ = false;
    program_.core().settings.K3Port = v;
}

void frmComm::txtK3port_Change()
{
    // Stands before the busy check so that the K3 device box also follows a text set by
    // txtK3port_LostFocus().
    showDevices();
    if (k3Busy_)
        return;
    program_.core().settings.K3Port = QString::number(Vb::Fix32(Vb::Val(txtK3port->text())));
    Check1_Click();
}

void frmComm::Check1_Click()
{
    // A port of "0" is clamped and stored before the radio is set up with it. The k3Busy_ flag
    // keeps that call from leading back here.
    if (program_.core().settings.K3Port == QLatin1String("0"))
        txtK3port_LostFocus();
    program_.localClients().K3Setup(Check1->isChecked() ? 1 : 0);
}

int frmComm::devicePort(int Index) const
{
    switch (Index) {
    case 0: return chosenCaption(optCommPort.data(), 16);
    case 1: return chosenCaption(optCommPort.data() + 16, 16);
    case 2: {
        const double v = Vb::Val(txtK3port->text());
        // Numbers outside 1 to 16 count as no port, and a fraction is cut off: 4.7 gives 4, while
        // 0.5 and 16.5 give 0.
        return v >= 1 && v <= 16 ? int(v) : 0;
    }
    default: return 0;
    }
}

void frmComm::listDevices()
{
    // The lister is optional; without one the list is empty and the boxes are still redrawn.
    devices_ = setup_.listSerialDevices ? setup_.listSerialDevices() : QList<SerialDevice>();
    showDevices();
}

void frmComm::showDevices()
{
    static const char *const groups[3] = {"TNC", "RS-232", "K3"};
    for (int i = 0; i < 3; ++i) {
        QComboBox *box = cboDevice[size_t(i)];
        if (!box)
            return; // still being built
        const int port = devicePort(i);
        lblDevice[size_t(i)]->setText(QString::fromLatin1(groups[i])
                                      + (port > 0 ? QStringLiteral(" port ") + QString::number(port) : QString()));
        // Stays -1, meaning no row selected, unless deviceChoices() reports which row belongs to
        // the port.
        int current = -1;
        const QList<CommSetup::DeviceChoice> choices = setup_.deviceChoices(port, devices_, current);
        const QSignalBlocker quiet(box);
        box->clear();
        for (const CommSetup::DeviceChoice &c : choices)
            box->addItem(c.caption, c.path);
        box->setCurrentIndex(current);
        box->setEnabled(port > 0);
    }
}

void frmComm::cboDevice_Click(int Index)
{
    const int port = devicePort(Index);
    const QString path = cboDevice[size_t(Index)]->currentData().toString();
    // Nothing is stored for a group without a port, for a row that carries no path, or for the
    // device the port already opens.
    if (port > 0 && !path.isEmpty() && path != CommPortMap::devicePath(port))
        setup_.chooseDevice(port, path);
    // All three boxes are redrawn because the radio's number may equal that of the TNC or the
    // link; only those two exclude each other.
    showDevices();
}

void frmComm::cmdComm_Click(int Index)
{
    if (Index == 2) {
        setup_.Help();
        return;
    }
    // Cancel merely hides the window. The controls keep their state, and settings already written
    // by the click handlers stay changed.
    if (Index == 1) {
        hide();
        return;
    }
    CommChoices c;
    c.customPort = Option1[1]->isChecked();
    c.portText = txtPort->text();
    c.logger = chkLogger->isChecked();
    c.dde = chkDDE->isChecked();
    c.tnc = optOutgoing[1]->isChecked();
    // The two halves of each array are read separately, and 0 is passed on where a group has no
    // choice.
    c.tncPort = chosenCaption(optCommPort.data(), 16);
    c.tncBaud = chosenCaption(optBaud.data(), 8);
    c.localNetwork = chkLocalNetwork->isChecked();
    c.networkPort = chosenCaption(optCommPort.data() + 16, 16);
    c.networkBaud = chosenCaption(optBaud.data() + 8, 8);
    for (int i = 0; i < 21; ++i)
        c.options[size_t(i)] = chkLog[size_t(i)]->isChecked();
    const CommSetup::Outcome out = setup_.Apply(c);
    if (out.greyTncPorts)
        for (int i = 0; i < 16; ++i)
            if (optCommPort[size_t(i)]->isChecked()) {
                // Gives up the refused port and greys it, so the same number cannot simply be
                // picked again right away.
                deselect(optCommPort[size_t(i)]);
                optCommPort[size_t(i)]->setEnabled(false);
            }
    if (out.greyLinkPorts) {
        for (int i = 16; i < 32; ++i)
            if (optCommPort[size_t(i)]->isChecked()) {
                deselect(optCommPort[size_t(i)]);
                optCommPort[size_t(i)]->setEnabled(false);
            }
        chkLocalNetwork->setChecked(false);
    }
    // Otherwise the window stays open with the user's entries still in it.
    if (out.done)
        hide();
}

void frmComm::closeEvent(QCloseEvent *event)
{
    // Form_QueryUnload: the close box only hides the window, as Cancel.
    hide();
    event->ignore();
}

bool frmComm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtK3port && event->type() == QEvent::FocusOut)
        txtK3port_LostFocus();
    // The event is passed on, so the line edit still does its own work on losing the focus.
    return QWidget::eventFilter(watched, event);
}
