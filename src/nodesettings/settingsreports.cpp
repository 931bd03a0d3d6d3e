/*
 * Reads the reports a node sends about the user's switches and data, line by line, and carries
 * them into the settings page. An opening line sets a pending flag, the following lines are
 * claimed and interpreted, and the node's prompt clears the flag again. StatUser first brings a
 * line into the padded form the label tables expect, then hands it to reportLine, which tries the
 * switch table and userDataLine in turn. Reading can also send: where the program's stored data
 * differ from the node's, a set command goes back. Refusals gathered after tellSent are shown when
 * the report ends.
 */
#include "nodesettings/settingsreports.h"
#include "core/callsign.h"
#include "program/core.h"
#include "program/program.h"
#include "display/display.h"
#include "display/displaywindows.h"
#include "display/frmar17.h"
#include "messages/chatgroups.h"
#include "messages/nodemessages.h"
#include "nodelink/loginmodule.h"
#include "nodelink/nodelink.h"
#include "nodelink/nodelogin.h"
#include "nodesettings/nodesettings.h"
#include "nodesettings/reportlabels.h"
#include "ui/form1.h"
#include "ui/mainshell.h"
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>
#include <exception>

namespace {
// Links one report label to the settings box and the spot-mode box it drives. A label may drive
// either or both: "Req Beacon Spot: " sets box 16 and mode 6.
struct YesNo
{
    const char *label; // the text before "Yes" / "No"
    int box;           // -1: none
    int mode;          // -1: none
};
// The switch lines of the DX Spider and Corvane reports.
const YesNo kSwitches[] = {
    {"   Req Announce: ", 5, -1},  {"   Show CQ Zone: ", 10, -1}, {"   Show DX Grid: ", 3, -1},
    {"  Show ITU Zone: ", 11, -1}, {"       Req Beep: ", 8, -1},  {"  Req BoB Spots: ", 1, -1},
    {" Req Self Spots: ", 15, -1}, {"Req Beacon Spot: ", 16, 6},  {"Req CW    Spots: ", -1, 0},
    {"Req RTTY  Spots: ", -1, 1},  {"Req PSK   Spots: ", -1, 2},  {"Req FT4   Spots: ", -1, 3},
    {"Req FT8   Spots: ", -1, 4},  {"Req MSK144 Spot: ", -1, 5},  {"       Req Talk: ", 7, -1},
    {"        Req WWV: ", 4, -1},  {"        Req WCY: ", 12, -1}, {"         Req WX: ", 6, -1},
    {"  Show US State: ", 2, -1},  {" Dx 2 Digit Res: ", 14, -1}, {"Login Info Req: ", 9, -1},
};

// Links one label of the AR-Cluster report to a settings box. The column keeps the search for "In"
// clear of the label: "Login - " has an "in" of its own, so its search starts at column 9, just
// behind the label.
struct ArcLabel
{
    const char *label;
    int column; // 1-based column from which "In" unticks
    int box;
};
// "WX Announcements - " stands before "Announcements - ", which it contains.
const ArcLabel kArcLabels[] = {
    {"DX Spots - ", 11, 0},      {"DX Bottom of Band Spots - ", 25, 1}, {"DX Spotter QTH - ", 16, 2},
    {"DX Spot CTY - ", 12, 3},   {"WWV Spots - ", 11, 4},               {"WX Announcements - ", 18, 6},
    {"Announcements - ", 15, 5}, {"Talk - ", 6, 7},                     {"Beep/Bell - ", 11, 8},
    {"Login - ", 9, 9},
};

// The leading blank belongs to the comparison: the text is cut at offset 16 of "Required Prompt:
// ", which leaves the blank after the colon in place.
const QString kSpiderPrompt = QStringLiteral(" %C de %M %D %T  dxspider >");

// Case-sensitive, and the text may stand anywhere in the line, so the blanks inside the labels are
// part of the match.
bool has(const QString &line, const char *text) { return line.contains(QLatin1String(text)); }
}

SettingsReports::SettingsReports(Program &program) : program_(program) {}

