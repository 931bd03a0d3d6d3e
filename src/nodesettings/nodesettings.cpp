/*
 * Turns the user's clicks on the settings page into node commands and keeps the boxes in step with
 * what is known about the node. An Ask or Tell first points QuerySlot at the shown slot,
 * SettingSwitches then builds the command texts for that node type, and NodeLink sends them. The
 * boxes themselves hold the state, with partly ticked meaning that a report is awaited. After a
 * Tell the settings are asked again, so the node's answer, not the user's tick, has the last word.
 */
#include "nodesettings/nodesettings.h"
#include "program/core.h"
#include "program/program.h"
#include "filters/bandmodepage.h"
#include "filters/bandrowpages.h"
#include "filters/nodefilters.h"
#include "messages/chatgroups.h"
#include "messages/nodemessages.h"
#include "nodelink/nodelink.h"
#include "nodesettings/nodemacros.h"
#include "nodesettings/settingsreports.h"
#include "ui/events.h"
#include "ui/form1.h"
#include "ui/mainshell.h"
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <exception>

// Both helpers are made before the body runs because the handlers connected there call macros_.
// The main form must already exist, since its controls are connected at once.
NodeSettings::NodeSettings(Program &program)
    : program_(program), reports_(std::make_unique<SettingsReports>(program)),
      macros_(std::make_unique<NodeMacros>(program))
{
    connectControls();
    wireProfilesAndUserInfo(); // node-type profiles and user information
}

// Defined here because the header only declares SettingsReports and NodeMacros, and a unique_ptr
// needs the full type to delete its object.
NodeSettings::~NodeSettings() = default;

// ---- node settings switches, settings reports and node macros

void NodeSettings::connectControls()
{
    Form1 &f = program_.form1();
    // Qt emits clicked for the user's clicks but not for setChecked or setCheckState, so setBox()
    // and setBoxUnknown() never lead back into the handler. The box is also the receiver, which
    // ends the connection with it.
    for (int i : f.chkSettings.indexes())
        // The mouse-up rules follow the user's own clicks only.
        QObject::connect(f.chkSettings[i], &QAbstractButton::clicked, f.chkSettings[i],
                         [this, i] { chkSettings_MouseUp(i); });
    for (int i : f.cmdSettingsAsk.indexes())
        Events::onButtonClick(f.cmdSettingsAsk[i], [this, i] { cmdSettingsAsk_Click(i); });
    for (int i : f.cmdSettingsTell.indexes())
        Events::onButtonClick(f.cmdSettingsTell[i], [this, i] { cmdSettingsTell_Click(i); });
    if (f.cmdAskMacro)
        Events::onButtonClick(f.cmdAskMacro, [this] { macros_->cmdAskMacro_Click(); });
    for (int i : f.cmdMacro.indexes())
        Events::onButtonClick(f.cmdMacro[i], [this, i] { macros_->cmdMacro_Click(i); });
    for (int i : f.txtMacro.indexes()) {
        QLineEdit *box = f.txtMacro[i];
        Events::onTextChange(box, [this, i] { macros_->txtMacro_Change(i); });
        // The signal carries no key, so the handler is given 13, the carriage return code.
        QObject::connect(box, &QLineEdit::returnPressed, box, [this, i] { macros_->txtMacro_KeyPress(i, 13); });
    }
}

namespace {
// A missing box and a partly ticked one both read false. Where that difference matters, ask
// boxKnown() as well.
bool tickOf(const ControlArray<QCheckBox> &boxes, int Index)
{
    const QCheckBox *b = boxes[Index];
    return b && b->checkState() == Qt::Checked;
}
// Either value ends the waiting state. Tristate goes off so that the next clicks move between
// ticked and blank only.
void setTick(const ControlArray<QCheckBox> &boxes, int Index, bool ticked)
{
    if (QCheckBox *b = boxes[Index]) {
        b->setChecked(ticked);
        b->setTristate(false);
    }
}
}

