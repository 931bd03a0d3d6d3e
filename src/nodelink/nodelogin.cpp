/*
 * Turns the lines a node sends into the login of its slot: answers call and password prompts,
 * works out the node program and runs the follow-up once the prompt is seen. The handlers work on
 * link_.CurrentSlot() and hand state on through NodeSlot: updatetxtLoginMsg sets NodeType and,
 * through SetNodePrompt, the prompt text that RcvdPrompt tests, and a match leads to
 * completeLogin. From then on SlotLoggedIn shuts off the login steps, while NodePrompt picks the
 * history command and NodeTypeLine the display mode. The texts and choices come from NodeProgram;
 * sending and window updates go through link_.
 */
#include "nodelink/nodelogin.h"
#include "nodelink/nodeprogram.h"

using namespace NodeProgram;

namespace {
// completeLogin also reads a button's colour back and compares it with this value to tell whether
// the slot is the shown one.
constexpr int ShownColour = 16776960; // cyan: the shown slot, link up
}

// Cuts at a line start so that the pane doesn't begin in mid-line. With 19990 characters held and
// 40 to add, the sum of 20030 is over the limit; a CR at index 5010 makes it drop 5012 characters,
// and 15018 remain after the append.
void NodeLogin::appendWithPaneRule(QString &text, const QString &add)
{
    // All the old text goes. A line of exactly 20000 characters also lands here and keeps its last
    // 15000, which leaves 5000 free before the next cut.
    if (add.size() >= PaneLimit) {
        // A line alone past the limit: only its end fits.
        text = add.right(PaneLimit - PaneCutFrom);
        return;
    }
    while (!text.isEmpty() && text.size() + add.size() > PaneLimit) {
        // The search starts at index 4999, so one cut frees at least 5000 characters and the next
        // lines need none. Without a CR from there on, single characters go until the sum fits, at
        // the latest when text is empty, as add alone is below the limit.
        const qsizetype cr = text.indexOf(u'\r', PaneCutFrom - 1);
        if (cr < 0)
            text.remove(0, 1);
        else
            text.remove(0, cr + 2); // through the CR and the LF after it
    }
    text += add;
}

// More than a query: SlotLoggedIn is written back from the test's own structure, so a change the
// test makes to that flag reaches the slot.
bool NodeLogin::RcvdPrompt(QStringView line)
{
    NodeSlot &sl = link_.slot(link_.CurrentSlot());
    PromptSlot ps{sl.NodeType, sl.NodePromptText, sl.NodePromptLen, sl.SlotLoggedIn};
    const bool prompt = ::RcvdPrompt(line, ps);
    sl.SlotLoggedIn = ps.SlotLoggedIn;
    return prompt;
}

// Returns true when the line was a login prompt and is used up. A slot already connected ignores
// prompts, so node text that happens to contain one doesn't send the call again.
bool NodeLogin::AutoLogin(const QString &line)
{
    const int s = link_.CurrentSlot();
    if (link_.slot(s).SlotConnected)
        return false;
    bool claimed = false;
    for (int index : loginPromptsIn(line)) {
        claimed = true;
        NodeSlot &sl = link_.slot(s);
        // Skimmer servers take the plain own call.
        const QString call = sl.NodeType == u"SKM" ? link_.slot(0).LoginCall : sl.LoginCall;
        if (!link_.Send(call, s))
            return true; // stays unconnected: the next prompt is answered again
        link_.NodeConnected();
        // CLX gets the password straight after the call; for other types only the prompt at index
        // PasswordAfterPrompt leads to it. The logged-in test keeps the password from going out
        // after the login is complete.
        if (link_.slot(s).NodeType == u"CLX" || index == PasswordAfterPrompt) {
            if (!link_.slot(s).SlotLoggedIn)
                link_.SendAsIs(link_.NodePassword(), s);
        }
    }
    return claimed;
}

