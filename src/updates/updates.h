#pragma once
#include "updates/referencelists.h"
#include "updates/versionreply.h"
#include <QString>
#include <memory>

class Program;
class QslOptions;
class UserWebPages;
class WebViews;
class ProgramUpdate;
class VersionCheck;
class UpdaterView;

// Updates, downloads and web views: the version-server dialogue, the
// reference-list downloads and the program update package.
class Updates
{
public:
    explicit Updates(Program &program);
    ~Updates();

    // The maker's version servers and the program's page.
    QString VersionServerHost;
    static inline const QString MakerProgramPage = QStringLiteral("https://www.velmora.net/");
    QString VersionServerHost2;
    QString DebugServerHost = QStringLiteral("127.0.0.1");

    // The version-check socket's remote end (WinsockUpdate).
    QString WinsockUpdateRemoteHost;
    int WinsockUpdateRemotePort = 0;
    QString VersionServerPort;
    QString ProgramWebPage;

    // ---- version-server dialogue state
    int VersionServerAttempt = 0;
    int ServerNodeListVersion = 0;
    QString NodeListUrl;
    int ServerLotwCount = 0;
    int ServerEqslCount = 0;
    long LotwAutoTryTime = 0, EqslAutoTryTime = 0;
    bool UpgradeDeclined = false;

    // Start-up: the version-check socket's remote host and port 9001.
    void prepareVersionServer();
    // Start-up, first of all: the embedded browser's feature values for the
    // running program's file name.
    void writeBrowserFeatures();

    // Starts one check (closes any previous one first).
    void GetLastestVersions();
    // The checks the program starts by itself (after a login, from the
    // scheduler, after a list download) run only while "Check For Updates"
    // is on; the user's "Check" runs one whatever the option says.
    void automaticCheck();
    // "Check" (0); other indexes do nothing here.
    void Command3_Click(int Index);
    // "Check For Updates": the option and its tick, saved shortly after.
    void CheckViaInternet_Click();
    // A login-message line: true when it announces a version.
    bool NewVersionNotice(const QString &line);

    // The list downloads; after one the list is read again and, while
    // "Check For Updates" is on, a check runs.
    ReferenceListDownload &lists() { return *lists_; }
    // The list buttons: 2 LoTW, 5 eQSL, 3 and 4 the country file while
    // button 4 carries the country file's caption, else the state list; 1
    // and 6 are the DX page's LoTW and eQSL buttons.
    bool chkStatus_Click(int Index);
    // The download of a list button's list (1, 2 LoTW; 5, 6 eQSL).
    bool chkStatusExecute(int Index);
    // "Auto Update LoTW" / "Auto Update eQSL": switched on, a download
    // starts at once.
    void AutoLoTW_Click();
    void AutoeQSL_Click();

    // "Update Program": downloads and checks the package; never runs it.
    void cmdButton0_Click();
    // "Later" in the update window.
    void UpgradeLater();
    ProgramUpdate &programUpdate() { return *programUpdate_; }
    VersionCheck &versionCheck() { return *check_; }
    UpdaterView &view() { return *view_; }

    // ---- QSL options, web views and the user's web pages (qsloptions.*,
    // webviews.*, userwebpages.*). The constructor connects the menu entries
    // and the settings reader's hooks to them.
    QslOptions &qslOptions() { return *qslOptions_; }
    WebViews &webViews() { return *webViews_; }
    UserWebPages &userWebPages() { return *userWebPages_; }
    // The page window: WebPageUrl, then ShowWebPage().
    void ShowWebPage(const QString &address);
    int OpenUrl(const QString &address);
    // ---- end of QSL options and web views

    // The status report the version check sends when the server greets it.
    VersionReply::Status buildStatus() const;

private:
    void applyReply(const QString &text);
    // The node-list window's caption and versions after a reply.
    void showNodeListState();
    void toggleAutoUpdate(bool &option, const QString &item, RefList list);
    bool startDownload(RefList list, bool statusAreaButton);
    void downloadFinished(RefList list, bool ok, const QString &message);
    void connectUpdater();

    Program &program_;
    // ---- QSL options and web views
    void connectQslAndWeb();
    std::unique_ptr<QslOptions> qslOptions_;
    std::unique_ptr<WebViews> webViews_;
    std::unique_ptr<UserWebPages> userWebPages_;
    // ---- end of QSL options and web views
    VersionCheck *check_ = nullptr;
    ReferenceListDownload *lists_ = nullptr;
    ProgramUpdate *programUpdate_ = nullptr;
    std::unique_ptr<UpdaterView> view_;
    // A download from a frame button shows the busy pointer until it ends.
    bool downloadBusyPointer_ = false;
    // The user pressed "Check" and has not yet seen its outcome.
    bool checkAsked_ = false;
    void versionCheckFailed(const QString &why);
};