void NodeSettings::setBoxUnknown(int Index)
{
    if (QCheckBox *b = program_.form1().chkSettings[Index]) {
        b->setTristate(true);
        b->setCheckState(Qt::PartiallyChecked);
    }
}

// A missing box counts as known and reads unticked; only a partly ticked one is unknown.
bool NodeSettings::boxKnown(int Index) const
{
    const QCheckBox *b = program_.form1().chkSettings[Index];
    return !b || b->checkState() != Qt::PartiallyChecked;
}

bool NodeSettings::box(int Index) const { return tickOf(program_.form1().chkSettings, Index); }
void NodeSettings::setBox(int Index, bool ticked) { setTick(program_.form1().chkSettings, Index, ticked); }

// Unknown boxes come out as false here, the same as blank ones, so SendSettings passes a second
// array that tells them apart.
SettingSwitches::Boxes NodeSettings::boxes() const
{
    SettingSwitches::Boxes out{};
    for (int i = 0; i < SettingSwitches::BoxCount; ++i)
        out[size_t(i)] = box(i);
    return out;
}

bool NodeSettings::mode(int Index) const { return tickOf(program_.form1().ChkMode, Index); }
void NodeSettings::setMode(int Index, bool ticked) { setTick(program_.form1().ChkMode, Index, ticked); }

// A widget that is not a group box gets the colour but no caption.
void NodeSettings::setFrameStatus(QWidget *frame, const QString &caption, int colour)
{
    if (auto *g = qobject_cast<QGroupBox *>(frame))
        g->setTitle(caption);
    MainShell::setForeColour(frame, colour);
}

// Spaces around the number are allowed: " 255 " gives 255. Empty text or anything that is not a
// whole number gives White.
int NodeSettings::settingsColour() const
{
    bool ok = false;
    const int v = program_.core().settings.ColourSettings.trimmed().toInt(&ok);
    return ok ? v : White;
}

// QuerySlot is moved even when the result is false, so it names the shown slot afterwards in
// either case.
bool NodeSettings::takeShownSlot()
{
    NodeLink &nl = program_.nodeLink();
    nl.QuerySlot = nl.ShownSlot;
    return queryConnected();
}

// Slot 0 never counts as a query slot: with five entries in Slots, 1 to 4 can pass. The range is
// tested before slot() is called. currentSlotIs() differs in accepting 0.
bool NodeSettings::queryConnected() const
{
    NodeLink &nl = program_.nodeLink();
    const int s = nl.QuerySlot;
    return s > 0 && s < int(nl.Slots.size()) && nl.slot(s).SlotConnected;
}

bool NodeSettings::currentSlotIs(const char *nodeType) const
{
    NodeLink &nl = program_.nodeLink();
    const int s = nl.CurrentSlot;
    return s >= 0 && s < int(nl.Slots.size()) && nl.slot(s).NodeType == QLatin1String(nodeType);
}

void NodeSettings::chkSettings_MouseUp(int Index)
{
    Form1 &f = program_.form1();
    NodeLink &nl = program_.nodeLink();
    // The user's click on a box waiting for the report ticks it: its state
    // is the user's now, two-way as every other box.
    if (QCheckBox *b = f.chkSettings[Index])
        b->setTristate(false);
    // A click sends nothing to the node; the red caption stands until an Ask or Tell replaces it.
    setFrameStatus(f.fraSettings, QStringLiteral("Cluster needs updating - \"Tell Cluster\""), Red);
    nl.QuerySlot = nl.ShownSlot;
    Settings &s = program_.core().settings;
    // The setting is the opposite of the box: ticking 13 stores false.
    if (Index == 13)
        s.BobToDx = !box(13);
    // Copied on every click, whichever box it was; the checkable control of the same name is then
    // brought into line.
    s.ShowSkimmerDupes = box(19);
    if (f.ShowSkimmerDupes) {
        f.ShowSkimmerDupes->setCheckable(true);
        f.ShowSkimmerDupes->setChecked(s.ShowSkimmerDupes);
    }
    const int q = nl.QuerySlot;
    // A slot number outside the list gives an empty type, so the exclusion rules can still be
    // asked without reading a slot that does not exist.
    const QString type = q >= 0 && q < int(nl.Slots.size()) ? nl.slot(q).NodeType : QString();
    // Boxes that cannot stay ticked beside this one are cleared by code, so their own click rules
    // do not run.
    for (int other : SettingSwitches::exclusiveWith(type, Index, box(Index)))
        setBox(other, false);
    program_.core().DelayedWriteCfg();
}

