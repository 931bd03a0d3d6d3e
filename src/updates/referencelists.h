#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

class HttpFetch;
class Program;

// The four reference lists the spot road reads, renewed from the web.
enum class RefList { Lotw, Eqsl, CtyDat, State };

struct RefListEntry
{
    QString path;        // on the list's host
    QString startTest;   // the answer must begin with this (exact letters)
    QString fileName;    // in the program folder
    qint64 maxBytes;     // a larger answer is refused
};
const RefListEntry &refListEntry(RefList list);

namespace RefListRules {
// Whether a downloaded answer may replace the stored list. Beyond its start
// test every list must be non-empty text; an answer that opens as an HTML
// page (an error or log-in page in place of the list) is refused, as is
// one holding NUL bytes.
bool acceptable(RefList list, const QByteArray &body);
// The state list cut into lines: at CR LF, or at LF when it holds no CR LF
// (a final LF of a 67-piece list dropped); nothing when 11 pieces or fewer.
std::optional<QStringList> stateLines(const QString &text);
// The file text that replaces the stored list.
QString fileText(RefList list, const QString &answer);
} // namespace RefListRules

// Downloads one list at a time over HTTP, checks it, replaces the stored
// file atomically and has the spot road read it again. A failed, refused or
// truncated download leaves the stored file as it was and says why.
class ReferenceListDownload : public QObject
{
    Q_OBJECT
public:
    explicit ReferenceListDownload(Program &program, QObject *parent = nullptr);
    ~ReferenceListDownload() override;

    // Hosts (with a port when needed) of the list sources, and the scheme.
    QString LotwHost = QStringLiteral("lotw.velmora.net");
    QString EqslHost = QStringLiteral("www.eqsl.cc");
    QString CtyHost = QStringLiteral("www.country-files.com");
    QString StateHost = QStringLiteral("data.velmora.net");
    QString Scheme = QStringLiteral("https");
    int TimeoutMs = 30000;

    QUrl url(RefList list) const;
    // False when a download is running (nothing started).
    bool download(RefList list);
    bool busy() const;

    // The announced sizes the re-read keeps as the lists' stamps.
    int ServerLotwCount = 0;
    int ServerEqslCount = 0;

    // What the last download came to, for the user.
    QString LastMessage;

Q_SIGNALS:
    // ok: the new list is in place and has been read.
    void finished(RefList list, bool ok, const QString &message);

private:
    void onFetched(RefList list, bool fetchOk, const QString &error, const QByteArray &body);
    void reRead(RefList list);

    Program &program_;
    HttpFetch *fetch_ = nullptr;
};
