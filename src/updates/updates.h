#pragma once
#include <QString>

class Program;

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

private:
    Program &program_;
};