void NodeSettings::clearUserDataBoxes()
{
    Form1 &f = program_.form1();
    for (ControlArray<QLineEdit> *a : {&f.txtMyName, &f.txtMyQTH, &f.txtMyLocation, &f.txtMyEmail,
                                       &f.txtMyHomeNode, &f.txtMyQRA}) {
        if (QLineEdit *b = (*a)[0]) {
            // White removes the background that marks a box as filled from a report.
            MainShell::setBackColour(b, White);
            b->clear();
        }
    }
}

void NodeSettings::cmdSettingsAsk_Click(int Index)
{
    try {
        // The index is tested first, so a wrong one returns without moving QuerySlot.
        if (Index < 0 || Index > 4 || !takeShownSlot())
            return;
        NodeLink &nl = program_.nodeLink();
        Form1 &f = program_.form1();
        const NodeSlot &sl = nl.slot(nl.QuerySlot);
        const QString type = sl.NodeType;
        using SettingSwitches::Dialect;
        const Dialect d = SettingSwitches::dialectOf(type);
        const QStringList commands = SettingSwitches::askCommands(Index, type, sl.LoginCall);
        switch (Index) {
        case 0:
        case 4:
            if (commands.isEmpty())
                return;
            // Mode boxes have no waiting state, so they are blanked before the question and the
            // answer ticks those that apply.
            if (d == Dialect::Corvane || d == Dialect::Spider)
                for (int i = 0; i < SettingSwitches::ModeCount; ++i)
                    setMode(i, false);
            // Caption and boxes change only when the command went out; after a failed send the
            // user's entries remain.
            if (nl.SendAskNode(commands.first())) {
                setFrameStatus(f.fraUserInfo[0], QStringLiteral("Asking Node"), Red);
                clearUserDataBoxes();
            }
            return;
        case 3:
            // The boxes the report answers wait for it: one it leaves out
            // stays unknown rather than showing a state the node may not
            // have, and a later Tell leaves it alone.
            if (nl.SendAskNode(commands.first())) {
                setFrameStatus(f.fraSettings, QStringLiteral("Asking Node"), Red);
                for (int i = 0; i <= 8; ++i)
                    setBoxUnknown(i);
            }
            if (d == Dialect::Spider) {
                // The bottom-of-band box is read back from spot filter 4,
                // which holds no band-edge reject unless the reply says so.
                setBox(1, true);
                // For DX Spider the Ask is two questions: the settings first, then the spot filter
                // from which box 1 is read.
                nl.SendAskNode(commands.at(1));
                setBoxUnknown(12);
            } else {
                setBoxUnknown(9);
            }
            // Together with the lines above, a successful Corvane Ask leaves boxes 0 to 9, 12, 17,
            // 18 and 19 waiting.
            if (d == Dialect::Corvane)
                for (int i : {12, 17, 18, 19})
                    setBoxUnknown(i);
            return;
        case 1:
            if (d == Dialect::Spider)
                setBox(1, true);
            if (nl.SendAskNode(commands.first())) {
                BandModePage &page = program_.nodeFilters().bandMode();
                // For DX Spider the status text is emptied and its colour kept, so no "Asking
                // Node" is left standing.
                if (d == Dialect::Spider)
                    page.setStatus(QString(), page.statusColour());
                else
                    page.setStatus(QStringLiteral("Asking Node"), Red);
            }
            return;
        case 2:
            // Rows the reply does not name must not look like part of the
            // node's filter.
            nl.SendAskNode(commands.first());
            program_.nodeFilters().bandRows().clearBandTimeRows();
            return;
        }
    } catch (const std::exception &) {
        // Ends quietly; the frame keeps what it showed.
    }
}

