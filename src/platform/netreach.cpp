/*
 * Gates connections by host: until confineToLoopback() runs every host passes, and afterwards
 * allows() reports and refuses whatever isLoopback() rejects, while reachable() refuses silently.
 */
#include "platform/netreach.h"
#include <QHostAddress>
#include <QUrl>

namespace {
bool confined = false;
NetReach::Refusal refusal;
}

namespace NetReach {

bool isLoopback(const QString &host)
{
    const QString h = host.trimmed();
    if (h.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    // QHostAddress parses literal addresses and looks nothing up, so any other host name gives a
    // null address here.
    const QHostAddress address(h);
    return !address.isNull() && address.isLoopback();
}

void confineToLoopback(Refusal onRefused)
{
    confined = true;
    refusal = std::move(onRefused);
}

bool allows(const QString &host, const char *road)
{
    if (!confined || isLoopback(host))
        return true;
    if (refusal)
        refusal(host, road);
    return false;
}

bool allows(const QUrl &url, const char *road)
{
    return allows(url.host(), road);
}

bool reachable(const QUrl &url)
{
    return !confined || isLoopback(url.host());
}

} // namespace NetReach
