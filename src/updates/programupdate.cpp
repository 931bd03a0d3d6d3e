/*
 * Fetches an update package over HTTP, checks it in memory against a published SHA-256 and writes
 * it to the downloads folder only when it matches. Both download buttons end in startDownload,
 * which asks for the checksum; onChecksum then requests the package, and onPackage verifies and
 * saves it. One HttpFetch serves both requests, so each stage drops the previous handler before
 * connecting its own, and busy() turns away further presses meanwhile. A started download finishes
 * in end, which logs a failure, shows the notice and emits finished. With the downloader switched
 * off or TLS missing, the update button shows manual instructions instead.
 */
#include "updates/programupdate.h"
#include "program/core.h"
#include "program/program.h"
#include "nodelink/nodelink.h"
#include "platform/httpfetch.h"
#include "platform/librarytest.h"
#include "platform/prompter.h"
#include "platform/textfile.h"
#include "platform/userrights.h"
#include "ui/events.h"
#include "ui/form1.h"
#include "ui/twips.h"
#include "updates/frmupgrade.h"
#include "updates/updaterview.h"
#include "updates/updates.h"
#include "updates/webviews.h"
#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSslSocket>

namespace {
const QString kNoticeTitle = QStringLiteral("Update Program");
}

ProgramUpdate::ProgramUpdate(Program &program, QObject *parent)
    : QObject(parent), program_(program), fetch_(new HttpFetch(this))
{
    Form1 &f = program_.form1();
    // The index is captured by value, so each button's handler keeps its own number after the loop
    // has moved on.
    for (int i : f.cmdTestDownloader.indexes())
        Events::onButtonClick(f.cmdTestDownloader[i], [this, i] { cmdTestDownloader_Click(i); });
    if (f.UseDownloader)
        Events::onMenuClick(f.UseDownloader, [this] { UseDownloader_Click(); });
}

ProgramUpdate::~ProgramUpdate()
{
    // The window is a child of the main form, which may have destroyed it already. The QPointer is
    // null in that case, and deleting null does nothing.
    delete frmUpgrade_.data();
}

std::optional<QString> ProgramUpdate::packagePath(const QString &programVersion)
{
    bool number = false;
    // The whole text must be one number in C notation: "3.1" is accepted, while "2.9.1" or an
    // empty string gives no path.
    const double version = programVersion.trimmed().toDouble(&number);
    if (!number)
        return std::nullopt;
    // The comparison is strict, so "3.0" still gets the old package and "3.1" the Ver3 one.
    return version > 3.0 ? Ver3PackagePath : OldPackagePath;
}

