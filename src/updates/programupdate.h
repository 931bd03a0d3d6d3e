#pragma once
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <optional>

class HttpFetch;
class Program;
class frmUpgrade;

// The program update: "Update Program", the package buttons "Ver 2" and
// "Download Ver. 3", the menu entry "Downloader Program Enabled" and the
// manual instructions of frmUpgrade.
//
// The program's own download stands in for the external updater and its zip
// library: it fetches the package over https into "downloads" in the program
// folder, checks it against the SHA-256 published beside it on the same site,
// and keeps it only when it matches. The package is never opened, unpacked,
// made executable or started; the user installs it after closing the
// program.
class ProgramUpdate : public QObject
{
    Q_OBJECT
public:
    explicit ProgramUpdate(Program &program, QObject *parent = nullptr);
    ~ProgramUpdate() override;

    // The update site (a host, or host:port).
    QString UpdateSiteHost = QStringLiteral("www.velmora.net");
    int TimeoutMs = 60000;
    static constexpr qint64 kMaxPackageBytes = 64 * 1024 * 1024;
    // A checksum file holds one line; anything longer is no checksum file.
    static constexpr qint64 kMaxChecksumBytes = 4096;

    static inline const QString OldPackagePath = QStringLiteral("/kavlo/kavlonew.zip");
    static inline const QString Ver3PackagePath = QStringLiteral("/kavlo/Ver3/kavloV3.zip");
    static inline const QString ProgramFilePath = QStringLiteral("/kavlo/Ver3/kavlo.exe");
    static inline const QString HelpPagePath = QStringLiteral("/kavlo/downloader.htm");
    static inline const QString ZipLibrary = QStringLiteral("CGZipLibrary.dll");
    static inline const QString Downloader = QStringLiteral("downloader.exe");
    static inline const QString DownloadsFolder = QStringLiteral("downloads");

    // The package by the program's version: above 3.0 the current series;
    // none when the version is no number.
    static std::optional<QString> packagePath(const QString &programVersion);
    static QString packageFileName(const QString &path);
    // Pages of the update site are fetched over https; plain http only from
    // a server on this machine's loopback address (there is no certificate
    // for 127.0.0.1, and nothing leaves the machine).
    static QString schemeFor(const QString &host);
    QUrl siteUrl(const QString &path) const;
    // Where a package is kept.
    QString downloadsPath(const QString &fileName = QString()) const;

    // The published checksum: the first word of the file (the form
    // "sha256sum" writes), 64 hex digits; none otherwise.
    static std::optional<QByteArray> parseChecksum(const QByteArray &file);
    struct Verdict
    {
        bool ok = false;
        QString message; // why it failed
    };
    static Verdict verify(const QByteArray &package, const QByteArray &sha256Hex);

    // Presence tests of the updater's parts. The built-in download stands in
    // for "downloader.exe" and "CGZipLibrary.dll": the updater is always
    // there, and the library it needs is the TLS support of https (always
    // there for the loopback site). Any other name is a library load test.
    bool downloaderPresent() const { return true; }
    bool IsDllPresent(const QString &name) const;

    // "Update Program" (cmdButton(0)).
    void cmdButton0_Click();
    // "Ver 2" (0) and "Download Ver. 3" (1): the package by the button,
    // whatever "Downloader Program Enabled" says.
    void cmdTestDownloader_Click(int Index);
    // "Downloader Program Enabled".
    void UseDownloader_Click();

    bool busy() const;
    // frmUpgrade while it is open.
    frmUpgrade *upgradeWindow() const;

Q_SIGNALS:
    // A download has ended; the notice has been shown.
    void finished(bool ok, const QString &message);

private:
    // Which road started the download: the update button hides itself after
    // success, the package buttons leave it.
    enum class Road { UpdateButton, PackageButton };
    bool adminRefused();
    void emptyDownloads();
    void startDownload(const QString &path, Road road);
    void onChecksum(const QString &path, Road road, bool ok, int httpStatus, const QByteArray &body,
                    const QString &error);
    void onPackage(const QString &path, Road road, const QByteArray &sha256, bool ok,
                   const QByteArray &body, const QString &error);
    void end(Road road, bool ok, const QString &message);
    void hideUpdateButton();
    void logError(Road road, const QString &description);

    // The manual road and frmUpgrade's buttons.
    void showManualRoad();
    void cmdStartDownLoad_Click();
    void Command1_Click();
    void Command2_Click();
    QString folderText(const QString &name) const;

    Program &program_;
    HttpFetch *fetch_ = nullptr;
    QPointer<frmUpgrade> frmUpgrade_;
    int step_ = 10; // the update road's last step, for the error log
};
