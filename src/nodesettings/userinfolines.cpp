/*
 * Reads lines received from a node, answers its login questions and shows station details in the
 * panel. YourInfo and SetEmail reply with the stored values through link_. StationInfo and
 * UserInfo wait for a report's header line, then take the following lines by their labels until
 * the prompt closes the report. OwnReportOpen is one flag for StationInfo, while UserInfo keeps an
 * open state for each slot. StationQueryPending decides whether a report in UserInfo goes to the
 * query labels or to the user's own boxes. A result of true means that the line was recognised,
 * even if nothing was sent or shown.
 */
#include "nodesettings/userinfolines.h"
#include "nodelink/nodeslot.h"

namespace {
const QString kConfirmTail = QStringLiteral(".  Is this correct? (Y or N) >");

// A call goes on with letters, digits and "/"; "-" starts its SSID.
bool isCallChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'/';
}

// The per-type texts of a station report.
struct ReportLabels
{
    // The labels serve only to recognise a line; reportLine cuts own values at fixed columns,
    // whatever the label's length. A null pointer marks a line this node type has no label for.
    const char *header;
    const char *name, *qth, *email, *heading, *location, *homeNode;
};

const ReportLabels &labelsFor(const QString &type)
{
    static const ReportLabels dxs{"User         : ", "Name         : ", "QTH          : ", "Email:",
                                  "Heading      : ", "Location     : ", "Home Node    : "};
    static const ReportLabels arc{"Station:       ", "Name:", "Location:", "Email:", nullptr,
                                  "Lat/Lon:    ", "Home Node:"};
    static const ReportLabels clx{"Callsign        :", "Name            : ", "QTH             : ",
                                  "Email:", nullptr, "Geogr. Location : ", "Home Node       : "};
    static const ReportLabels other{"User          : ", "Name          :", "QTH           :",
                                    "Email:", nullptr, "Locator       :", "Home node     :"};
    // DXS and QVZ share one set of labels, and a type not named here gets the last set.
    if (type == u"DXS" || type == u"QVZ")
        return dxs;
    if (type == u"ARC")
        return arc;
    if (type == u"CLX")
        return clx;
    return other;
}

bool begins(const QString &line, const char *prefix)
{
    // The null test comes first because heading has no text for most types; such a label matches
    // no line.
    return prefix && line.startsWith(QLatin1String(prefix));
}
}

// The call must end where the line's call ends. For W1AB, a header with "W1AB" or "W1AB-2"
// matches, but "W1ABC" and "W1AB/P" do not.
bool UserInfoLines::headerForCall(const QString &line, const QString &header, const QString &call)
{
    // An empty call is refused first, since the bare header would otherwise match any station's
    // report.
    if (call.isEmpty() || !line.startsWith(header + call))
        return false;
    const qsizetype after = header.size() + call.size();
    return after >= line.size() || !isCallChar(line.at(after));
}

// Only white space starts a new word, so "O'BRIEN JOHN" becomes "O'brien John". Blanks keep their
// number and place, which leaves the columns of a report line unchanged.
QString UserInfoLines::properCase(const QString &text)
{
    QString out = text;
    bool wordStart = true;
    for (QChar &c : out) {
        if (c.isSpace()) {
            wordStart = true;
            continue;
        }
        c = wordStart ? c.toUpper() : c.toLower();
        wordStart = false;
    }
    return out;
}

// ---- login questions

void UserInfoLines::confirm(const QString &line, const QString &prefix, const QString &value)
{
    // With nothing stored there is nothing to compare, so neither Y nor N is sent.
    if (value.isEmpty())
        return;
    // From the prefix's closing blank on, so that a name is only taken whole.
    const bool same = line.mid(prefix.size() - 1).contains(QLatin1Char(' ') + value + kConfirmTail);
    // With "Ann" stored, "Joann" has no blank before the match and "Anna" does not run into the
    // closing question, so both get N. The comparison respects case, so "ANN" gets N too.
    link_.Send(same ? QStringLiteral("Y") : QStringLiteral("N"));
}

