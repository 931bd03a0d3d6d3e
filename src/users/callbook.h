#pragma once
#include <QString>
#include <QUrl>

class Program;
struct Settings;

// Base addresses of the call books and the program's help site.
namespace CallBookHosts {
inline const char *const HamCall = "hamcall.net";
inline const char *const Qrz = "www.qrz.com";
inline const char *const Rac = "www.rac.ca";
inline const char *const Help = "www.velmora.net";
}

// The call-book page of a call: HamCall, or QRZ when `QrzLookUp` is on. The
// call is cleaned (SSID and one-letter suffixes dropped) and goes into the
// address as data, percent-encoded by QUrl. Empty for a call shorter than 3
// characters. The call-book password never goes into an address: every QRZ
// service level opens the call's QRZ page.
QUrl callBookUrl(const QString &call, const Settings &settings);
// The RAC call-book search for a call (no length test).
QUrl racUrl(const QString &call);
// The program's help page on look-ups.
QUrl callBookHelpUrl();

// `QrzCom`: opens the call-book page of the call; faults are ignored.
void QrzCom(Program &program, const QString &call);
// `RacCa`: opens the RAC call-book search for the call.
void RacCa(Program &program, const QString &call);
