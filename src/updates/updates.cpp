/*
 * Ties the version check, the list downloads, the program update and the QSL and web menus to the
 * main window. A check runs from GetLastestVersions() through the signals of VersionCheck to
 * applyReply(), which stores the server's figures, refreshes the view and may start one list
 * download. The end of a download calls automaticCheck(), which closes the circle. Host and port
 * carry over between checks: VersionServerAttempt picks the host, and a failure moves the port on.
 * checkAsked_ separates a check the user asked for from a quiet one.
 */
#include "updates/updates.h"
#include "program/core.h"
#include "alarms/alarms.h"
#include "program/program.h"
#include "display/displaywindows.h"
#include "filters/bandrowpages.h"
#include "filters/nodefilters.h"
#include "nodedir/commsettings.h"
#include "nodedir/nodedirectory.h"
#include "nodelink/nodelink.h"
#include "platform/cp1252.h"
#include "platform/featureregistry.h"
#include "spots/referencedata.h"
#include "ui/events.h"
#include "ui/form1.h"
#include "ui/mousepointer.h"
#include "updates/browserfeatures.h"
#include "updates/programupdate.h"
#include "updates/qsloptions.h"
#include "updates/userwebpages.h"
#include "updates/updaterview.h"
#include "updates/versioncheck.h"
#include "updates/webviews.h"
#include <QCoreApplication>
#include <QPushButton>
#include <QTime>

Updates::Updates(Program &program)
    : program_(program), check_(new VersionCheck(program)), lists_(new ReferenceListDownload(program)),
      programUpdate_(new ProgramUpdate(program)), view_(std::make_unique<UpdaterView>(program))
{
    VersionServerHost = program.makerHost(QStringLiteral("version.velmora.net"));
    VersionServerHost2 = program.makerHost(QStringLiteral("version2.velmora.net"));
    // The sender doubles as the context object in these connections, so they end when it is
    // deleted, and the captured this is not used after that.
    QObject::connect(check_, &VersionCheck::received, check_, [this](const QString &text) {
        program_.nodeLink().updateText2(QStringLiteral(" -> ") + text, 0);
    });
    QObject::connect(check_, &VersionCheck::reportSent, check_, [this](const QString &peer) {
        // The next check follows the full interval after a report that got through.
        program_.core().scheduler().UpdateCheckMinutes = 0;
        // Back at attempt 0, the next check begins with the remembered address, which is the peer
        // stored below when it is known.
        VersionServerAttempt = 0;
        if (!peer.isEmpty())
            program_.core().settings.VersionServerAddress = peer;
    });
    QObject::connect(check_, &VersionCheck::replied, check_, [this](const QString &text) {
        // Cleared before the reply is applied, even if the reply is then refused. A download
        // started by it leads to another check, whose failure must not be reported as the user's
        // own.
        checkAsked_ = false;
        applyReply(text);
    });
    QObject::connect(check_, &VersionCheck::failed, check_, [this](const QString &why) { versionCheckFailed(why); });
    QObject::connect(lists_, &ReferenceListDownload::finished, lists_,
                     [this](RefList list, bool ok, const QString &message) { downloadFinished(list, ok, message); });
    connectQslAndWeb();
    connectUpdater();
}

void Updates::connectUpdater()
{
    Form1 &f = program_.form1();
    using Events::onButtonClick;
    using Events::onMenuClick;
    if (QPushButton *check = f.Command3[0])
        onButtonClick(check, [this] { Command3_Click(0); });
    for (int i = 1; i <= 6; ++i)
        if (QPushButton *b = f.chkStatus[i])
            onButtonClick(b, [this, i] { chkStatus_Click(i); });
    onMenuClick(f.CheckViaInternet, [this] { CheckViaInternet_Click(); });
    onMenuClick(f.AutoLoTW, [this] { AutoLoTW_Click(); });
    onMenuClick(f.AutoeQSL, [this] { AutoeQSL_Click(); });
}

Updates::~Updates()
{
    // These three have no parent, so they are deleted by hand. Doing it in the destructor body
    // ends their signals while view_, which the handlers use, still exists.
    delete check_;
    delete lists_;
    delete programUpdate_;
}

void Updates::prepareVersionServer()
{
    WinsockUpdateRemoteHost = VersionServerHost;
    WinsockUpdateRemotePort = 9001;
}