// Tries every label with "Yes" and then "No" attached, and the first hit wins. "Req Beacon Spot:
// No" gives boxes {16}, modes {6} and ticked false. A known label with any other value gives
// nullopt, and the caller goes on to its other rules.
std::optional<SettingsReports::SwitchLine> SettingsReports::switchLine(QStringView line)
{
    for (const YesNo &s : kSwitches) {
        const QString label = QLatin1String(s.label);
        for (const bool yes : {true, false}) {
            if (!line.contains(QString(label + (yes ? QStringLiteral("Yes") : QStringLiteral("No")))))
                continue;
            // An index of -1 leaves its list empty, so the caller can loop over both lists without
            // a test.
            SwitchLine out;
            out.ticked = yes;
            if (s.box >= 0)
                out.boxes << s.box;
            if (s.mode >= 0)
                out.modes << s.mode;
            return out;
        }
    }
    return std::nullopt;
}

// The first label found decides, so the order of the table matters. "DX Spots - In" gives box 0
// unticked; without "in" from the given column on, the box is ticked.
std::optional<SettingsReports::ArcSwitch> SettingsReports::arcSwitch(QStringView line)
{
    for (const ArcLabel &a : kArcLabels) {
        if (!line.contains(QLatin1String(a.label), Qt::CaseInsensitive))
            continue;
        // The table counts columns from 1 and indexOf from 0, hence the -1.
        const bool in = line.indexOf(QLatin1String("in"), a.column - 1, Qt::CaseInsensitive) >= 0;
        return ArcSwitch{a.box, !in};
    }
    return std::nullopt;
}

// Looks for a capital "ON" at four fixed columns, counted from 1. A row with "ON" at columns 3 and
// 20 gives boxes 5 and 0. A row too short for a column yields an empty piece there and ticks
// nothing.
QList<int> SettingsReports::clxTicks(QStringView line)
{
    static const struct
    {
        int column, box;
    } cols[] = {{3, 5}, {15, 8}, {20, 0}, {35, 9}};
    QList<int> out;
    for (const auto &c : cols)
        if (line.mid(c.column - 1, 2) == u"ON")
            out << c.box;
    return out;
}

bool SettingsReports::atPrompt(const QString &line) { return program_.loginModule().login().RcvdPrompt(line); }

bool SettingsReports::ConfirmSettings(const QString &line)
{
    if (!line.startsWith(QLatin1String("Login announcements")))
        return false;
    // The answer comes back later as ordinary lines and is read by whichever report handler
    // recognises its opening line.
    program_.nodeLink().Send(QStringLiteral("sh/settings"), 0);
    return true;
}

// Works in two states. Until the opening line with this slot's login call arrives, lines are left
// to other handlers; from then on every line is claimed, known or not, until the prompt closes the
// report.
bool SettingsReports::Settings(const QString &line)
{
    if (!program_.nodeSettings().currentSlotIs("ARC"))
        return false;
    NodeLink &nl = program_.nodeLink();
    const int s = nl.CurrentSlot;
    Form1 &f = program_.form1();
    if (!ArcSettingsPending) {
        if (!line.startsWith(QStringLiteral("Current switch settings for ") + nl.slot(s).LoginCall))
            return false;
        ArcSettingsPending = true;
        f.fraSettings->setTitle(QStringLiteral("Getting Settings"));
        return true;
    }
    // Tested before the switch labels, so the closing prompt is never read as a switch. The
    // caption then changes from "Getting Settings" to the node's call.
    if (atPrompt(line)) {
        NodeSettings::setFrameStatus(f.fraSettings, QStringLiteral("Settings @ ") + nl.slot(s).SlotNodeCall,
                                     NodeSettings::Black);
        ArcSettingsPending = false;
        return true;
    }
    if (const std::optional<ArcSwitch> a = arcSwitch(line)) {
        // Boxes 2 and 3 have a counterpart in the display-format window, at index 7 and 4 there;
        // for the others ar17 stays -1 and that window is not loaded.
        program_.nodeSettings().setBox(a->box, a->ticked);
        // The display-format window shows the same two spot-line columns.
        const int ar17 = a->box == 2 ? 7 : a->box == 3 ? 4 : -1;
        if (ar17 >= 0)
            if (QCheckBox *b = program_.displayWindows().loadFrmAR17().chkAR17[size_t(ar17)])
                b->setChecked(a->ticked);
    }
    return true;
}