QString ProgramUpdate::packageFileName(const QString &path)
{
    // With no slash in the path, lastIndexOf gives -1 and the whole string is returned.
    // "/kavlo/Ver3/kavloV3.zip" becomes "kavloV3.zip".
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString ProgramUpdate::schemeFor(const QString &host)
{
    const QUrl url(QStringLiteral("//") + host);
    const QString name = url.host();
    const bool loopback = name == u"localhost" || QHostAddress(name).isLoopback();
    return loopback ? QStringLiteral("http") : QStringLiteral("https");
}

QUrl ProgramUpdate::siteUrl(const QString &path) const
{
    // The pieces are joined as plain text, so the path has to begin with a slash, and a port in
    // the host is carried along.
    return QUrl(schemeFor(UpdateSiteHost) + QStringLiteral("://") + UpdateSiteHost + path);
}

QString ProgramUpdate::downloadsPath(const QString &fileName) const
{
    const QString folder = program_.folder().path(DownloadsFolder);
    return fileName.isEmpty() ? folder : folder + QLatin1Char('/') + fileName;
}

std::optional<QByteArray> ProgramUpdate::parseChecksum(const QByteArray &file)
{
    // Runs of white space collapse to single blanks first, so the file name after the digest and a
    // trailing line break don't matter. An empty file yields an empty word, which fails the length
    // test.
    const QByteArray word = file.simplified().split(' ').value(0).toLower();
    if (word.size() != 64)
        return std::nullopt;
    for (char c : word)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return std::nullopt;
    return word;
}

ProgramUpdate::Verdict ProgramUpdate::verify(const QByteArray &package, const QByteArray &sha256Hex)
{
    // Empty data has a valid SHA-256 of its own, so a checksum published for an empty file would
    // match. The size is therefore tested separately.
    if (package.isEmpty())
        return {false, QStringLiteral("The downloaded package is empty.")};
    const QByteArray got = QCryptographicHash::hash(package, QCryptographicHash::Sha256).toHex();
    // toHex writes lower case, so the expected digest is lowered too; otherwise an upper-case one
    // would never match.
    if (got != sha256Hex.toLower())
        return {false, QStringLiteral("The downloaded package does not match its published checksum.")};
    return {true, QString()};
}

bool ProgramUpdate::IsDllPresent(const QString &name) const
{
    // The scheme is tested first: a loopback site is read over plain http and passes even where Qt
    // has no TLS support.
    if (name.compare(ZipLibrary, Qt::CaseInsensitive) == 0)
        return schemeFor(UpdateSiteHost) == u"http" || QSslSocket::supportsSsl();
    return LibraryTest::canLoad(name);
}

bool ProgramUpdate::busy() const { return fetch_->busy(); }

frmUpgrade *ProgramUpdate::upgradeWindow() const { return frmUpgrade_; }

bool ProgramUpdate::adminRefused()
{
    // Rights matter only when the program folder's path contains "(x86)"; elsewhere the check
    // passes without querying them. A true result means the user has been told and the caller must
    // stop.
    if (!program_.folder().root().contains(QStringLiteral("(x86)")) || UserRights::isUserAnAdmin())
        return false;
    program_.prompter().ask(QStringLiteral("\"kavlo.exe\" must be \"Run as Administrator\""), MsgButtons::OK,
                            MsgIcon::Critical, QStringLiteral("Fatal Error - Cannot Update"));
    return true;
}

void ProgramUpdate::cmdButton0_Click()
{
    if (busy())
        return; // the download of the last press is still running
    Core &core = program_.core();
    Settings &s = core.settings;
    // The step numbers go into the error log of the update road, so each is set before the work it
    // marks.
    step_ = 20;
    // The version is settled before anything is shown or deleted. One that is no number is logged,
    // and the press has no other effect.
    const std::optional<QString> path = packagePath(core.ProgramVersion);
    if (!path) {
        logError(Road::UpdateButton, QStringLiteral("Type mismatch: version \"%1\"").arg(core.ProgramVersion));
        return;
    }
    step_ = 30;
    if (!downloaderPresent())
        return showManualRoad();
    s.DownloaderVisible = true;
    // UseDownloader_Click flips this setting. When it is off, the user gets the written
    // instructions and the downloads folder stays untouched.
    if (!s.DownloaderOk)
        return showManualRoad();
    if (adminRefused())
        return;
    if (!IsDllPresent(ZipLibrary))
        return showManualRoad();
    step_ = 70;
    // Earlier packages go before the new one is requested, so a download that fails later leaves
    // the user without the old package as well.
    emptyDownloads();
    step_ = 90;
    startDownload(*path, Road::UpdateButton);
}

void ProgramUpdate::cmdTestDownloader_Click(int Index)
{
    if (busy())
        return;
    if (!downloaderPresent()) {
        program_.prompter().ask(folderText(Downloader) + QStringLiteral("\r\n  not found"), MsgButtons::OK,
                                MsgIcon::Critical, QStringLiteral("Downloader Program"));
        return;
    }
    if (adminRefused())
        return;
    // Without TLS this road opens the help page, where the update button would show the manual
    // instructions.
    if (!IsDllPresent(ZipLibrary)) {
        program_.prompter().ask(QStringLiteral("Re-Install \"DownLoader\" program"), MsgButtons::OK,
                                MsgIcon::Critical, QStringLiteral("Fatal Error - Cannot Update"));
        program_.updates().OpenUrl(siteUrl(HelpPagePath).toString());
        return;
    }
    program_.core().settings.DownloaderVisible = true;
    emptyDownloads();
    // Index 0 picks the old package and any other index the Ver3 one; the program's own version
    // plays no part here.
    startDownload(Index == 0 ? OldPackagePath : Ver3PackagePath, Road::PackageButton);
}

void ProgramUpdate::UseDownloader_Click()
{
    Core &core = program_.core();
    core.settings.DownloaderOk = !core.settings.DownloaderOk;
    if (QAction *entry = program_.form1().UseDownloader) {
        // The tick is set from the setting just flipped, so it overrides whatever the action did
        // to its own check mark on the click.
        entry->setCheckable(true);
        entry->setChecked(core.settings.DownloaderOk);
    }
    core.DelayedWriteCfg();
}

void ProgramUpdate::emptyDownloads()
{
    // Only the files directly in the folder; a folder inside it is left
    // alone, and a link is removed, never what it points to.
    QDir folder(downloadsPath());
    step_ = 80;
    // Hidden and system files must be asked for, or entryList would leave them out and they would
    // stay behind. A missing folder gives an empty list.
    const QStringList files = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : files)
        folder.remove(name);
}