// ---- QSL options, web views and the user's web pages
void Updates::ShowWebPage(const QString &address)
{
    webViews_->ShowWebPage(address);
}

int Updates::OpenUrl(const QString &address)
{
    return webViews_->OpenUrl(address);
}

void Updates::connectQslAndWeb()
{
    qslOptions_ = std::make_unique<QslOptions>(program_);
    webViews_ = std::make_unique<WebViews>(program_);
    // The web pages object keeps working through the web views, so webViews_ must be filled before
    // it is dereferenced here.
    userWebPages_ = std::make_unique<UserWebPages>(program_, *webViews_);
    // The menu handlers capture plain pointers, taken only after the objects exist. Replacing one
    // of these objects later would leave its handlers pointing at the old one.
    QslOptions *q = qslOptions_.get();
    WebViews *w = webViews_.get();
    UserWebPages *u = userWebPages_.get();
    Form1 &f = program_.form1();
    using Events::onMenuClick;
    onMenuClick(f.showlotw, [q] { q->showlotw_Click(); });
    onMenuClick(f.showeqsl, [q] { q->showeqsl_Click(); });
    onMenuClick(f.LotwChecker, [q] { q->LotwChecker_Click(); });
    onMenuClick(f.eQSLchecker, [q] { q->eQSLchecker_Click(); });
    onMenuClick(f.RejectNot, [q] { q->RejectNot_Click(); });
    onMenuClick(f.GetDx, [q] { q->GetDx_Click(); });
    onMenuClick(f.Web, [w] { w->Web_Click(); });
    onMenuClick(f.Web2, [w] { w->Web2_Click(); });
    onMenuClick(f.V3Help, [w] { w->V3Help_Click(); });
    onMenuClick(f.RevNr, [w] { w->RevNr_Click(); });
    onMenuClick(f.Donate, [w] { w->Donate_Click(); });
    onMenuClick(f.Web3, [w] { w->Web3_Click(); });
    onMenuClick(f.WebWeather, [u] { u->WebWeather_Click(); });
}
// ---- end of QSL options, web views and the user's web pages
void Updates::writeBrowserFeatures()
{
    applyBrowserFeatures(FeatureRegistry::instance(), QCoreApplication::applicationFilePath());
}

void Updates::GetLastestVersions()
{
    view_->showUpdateButton(false);
    // Any earlier check is closed before host and port change, so that one connection at most is
    // in use.
    check_->close();
    bool portOk = false;
    WinsockUpdateRemotePort = VersionServerPort.toInt(&portOk);
    // The range matters for the cast to quint16 below: 70000 would silently wrap to 4464. Text
    // that is no number fails portOk.
    if (!portOk || WinsockUpdateRemotePort <= 0 || WinsockUpdateRemotePort > 65535) {
        // Not a port: the check starts over with the remembered server on
        // the first port.
        program_.core().LogError(QStringLiteral("GetLatestVersion"), 380,
                                 QStringLiteral("Invalid port number ") + VersionServerPort);
        VersionServerAttempt = 0;
        VersionServerPort = QStringLiteral("9001");
        WinsockUpdateRemotePort = 9001;
    }
    const QString remembered = program_.core().settings.VersionServerAddress;
    // Each case picks the host for this check and the case for the next. With a remembered
    // address, successive failures try that address, then VersionServerHost, then
    // VersionServerHost2, and then start again. A report that gets through resets the counter to
    // 0. In debug mode the counter stays at 0, so each check goes to DebugServerHost.
    switch (VersionServerAttempt) {
    case 0:
        if (program_.core().DebugMode) {
            WinsockUpdateRemoteHost = DebugServerHost;
        } else if (!remembered.isEmpty()) {
            WinsockUpdateRemoteHost = remembered;
            VersionServerAttempt = 1;
        } else {
            // The host is left as it stands here, for instance as prepareVersionServer() set it;
            // an empty one is filled in after the switch.
            VersionServerAttempt = 2;
        }
        break;
    case 1:
        WinsockUpdateRemoteHost = VersionServerHost;
        VersionServerAttempt = 2;
        break;
    default:
        WinsockUpdateRemoteHost = VersionServerHost2;
        VersionServerAttempt = 0;
        break;
    }
    if (WinsockUpdateRemoteHost.isEmpty())
        WinsockUpdateRemoteHost = VersionServerHost;
    check_->start(WinsockUpdateRemoteHost, quint16(WinsockUpdateRemotePort));
}