// Returns false on every path: it only reads the line and leaves it for the other handlers. It
// stops looking once SlotLoggedIn is set.
bool NodeLogin::ConnectToNode(const QString &line)
{
    const int s = link_.CurrentSlot();
    NodeSlot &sl = link_.slot(s);
    if (sl.SlotLoggedIn)
        return false;
    // "<own call> de " starts the node's greeting; tested in place, as
    // this runs for every line until the node's prompt is seen (CLX writes
    // it in lower case).
    const auto greeting = [&sl, &line]() -> qsizetype {
        const QLatin1StringView de(" de ");
        if (sl.NodeType == u"CLX") {
            const QString prefix = (sl.LoginCall + de).toLower();
            return line.startsWith(prefix) ? prefix.size() : -1;
        }
        // The startsWith test must stay first: it proves that line has at least n characters,
        // which sliced(n) requires.
        const qsizetype n = sl.LoginCall.size();
        return line.startsWith(sl.LoginCall) && QStringView(line).sliced(n).startsWith(de) ? n + de.size() : -1;
    };

    // Status writes the row's status text and then decides whether the address is shown too;
    // Address, for skimmers, goes straight to the address. Each branch below either sets one of
    // these or returns.
    enum { Status, Address, Stop } next = Stop;
    if (sl.NodeType == u"DXN") {
        next = Status;
    } else if (sl.NodeType == u"TPZ") {
        sl.SlotNodeCall = QStringLiteral("ZZ9TPZ");
        next = Status;
    } else if (sl.NodeType == u"SKM") {
        next = Address;
    } else if (const qsizetype after = greeting(); after >= 0) {
        // For the call N0CALL, "N0CALL de node-5 ready" has a greeting of 10 characters, rest is
        // "node-5 ready" and the blank at 6 gives NODE-5. Without a blank the text is kept in its
        // own case and the row stays untouched.
        const QString rest = line.mid(after).trimmed();
        sl.SlotNodeCall = rest;
        const qsizetype blank = rest.indexOf(u' ');
        if (blank < 0)
            return false; // the raw call only
        sl.SlotNodeCall = rest.left(blank).toUpper();
        link_.setNodeButtonCaption(s, sl.SlotNodeCall);
        next = Status;
    } else if (QStringView(line).left(8) == u"%C de %M") {
        sl.SlotNodeCall = sl.SlotNodeName; // a prompt template sent unexpanded
        return false;
    } else {
        return false;
    }

    if (next == Status) {
        link_.setRowStatus(s, QStringLiteral("Connected ") + sl.SlotNodeCall);
        if (sl.SlotNodeCall == u"KAVLO-1") {
            const QString ip = link_.remoteHostIP(s);
            link_.setRowIP(s, ip);
            // The version check goes only where the maker's own node lives:
            // any node can call itself so, so the address is taken only from
            // a connection to the configured maker's host.
            if (!VersionNodeHost.isEmpty()
                && link_.rowAddress(s).compare(VersionNodeHost, Qt::CaseInsensitive) == 0)
                VersionServerAddress = ip;
            return false;
        }
        // An exact comparison: the address is shown only for a node whose call equals
        // SlotNodeName. For TPZ that means the fixed call set above.
        if (sl.SlotNodeCall != sl.SlotNodeName)
            return false;
    }
    link_.setRowIP(s, link_.remoteHostIP(s));
    return false;
}

// Returns true when the line was a paging prompt and has been answered. An unknown node type
// answers nothing, as the prompts differ by program.
bool NodeLogin::PagePrompt(const QString &line)
{
    const int s = link_.CurrentSlot();
    const QString type = link_.slot(s).NodeType;
    if (type.isEmpty())
        return false;
    const QStringList answers = pagePromptAnswers(type, line);
    if (answers.isEmpty())
        return false;
    // Order matters: the blank releases the listing that waits for a key, and only then can the
    // node take the SET/PAGE command.
    for (const QString &answer : answers)
        link_.SendAsIs(answer, s);
    return true;
}

// Ends the link on a reconnection notice, in any letter case. Both ways tell the far side first,
// wait, and finish in Disconnected, which must come last because the sends still need the link.
bool NodeLogin::HandleReconnected(const QString &line)
{
    if (!line.toUpper().startsWith(u"*** RECONNECTED"))
        return false;
    const int s = link_.CurrentSlot(); // fixed before the pauses let other slots run
    if (link_.TncMode()) {
        // Character 3 is Ctrl-C, which brings a TNC back to command mode; without it DISC would go
        // out as text to the node. The waits keep the two apart.
        link_.Send(QString(QChar(3)), s);
        link_.WaitTimeCounter();
        link_.Send(QStringLiteral("DISC"), s);
        link_.WaitTimeCounter();
    } else {
        if (link_.slot(s).SlotConnected)
            link_.Send(QStringLiteral("BYE"), s);
        // Gives BYE time to leave before the socket is closed. The waits also run when no BYE was
        // sent.
        for (int i = 0; i < 8; ++i)
            link_.WaitTimeCounter();
        link_.WinsockOut_Close(s);
    }
    link_.Disconnected(s);
    return true;
}

