#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>

class HttpFetch;
class NodeDirectory;
class Program;

// The node list window's "Update": fetches the public node list over HTTP
// into "download.txt", and when it is a usable list replaces the node-list
// file with it and loads the list again. The fetch runs asynchronously; the
// window stays responsive and shows its progress.
class NodeListDownload : public QObject
{
    Q_OBJECT
public:
    NodeListDownload(Program &program, NodeDirectory &directory);
    ~NodeListDownload() override;

    // The public node-list site: the host (with a port when needed) and the
    // scheme of its file address. Configured values.
    QString NodeListSiteHost = QStringLiteral("nodes.velmora.net");
    QString NodeListSiteScheme = QStringLiteral("https");
    // Expected size for the progress bar, and the bounds of a fetch.
    static constexpr int kExpectedBytes = 14000;
    static constexpr qint64 kMaxBytes = 2 * 1024 * 1024;
    int TimeoutMs = 30000;

    // The "Update" button (cmdNode(0)); cmdNode(1) "Help" cannot be pressed.
    void cmdNode_Click(int Index = 0);
    bool busy() const;

    // The file the list goes to, by the program's version.
    static QString targetFileName(const QString &programVersion);
    // The address fetched; also replaces a server-sent NodeListUrl.
    QUrl sourceUrl();

    // Starts the fetch of url into fileName (in the program folder); done
    // gets whether the download is complete and accepted. False when it
    // could not start (done is then not called; the error is logged).
    bool CopyURLToFile(const QUrl &url, const QString &fileName, std::function<void(bool)> done);
    // ProgressBar1 := done × 100 / total, at most 100.
    void ShowProgress(qint64 done, qint64 total);
    // A download is taken only when it reads as a node list of the target's
    // form: a valid version line and at least one node.
    static bool acceptable(const QByteArray &body, bool fourFields);

    // The "*** Update OK ***" notice stays this long before the window closes.
    int UpdateOkMs = 2000;

Q_SIGNALS:
    // The update ended: true when the new list is in place.
    void updateFinished(bool ok);

private:
    void afterDownload(bool ok, const QString &target);
    void logCopyError(const QString &description);

    Program &program_;
    NodeDirectory &directory_;
    HttpFetch *fetch_ = nullptr;
};
