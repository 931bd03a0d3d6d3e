#pragma once
#include <QPoint>
#include <QString>

class WebView;

// Reading and pressing what a program's web view shows, for tests. The web
// engine answers asynchronously; each helper runs the event loop until it
// has (or the time-out passes).
namespace WebPageText {

// A web engine start and a page load take a while on a loaded machine.
constexpr int kLoadMs = 60000;

// The page's rendered text (empty when there is none or no answer came).
QString of(const WebView &view, int timeoutMs = 10000);
// Waits until the rendered page holds the text.
bool shows(const WebView &view, const QString &text, int timeoutMs = kLoadMs);
// The centre of the element with the id, in the view's pixels; (-1, -1) when
// the page has none.
QPoint centreOf(const WebView &view, const QString &id);
// A real mouse click on the element with the id, as a user gives it. The
// page must count its clicks in its title (kClickCounter), so the click
// is known to have arrived.
bool click(const WebView &view, const QString &id);
constexpr const char *kClickCounter = "<script>var clicks=0;document.addEventListener('click',"
                                      "function(){document.title='clicks '+(++clicks);},true);</script>";

} // namespace WebPageText