bool SettingsReports::ClxSettings(const QString &line)
{
    if (!program_.nodeSettings().currentSlotIs("CLX"))
        return false;
    NodeLink &nl = program_.nodeLink();
    const int s = nl.CurrentSlot;
    // The ticks are taken before the prompt test, so a line that is both still counts. While the
    // report is open every line is claimed, including the prompt that ends it.
    if (ClxSettingsPending) {
        // The table only ticks: the Ask has unticked the boxes before.
        for (int b : clxTicks(line))
            program_.nodeSettings().setBox(b, true);
        if (atPrompt(line)) {
            ClxSettingsPending = false;
            NodeSettings::setFrameStatus(program_.form1().fraSettings,
                                         QStringLiteral("Settings @ ") + nl.slot(s).SlotNodeCall,
                                         NodeSettings::Black);
        }
        return true;
    }
    // The column heading opens the table. It is claimed but not searched for ticks, which start
    // with the next line.
    if (!line.contains(QLatin1String("Ann   Ansi Beep   DX  DXdeDX  Login")))
        return false;
    ClxSettingsPending = true;
    return true;
}

// Handles a line in a fixed order: refusals, a chat-group list still being collected, an open
// report, and last the lines that open a report or confirm a filter. Whether a report is open is
// kept in the slot, as SlotStatReplySeen.
bool SettingsReports::StatUser(const QString &nodeLine)
{
    NodeLink &nl = program_.nodeLink();
    const int s = nl.CurrentSlot;
    // CurrentSlot indexes Slots several times below, so a number out of range has to leave here.
    if (s < 0 || s >= int(nl.Slots.size()))
        return false;
    const int shown = nl.ShownSlot;
    // While a weather reply is awaited and the shown slot is a DXS node, the lines are left
    // unclaimed for other handlers.
    if (nl.WxReplyPending && shown >= 0 && shown < int(nl.Slots.size()) && nl.slot(shown).NodeType == u"DXS")
        return false;
    // Refusals are looked for in the line as the node sent it, and before the report rules, which
    // would otherwise swallow them while a report is open.
    if (refusal(nodeLine))
        return true;
    const QString line = ReportLabels::aligned(nodeLine);
    bool claimed = false;
    try {
        NodeSettings &ns = program_.nodeSettings();
        // A continuation has 15 blanks, a colon and a blank before its text, so mid(17) adds just
        // the groups. The first line of another kind closes the list and is then handled itself by
        // the rules below.
        if (ChatGroupPending) {
            if (line.contains(QLatin1String("               :"))) {
                ChatGroupText += line.mid(17);
            } else {
                // The chat window takes the joined groups, and its group
                // buttons follow while it is open.
                program_.nodeMessages().chat().statusReport(ChatGroupText);
                ChatGroupPending = false;
            }
        }
        if (nl.slot(s).SlotStatReplySeen) {
            // Every report ends at the node's prompt, which is left to the
            // handlers after this one. DX Spider and Corvane end theirs with
            // a "Type of User:" line before it, but not every time: a report
            // cut short is closed by the prompt all the same, or it would
            // swallow every line that follows. The report's own field that
            // holds the prompt text is no prompt.
            if (atPrompt(line) && !line.contains(QLatin1String("Required Prompt:"))) {
                // Only these two types get their captions updated here; for the others the prompt
                // merely closes the report.
                const QString &type = nl.slot(s).NodeType;
                if (type == u"DXS" || type == u"QVZ")
                    endReport(false);
                else
                    nl.slot(s).SlotStatReplySeen = false;
                return false;
            }
            // Set before the line is interpreted, so that a line whose handling throws is still
            // returned as claimed.
            claimed = true;
            reportLine(line);
            return true;
        }
        // Any of these four texts opens a report. Three must carry the user's call, in lower case
        // for the first; the Buddies line opens one without it. The opening line itself is not
        // interpreted.
        const QString call = CleanCall(nl.slot(s).LoginCall, false);
        if (line.contains(QStringLiteral("Callsign        : ") + call.toLower())
            || line.contains(QStringLiteral("     Callsign: ") + call) || has(line, "        Buddies:")
            || line.contains(QStringLiteral("User          : ") + call)) {
            nl.slot(s).SlotStatReplySeen = true;
            return true;
        }
        // These confirmations can arrive outside a report. Filter 4 rejects the bottom-of-band
        // spots, so setting it unticks box 1 and deleting it ticks the box.
        if (has(line, " filter4 reject on") || has(line, "Filter 4 updated")) {
            ns.setBox(1, false);
            return true;
        }
        if (has(line, "spots Filter 4 deleted")) {
            ns.setBox(1, true);
            return true;
        }
        if (line.startsWith(QLatin1String("DX Spots disabled for "))) {
            ns.setBox(0, false);
            return true;
        }
    } catch (const std::exception &e) {
        // An exception ends with this line: it is logged and the next line is handled as usual.
        // Flags changed before the throw keep their new values.
        const QString d = QString::fromLocal8Bit(e.what());
        program_.core().LogError(QStringLiteral("StatUser ") + d, 0, d);
    }
    return claimed;
}