bool UserInfoLines::YourInfo(const QString &line)
{
    if (!link_.slot(link_.CurrentSlot()).SlotConnected)
        return false;
    // The confirmations begin like the questions and are tested first; each
    // longer question begins with a shorter one tested after it.
    if (line.startsWith(u"Your name is now ") || line.startsWith(u"Your QTH is now "))
        return false;

    const QString name = link_.MyName();
    const QString qth = link_.MyQTH();
    const QString location = link_.MyLocation();
    const QString grid = link_.MyGrid();
    const QString home = link_.HomeCluster();
    auto sendIfSet = [this](const QString &value, const QString &text) {
        if (!value.isEmpty())
            link_.SendAsIs(text);
    };

    static const QString yourName = QStringLiteral("Your name is ");
    static const QString yourQth = QStringLiteral("Your QTH is ");
    static const QString yourHome = QStringLiteral("Your HomeNode is ");
    if (line.startsWith(yourName)) {
        confirm(line, yourName, name);
    } else if (line.startsWith(u"Please enter your name, set/name")
               || line.startsWith(u"Use SET/NAME <your name>")) {
        // This form of the question names a command, so the value is sent with it; the shorter
        // question below gets the bare value.
        sendIfSet(name, QStringLiteral("set/name ") + name);
    } else if (line.startsWith(u"Please enter your name")) {
        sendIfSet(name, name);
    } else if (line.startsWith(yourQth)) {
        confirm(line, yourQth, qth);
    } else if (line.startsWith(u"Please enter your QTH, set/qth")) {
        sendIfSet(qth, QStringLiteral("Set/QTH ") + qth);
    } else if (line.startsWith(u"Please enter your QTH")) {
        sendIfSet(qth, qth);
    } else if (line.startsWith(u"Please set your latitude/longitude information with SET/LOCATION.")) {
        sendIfSet(location, QStringLiteral("SET/LOCATION ") + location);
    } else if (line.startsWith(u"please enter ur location using SET/LOCATION and SET/QTH")) {
        sendIfSet(location, QStringLiteral("SET/LOCATION ") + location);
        // This one request asks for two things, and each is sent only if it is stored.
        sendIfSet(qth, QStringLiteral("Set/QTH ") + qth);
    } else if (line.startsWith(u"Please enter your location with set/location")) {
        sendIfSet(grid, QStringLiteral("set/qra ") + grid);
        link_.WaitTimeCounter();
        link_.WaitTimeCounter();
        sendIfSet(location, QStringLiteral("set/location ") + location);
    } else if (line.startsWith(yourHome)) {
        confirm(line, yourHome, home);
    } else if (line.startsWith(u"Please enter your home node.")) {
        sendIfSet(home, home);
    } else if (line.startsWith(u"Please enter your Home Node, set/homenode")) {
        sendIfSet(home, QStringLiteral("set/home ") + home);
    } else {
        return false;
    }
    // A question whose stored value is empty still counts as handled, though no reply goes out.
    return true;
}

bool UserInfoLines::SetEmail(const QString &line)
{
    // The request is followed by the node's example address.
    const qsizetype at = line.indexOf(EmailRequest);
    if (at < 0)
        return false;
    // Takes the first word after the request, skipping blanks before it. Without an "@" in that
    // word the line is not treated as the request.
    const QString example = line.mid(at + EmailRequest.size()).section(u' ', 0, 0, QString::SectionSkipEmpty);
    if (!example.contains(u'@'))
        return false;
    const QString email = link_.MyEmail();
    // With the no-name greeting seen or no address stored, nothing is sent, but the line still
    // counts as handled.
    if (!link_.NoNameGreetingSeen() && !email.isEmpty())
        link_.SendAsIs(QStringLiteral("SET/EMAIL ") + email);
    return true;
}

// ---- the own station report, node types without their own report reader

void UserInfoLines::frameCaption(bool black)
{
    // The node call comes from the current slot, so the caption names the connection whose line is
    // being read.
    panel_.setFrameCaption(QStringLiteral("User Information @ ") + link_.slot(link_.CurrentSlot()).SlotNodeCall,
                           black);
}

