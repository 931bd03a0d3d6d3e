#pragma once
#include <QObject>
#include <QString>

class Program;

// The two web panes of the main window: the weather page's view WebWx,
// which a user page button puts in place of the weather pane rtbWx, and the
// WWV page's view Web1 in place of txtWWV, with their back, forward and
// reload buttons.
class WebPanes : public QObject
{
    Q_OBJECT
public:
    explicit WebPanes(Program &program);

    // The last page asked of WebWx failed to load.
    bool WxNavigateFailed = false;
    // The address last asked of WebWx; emptied when that request fails.
    QString WxRequestUrl;

    // WebWx / Web1 in place of their text panes.
    void ShowWxWeb();
    void ShowWwvWeb();
    // Shows a page in the WWV page's view, in place of its text pane; false
    // when the address is no web address.
    bool showWwvPage(const QString &address);
    // The WWV text pane back: Web1 stopped and hidden with its buttons.
    void hideWwvWeb();
    // The weather page's text pane back (the buttons "Get Wx" to "Show Wx"):
    // the view hidden and stopped with its buttons and address.
    void showWxText();
    // The same without leaving the page choice: the node's help fills the
    // text pane.
    void hideWxView();
    // A user page button (Index 4 on, entry Index - 3 of the page list).
    void showWxPage(int Index);
    // cmdRawplus 8 to 12: back, forward and reload of the two views.
    void browserButton(int Index);
    // The tab change: a page's browser buttons are shown exactly while its
    // view is up; leaving the WWV page hides them.
    void wxTabOpened();
    void wwvTabOpened();
    void wwvTabLeft();

    void WebWx_DownloadComplete();
    void WebWx_NavigateComplete2(const QString &URL);
    void WebWx_NavigateError();

private:
    void showButtons(std::initializer_list<int> indexes, bool shown);

    Program &program_;
};
