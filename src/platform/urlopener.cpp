/*
 * Passes web addresses to the desktop after checking scheme and host, through an opener that can
 * be swapped at run time.
 */
#include "platform/urlopener.h"
#include <QDesktopServices>

namespace {
UrlOpener *replaced = nullptr;
}

bool UrlOpener::isWebUrl(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

bool UrlOpener::open(const QUrl &url)
{
    if (!isWebUrl(url))
        return false;
    return openWebPage(url);
}

bool UrlOpener::openWebPage(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

UrlOpener &UrlOpener::instance()
{
    static UrlOpener desktop;
    // Chosen anew on each call, so a replacement must outlive its time as the set opener.
    return replaced ? *replaced : desktop;
}

void UrlOpener::setInstance(UrlOpener *opener)
{
    replaced = opener;
}