bool UserInfoLines::StationInfo(const QString &line)
{
    const NodeSlot &cur = link_.slot(link_.CurrentSlot());
    const QString &type = cur.NodeType;
    // For these types the method leaves each line alone and does not change OwnReportOpen.
    if (type == u"RBN" || type == u"ARC" || type == u"CLX" || type == u"DXN" || type == u"WIN")
        return false;
    if (!OwnReportOpen) {
        // Until a header with the slot's own login call arrives, label lines such as "Name" are
        // not taken, so another station's report does not fill the boxes.
        if (!headerForCall(line, QStringLiteral("User         : "), cur.LoginCall))
            return false;
        OwnReportOpen = true;
        return true;
    }
    if (line.startsWith(u"Home Node    : ")) {
        // The label fills 15 characters, so the value starts at index 15, here and in the lines
        // below.
        panel_.setBox(InfoBox::HomeNode, line.mid(15));
        frameCaption(true);
    } else if (line.startsWith(u"Name         : ")) {
        panel_.setBox(InfoBox::Name, line.mid(15));
    } else if (line.startsWith(u"QTH          : ")) {
        panel_.setBox(InfoBox::Qth, line.mid(15));
    } else if (line.startsWith(u"Location     : ")) {
        // The line ends with a blank and the bracketed six-character locator.
        const qsizetype valueLength = line.size() - 9 - 15;
        if (valueLength > 0)
            panel_.setBox(InfoBox::Location, line.mid(15, valueLength));
    } else if (link_.RcvdPrompt(line)) {
        // The prompt ends the report, and the next one needs its own header again.
        OwnReportOpen = false;
    } else {
        // An unknown line within the report is passed on as not handled, while the report stays
        // open.
        return false;
    }
    return true;
}

// ---- confirmations, own reports and station queries of the shown connection

bool UserInfoLines::stationReportOpen(int s) const
{
    // A slot that is negative or has no entry yet reads as closed.
    return s >= 0 && size_t(s) < StationReportOpen.size() && StationReportOpen[size_t(s)];
}

void UserInfoLines::setStationReportOpen(int s, bool open)
{
    if (s < 0)
        return;
    // The list grows when a higher slot is first set, and the slots added on the way start as
    // closed.
    if (size_t(s) >= StationReportOpen.size())
        StationReportOpen.resize(size_t(s) + 1, false);
    StationReportOpen[size_t(s)] = open;
}

bool UserInfoLines::UserInfo(const QString &line)
{
    const int s = link_.CurrentSlot();
    // The panel shows one connection at a time, so lines of the others must not change its boxes.
    if (s != link_.ShownSlot())
        return false;

    struct Confirmation
    {
        const char *prefix;
        InfoBox box;
        int minLength; // the line must be longer
    };
    // Every confirmation with a value shows it.
    static const Confirmation confirmations[] = {
        {"Name set to ", InfoBox::Name, 12},       {"QTH set to ", InfoBox::Qth, 11},
        {"Email set to ", InfoBox::Email, 15},     {"Home node set to ", InfoBox::HomeNode, 17},
        {"Grid set to ", InfoBox::Grid, 12},       {"Lat/Lon set to ", InfoBox::Location, 15},
    };
    // Confirmations are tested before the open report, so one that arrives in the middle of a
    // report still reaches its box.
    for (const Confirmation &c : confirmations) {
        const QLatin1String prefix(c.prefix);
        if (!line.startsWith(prefix))
            continue;
        // A bare "Name set to " has just 12 characters and leaves the box as it was, though the
        // caption is still set and the line counts as handled.
        if (line.size() > c.minLength)
            panel_.setBox(c.box, line.mid(prefix.size()));
        frameCaption(false);
        return true;
    }
    if (line.startsWith(u"SET/LOCATION command error")) {
        panel_.setBox(InfoBox::Location, QStringLiteral(" ERROR "));
        return true;
    }

    // Between header and prompt the lines go to reportLine, so a header is looked for only while
    // the slot's report is closed.
    if (stationReportOpen(s))
        return reportLine(line, s);

    const QString &type = link_.slot(s).NodeType;
    const ReportLabels &labels = labelsFor(type);
    if (!begins(line, labels.header))
        return false;
    // A pending query accepts a report about any station; without one, only the user's own report
    // is opened.
    if (StationQueryPending) {
        // Old texts must go first, because label 5 is later extended and would otherwise keep
        // parts of the last station.
        for (int i = 0; i <= 5; ++i)
            panel_.setWhoLabel(i, QString());
        QString shown = line;
        // Looks for a comma from index 49 on and puts a blank after the first one found. A shorter
        // line has none there and is shown as it came.
        const qsizetype comma = shown.indexOf(u',', 49);
        if (comma >= 0)
            shown.insert(comma + 1, u' ');
        panel_.setWhoLabel(0, shown);
    } else {
        const bool own = (type == u"DXS" || type == u"QVZ")
                             ? headerForCall(line, QStringLiteral("User         : "), link_.slot(0).LoginCall)
                             : headerForCall(line, QStringLiteral("Station:       "),
                                             link_.slot(link_.QuerySlot()).LoginCall);
        // An unrequested report about someone else stays closed, and its header is left as not
        // handled.
        if (!own)
            return false;
    }
    setStationReportOpen(s, true);
    return true;
}