void ProgramUpdate::startDownload(const QString &path, Road road)
{
    // The checksum first: without one the package is not worth fetching.
    fetch_->disconnect(this);
    // The limits are set before get. A checksum may take 4096 bytes and its redirects must stay on
    // the same origin, because this file decides which package is accepted.
    fetch_->setTimeoutMs(TimeoutMs);
    fetch_->setMaxBytes(kMaxChecksumBytes);
    fetch_->setSameOriginRedirects(true);
    connect(fetch_, &HttpFetch::finished, this, [this, path, road](const HttpFetch::Result &r) {
        onChecksum(path, road, r.ok, r.httpStatus, r.body, r.error);
    });
    // A false return means that no request was started, so the failure is reported here instead of
    // in the handler.
    if (!fetch_->get(siteUrl(path + QStringLiteral(".sha256"))))
        end(road, false, QStringLiteral("The update site's address is not usable."));
}

void ProgramUpdate::onChecksum(const QString &path, Road road, bool ok, int httpStatus, const QByteArray &body,
                               const QString &error)
{
    // The checksum handler has to go before the package request, or it would also receive the
    // package and read it as a checksum.
    fetch_->disconnect(this);
    // 404 and 410 mean that the file isn't there, which is a different message from a connection
    // or server failure. Both outcomes stop before the package is requested.
    if (!ok && (httpStatus == 404 || httpStatus == 410))
        return end(road, false, QStringLiteral("No checksum is published beside the update package, so it "
                                               "cannot be verified. Nothing was downloaded."));
    if (!ok)
        return end(road, false, QStringLiteral("The update package's checksum could not be fetched (%1). "
                                               "Nothing was downloaded.").arg(error));
    const std::optional<QByteArray> sha256 = parseChecksum(body);
    if (!sha256)
        return end(road, false, QStringLiteral("The checksum published beside the update package is no SHA-256. "
                                               "Nothing was downloaded."));
    fetch_->setMaxBytes(kMaxPackageBytes);
    // The package may be redirected to another origin, since its bytes are compared with the
    // digest wherever they come from.
    fetch_->setSameOriginRedirects(false);
    // The digest is copied into the handler, because this function has returned by the time the
    // package arrives.
    const QByteArray expected = *sha256;
    connect(fetch_, &HttpFetch::finished, this, [this, path, road, expected](const HttpFetch::Result &r) {
        onPackage(path, road, expected, r.ok, r.body, r.error);
    });
    if (!fetch_->get(siteUrl(path)))
        end(road, false, QStringLiteral("The update site's address is not usable."));
}

void ProgramUpdate::onPackage(const QString &path, Road road, const QByteArray &sha256, bool ok,
                              const QByteArray &body, const QString &error)
{
    fetch_->disconnect(this);
    if (!ok)
        return end(road, false, QStringLiteral("The update package could not be downloaded (%1). Nothing was kept.")
                                    .arg(error));
    // The check runs on the bytes in memory, so a package that fails it never reaches the disk.
    const Verdict v = verify(body, sha256);
    if (!v.ok)
        return end(road, false, v.message + QStringLiteral(" Nothing was kept."));
    const QString target = downloadsPath(packageFileName(path));
    int err = 0;
    if (!TextFile::writeBytes(target, body, &err)) {
        // A failed write can leave part of the file behind, which must not be mistaken for a
        // complete package.
        QFile::remove(target);
        return end(road, false, QStringLiteral("The update package could not be saved in %1 (error %2).")
                                    .arg(QDir::toNativeSeparators(downloadsPath()))
                                    .arg(err));
    }
    // Kept as data: readable, never executable.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    // Only the update button's own success hides it. The package buttons may have fetched the
    // other series, so they leave it visible.
    if (road == Road::UpdateButton)
        hideUpdateButton();
    end(road, true, QStringLiteral("The new version has been downloaded and matches its published checksum.\r\n"
                                   "It lies in %1.\r\n"
                                   "Close this program, then install the new version from there.")
                        .arg(QDir::toNativeSeparators(target)));
}

void ProgramUpdate::end(Road road, bool ok, const QString &message)
{
    // The order is log, notice, signal: receivers of finished run after the prompt call has
    // returned.
    if (!ok)
        logError(road, message);
    program_.prompter().ask(message, MsgButtons::OK, ok ? MsgIcon::Information : MsgIcon::Critical, kNoticeTitle);
    Q_EMIT finished(ok, message);
}

