#pragma once
#include <QString>
#include <memory>

class Program;
class QslOptions;
class UserWebPages;
class WebViews;

// Updates, downloads and web views. What exists so far is the version
// server's address that start-up prepares.
class Updates
{
public:
    explicit Updates(Program &program);

    // The maker's version server and the program's page.
    static inline const QString VersionServerHost = QStringLiteral("version.velmora.net");
    static inline const QString MakerProgramPage = QStringLiteral("https://www.velmora.net/");

    // The version-check socket's remote end (WinsockUpdate).
    QString WinsockUpdateRemoteHost;
    int WinsockUpdateRemotePort = 0;
    QString VersionServerPort;
    QString ProgramWebPage;

    // Start-up: the version-check socket's remote host and port 9001.
    void prepareVersionServer();

    // Opens the version-server dialogue (nothing yet: the dialogue comes
    // with the update check).
    void GetLastestVersions() {}
    // A banner line that announces the current program version.
    void NewVersionNotice(const QString &) {}

    // ---- QSL options, web views and the user's web pages (qsloptions.*,
    // webviews.*, userwebpages.*). The constructor connects the menu entries
    // and the settings reader's hooks to them.
    QslOptions &qslOptions() { return *qslOptions_; }
    WebViews &webViews() { return *webViews_; }
    UserWebPages &userWebPages() { return *userWebPages_; }
    // The page window: WebPageUrl, then ShowWebPage().
    void ShowWebPage(const QString &address);
    int OpenUrl(const QString &address);
    ~Updates();
    // ---- end of QSL options and web views

private:
    Program &program_;
    // ---- QSL options and web views
    void connectQslAndWeb();
    std::unique_ptr<QslOptions> qslOptions_;
    std::unique_ptr<WebViews> webViews_;
    std::unique_ptr<UserWebPages> userWebPages_;
    // ---- end of QSL options and web views
};
