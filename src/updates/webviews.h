#pragma once
#include <QSet>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <optional>

class Program;
class WebView;
#include "updates/frmweb2.h"

// Web pages: the default browser (OpenUrl), the program's page window
// frmWeb2 (ShowWebPage) and the record of the pages the program's views have
// loaded in this run, which ClearUrlCache drops so the next load is fresh,
// with the web-link menu entries of the main window.
class WebViews : public QObject
{
    Q_OBJECT
public:
    explicit WebViews(Program &program);
    ~WebViews() override;

    // Results of OpenUrl in the shell's manner: above 32 is success.
    static constexpr int OpenOk = 33;
    static constexpr int OpenRefused = 2;

    // The program's web site (tests put a loopback server there) and the
    // users' group.
    QString SiteHost = QStringLiteral("https://www.velmora.net");
    static inline const QString GroupPage = QStringLiteral("https://groups.io/g/Velmora/topics");
    QString sitePage(const QString &path) const { return SiteHost + path; }

    // The page ShowWebPage is to show; "bad" after a failed navigation.
    QString WebPageUrl;

    // Opens the address in the default browser (http and https only);
    // OpenOk, or OpenRefused when the address is no web address or the
    // desktop could not open it.
    int OpenUrl(const QString &address);
    // Forgets that the address was loaded, so its next load in any of the
    // program's views is fetched fresh; true (and the main window's
    // "Internet Cache Cleared" label shown) when it had been loaded in this
    // run.
    bool ClearUrlCache(const QString &address);
    // Loads WebPageUrl into frmWeb2; the window shows itself when the page
    // starts to arrive.
    void ShowWebPage();
    void ShowWebPage(const QString &address)
    {
        WebPageUrl = address;
        ShowWebPage();
    }

    // Loads the address into one of the program's views, fresh when
    // ClearUrlCache has dropped it; false when it is no web address.
    bool navigate(WebView &view, const QString &address);
    // Every view of the program reports the pages it has loaded here.
    void watch(WebView &view);
    bool kept(const QString &address) const { return loaded_.contains(key(address)); }
    // The most addresses remembered as loaded (a page that keeps moving on
    // must not grow the record without end).
    static constexpr int MaxKeptPages = 20;

    // Menu entries.
    void Web_Click() { openFromMenu(sitePage(QStringLiteral("/kavlo/default.htm#prog"))); }
    void Web2_Click() { openFromMenu(sitePage(QStringLiteral("/kavlo/qvz/QVZ_Commands.htm"))); }
    void V3Help_Click() { openFromMenu(sitePage(QStringLiteral("/kavlo/Ver3/V3Help.htm"))); }
    void RevNr_Click() { openFromMenu(sitePage(QStringLiteral("/kavlo/default.htm#Revisions"))); }
    void Donate_Click() { openFromMenu(sitePage(QStringLiteral("/kavlo/Donate.htm"))); }
    void Web3_Click();
    // A menu entry's page in the desktop browser; when no browser takes it
    // the user is told so, with the address to open by hand.
    void openFromMenu(const QString &address);

    // frmWeb2 while it exists.
    frmWeb2 *window() const { return frmWeb2_; }
    bool windowLoaded() const { return frmWeb2_ != nullptr; }
    void cmdWeb_Click(int Index);

    // The page pane's place in frmWeb2 from the window's outer and inner
    // sizes (twips); none when the window is too small for the margins.
    struct Geometry
    {
        double left, top, width, height;
    };
    static std::optional<Geometry> browserGeometry(double width, double height, double innerWidth,
                                                   double innerHeight);
    // Two addresses of the same page (a view writes "https://host/" for
    // "https://host").
    static bool sameAddress(const QString &a, const QString &b);

private:
    frmWeb2 &loadWindow();
    void NavigateComplete2(const QString &url);
    void DocumentComplete(const QString &url);
    void NavigateError(const QString &url);
    void Form_QueryUnload();
    void dxPointerArrow();
    // The cache's name of an address: without its fragment and trailing
    // slash.
    static QString key(const QString &address);
    // Drops the address from the record; true when it was there.
    bool forget(const QString &address);

    Program &program_;
    QPointer<frmWeb2> frmWeb2_;
    QPointer<frmWeb2> closed_;
    QSet<QString> loaded_;
    QStringList loadedOrder_;
    QSet<QString> fresh_;
};