// The first matching branch takes the line. Labels with more to do than ticking boxes stand before
// the switch table, and lines that match nothing are still claimed as part of the report.
bool SettingsReports::reportLine(const QString &line)
{
    NodeLink &nl = program_.nodeLink();
    NodeSettings &ns = program_.nodeSettings();
    Form1 &f = program_.form1();
    // Remembers that the node offers skimmer spots. The two check boxes are shown at once only if
    // tab 5 is in front.
    const auto skimmerSeen = [&] {
        program_.display().SkimmerSeen = true;
        if (f.SSTab1 && f.SSTab1->currentIndex() == 5)
            for (int i = 0; i < 2; ++i)
                if (QCheckBox *b = f.chkShSkm[i])
                    b->show();
    };
    // Keeps the settings box, the menu entry and the stored setting at the same value; changing
    // one alone would let them disagree.
    const auto skimmerDupes = [&](bool on) {
        ns.setBox(19, on);
        if (f.ShowSkimmerDupes) {
            f.ShowSkimmerDupes->setCheckable(true);
            f.ShowSkimmerDupes->setChecked(on);
        }
        program_.core().settings.ShowSkimmerDupes = on;
    };

    if (has(line, "     Chat Group:") || has(line, "          Group:")) {
        // The first line is kept whole, label included; StatUser appends the continuations without
        // theirs and passes the text on once the list ends.
        ChatGroupText = line;
        ChatGroupPending = true;
    } else if (has(line, "reject/spots 4")) {
        ns.setBox(1, false);
    } else if (has(line, "spots Filter 4 deleted")) {
        ns.setBox(1, true);
    } else if (has(line, "Want RBN Beacon: No")) {
        ns.setBox(16, false);
        ns.setMode(6, false);
    } else if (has(line, "Want RBN Beacon: Yes")) {
        // "Yes" also ticks box 17, the one of "Req SkimmerSpot", while "No" leaves that box as it
        // is.
        ns.setBox(16, true);
        ns.setBox(17, true);
        ns.setMode(6, true);
    } else if (has(line, "Req SkimmerSpot: Yes")) {
        ns.setBox(17, true);
        skimmerSeen();
    } else if (has(line, "Req SkimmerSpot: No")) {
        ns.setBox(17, false);
    } else if (has(line, "Req Skimmer Own: Yes")) {
        ns.setBox(18, true);
        skimmerSeen();
    } else if (has(line, "Req Skimmer Own: No")) {
        ns.setBox(18, false);
    } else if (has(line, "Req SkimmerDupe: Yes")) {
        skimmerDupes(true);
    } else if (has(line, "Req SkimmerDupe: No")) {
        skimmerDupes(false);
    } else if (has(line, "   Req DX Spots: Yes")) {
        ns.setBox(0, true);
    } else if (has(line, "   Req DX Spots: No")) {
        // The node is told to send DX spots again.
        ns.setBox(0, true);
        // The box is ticked in either case, since after this command the node's "No" no longer
        // describes the wanted state.
        nl.SendAsIs(QStringLiteral("set/dx"), 0);
    } else if (const std::optional<SwitchLine> sw = switchLine(line)) {
        for (int b : sw->boxes)
            ns.setBox(b, sw->ticked);
        for (int m : sw->modes)
            ns.setMode(m, sw->ticked);
    } else if (userDataLine(line)) {
    } else if (has(line, "Required Prompt: ")) {
        // A node that already has this prompt reports it in the same form and is not told again.
        if (nl.slot(nl.CurrentSlot).NodeType == u"DXS" && line.mid(16) != kSpiderPrompt)
            nl.SendAsIs(QStringLiteral("set/prompt %C de %M %D %T  dxspider >"), 0);
    } else if (has(line, "       Req Echo: Yes")) {
        nl.SendAsIs(QStringLiteral("unset/echo"), 0);
    } else if (has(line, "   Type of User:")) {
        endReport(true);
    }
    return true;
}