void Updates::automaticCheck()
{
    // With the option off nothing of the user's calls, nodes or version
    // leaves the program unless the user presses "Check".
    if (program_.core().settings.CheckViaInternet)
        GetLastestVersions();
}

void Updates::Command3_Click(int Index)
{
    if (Index == 1) { // "Web Setup"
        userWebPages_->WebWeather_Click();
        return;
    }
    if (Index != 0)
        return;
    // One check on the user's word; the option stays as the user set it.
    checkAsked_ = true;
    // The flag is raised before the start, so a failure reported from within the start would still
    // reach the user.
    GetLastestVersions();
    view_->emptyVersionBoxes();
}

void Updates::versionCheckFailed(const QString &why)
{
    // The port moves on for quiet and requested checks alike, which is why this stands before the
    // early return.
    VersionServerPort = VersionReply::nextPort(VersionServerPort);
    // The check at login fails quietly (no network is no fault of the
    // user's); the one the user asked for says why its boxes stay empty.
    if (!checkAsked_)
        return;
    // Lowered before the message is shown, so a further failure that arrives while it is open
    // stays quiet.
    checkAsked_ = false;
    program_.prompter().ask(QStringLiteral("The version server could not be reached:\n") + why, MsgButtons::OK,
                            MsgIcon::Exclamation, QStringLiteral("Check"));
}

void Updates::CheckViaInternet_Click()
{
    Core &core = program_.core();
    // Switching the option on only permits later automatic checks; none is started here.
    core.settings.CheckViaInternet = !core.settings.CheckViaInternet;
    core.setMenuTick(QStringLiteral("CheckViaInternet"), core.settings.CheckViaInternet);
    // Kept across a restart.
    core.DelayedWriteCfg();
}

// Returns whether the line was a version notice, not whether the button was shown: after
// UpgradeLater() a notice still gives true but leaves the button alone.
bool Updates::NewVersionNotice(const QString &line)
{
    const auto version = VersionReply::noticeVersion(line);
    if (!version)
        return false;
    if (!UpgradeDeclined)
        view_->showUpdateButton(VersionReply::isNewer(*version, program_.core().ProgramVersion));
    return true;
}

VersionReply::Status Updates::buildStatus() const
{
    VersionReply::Status s;
    NodeLink &link = program_.nodeLink();
    const Settings &set = program_.core().settings;
    // The login call of slot 1 once a slot is set up, else the user's own.
    if (link.SlotCount >= 1 && link.Slots.size() > 1)
        s.ownCall = link.slot(1).LoginCall;
    else if (!link.Slots.empty())
        s.ownCall = link.slot(0).LoginCall;
    // The three lists stay parallel, with one entry for each connected slot. If slots 1 and 3 are
    // connected, their entries are at 0 and 1, so a position in the lists is not a slot number.
    for (int i = 1; i <= link.SlotCount && size_t(i) < link.Slots.size(); ++i) {
        const NodeSlot &sl = link.slot(i);
        if (!sl.SlotConnected)
            continue;
        s.slotCalls << sl.LoginCall;
        s.slotNodes << sl.SlotNodeName;
        s.slotTypes << sl.NodeType;
    }
    const ReferenceData &data = program_.referenceData();
    s.ProgramVersion = program_.core().ProgramVersion;
    s.ShowLotw = set.ShowLotw;
    s.LotwListSize = data.members().LotwListSize();
    s.StateCount = data.states().StateCount();
    s.EqslCount = data.members().EqslCount();
    s.NodeListVersion = program_.nodeDirectory().list.NodeListVersion;
    s.ShowEqsl = set.ShowEqsl;
    s.bearingOrDistance = set.ArBearing || set.ArDistance;
    NodeFilters &filters = program_.nodeFilters();
    s.BandCtyFilterSeen = filters.BandCtyFilterSeen;
    s.BandTimeFilterOn = filters.bandRows().AnyBandTimeRow;
    return s;
}

