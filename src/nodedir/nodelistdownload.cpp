/*
 * Runs one update of the node list from the button press to the reloaded list. cmdNode_Click picks
 * the target file and the address and hands them to CopyURLToFile, which fetches in the
 * background, checks the body with acceptable and writes it to a download file. afterDownload then
 * renames that file over the old list and has the directory load it. The state of the window goes
 * through directory_.view, and a refresh follows each change to it. The old list file is not
 * touched until a download has passed the check.
 */
#include "nodedir/nodelistdownload.h"
#include "program/core.h"
#include "program/program.h"
#include "nodedir/frmnode.h"
#include "nodedir/nodedirectory.h"
#include "platform/cp1252.h"
#include "platform/httpfetch.h"
#include "platform/textfile.h"
#include "platform/vbruntime.h"
#include "platform/vbtimer.h"
#include <QFile>
#include <QPointer>
#include <QTimer>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace {
// The program's own error number: 1000 above the base of object errors.
constexpr int kCopyError = -2147220504;
}

// fetch_ is a child of this object, which deletes it, and serves one download after another.
NodeListDownload::NodeListDownload(Program &program, NodeDirectory &directory)
    : program_(program), directory_(directory), fetch_(new HttpFetch(this))
{
    fetch_->setMaxBytes(kMaxBytes);
    // Connected once for the object's lifetime, unlike the finished signal, which CopyURLToFile
    // connects for each download.
    connect(fetch_, &HttpFetch::progress, this,
            [this](qint64 received) { ShowProgress(received, kExpectedBytes); });
}

NodeListDownload::~NodeListDownload() = default;

bool NodeListDownload::busy() const
{
    return fetch_->busy();
}

QString NodeListDownload::targetFileName(const QString &programVersion)
{
    // Version "2.36" gives dxclusters.dat and "2.35" gives cluster.dat. The name also settles the
    // form of the list: CopyURLToFile expects four fields for the first and three for the second.
    return Vb::Val(programVersion) > 2.3599 ? QStringLiteral("dxclusters.dat")
                                             : QStringLiteral("cluster.dat");
}

QUrl NodeListDownload::sourceUrl()
{
    // A NodeListUrl that is set only chooses the file address here. Its own text is not fetched
    // but replaced by the address built from the configured site.
    if (!directory_.NodeListUrl.isEmpty()) {
        QUrl url;
        url.setScheme(NodeListSiteScheme);
        url.setAuthority(NodeListSiteHost);
        url.setPath(QStringLiteral("/telnet/DXCLUSTERS.DAT"));
        directory_.NodeListUrl = url.toString();
        return url;
    }
    // The page address has no scheme of its own: it is read as a web address.
    return QUrl::fromUserInput(NodeListSiteHost + QStringLiteral("/telnet/dxclusters.php"));
}

void NodeListDownload::logCopyError(const QString &description)
{
    program_.core().LogError(QStringLiteral("CopyURLToFile"), kCopyError, description);
}

void NodeListDownload::ShowProgress(qint64 done, qint64 total)
{
    NodeDirectory::View &v = directory_.view;
    v.progressVisible = true;
    // With the expected 14000 bytes, 7000 received give 50, and a longer file stays at 100. A
    // total of zero or less counts as finished, which also avoids the division.
    const double value = total > 0 ? double(done) * 100.0 / double(total) : 100.0;
    v.progress = int(std::min(100.0, value));
    directory_.refresh();
}

bool NodeListDownload::acceptable(const QByteArray &body, bool fourFields)
{
    const QString text = Cp1252::decode(body);
    if (!text.contains(QStringLiteral("VERSION")))
        return false;
    // The merge runs on a throwaway list, so a bad file leaves the directory's own list as it is.
    NodeList probe;
    // versionNumber gives no negative values, so -1 still standing after the merge means that no
    // version line was read.
    probe.NodeListVersion = -1;
    if (probe.merge(text, fourFields) != NodeList::MergeResult::Done)
        return false;
    // The probe starts with the built-in entry alone; a count above 1 means that the file brought
    // in at least one node.
    return probe.NodeListVersion >= 0 && probe.NodeListCount > 1;
}