// Needs NodeType set beforehand, since the settings are looked up by it. A type without settings
// leaves the slot as it is.
void NodeLogin::SetNodePrompt(int slot)
{
    NodeSlot &sl = link_.slot(slot);
    const auto setting = nodePromptFor(sl.NodeType);
    if (!setting)
        return;
    // Settings already in place are not written again, so a history command that NodePrompt chose
    // later survives. On a DXS slot switched to "sh/dx", another banner line finds the same prompt
    // text and returns here.
    if (sl.NodeType == u"QVZ" ? sl.Qv11Wanted : sl.NodePromptText == setting->prompt)
        return;
    sl.NodePromptText = setting->prompt;
    sl.NodePromptLen = int(setting->prompt.size());
    sl.HistoryCommand = setting->history;
    // DXS brings no value here; NodePrompt sets the flag once the version line is known.
    if (setting->qv11)
        sl.Qv11Wanted = *setting->qv11;
    link_.setRowType(slot, sl.NodeType);
}

// Handles a line of a login still in progress: first the node program, then the row texts, then
// the prompt test. The type has to come first because the prompt text depends on it. A line that
// is no prompt ends up in the login pane.
void NodeLogin::updatetxtLoginMsg(const QString &line)
{
    const int s = link_.CurrentSlot();
    {
        NodeSlot &sl = link_.slot(s);
        if (sl.SlotLoggedIn || !sl.BannerPending)
            return;

        const Banner banner = recogniseBanner(line);
        switch (banner) {
        case Banner::Corvane:
        case Banner::QvzPrompt:
        case Banner::ArCluster:
        case Banner::ArcPrompt:
            sl.NodeType = bannerNodeType(banner);
            SetNodePrompt(s);
            break;
        case Banner::DxSpider:
            sl.NodeType = bannerNodeType(banner);
            link_.profile(QStringLiteral("DxsSetup"), s);
            SetNodePrompt(s);
            break;
        case Banner::DxNet: {
            // NodeType isn't set in this case. The text before the first blank becomes the node
            // call, but only while the type is unknown, so a call found for a known type isn't
            // overwritten.
            const qsizetype blank = line.indexOf(u' ');
            if (blank >= 0 && sl.NodeType.isEmpty())
                sl.SlotNodeCall = line.left(blank);
            link_.profile(QStringLiteral("SetupDxNet"), s);
            break;
        }
        case Banner::Clx:
            sl.NodeType = bannerNodeType(banner);
            link_.profile(QStringLiteral("SetupClx"), s);
            break;
        case Banner::WinCluster:
            sl.NodeType = bannerNodeType(banner);
            link_.profile(QStringLiteral("SetupWinCluster"), s);
            break;
        case Banner::Tpz:
            sl.NodeType = bannerNodeType(banner);
            link_.profile(QStringLiteral("SetupTpz"), s);
            break;
        case Banner::None:
            // Relies on the call stored from an earlier line, for instance by ConnectToNode, as
            // the line itself has no banner.
            if (isRbnNodeCall(sl.SlotNodeCall)) {
                sl.NodeType = QStringLiteral("RBN");
                link_.profile(QStringLiteral("SetupSkimmer"), s);
            }
            break;
        }
    }
    NodeSlot &sl = link_.slot(s);
    // Only tried when nothing above gave a type. Setting SKM also changes the login: AutoLogin
    // then answers with slot 0's call.
    if (sl.NodeType.isEmpty() && isSkimmerBanner(line)) {
        sl.NodeType = QStringLiteral("SKM");
        link_.profile(QStringLiteral("SetupSkimmer"), s);
    }

    if (sl.NodeType == u"SKM" || sl.NodeType == u"TPZ") {
        // The empty test is needed because contains() with an empty string is true for any line,
        // which would mark the row connected at once.
        if (!sl.SlotNodeName.isEmpty() && line.contains(sl.SlotNodeName)) {
            sl.SlotNodeCall = sl.SlotNodeName;
            link_.setRowType(s, sl.NodeType);
            link_.setRowStatus(s, QStringLiteral("Connected ") + sl.SlotNodeCall);
        }
    } else if (sl.NodeType == u"RBN") {
        link_.setRowType(s, sl.NodeType);
        link_.setRowStatus(s, QStringLiteral("Connected ") + sl.SlotNodeCall);
    }

    if (RcvdPrompt(line)) {
        completeLogin(s);
        return;
    }
    // Keeps this prompt out of the pane even when RcvdPrompt didn't accept it.
    if (line.right(10) == u"dxspider >")
        return;
    link_.resetLoginPanePointer();
    link_.NewVersionNotice(line);
    const QString add = QStringLiteral("\r\n ") + line;
    QString pane = link_.loginPaneText();
    appendWithPaneRule(pane, add);
    link_.setLoginPaneText(pane);
    // The slot keeps its own text under the same size rule, apart from the pane.
    appendWithPaneRule(link_.slot(s).SlotLoginText, add);
}

