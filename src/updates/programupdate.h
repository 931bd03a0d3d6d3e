#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

class HttpFetch;
class Program;

// The new program version's package: downloaded into the program folder
// under a fixed name and checked, never opened or started. The user
// installs it; the result says what was verified.
class ProgramUpdate : public QObject
{
    Q_OBJECT
public:
    explicit ProgramUpdate(Program &program, QObject *parent = nullptr);
    ~ProgramUpdate() override;

    QString UpdateSiteHost = QStringLiteral("www.velmora.net");
    QString Scheme = QStringLiteral("https");
    int TimeoutMs = 60000;
    static constexpr qint64 kMaxPackageBytes = 64 * 1024 * 1024;

    // The package by the program's version: above 3.0 the current series.
    static QString packagePath(const QString &programVersion);
    // The file it is saved as: the package's own name, never a server's.
    static QString packageFileName(const QString &programVersion);
    QUrl packageUrl(const QString &programVersion) const;

    // What the publisher announced for the package, when it did.
    struct Expected
    {
        qint64 size = -1;           // -1: not announced
        QByteArray sha256Hex;       // empty: not announced
    };
    // A hex SHA-256 of exactly 64 hex digits; anything else is no checksum.
    static bool isSha256Hex(const QByteArray &hex);
    // Checks a downloaded package; the text says what passed or failed.
    struct Verdict
    {
        bool ok = false;
        bool checksumVerified = false;
        QString message;
    };
    static Verdict verify(const QByteArray &package, const Expected &expected);

    // Starts the download for the program's version; false when one runs.
    bool download(const QString &programVersion);
    bool download(const QString &programVersion, const Expected &expected);
    bool busy() const;
    QString LastMessage;

Q_SIGNALS:
    void finished(bool ok, const QString &message);

private:
    Program &program_;
    HttpFetch *fetch_ = nullptr;
};