bool UserInfoLines::reportLine(const QString &line, int s)
{
    // The prompt is tested before the labels. It clears the pending query and only then shows the
    // query frame, so the frame appears with its labels already filled.
    if (link_.RcvdPrompt(line)) {
        if (StationQueryPending) {
            StationQueryPending = false;
            panel_.showWhoFrame();
        } else {
            frameCaption(true);
        }
        setStationReportOpen(s, false);
        return true;
    }
    const ReportLabels &labels = labelsFor(link_.slot(s).NodeType);
    const bool query = StationQueryPending;
    auto fill = [&](InfoBox box) {
        // Index 15 exists only from 16 characters on, so a label without a value leaves both the
        // text and the colour of the box alone.
        if (line.size() >= 16) {
            panel_.setBox(box, line.mid(15));
            panel_.colourBox(box);
        }
    };
    if (begins(line, labels.name)) {
        // The query shows the whole line with its label, while the user's own box gets only the
        // value.
        if (query)
            panel_.setWhoLabel(2, properCase(line));
        else
            fill(InfoBox::Name);
    } else if (begins(line, labels.qth)) {
        if (query)
            panel_.setWhoLabel(3, line);
        else
            fill(InfoBox::Qth);
    } else if (begins(line, labels.email)) {
        if (query)
            panel_.setWhoLabel(4, line);
        else
            fill(InfoBox::Email);
    } else if (begins(line, labels.heading)) {
        // The cut starts at index 14, the blank that closes the label, so the heading follows the
        // location text with a blank between. In the user's own report the heading is recognised
        // but not shown.
        if (query && line.size() >= 15)
            panel_.setWhoLabel(5, panel_.whoLabel(5) + line.mid(14));
    } else if (begins(line, labels.location)) {
        if (query) {
            // This replaces label 5, while the heading and station lines add to it, so their text
            // lasts only if it comes after the location.
            panel_.setWhoLabel(5, line);
        } else {
            panel_.colourBox(InfoBox::Location);
            QString rest = line;
            // A closing bracket marks a locator at the end. In a line ending in " (IO91WM)" the
            // six characters before the bracket go to the grid box, and 9 characters are then cut
            // from the location. Without the bracket the grid box is left alone and the whole rest
            // is the location.
            if (rest.endsWith(u')') && rest.size() > 9) {
                panel_.setBox(InfoBox::Grid, rest.mid(rest.size() - 7, 6));
                panel_.colourBox(InfoBox::Grid);
                rest.chop(9);
            }
            if (rest.size() >= 16)
                panel_.setBox(InfoBox::Location, rest.mid(15));
        }
    } else if (begins(line, labels.homeNode)) {
        if (query) {
            panel_.setWhoLabel(1, line);
        } else {
            panel_.colourBox(InfoBox::HomeNode);
            if (line.size() >= 16)
                panel_.setBox(InfoBox::HomeNode, line.mid(15));
        }
    } else if (line.startsWith(u"Station: ")) {
        // The station text between the first blank from column 12 and " from ".
        const qsizetype blank = line.indexOf(u' ', 11);
        const qsizetype from = line.indexOf(QStringLiteral(" from "), 11);
        // Both marks must exist with text between them. "Station: W1ABC Boston from K1XX" has its
        // blank at 14 and " from " at 21, so " Boston" is added with its leading blank.
        if (blank >= 0 && from >= 0 && from > blank)
            panel_.setWhoLabel(5, panel_.whoLabel(5) + line.mid(blank, from - blank));
    }
    // While a report is open, a line without a known label also counts as handled.
    return true;
}
