#pragma once
#include <QString>
#include <QStringView>

// Call-sign and key-press helpers applied to every call a node sends or the
// user types.

// A key code upper-cased when Force is set and it is a lower-case a..z.
int UpperCaseKey(int KeyAscii, bool Force);

// The bare call of a node's or user's text: skimmer calls ("-#" at the end)
// come back unchanged; otherwise blanks, brackets, the SSID ("-2"), anything
// after a blank and a leading "+" go; wild-card entries ("*") stop the
// cleaning; unless KeepSuffix is set, one-character suffixes ("/P", "/M",
// "/1") and a maritime-mobile "/MM..." are cut off too.
QString CleanCall(const QString &Call, bool KeepSuffix);
// The same as a view into Call, for the per-spot paths that only compare the
// result: nothing is copied.
QStringView CleanCallView(QStringView Call, bool KeepSuffix);
