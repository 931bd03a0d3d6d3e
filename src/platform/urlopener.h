#pragma once
#include <QList>
#include <QUrl>

// Opens a web page in the user's default browser. Only http and https
// addresses are ever handed on, so a text from outside can never make the
// desktop start a program or open a local file.
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;

    // An absolute http or https address with a host.
    static bool isWebUrl(const QUrl &url);

    // Opens the page; false (and nothing opened) for anything but a web
    // address.
    bool open(const QUrl &url);

    // The one opener of the program: the desktop's, unless replaced.
    static UrlOpener &instance();
    // Replaces the program's opener (tests record instead); nullptr puts the
    // desktop's back. The caller keeps ownership.
    static void setInstance(UrlOpener *opener);

protected:
    virtual bool openWebPage(const QUrl &url);
};

// Records the pages instead of opening them.
class RecordingUrlOpener : public UrlOpener
{
public:
    QList<QUrl> opened;

protected:
    bool openWebPage(const QUrl &url) override
    {
        opened.append(url);
        return true;
    }
};
