#pragma once
#include <QString>
#include <QUrl>

class Program;
struct Settings;

// The call-book page of a call: HamCall, or QRZ when `QrzLookUp` is on. The
// call is cleaned (SSID and one-letter suffixes dropped) and goes into the
// address as data, percent-encoded by QUrl. Empty for a call shorter than 3
// characters.
QUrl callBookUrl(const QString &call, const Settings &settings);

// `QrzCom`: opens the call-book page of the call in the default browser.
void QrzCom(Program &program, const QString &call);
