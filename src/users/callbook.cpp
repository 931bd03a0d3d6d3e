#include "users/callbook.h"
#include "core/callsign.h"
#include "core/core.h"
#include "core/program.h"
#include "platform/urlopener.h"
#include <QUrlQuery>

QUrl callBookUrl(const QString &call, const Settings &settings)
{
    if (call.size() < 3)
        return {};
    const QString c = CleanCall(call, false);
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    if (settings.QrzLookUp) {
        // The premium look-up would carry the user's password in the
        // address; the standard page serves every service level.
        url.setHost(QStringLiteral("www.qrz.com"));
        url.setPath(QStringLiteral("/db/") + c, QUrl::DecodedMode);
    } else {
        url.setHost(QStringLiteral("hamcall.net"));
        url.setPath(QStringLiteral("/cgi-bin/do_hamcallexe"));
        QUrlQuery q;
        q.addQueryItem(QStringLiteral("call"), c);
        url.setQuery(q);
    }
    return url;
}

void QrzCom(Program &program, const QString &call)
{
    const QUrl url = callBookUrl(call, program.core().settings);
    if (!url.isEmpty())
        UrlOpener::instance().open(url);
}