// Gathers the local state into one snapshot, lets VersionReply::evaluate() decide, and then acts
// on the outcome. A refused reply changes nothing, one with an unreadable version updates the node
// list figures alone, and any other runs through to the view and perhaps a download.
void Updates::applyReply(const QString &text)
{
    const Settings &set = program_.core().settings;
    const ReferenceData &data = program_.referenceData();
    VersionReply::Local l;
    l.ProgramVersion = program_.core().ProgramVersion;
    l.ShowLotw = set.ShowLotw;
    l.ShowEqsl = set.ShowEqsl;
    l.AutoLotw = set.AutoLotw;
    l.AutoEqsl = set.AutoEqsl;
    l.LotwListSize = data.members().LotwListSize();
    l.LotwListStamp = data.members().LotwListStamp();
    l.EqslCount = data.members().EqslCount();
    l.EqslListStamp = data.members().EqslListStamp();
    l.StateCount = data.states().StateCount();
    l.NodeListVersion = program_.nodeDirectory().list.NodeListVersion;
    l.CtyDatCurrent = data.countries().CtyFileCurrent();
    // Seconds since local midnight with a fraction, so 01:30 gives 5400.0. The value starts again
    // from zero each day.
    l.nowSeconds = program_.clock().nowLocal().time().msecsSinceStartOfDay() / 1000.0;
    l.LotwAutoTryTime = LotwAutoTryTime;
    l.EqslAutoTryTime = EqslAutoTryTime;
    const VersionReply::Outcome o = VersionReply::evaluate(text, l);
    if (o.refused)
        return;
    if (!o.versionReadable) {
        // A version that is no number offers nothing; the node-list stamps
        // read before it stay.
        program_.core().LogError(QStringLiteral("WinsockUpdate_DataArrival %1 %2 5")
                                     .arg(Cp1252::encode(text).size())
                                     .arg(text.count(QLatin1Char('^'))),
                                 13, QStringLiteral("Type mismatch"));
        if (o.ServerNodeListVersion)
            ServerNodeListVersion = *o.ServerNodeListVersion;
        if (o.NodeListUrl)
            NodeListUrl = *o.NodeListUrl;
        showNodeListState();
        return;
    }
    // A field the reply did not carry leaves the figure of an earlier reply in place.
    if (o.ServerNodeListVersion)
        ServerNodeListVersion = *o.ServerNodeListVersion;
    if (o.NodeListUrl)
        NodeListUrl = *o.NodeListUrl;
    if (o.ServerLotwCount)
        ServerLotwCount = *o.ServerLotwCount;
    if (o.ServerEqslCount)
        ServerEqslCount = *o.ServerEqslCount;
    showNodeListState();
    // The downloader needs the new counts before a download starts below, because it hands them on
    // as stamps when it reads the list again.
    lists_->ServerLotwCount = ServerLotwCount;
    lists_->ServerEqslCount = ServerEqslCount;
    // The view is brought up to date before an automatic download, since downloadStarted() saves
    // the button visibility that a failure restores.
    view_->showReply(o);
    // Stored before the download starts: its end leads to another check, and the next evaluation
    // has to see these times.
    LotwAutoTryTime = o.LotwAutoTryTime;
    EqslAutoTryTime = o.EqslAutoTryTime;
    // One reply starts one list at most, as the downloader runs one at a time. Going through
    // chkStatusExecute() makes it count as a status button download, with no busy pointer.
    if (o.autoDownload == VersionReply::AutoDownload::Eqsl)
        chkStatusExecute(6);
    else if (o.autoDownload == VersionReply::AutoDownload::Lotw)
        chkStatusExecute(2);
}

void Updates::showNodeListState()
{
    NodeDirectory &dir = program_.nodeDirectory();
    // The address is handed on even when the maker's nodes are hidden; the setting below holds
    // back only the window's texts and height.
    if (!NodeListUrl.isEmpty())
        dir.NodeListUrl = NodeListUrl;
    if (program_.core().settings.HideMakerNodes)
        return;
    // Only a higher server number counts as an update: with 41 stored, 42 offers the list, while
    // 41 or 40 gives the plain caption.
    if (dir.list.NodeListVersion < ServerNodeListVersion) {
        dir.view.txtCluster0 = QString::number(dir.list.NodeListVersion);
        dir.view.txtCluster1 = QString::number(ServerNodeListVersion);
        // Tall enough to show the download area when the window opens.
        dir.NodeListFormHeight = 6885;
        dir.view.caption = QStringLiteral("Select Telnet Cluster.  (An Updated Node List is Available)");
    } else {
        dir.NodeListFormHeight = 0;
        dir.view.caption = QStringLiteral("Select Telnet Cluster");
    }
}

