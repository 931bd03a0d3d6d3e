#include "users/callbook.h"
#include "core/callsign.h"
#include "program/core.h"
#include "program/program.h"
#include "platform/richtextpane.h"
#include "platform/urlopener.h"
#include "ui/form1.h"
#include "updates/updates.h"
#include <QUrlQuery>

QUrl callBookUrl(const QString &call, const Settings &settings)
{
    if (call.size() < 3)
        return {};
    const QString c = CleanCall(call, false);
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    if (settings.QrzLookUp) {
        url.setHost(QLatin1String(CallBookHosts::Qrz));
        url.setPath(QStringLiteral("/db/") + c, QUrl::DecodedMode);
    } else {
        url.setHost(QLatin1String(CallBookHosts::HamCall));
        url.setPath(QStringLiteral("/cgi-bin/do_hamcallexe"));
        QUrlQuery q;
        q.addQueryItem(QStringLiteral("call"), c);
        url.setQuery(q);
    }
    return url;
}

QUrl racUrl(const QString &call)
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(QLatin1String(CallBookHosts::Rac));
    url.setPath(QStringLiteral("/callbook/search.php"));
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("QueryText"), CleanCall(call, false));
    q.addQueryItem(QStringLiteral("QueryType"), QStringLiteral("call"));
    q.addQueryItem(QStringLiteral("perpage"), QStringLiteral("25"));
    url.setQuery(q);
    return url;
}

QUrl callBookHelpUrl()
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(QLatin1String(CallBookHosts::Help));
    url.setPath(QStringLiteral("/kavlo/qrz.htm"));
    return url;
}

namespace {
// The program's page window, or the default browser when the user chose it.
// While the page window fetches, the DX pane shows the hourglass; the
// window puts the arrow back once the page has loaded or failed. The
// default browser gives no such word back, so it gets no hourglass.
bool openLookUp(Program &program, const QUrl &url)
{
    if (program.core().settings.DefaultBrowser)
        return UrlOpener::instance().open(url);
    if (RichTextPane *dx = program.form1().RtbDx)
        dx->viewport()->setCursor(Qt::WaitCursor);
    program.updates().ShowWebPage(url.toString(QUrl::FullyEncoded));
    return true;
}
}

void QrzCom(Program &program, const QString &call)
{
    const QUrl url = callBookUrl(call, program.core().settings);
    if (!url.isEmpty())
        openLookUp(program, url);
}

void RacCa(Program &program, const QString &call)
{
    if (!openLookUp(program, racUrl(call)))
        program.core().LogError(QStringLiteral("RacCa"), 0, QStringLiteral("The call-book page could not be opened"));
}