void NodeSettings::cmdSettingsTell_Click(int Index)
{
    try {
        // Handled before takeShownSlot(), so a macro Tell does not move QuerySlot here.
        if (Index == 1) {
            macros_->tellMacros();
            return;
        }
        if ((Index != 0 && Index != 3) || !takeShownSlot())
            return;
        NodeLink &nl = program_.nodeLink();
        const int q = nl.QuerySlot;
        const QString type = nl.slot(q).NodeType;
        if (Index == 0) {
            SettingSwitches::Modes modes{};
            for (int i = 0; i < SettingSwitches::ModeCount; ++i)
                modes[size_t(i)] = mode(i);
            // Each command is sent whatever became of the one before. The names are passed in box
            // order, so modes[i] and SpotModeNames[i] mean the same mode.
            for (const QString &c : SettingSwitches::spotModeCommands(type, modes, QStringList(SpotModeNames.begin(), SpotModeNames.end())))
                nl.SendAsIs(c, q);
            return;
        }
        // Box 0 has its own command, sent first. While it is unknown that command is left out, and
        // the connection alone decides whether the other settings follow.
        const bool sent = boxKnown(0) ? nl.SendAsIs(SettingSwitches::dxSpotsCommand(type, box(0)), q)
                                      : queryConnected();
        if (sent) {
            setFrameStatus(program_.form1().fraSettings, QStringLiteral("Updating Node"), Red);
            reports().tellSent(q);
            SendSettings();
        }
    } catch (const std::exception &e) {
        program_.core().LogError(QStringLiteral("CmdSettingsTell"), 0, QString::fromLocal8Bit(e.what()));
    }
}

void NodeSettings::SendSettings()
{
    NodeLink &nl = program_.nodeLink();
    const int q = nl.QuerySlot;
    if (q <= 0 || q >= int(nl.Slots.size()))
        return;
    const QString type = nl.slot(q).NodeType;
    // Each command goes on its own: one that fails does not stop the rest.
    SettingSwitches::Boxes known{};
    // Example: box 2 still waits for its report, so boxes() gives false and known[2] is false too;
    // without the second array that would pass for a user's blank and switch the setting off.
    for (int i = 0; i < SettingSwitches::BoxCount; ++i)
        known[size_t(i)] = boxKnown(i);
    for (const QString &c : SettingSwitches::tellCommands(type, boxes(), &known))
        nl.SendSpecific(c);
    // Asked after all the changes have been sent, so that the report describes the new settings.
    const QStringList reask = SettingSwitches::reaskCommands(type);
    if (reask.isEmpty())
        return;
    using SettingSwitches::Dialect;
    const Dialect d = SettingSwitches::dialectOf(type);
    if (d == Dialect::Corvane || d == Dialect::Spider) {
        // The reports tick the boxes again; until then they are unknown.
        for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11})
            setBoxUnknown(i);
        nl.SendSpecific(reask.at(0));
        // Must follow the loop, which has just made box 1 unknown, and precede the second
        // question, whose answer is read against a ticked box.
        if (d == Dialect::Spider)
            setBox(1, true);
        nl.SendSpecific(reask.at(1));
        return;
    }
    // For other node types the questions go out without marking any box, so the page keeps the
    // user's ticks until an answer changes them.
    for (const QString &c : reask)
        nl.SendSpecific(c);
}