// Shows the node's value in its box and, for some labels, compares it with the user's stored
// value. If they differ, the stored value is sent to the node, so the program's settings win. Each
// mid() offset is the length of its own label, which differs between the node programs' layouts.
bool SettingsReports::userDataLine(const QString &line)
{
    NodeLink &nl = program_.nodeLink();
    Form1 &f = program_.form1();
    const ::Settings &st = program_.core().settings;
    const int colour = program_.nodeSettings().settingsColour();
    // Sets a user-data box from the report; the text is the node's, shown
    // as plain text.
    const auto fill = [&](ControlArray<QLineEdit> &array, const QString &value, bool coloured = true) {
        // The text is read back from the box, so callers compare with what it really holds, for
        // example after a cut at its maximum length.
        QLineEdit *box = array[0];
        if (!box)
            return QString();
        box->setText(value);
        if (coloured)
            MainShell::setBackColour(box, colour);
        return box->text();
    };
    const auto tell = [&](const QString &command) { nl.SendAsIs(command, 0); };

    if (has(line, "       Location: ")) {
        const QString shown = fill(f.txtMyLocation, line.mid(17).trimmed());
        // A stored location of three characters or fewer is never sent.
        if (st.MyLocation.size() > 3 && st.MyLocation != shown)
            tell(QStringLiteral("set/location ") + st.MyLocation);
    } else if (has(line, "       Latitude: ")) {
        // Kept until the longitude line arrives, which shows both in one box, latitude first.
        ReportLatitude = line.mid(17).trimmed();
    } else if (has(line, "      Longitude: ")) {
        ReportLongitude = line.mid(17).trimmed();
        fill(f.txtMyLocation, ReportLatitude + QLatin1Char(' ') + ReportLongitude);
    } else if (has(line, "        Locator: ")) {
        const QString value = line.mid(17);
        fill(f.txtMyQRA, value);
        // The box shows the value as received, but the comparison trims it, so trailing blanks do
        // not trigger a command. Only a stored grid of six characters or more is sent.
        if (st.MyGrid.size() > 5 && st.MyGrid != value.trimmed())
            tell(QStringLiteral("set/qra ") + st.MyGrid);
    } else if (has(line, "Geogr. Location : ")) {
        fill(f.txtMyLocation, line.mid(18).toUpper());
    } else if (has(line, "Name          : ") || has(line, "           Name: ")
               || has(line, "Name            : ")) {
        const bool wide = has(line, "Name            : ");
        // The three layouts put the name at offset 16, 18 or 17. In the 18-character one a
        // difference in case alone does not count and sends nothing.
        const int from = has(line, "Name          : ") ? 16 : wide ? 18 : 17;
        const QString shown = fill(f.txtMyName, line.mid(from));
        // An empty stored name is never told: it would wipe the node's.
        const Qt::CaseSensitivity cs = wide ? Qt::CaseInsensitive : Qt::CaseSensitive;
        if (!st.MyName.isEmpty() && st.MyName.compare(shown, cs) != 0)
            tell(QStringLiteral("set/name ") + st.MyName);
    } else if (has(line, "       Home QTH:")) {
        // A label without a value is 16 characters long and gives an empty text, which a stored
        // QTH then replaces at the node.
        const QString shown = fill(f.txtMyQTH, line.size() < 18 ? QString() : line.mid(17));
        if (!st.MyQTH.isEmpty() && st.MyQTH != shown)
            tell(QStringLiteral("SET/QTH ") + st.MyQTH);
    } else if (has(line, "Home Node       : ")) {
        fill(f.txtMyHomeNode, line.mid(18));
    } else if (has(line, "      Home Node:") || has(line, "Home node     : ")) {
        // Unlike the "Home Node       : " layout above, which is only shown, both of these are
        // compared with the stored home node.
        const bool spider = has(line, "      Home Node:");
        const QString value = spider ? (line.size() < 19 ? QString() : line.mid(17)) : line.mid(16);
        const QString shown = fill(f.txtMyHomeNode, value);
        if (st.HomeCluster.size() > 3 && st.HomeCluster != shown)
            tell(QStringLiteral("set/home ") + st.HomeCluster);
    } else if (has(line, "QTH           : ")) {
        fill(f.txtMyQTH, line.mid(16));
    } else if (has(line, "QTH             : ")) {
        fill(f.txtMyQTH, line.mid(18));
    } else if (has(line, "Locator       : ")) {
        fill(f.txtMyQRA, line.mid(16));
    } else if (has(line, "       Latitude:")) {
        // Reached only when no blank follows the colon, as the earlier latitude branch takes the
        // other lines. The box keeps its colour.
        fill(f.txtMyLocation, line.mid(17), false);
    } else {
        return false;
    }
    return true;
}

