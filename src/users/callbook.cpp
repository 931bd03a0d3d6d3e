#include "users/callbook.h"
#include "core/callsign.h"
#include "core/core.h"
#include "core/program.h"
#include "platform/urlopener.h"
#include "users/nodeusers.h"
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
// The default browser, or the program's browser window when one is there.
bool openLookUp(Program &program, const QUrl &url)
{
    NodeUsers &users = program.nodeUsers();
    if (!program.core().settings.DefaultBrowser && users.ShowWebPage) {
        users.WebPageUrl = url.toString();
        users.ShowWebPage(url);
        return true;
    }
    return UrlOpener::instance().open(url);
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