void ProgramUpdate::logError(Road road, const QString &description)
{
    // The step is filled in before the description is appended, so a percent sign in the
    // description isn't taken for a placeholder. A failed fetch is logged as "cmdButton_Click 0 90
    // " plus the message.
    const QString proc = road == Road::UpdateButton
                             ? QStringLiteral("cmdButton_Click 0 %1 ").arg(step_) + description
                             : QStringLiteral("cmdTestDownloader");
    program_.core().LogError(proc, 0, description);
}

void ProgramUpdate::hideUpdateButton()
{
    step_ = 100;
    program_.updates().view().showUpdateButton(false);
    step_ = 110;
}

// ---- the manual road

QString ProgramUpdate::folderText(const QString &name) const
{
    return QDir::toNativeSeparators(program_.folder().root() + QLatin1Char('/') + name);
}

void ProgramUpdate::showManualRoad()
{
    step_ = 130;
    Form1 &main = program_.form1();
    // The window is built and its buttons connected only when none exists. Connecting on each call
    // would make one click run its handler several times.
    if (!frmUpgrade_) {
        frmUpgrade_ = new frmUpgrade(&main);
        frmUpgrade *w = frmUpgrade_;
        Events::onButtonClick(w->cmdStartDownLoad, [this] { cmdStartDownLoad_Click(); });
        Events::onButtonClick(w->Command1, [this] { Command1_Click(); });
        Events::onButtonClick(w->Command2, [this] { Command2_Click(); });
        const QRect g = main.frameGeometry();
        // The offset is 50 pixels to the right and 1500 twips down, which is 100 pixels at 96 dpi.
        w->move(g.x() + 50, g.y() + Twips::toPixelsY(w, 1500));
    }
    frmUpgrade *w = frmUpgrade_;
    // An existing window may be hidden or behind others, so it is shown and raised each time.
    w->show();
    w->raise();
    step_ = 140;
    // Set whole, so a second press shows the same instructions once.
    w->Text1->setPlainText(
        QStringLiteral("To update this program to the latest version you need to do the following:\r\n\r\n"
                       "1. Carefully read ALL of the  following instructions before continuing.\r\n"
                       "   N.B. This program will close after step 2.\r\n"
                       "   Remember the rest of the instructions!\r\n\r\n"
                       "2. Click the \"Update\" button.\r\n\r\n"
                       "3. If necessary select \"Save As\"  =  \"")
        + folderText(QStringLiteral("kavlo.exe"))
        + QStringLiteral("\"\r\n\r\n"
                         "4. Select overwrite \"kavlo.exe\"\r\n\r\n"
                         "5. Restart this program when the download completes."));
    w->lblUpgrade[0]->setText(QStringLiteral("The Downloaded file \"kavlo.exe\" MUST be placed in this directory"));
    w->lblUpgrade[1]->setText(QDir::toNativeSeparators(program_.folder().root()));
}

void ProgramUpdate::cmdStartDownLoad_Click()
{
    frmUpgrade *w = frmUpgrade_;
    if (!w)
        return;
    const int result = program_.updates().OpenUrl(siteUrl(ProgramFilePath).toString());
    // Results up to 32 count as failure, the convention of the Windows ShellExecute call. The
    // window is hidden while the notice is up and closed afterwards.
    if (result <= 32) {
        w->hide();
        program_.prompter().ask(
            QStringLiteral("Auto Download failed.  You need to manually download \"Velmora Update\"\r\n\r\n"
                           "Go to ")
                + Updates::MakerProgramPage
                + QStringLiteral(" and click on \"Download Velmora Update\"\r\n\r\n"
                                 "Replace ")
                + folderText(QStringLiteral("kavlo.exe")),
            MsgButtons::OK, MsgIcon::Critical, QStringLiteral("Error Number = %1  ").arg(result));
        w->close();
        return;
    }
    // The node is sent its goodbye, and the wait runs, before the main window closes, because that
    // close ends the program.
    program_.nodeLink().SendAsIs(QStringLiteral("bye"), 0);
    program_.core().WaitTimeCounter();
    // The main window's close ends the program as its closing always does;
    // it unloads the other windows, this one included.
    program_.form1().close();
}

void ProgramUpdate::Command1_Click()
{
    program_.form1().show();
    // Putting the update off also hides the update button, although nothing was downloaded.
    program_.updates().UpgradeLater();
    hideUpdateButton();
    if (frmUpgrade_)
        frmUpgrade_->close();
}

void ProgramUpdate::Command2_Click()
{
    program_.updates().ShowWebPage(siteUrl(HelpPagePath).toString());
}