// Runs once the prompt is seen. SlotLoggedIn is set first so that lines handled during the later
// sends and pauses don't enter the login steps again.
void NodeLogin::completeLogin(int s)
{
    link_.slot(s).SlotLoggedIn = true;
    link_.setRowConnCaption(s, QStringLiteral("Disc"));
    // With no slot shown, this one becomes it. This must precede the colour choice below, which
    // asks ShownSlot() again.
    if (link_.ShownSlot() == 0)
        link_.selectNodeButton(s);
    link_.setNodeButtonColour(s, link_.ShownSlot() == s ? ShownColour : link_.NodeConnColour());
    link_.restartKeepAlive(s);

    const QString type = link_.slot(s).NodeType;
    for (const QString &command : postLoginCommands(type))
        link_.SendAsIs(command, s);
    if (type == u"DXN")
        link_.setConfigNodeCall0(link_.slot(s).SlotNodeCall);

    if (!link_.TncMode() && link_.CheckViaInternet() && !link_.updateCheckArmed()) {
        // Armed before the request, so that another login doesn't start a second check while it is
        // armed.
        link_.armUpdateCheck();
        link_.GetLastestVersions();
    }
    link_.resetLocalUserCount();
    // Missed spots are fetched only for the shown slot. ARC is left out because NodeTypeLine
    // fetches them after it has classified the node; types other than QVZ and DXS get a 200 ms
    // pause first.
    if (link_.GetMissedOnes() && link_.nodeButtonColour(s) == ShownColour) {
        if (type == u"DXS" || type == u"QVZ") {
            link_.slot(s).ShDxListingDone = false;
            link_.GetEm();
        } else if (type != u"ARC") {
            link_.pause(200);
            link_.slot(s).ShDxListingDone = false;
            link_.GetEm();
        }
    }
    link_.LinkLoginMsg(s);
    NodeSlot &sl = link_.slot(s);
    if (type == u"QVZ" && !sl.SettingsAsked) {
        link_.Send(QStringLiteral("sh/settings"), s);
        link_.slot(s).SettingsAsked = true;
    }
}

// Works in two steps over separate lines: one line settles the history command, the next asks for
// the sun data, later ones do nothing. A line that comes while unconnected clears both flags, so a
// new connection starts over. Returns false throughout.
bool NodeLogin::NodePrompt(const QString &line)
{
    const int s = link_.CurrentSlot();
    NodeSlot &sl = link_.slot(s);
    if (!sl.SlotConnected) {
        sl.HistoryCmdChosen = false;
        sl.SunAskedOnce = false;
        return false;
    }
    if ((sl.NodeType == u"QVZ" || link_.TncMode()) && line.left(9) == u"password:") {
        // The password answers only the prompt of a login in progress.
        const QString password = link_.NodePassword();
        if (!password.isEmpty() && !sl.SlotLoggedIn) {
            link_.SendAsIs(password + QStringLiteral("\r\n"), s);
            link_.slot(0).SysopLogin = true;
        }
        return false;
    }
    if (sl.SunAskedOnce)
        return false;
    if (sl.HistoryCmdChosen) {
        if (link_.SunCheck())
            AskSun();
        // Set even when SunCheck is off, so switching it on later asks nothing until the flags are
        // cleared by a new connection.
        link_.slot(s).SunAskedOnce = true;
        return false;
    }
    const QString type = sl.NodeType;
    if (type == u"QVZ") {
        sl.HistoryCmdChosen = true;
    } else if (type == u"DXS") {
        if (!line.contains(u"DXSpider", Qt::CaseInsensitive))
            return false;
        const HistoryChoice choice = dxSpiderHistory(line);
        if (!choice.chosen)
            return false;
        // An empty history means that the choice is made but the command set by SetNodePrompt
        // stays.
        if (!choice.history.isEmpty())
            sl.HistoryCommand = choice.history;
        if (choice.qv11)
            sl.Qv11Wanted = true;
        sl.HistoryCmdChosen = true;
        link_.showBobTicked();
        link_.SendAsIs(QStringLiteral("stat/user"), s);
    } else if (type == u"DXN" || type == u"CLX" || type == u"TPZ") {
        sl.HistoryCmdChosen = true;
        sl.HistoryCommand = QStringLiteral("sh/dx");
    } else if (line.right(5) == u"arc >") {
        sl.HistoryCmdChosen = true;
        link_.pause(100);
        // SettingsAsked is shared with ArcFilterQuery, so settings already requested there aren't
        // asked for again here.
        if (link_.ClassicDisplay() && !link_.slot(s).SettingsAsked) {
            link_.SendAsIs(QStringLiteral("sh/settings"), s);
            link_.slot(s).SettingsAsked = true;
        }
        link_.runEventsOnce();
    }
    return false;
}