// Starts a new round: refusals of an earlier one are dropped, so the caption names only those that
// follow.
void SettingsReports::tellSent(int slot)
{
    tellSlot_ = slot;
    refusal_.clear();
}

// Counts only while a tell is outstanding, with tellSlot_ 0 meaning none, and only on the slot
// that was told.
bool SettingsReports::refusal(const QString &line)
{
    const int s = program_.nodeLink().CurrentSlot;
    if (tellSlot_ == 0 || s != tellSlot_ || !line.startsWith(QLatin1String("Sorry")))
        return false;
    // Several refusals are joined in order of arrival, as in "Sorry, a; Sorry, b", and the caption
    // shows the whole list each time.
    refusal_ = refusal_.isEmpty() ? line : refusal_ + QStringLiteral("; ") + line;
    NodeSettings::setFrameStatus(program_.form1().fraSettings, QStringLiteral("Node refused: ") + refusal_,
                                 NodeSettings::Red);
    return true;
}

void SettingsReports::endReport(bool askPrompt)
{
    NodeLink &nl = program_.nodeLink();
    const int s = nl.CurrentSlot;
    Form1 &f = program_.form1();
    // Cleared first, so that the lines after this one are no longer taken as report lines.
    nl.slot(s).SlotStatReplySeen = false;
    NodeSettings &ns = program_.nodeSettings();
    NodeSettings::setFrameStatus(f.fraUserInfo[0], QStringLiteral("User Information @ ") + nl.slot(s).SlotNodeCall,
                                 NodeSettings::Black);
    // The report served a chat query, so the settings caption stays and no prompt is asked for. A
    // tell still outstanding is kept for the next report.
    if (ns.ChatStatPending) {
        ns.ChatStatPending = false;
        return;
    }
    // False when the prompt itself ended the report, as another one would be of no use.
    if (askPrompt)
        nl.SendAsIs(QStringLiteral(" "), 0);
    QString caption = QStringLiteral("Settings @ ") + nl.slot(s).SlotNodeCall;
    // Taken before the reset below, which clears the text it depends on; the caption has its copy
    // by then.
    const bool refused = s == tellSlot_ && !refusal_.isEmpty();
    if (refused)
        caption += QStringLiteral(" - node refused: ") + refusal_;
    if (s == tellSlot_) {
        tellSlot_ = 0;
        refusal_.clear();
    }
    NodeSettings::setFrameStatus(f.fraSettings, caption, refused ? NodeSettings::Red : NodeSettings::Black);
}
