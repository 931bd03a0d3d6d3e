#pragma once
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <optional>

class HttpFetch;
class Program;
#include "updates/frmweb2.h"

// Web pages: the default browser (OpenUrl), the program's page window
// frmWeb2 (ShowWebPage) and the pages kept for its back and forward buttons
// (ClearUrlCache), with the web-link menu entries of the main window.
class WebViews : public QObject
{
    Q_OBJECT
public:
    explicit WebViews(Program &program);
    ~WebViews() override;

    // Results of OpenUrl in the shell's manner: above 32 is success.
    static constexpr int OpenOk = 33;
    static constexpr int OpenRefused = 2;

    // The program's web site and the users' group.
    static inline const QString SiteHost = QStringLiteral("https://www.velmora.net");
    static inline const QString GroupPage = QStringLiteral("https://groups.io/g/Velmora/topics");
    static QString sitePage(const QString &path) { return SiteHost + path; }

    // The page ShowWebPage is to show; "bad" after a failed navigation.
    QString WebPageUrl;

    // Opens the address in the default browser (http and https only);
    // OpenOk, or OpenRefused when the address is no web address or the
    // desktop could not open it.
    int OpenUrl(const QString &address);
    // Removes the kept copy of the address; true (and the main window's
    // "Internet Cache Cleared" label shown) when there was one.
    bool ClearUrlCache(const QString &address);
    // Fetches WebPageUrl into frmWeb2; the window shows itself when the page
    // has arrived.
    void ShowWebPage();
    void ShowWebPage(const QString &address)
    {
        WebPageUrl = address;
        ShowWebPage();
    }

    // Menu entries.
    void Web_Click() { OpenUrl(sitePage(QStringLiteral("/kavlo/default.htm#prog"))); }
    void Web2_Click() { OpenUrl(sitePage(QStringLiteral("/kavlo/qvz/QVZ_Commands.htm"))); }
    void V3Help_Click() { OpenUrl(sitePage(QStringLiteral("/kavlo/Ver3/V3Help.htm"))); }
    void RevNr_Click() { OpenUrl(sitePage(QStringLiteral("/kavlo/default.htm#Revisions"))); }
    void Donate_Click() { OpenUrl(sitePage(QStringLiteral("/kavlo/Donate.htm"))); }
    void Web3_Click();

    // frmWeb2 while it exists.
    frmWeb2 *window() const { return frmWeb2_; }
    bool windowLoaded() const { return frmWeb2_ != nullptr; }
    void cmdWeb_Click(int Index);
    bool canGoBack() const { return historyAt_ > 0; }
    bool canGoForward() const { return historyAt_ + 1 < history_.size(); }

    // The page pane's place in frmWeb2 from the window's outer and inner
    // sizes (twips); none when the window is too small for the margins.
    struct Geometry
    {
        double left, top, width, height;
    };
    static std::optional<Geometry> browserGeometry(double width, double height, double innerWidth,
                                                   double innerHeight);
    // A page as the pane shows it: the text of the markup, never the markup.
    static QString pageText(const QByteArray &body);

    // The most pages kept for back and forward.
    static constexpr int MaxKeptPages = 20;
    bool kept(const QString &address) const { return cache_.contains(address); }

private:
    frmWeb2 &loadWindow();
    void navigate(const QString &address, bool record);
    void onFetched(const QString &address, bool ok, const QByteArray &body, const QString &error);
    void NavigateComplete2(const QString &url);
    void DocumentComplete(const QString &url);
    void NavigateError(const QString &url);
    void keep(const QString &address, const QString &text);
    void Form_QueryUnload();
    void dxPointerArrow();

    Program &program_;
    QPointer<frmWeb2> frmWeb2_;
    HttpFetch *fetch_ = nullptr;
    QString fetching_;
    QStringList history_;
    qsizetype historyAt_ = -1;
    QHash<QString, QString> cache_;
    QStringList cacheOrder_;
};