// Settles once per slot whether spots come in AR17 or classic form; either flag ends the search.
// None leaves both unset, so the next line is tried, and so does an invalid callsign, which closes
// the connection.
bool NodeLogin::NodeTypeLine(const QString &line)
{
    const int s = link_.CurrentSlot();
    NodeSlot &sl = link_.slot(s);
    if (sl.Ar17Mode || sl.ClassicSpotNode)
        return false;
    const NodeClass kind = classifyNode(line, sl.NodeType, link_.lastSpotFromSkimmer());
    auto classic = [&] {
        sl.Ar17Mode = false;
        sl.ClassicSpotNode = true;
    };
    switch (kind) {
    case NodeClass::None:
        return false;
    case NodeClass::Ar17:
        link_.SendAsIs(keepAliveAnnouncement(link_.keepAliveRxMode(s), link_.keepAliveMinutes(s),
                                             link_.ProgramVersion()),
                       s);
        link_.slot(s).Ar17Mode = true;
        link_.slot(s).ClassicSpotNode = false;
        link_.frmAR17(QStringLiteral("Node is AR17 Capable"), QStringLiteral("Orig State/Province"),
                      QStringLiteral("DX State"));
        break;
    case NodeClass::NotAr17:
        classic();
        link_.frmAR17(QStringLiteral("Node is NOT AR17 capable"), QString(), QStringLiteral("DX State"));
        break;
    case NodeClass::DxSpider:
        classic();
        link_.frmAR17(QStringLiteral("Node is DX Spider"), QStringLiteral("Orig State"),
                      QStringLiteral("DX State"));
        break;
    case NodeClass::DxNet:
        classic();
        link_.frmAR17(QStringLiteral("Node is DxNet"), QString(), QString());
        break;
    case NodeClass::ClassicOther:
        classic();
        break;
    case NodeClass::Corvane:
        classic();
        link_.frmAR17(QStringLiteral("Node is Corvane"), QString(), QString());
        break;
    case NodeClass::Tpz:
        classic();
        link_.frmAR17(QStringLiteral("Node is TPZ"), QString(), QString());
        break;
    case NodeClass::InvalidCallsign:
        link_.WinsockOut_Close(s);
        break;
    }
    link_.Classic();
    link_.clearCmdLine();
    link_.ClearAr17Labels();
    // The fetch that completeLogin skipped for ARC: it waits until the spot format is settled.
    if (link_.slot(s).NodeType == u"ARC" && link_.GetMissedOnes()) {
        link_.slot(s).ShDxListingDone = false;
        link_.GetEm();
    }
    return false;
}

bool NodeLogin::ArcFilterQuery(const QString &line)
{
    // The prompt test and the node-type test concern the same slot, the one
    // whose line this is, and the questions go to it.
    const int s = link_.CurrentSlot();
    // One flag serves the whole object, so the questions go to one ARC slot until it is reset.
    // RcvdPrompt stands last because it can change the slot's login flag and should run only when
    // the rest holds.
    if (ArcFilterAsked || !link_.AutoFilter() || link_.slot(s).NodeType != u"ARC" || !RcvdPrompt(line))
        return false;
    // Emptied before the questions go out, so that it holds nothing from before the replies.
    link_.emptyFilterCheckLog();
    link_.Send(QStringLiteral("sh/filter"), s);
    link_.Send(QStringLiteral("sh/settings"), s);
    link_.slot(s).SettingsAsked = true;
    ArcFilterAsked = true;
    return false;
}

void NodeLogin::AskSun()
{
    const int s = link_.CurrentSlot();
    const NodeSlot &sl = link_.slot(s);
    const auto request = sunRequest(sl.NodeType, sl.LoginCall);
    if (!request)
        return;
    // The flag picks the route: SendAsIs keeps the text with the login call as written.
    if (request->upperCase)
        link_.Send(request->text, s);
    else
        link_.SendAsIs(request->text, s);
}