bool NodeListDownload::CopyURLToFile(const QUrl &url, const QString &fileName,
                                     std::function<void(bool)> done)
{
    if (url.isEmpty() || fileName.isEmpty()) {
        logCopyError(QStringLiteral("An Len(URL) or Len(Filename)"));
        return false;
    }
    if (fetch_->busy())
        return false;
    fetch_->setTimeoutMs(TimeoutMs);
    const QString path = program_.folder().path(fileName);
    // The download must read in the form of the file it is going to replace.
    const bool fourFields =
        targetFileName(program_.core().ProgramVersion) == QStringLiteral("dxclusters.dat");
    // A file left by an earlier download goes first, so whatever stands under this name later
    // comes from this fetch.
    QFile::remove(path);
    // The handler needs its own connection to undo it, yet connect returns that only after the
    // lambda has been made; the shared pointer is filled afterwards. Without the disconnect, later
    // downloads would run this handler again with its old path and callback.
    auto conn = std::make_shared<QMetaObject::Connection>();
    *conn = connect(fetch_, &HttpFetch::finished, this,
                    [this, conn, path, fourFields, done](const HttpFetch::Result &r) {
        disconnect(*conn);
        directory_.view.progressVisible = false;
        directory_.refresh();
        if (!r.ok) {
            logCopyError(QStringLiteral("An error occurred calling InternetOpenUrl function: ") + r.error);
            done(false);
            return;
        }
        if (!acceptable(r.body, fourFields)) {
            program_.prompter().ask(QStringLiteral("Please Try Later"), MsgButtons::OK, MsgIcon::Critical,
                                    QStringLiteral("Update Failed"));
            done(false);
            return;
        }
        int error = 0;
        // The bytes are written as received, not as the probe read them.
        if (!TextFile::writeBytes(path, r.body, &error)) {
            logCopyError(Vb::errorDescription(error));
            done(false);
            return;
        }
        done(true);
    });
    ShowProgress(0, kExpectedBytes);
    // The handler is connected before the start, so no result can be missed. If the start fails,
    // it is taken off again and done is not called.
    if (!fetch_->get(url, QByteArrayLiteral("Velmora"))) {
        disconnect(*conn);
        directory_.view.progressVisible = false;
        directory_.refresh();
        logCopyError(QStringLiteral("An error occurred calling InternetOpen function"));
        return false;
    }
    return true;
}

void NodeListDownload::cmdNode_Click(int Index)
{
    if (Index != 0 || busy())
        return;
    const QString target = targetFileName(program_.core().ProgramVersion);
    const QUrl url = sourceUrl();
    directory_.view.updateEnabled = false;
    directory_.refresh();
    const bool started = CopyURLToFile(url, QStringLiteral("download.txt"),
                                       [this, target](bool ok) { afterDownload(ok, target); });
    // CopyURLToFile does not call the callback when it returns false, so the failure is passed on
    // here; otherwise the button would stay disabled.
    if (!started)
        afterDownload(false, target);
}

void NodeListDownload::afterDownload(bool ok, const QString &target)
{
    directory_.view.updateEnabled = true;
    directory_.refresh();
    if (!ok) {
        Q_EMIT updateFinished(false);
        return;
    }
    // The new list takes the old one's place in one step: the old file is
    // never gone while the new one is not yet in place.
    std::error_code ec;
    // With ec the call reports a failure instead of throwing. The list is loaded only after the
    // rename, since the target still holds the old nodes until then.
    std::filesystem::rename(program_.folder().path(QStringLiteral("download.txt")).toStdString(),
                            program_.folder().path(target).toStdString(), ec);
    if (ec) {
        program_.core().LogError(QStringLiteral("cmdNode_Click"), 75, QString::fromStdString(ec.message()));
        Q_EMIT updateFinished(false);
        return;
    }
    directory_.loadNodeList();
    directory_.view.updateOkVisible = true;
    directory_.NodeListFormHeight = 0;
    directory_.refresh();
    // The notice shows for a while; the window stays responsive meanwhile.
    const int ms = std::max(1, int(std::lround(UpdateOkMs * VbTimer::timeScale())));
    // With this as context the timer does nothing once the object is gone. The user may have
    // closed the window meanwhile, hence the test for it. Success is signalled only here, after
    // the notice, while failures are signalled at once.
    QTimer::singleShot(ms, this, [this] {
        if (directory_.frmNode())
            directory_.unloadFrmNode();
        // The list is current now: the next opening shows the selection
        // area only, whatever height the closing window had.
        directory_.NodeListFormHeight = 0;
        Q_EMIT updateFinished(true);
    });
}