bool Updates::startDownload(RefList list, bool statusAreaButton)
{
    // Tested before the view is told, because downloadStarted() would overwrite the saved
    // visibility and origin that the running download still needs at its end.
    if (lists_->busy()) {
        program_.nodeLink().AppendText2(QStringLiteral("\r\n   ") + refListEntry(list).fileName
                                        + QStringLiteral(" not updated: a download is running"));
        return false;
    }
    view_->downloadStarted(list, statusAreaButton);
    // The frame's buttons show the busy pointer while their list comes in.
    downloadBusyPointer_ = !statusAreaButton;
    if (downloadBusyPointer_)
        MousePointer::setBusy(true);
    // A download that cannot start calls downloadFinished() from within this call, so the view and
    // the pointer flag are set up first.
    return lists_->download(list);
}

void Updates::downloadFinished(RefList list, bool ok, const QString &message)
{
    // The flag is set only when this class turned the busy pointer on, so a status button download
    // does not switch off a pointer it never set.
    if (downloadBusyPointer_) {
        downloadBusyPointer_ = false;
        MousePointer::setBusy(false);
    }
    view_->downloadFinished(list, ok);
    // Why a list stayed as it was (error.log has it too), whatever the raw
    // pane's display mode: it is the program's own notice, not node traffic.
    if (!ok)
        program_.nodeLink().AppendText2(QStringLiteral("\r\n   ") + message);
    // The rows follow the new list once the server is asked again.
    automaticCheck();
}

bool Updates::chkStatus_Click(int Index)
{
    switch (Index) {
    case 2: return startDownload(RefList::Lotw, false);
    case 5: return startDownload(RefList::Eqsl, false);
    case 3:
    // Buttons 3 and 4 serve two lists; their present caption decides which one is fetched.
    case 4: return startDownload(view_->countryFileButtons() ? RefList::CtyDat : RefList::State, false);
    case 1:
    case 6: {
        const bool started = chkStatusExecute(Index);
        Core &core = program_.core();
        core.setMenuTick(QStringLiteral("AutoeQSL"), core.settings.AutoEqsl);
        core.setMenuTick(QStringLiteral("AutoLoTW"), core.settings.AutoLotw);
        return started;
    }
    default: return false;
    }
}

// Every index here counts as the status area, so 2 and 5 hide the list's buttons and show no busy
// pointer, unlike the same numbers in chkStatus_Click().
bool Updates::chkStatusExecute(int Index)
{
    switch (Index) {
    case 1:
    case 2: return startDownload(RefList::Lotw, true);
    case 5:
    case 6: return startDownload(RefList::Eqsl, true);
    default: return false;
    }
}

void Updates::toggleAutoUpdate(bool &option, const QString &item, RefList list)
{
    // The option is a reference into the settings, so flipping it changes the stored value that
    // DelayedWriteCfg() is asked to save.
    option = !option;
    program_.core().setMenuTick(item, option);
    if (option) {
        view_->autoUpdateOn(list);
        // Switching on fetches the list at once instead of waiting for a reply. Switching off does
        // not stop a download that is running.
        chkStatusExecute(list == RefList::Lotw ? 1 : 6);
    }
    program_.core().DelayedWriteCfg();
}

void Updates::AutoLoTW_Click()
{
    toggleAutoUpdate(program_.core().settings.AutoLotw, QStringLiteral("AutoLoTW"), RefList::Lotw);
}

void Updates::AutoeQSL_Click()
{
    toggleAutoUpdate(program_.core().settings.AutoEqsl, QStringLiteral("AutoeQSL"), RefList::Eqsl);
}

void Updates::cmdButton0_Click() { programUpdate_->cmdButton0_Click(); }

void Updates::UpgradeLater()
{
    // From here on NewVersionNotice() leaves the button alone, so a further notice line does not
    // bring it back.
    UpgradeDeclined = true;
    view_->showUpdateButton(false);
}
