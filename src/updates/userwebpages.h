#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <vector>

class Program;
class WebViews;
#include "updates/frmwebwx.h"

// The user's web pages: the set-up window frmWebWx, its working copies and
// the weather tab's page buttons cmdWx(i + 3) built from the saved list.
class UserWebPages : public QObject
{
    Q_OBJECT
public:
    UserWebPages(Program &program, WebViews &web);
    ~UserWebPages() override;

    // The rows as shown while editing; element 0 stays empty. Only Save
    // changes the saved list, so leaving the window unsaved leaves the saved
    // pages and the weather tab as they were.
    std::vector<QString> WebEditNames{QString()};
    std::vector<QString> WebEditAddresses{QString()};

    // Openers ("Web Setup" menu entry and button): shows the window,
    // loading it when it is not loaded.
    void WebWeather_Click();
    // Unloads the window and shows it again, freshly loaded.
    void ShowWebWx();
    // The window's rows and the main window's page buttons from the saved list.
    void ShowWebPages();
    void cmdNodes_Click(int Index);
    void cmdDel_Click(int Index);

    // A page button cmdWx(Index) of the weather tab, as the settings reader
    // loads it at start-up.
    void addStartupButton(int Index, const QString &caption);
    // Loads the buttons of saved entries that have none yet (the default
    // entry the reader adds).
    void ensureButtons();
    // A page button pressed: the weather page shows its page.
    void openPage(int Index);

    frmWebWx *window() const { return window_; }

private:
    frmWebWx &loadWindow();
    void Form_Unload();
    void unloadWindow();
    void rebuildButtons();
    void placeButton(int Index, const QString &caption, double top);
    void refillRows();

    Program &program_;
    WebViews &web_;
    QPointer<frmWebWx> window_;
};
