#pragma once
#include <QString>
#include <functional>

class QUrl;

// Where the program may open network connections. The running program goes
// wherever its settings and the user send it; a test run confines it to
// this machine, so that no test talks to, or waits for, the world outside:
// every other address is refused before any name is looked up.
namespace NetReach {

// An address of this machine written as one: 127.0.0.0/8, ::1 or
// "localhost".
bool isLoopback(const QString &host);

// From now on only loopback addresses are reached; onRefused hears each
// other host and the road that asked for it.
using Refusal = std::function<void(const QString &host, const char *road)>;
void confineToLoopback(Refusal onRefused);

// Whether a connection to host may be opened now; a refused one has been
// reported. road names the asker ("node link", "version server", ...).
bool allows(const QString &host, const char *road);
bool allows(const QUrl &url, const char *road);
// The same without a report, for a page that is only shown: off this
// machine it is held, not loaded (the address stays the view's).
bool reachable(const QUrl &url);

} // namespace NetReach
