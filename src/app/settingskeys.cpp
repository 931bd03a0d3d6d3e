/*
 * Ties each key of the settings file to the way its value is read into the settings and written
 * back. A record is first looked up by its exact key; if that fails, the rule for numbered keys is
 * tried. Writing walks the same table from top to bottom, so the order of the rows is the order in
 * the file, and some readers rely on it. The conversions throw a SettingsRecordError for a value
 * they cannot take. Several rows also act on the running program, setting menu ticks, enabling
 * scheduler elements or filling boxes.
 */
#include "app/settingskeys.h"
#include "program/core.h"
#include "program/program.h"
#include "filters/bandrowpages.h"
#include "filters/bandrows.h"
#include "filters/nodefilters.h"
#include "localclients/localclients.h"
#include "updates/updates.h"
#include "updates/userwebpages.h"
#include "nodedir/noderows.h"
#include "platform/secretstore.h"
#include "platform/vbrecords.h"
#include "platform/vbruntime.h"
#include <QHash>
#include <QLineEdit>
#include <QWidget>
#include <cmath>
#include <limits>

// ---------------------------------------------------------------- conversions

namespace SettingsConvert {

namespace {
// Never returns, which is why the callers may use the optional number right after calling it.
[[noreturn]] void typeMismatch()
{
    throw SettingsRecordError{13, QStringLiteral("Type mismatch")};
}
// The range is tested before the cast because converting a double that does not fit an int is
// undefined in C++. NaN and infinities are refused too; 3000000000 gives error 6. The cast drops a
// fraction, so callers round first in the way they need.
int toInt(double r)
{
    if (!std::isfinite(r) || r < std::numeric_limits<int>::min()
        || r > std::numeric_limits<int>::max())
        throw SettingsRecordError{6, QStringLiteral("Overflow")};
    return int(r);
}
}

QString trimmed(const QString &v)
{
    return v.trimmed();
}

// The lenient reading: no type mismatch is raised here, unlike in the strict conversions below.
double number(const QString &v)
{
    return Vb::Val(v);
}

// Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4; only the rounded value is
// checked for range.
int whole(const QString &v)
{
    return toInt(Vb::roundHalfEven(Vb::Val(v)));
}

// Rounds down instead of to the nearest: 7300.9 gives 7300 and -0.5 gives -1.
int floorOf(const QString &v)
{
    return toInt(std::floor(Vb::Val(v)));
}

// For keys where text that is not a number must be reported as error 13 instead of being read
// leniently.
int strictWhole(const QString &v)
{
    const auto n = VbRecords::strictNumber(v);
    if (!n)
        typeMismatch();
    return toInt(Vb::roundHalfEven(*n));
}

float strictDecimal(const QString &v)
{
    const auto n = VbRecords::strictNumber(v);
    if (!n)
        typeMismatch();
    // Checked before narrowing, since a double beyond the largest float cannot be converted with a
    // defined result.
    if (std::fabs(*n) > double(std::numeric_limits<float>::max()))
        throw SettingsRecordError{6, QStringLiteral("Overflow")};
    return float(*n);
}

// Brings a number to one standard text, so that settings kept as text have the same form after
// reading and before writing.
QString numberText(const QString &v)
{
    return VbRecords::numberText(Vb::Val(v));
}

// The hash forms must match in case, the plain words may be in any case, and everything else must
// be a number, where any value but 0 is true. So "-1", the form boolWhole() writes, reads as true.
// Text that is none of these raises error 13.
bool flag(const QString &v)
{
    const QString t = v.trimmed();
    if (t == QStringLiteral("#TRUE#") || t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t == QStringLiteral("#FALSE#")
        || t.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
        return false;
    const auto n = VbRecords::strictNumber(t);
    if (!n)
        typeMismatch();
    return *n != 0;
}

// Unlike flag(), this gives the words True and False no special meaning; they go through the same
// number reading as other text.
bool nonZero(const QString &v)
{
    return Vb::Val(v) != 0;
}

}

using namespace SettingsConvert;

// ---------------------------------------------------------------- row helpers

namespace {

using RC = SettingsReadContext;
using WC = SettingsWriteContext;
using S = Settings;

// Pairs with flag() and nonZero(), which both take -1 as on and 0 as off.
QString boolWhole(bool on)
{
    return on ? QStringLiteral("-1") : QStringLiteral("0");
}

// A number turned into text with a blank in front (a minus sign in its
// place), "." as the decimal point, at most four decimals.
QString spacedNumber(double value)
{
    // Rounding comes before the sign is chosen: -0.00001 becomes zero and gets the blank, not a
    // minus sign. 9.75 is written as " 9.75" and -1.5 as "-1.5".
    const double r = std::round(value * 10000.0) / 10000.0;
    return (r < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + VbRecords::numberText(std::fabs(r));
}

// Reading actions over one variable.
template<QString S::*m> void rText(RC &c, const QString &v) { c.s.*m = v; }
template<QString S::*m> void rTrimmed(RC &c, const QString &v) { c.s.*m = trimmed(v); }
template<QString S::*m> void rNumberText(RC &c, const QString &v) { c.s.*m = numberText(v); }
template<int S::*m> void rWhole(RC &c, const QString &v) { c.s.*m = whole(v); }
template<int S::*m> void rStrictWhole(RC &c, const QString &v) { c.s.*m = strictWhole(v); }
template<bool S::*m> void rFlag(RC &c, const QString &v) { c.s.*m = flag(v); }
// The key's presence alone means on, whatever its value, even "0". The writer of such a row must
// therefore leave the key out when the setting is off.
template<bool S::*m> void rPresence(RC &c, const QString &) { c.s.*m = true; }

// Written forms over one variable.
template<QString S::*m> void wText(WC &c, const QString &k) { c.putText(k, c.s.*m); }
// An empty text leaves the key out, so the next reading does not touch the setting and its
// starting value stands.
template<QString S::*m> void wTextIfSet(WC &c, const QString &k) { if (!(c.s.*m).isEmpty()) c.putText(k, c.s.*m); }
template<int S::*m> void wWhole(WC &c, const QString &k) { c.put(k, VbRecords::whole(c.s.*m)); }
template<int S::*m> void wWholeIfNonZero(WC &c, const QString &k) { if (c.s.*m != 0) wWhole<m>(c, k); }
template<bool S::*m> void wBool(WC &c, const QString &k) { c.put(k, boolWhole(c.s.*m)); }
// Leaves the key out when the setting is off, so this form suits only settings that start as off.
template<bool S::*m> void wBoolIfOn(WC &c, const QString &k) { if (c.s.*m) wBool<m>(c, k); }
template<bool S::*m> void wFlagWord(WC &c, const QString &k) { c.put(k, VbRecords::flagWord(c.s.*m)); }
// The counterpart of rPresence: writes -1 when on and nothing when off.
template<bool S::*m> void wMinusOneIfOn(WC &c, const QString &k) { if (c.s.*m) c.put(k, QStringLiteral("-1")); }

// The settings that are the check marks of menu items.
#define TICK_ROW(key, item)                                                                        \
    {key, [](RC &c, const QString &v) { c.setTick(QStringLiteral(item), flag(v)); },             \
     [](WC &c, const QString &k) { c.put(k, boolWhole(c.tick(QStringLiteral(item)))); }}

// These macros name the member once for both directions, so a row cannot read one setting and
// write another.
#define WHOLE_ROW(key, member) {key, rWhole<&S::member>, wWhole<&S::member>}
#define FLAG_ROW(key, member) {key, rFlag<&S::member>, wBool<&S::member>}
#define TEXT_ROW(key, member) {key, rText<&S::member>, wText<&S::member>}
// Number texts are written in the form their reading keeps ("" as "0"), so
// a file the program wrote reads back and is written again unchanged.
template<QString S::*m> void wNumberText(WC &c, const QString &k) { c.putText(k, numberText(c.s.*m)); }
// Colours stay number texts in the settings and are brought to the standard form both ways;
// nothing here turns them into a colour value.
#define COLOUR_ROW(key, member) {key, rNumberText<&S::member>, wNumberText<&S::member>}

// Also derives the call without its suffix: "XX0XX-2" gives the base "XX0XX", and a call with no
// dash is its own base. The older key "My Call One" uses this reader too, so whichever record
// comes last in the file wins.
void readMyCall(RC &c, const QString &v)
{
    c.s.LoginCall0 = trimmed(v);
    const qsizetype dash = c.s.LoginCall0.indexOf(u'-');
    c.s.LoginCallBase0 = dash < 0 ? c.s.LoginCall0 : c.s.LoginCall0.left(dash);
}

// Cleared unless it has the six-part form "dd mm N ddd mm W".
void readMyLocation(RC &c, const QString &v)
{
    const QString &t = v;
    // At most two characters may stand before the first blank. In "52 10 N 004 30 E" it is the
    // third character, so p1 is 3.
    const qsizetype p1 = t.indexOf(u' ') + 1; // 1-based, 0 = none
    bool ok = (t.contains(u'W') || t.contains(u'E')) && p1 >= 1 && p1 <= 3;
    if (ok) {
        // A 1-based position is also the 0-based index of the next character, so this search
        // starts just after the first blank. In the example p2 is 6, which leaves two characters
        // between the blanks, and t.at(6) is the N. With no second blank p2 is 0 and the test
        // fails.
        const qsizetype p2 = t.indexOf(u' ', p1) + 1;
        ok = p2 > p1 && p2 - p1 <= 3;
        if (ok) {
            // When the second blank is the last character there is nothing after it; the null
            // character then fails the N or S test.
            const QChar h = p2 < t.size() ? t.at(p2) : QChar();
            ok = h == u'N' || h == u'S';
        }
    }
    // A text that fails is replaced by an empty one instead of raising an error, so the rest of
    // the file is read as usual.
    c.s.MyLocation = ok ? v : QString();
}

// Shared by the two corner settings of the main form: 45000 is taken as 0, other values are kept
// as they are.
void readFormCorner(int &into, const QString &v)
{
    into = whole(v);
    if (into == 45000)
        into = 0;
}

void readPassword(RC &c, QString &into, const QString &v)
{
    const auto clear = c.secrets.open(v);
    // Set before the error is thrown, so a password that cannot be opened leaves an empty text and
    // never the stored sealed form.
    into = clear.value_or(QString());
    if (!clear)
        throw SettingsRecordError{5, QStringLiteral("The stored password cannot be opened by this user")};
}

void writePassword(WC &c, const QString &k, const QString &clear)
{
    // An empty password is written as an empty text without being sealed; any other goes to the
    // file only in sealed form.
    c.put(k, VbRecords::quoted(clear.isEmpty() ? QString() : c.secrets.seal(clear)));
}

// Gives the row now being filled. TncScriptRowCount counts the finished rows and so is also the
// index of the next one; a record beyond the last possible row raises error 9 instead of writing
// outside the arrays.
int scriptRow(RC &c)
{
    if (c.s.TncScriptRowCount < 0 || c.s.TncScriptRowCount >= S::kTncScriptRows)
        throw SettingsRecordError{9, QStringLiteral("Subscript out of range")};
    return c.s.TncScriptRowCount;
}

// Rows whose timeout is 0 are left out, so later rows move up at the next reading: if row 1 of
// rows 0 to 2 has no timeout, row 2 comes back as row 1. The timeout must stay last of the three,
// because reading it is what completes a row.
void writeScriptRows(WC &c, const QString &)
{
    for (int i = 0; i < c.s.TncScriptRowCount && i < S::kTncScriptRows; ++i) {
        const size_t r = size_t(i);
        if (Vb::Val(c.s.TncScriptTimeOut[r]) == 0)
            continue;
        c.putText(QStringLiteral("Tnc Command"), c.s.TncScriptCommand[r]);
        c.putText(QStringLiteral("Tnc Reply"), c.s.TncScriptReply[r]);
        c.putText(QStringLiteral("Tnc TimeOut"), c.s.TncScriptTimeOut[r]);
    }
}

// Pages count from 1 and entry 0 stays unused, hence the size of k + 1. The first page read makes
// both lists two entries long and adds startup button 4. Once webPagesLoaded is set, further page
// and address records are ignored, so reading the file again adds no second set of buttons.
void readWebPage(RC &c, const QString &v)
{
    if (c.webPagesLoaded || v.isEmpty())
        return;
    const int k = ++c.webPagesRead;
    c.s.WebPageNames.resize(size_t(k) + 1);
    c.s.WebPageAddresses.resize(size_t(k) + 1);
    c.s.WebPageNames[size_t(k)] = v;
    // The address comes in a record of its own; clearing it here keeps an older address from
    // staying with the new name if that record is absent.
    c.s.WebPageAddresses[size_t(k)].clear();
    c.core.program().updates().userWebPages().addStartupButton(k + 3, v);
}

// An address belongs to the page name read last, so it has to follow its "Web Page" record; one
// that comes before the first page is ignored.
void readWebAddress(RC &c, const QString &v)
{
    if (c.webPagesLoaded || c.webPagesRead == 0)
        return;
    c.s.WebPageAddresses[size_t(c.webPagesRead)] = v;
}

void writeWebPages(WC &c, const QString &)
{
    // Starts at 1 to pass over the unused first entry. A page beyond the end of the address list
    // is written with an empty address, so that names and addresses stay in pairs.
    for (size_t i = 1; i < c.s.WebPageNames.size(); ++i) {
        c.putText(QStringLiteral("Web Page"), c.s.WebPageNames[i]);
        c.putText(QStringLiteral("Web Address"),
                  i < c.s.WebPageAddresses.size() ? c.s.WebPageAddresses[i] : QString());
    }
}

// Element numbers outside the scheduler's range are ignored.
void setElement(RC &c, int element, bool on)
{
    if (element >= 0 && element < Scheduler::ElementCount)
        c.core.scheduler().TimeCounter(element).setEnabled(on);
}

// The comparison is exact, including letter case.
bool oneOf(const QString &v, std::initializer_list<const char *> allowed)
{
    for (const char *a : allowed)
        if (v == QLatin1String(a))
            return true;
    return false;
}

// Each row holds the key, its reader, its writer and, for numbered keys, a mark that they belong
// to a family. A null reader makes the key known but without effect; a null writer means the row
// writes nothing itself, either because another row writes the key or because it is no longer
// written. Moving a row moves its record in the file, which matters where one reader overrides
// another.
std::vector<SettingsKey> buildTable()
{
    // clang-format off
    return {
    // "DTS" is written first by the writer itself (the time of writing).
    {"DTS", nullptr, nullptr},
    {"My Call", readMyCall, wText<&S::LoginCall0>},
    {"My Name", rTrimmed<&S::MyName>, wText<&S::MyName>},
    TEXT_ROW("My QTH", MyQTH),
    {"My Grid", [](RC &c, const QString &v) { c.s.MyGrid = v.toUpper(); }, wText<&S::MyGrid>},
    TEXT_ROW("Home Cluster", HomeCluster),
    TEXT_ROW("My Email", MyEmail),
    {"My Location", readMyLocation, wText<&S::MyLocation>},
    TEXT_ROW("Gmt Offset", GmtOffsetText),
    {"FormTop", [](RC &c, const QString &v) { readFormCorner(c.s.FormTop, v); }, wWhole<&S::FormTop>},
    {"FormLeft", [](RC &c, const QString &v) { readFormCorner(c.s.FormLeft, v); }, wWhole<&S::FormLeft>},
    {"Form", [](RC &c, const QString &v) { c.s.FormMaximized = v == QStringLiteral("Maximized"); },
     [](WC &c, const QString &k) { c.putText(k, c.formMaximized ? QStringLiteral("Maximized") : QStringLiteral("NotMax")); }},
    WHOLE_ROW("FormWidth", FormWidth),
    WHOLE_ROW("FormHeight", FormHeight),
    WHOLE_ROW("FrmNodeInfoWidth", FrmNodeInfoWidth),
    WHOLE_ROW("FrmNodeInfoHeight", FrmNodeInfoHeight),
    WHOLE_ROW("FrmNodeInfoTop", FrmNodeInfoTop),
    WHOLE_ROW("FrmNodeInfoLeft", FrmNodeInfoLeft),
    {"InputHeight", [](RC &c, const QString &v) { c.s.InputHeight = strictDecimal(v); },
     [](WC &c, const QString &k) { c.put(k, VbRecords::decimal(c.s.InputHeight)); }},
    WHOLE_ROW("ChatTop", ChatTop),
    WHOLE_ROW("ChatLeft", ChatLeft),
    WHOLE_ROW("ChatHeight", ChatHeight),
    WHOLE_ROW("ChatWidth", ChatWidth),
    WHOLE_ROW("AR17Top", AR17Top),
    WHOLE_ROW("AR17Left", AR17Left),
    WHOLE_ROW("AlertTop", AlertTop),
    WHOLE_ROW("AlertLeft", AlertLeft),
    WHOLE_ROW("AlertHeight", AlertHeight),
    WHOLE_ROW("AlertWidth", AlertWidth),
    {"DXBM", rStrictWhole<&S::DxBandMask>, wWhole<&S::DxBandMask>},
    {"LoggerPort", [](RC &c, const QString &v) { c.s.LoggerPort = floorOf(v); },
     [](WC &c, const QString &k) { if (c.s.LoggerPort != 7300) c.put(k, VbRecords::whole(c.s.LoggerPort)); }},
    // The server starts once the whole file is read (ReadCfg), so that its
    // port and "LoggerOnLan" count wherever they stand in the file.
    {"LoggingProgram", rFlag<&S::LoggerEnabled>, wBool<&S::LoggerEnabled>},
    {"LoggerOnLan", rFlag<&S::LoggerOnLan>, wBoolIfOn<&S::LoggerOnLan>},
    {"SendToLog", rStrictWhole<&S::LoggingProgramIndex>, wWhole<&S::LoggingProgramIndex>},
    FLAG_ROW("LoginNode", LoginNode),
    {"DontUseMyFilter", [](RC &c, const QString &v) { c.s.DontUseMyFilter = nonZero(v); }, wBool<&S::DontUseMyFilter>},
    {"DoNotAsk", [](RC &c, const QString &v) {
         // Only an "on" value touches the menu tick; an "off" value leaves it as it stands.
         c.s.DoNotAsk = nonZero(v);
         if (c.s.DoNotAsk)
             c.setTick(QStringLiteral("DontAsk"), true);
     }, wBool<&S::DoNotAsk>},
    TICK_ROW("RejSpots", "RejSpots"),
    TICK_ROW("AutoAlert", "SelectedAlert"),
    TICK_ROW("TalkOnTop", "TalkOnTop"),
    TICK_ROW("AutoTalk", "AutoTalk"),
    TICK_ROW("AutoStart", "AutoStart"),
    FLAG_ROW("AutoFilter", AutoFilter),
    // The switch the login obeys, which the band layout's tick may not show.
    {"Get Missed", [](RC &c, const QString &v) {
         c.core.GetMissedOnes = flag(v);
         c.setTick(QStringLiteral("GetMissedOnes"), c.core.GetMissedOnes);
     }, [](WC &c, const QString &k) { c.put(k, boolWhole(c.core.GetMissedOnes)); }},
    {"Show Spot Nrs", rPresence<&S::ShowSpotNrs>, wMinusOneIfOn<&S::ShowSpotNrs>},
    {"Spot Memory All", [](RC &c, const QString &v) { c.s.SpotMemory[0] = whole(v); },
     [](WC &c, const QString &k) { c.put(k, VbRecords::whole(c.s.SpotMemory[0])); }},
    {"Spot Memory Single", [](RC &c, const QString &v) { c.s.SpotMemory[1] = whole(v); },
     [](WC &c, const QString &k) { c.put(k, VbRecords::whole(c.s.SpotMemory[1])); }},
    TEXT_ROW("Tnc Cluster", TncClusterCall),
    // One triple per script row; the writer writes the whole group at "Tnc Command".
    {"Tnc Command", [](RC &c, const QString &v) { c.s.TncScriptCommand[size_t(scriptRow(c))] = v; }, writeScriptRows},
    {"Tnc Reply", [](RC &c, const QString &v) { c.s.TncScriptReply[size_t(scriptRow(c))] = v; }, nullptr},
    {"Tnc TimeOut", [](RC &c, const QString &v) {
         // The timeout completes the row, so the count moves on only after it is stored. A command
         // and reply without a timeout are overwritten by the next triple.
         c.s.TncScriptTimeOut[size_t(scriptRow(c))] = numberText(v);
         ++c.s.TncScriptRowCount;
     }, nullptr},
    {"Tnc", [](RC &c, const QString &v) {
         // Scheduler element 0 does the reading of both the network and the TNC, so it must run in
         // this mode. Turning the mode off does not stop the element, because "LocalNetwork" may
         // have started it for its own use.
         c.s.TncMode = flag(v);
         if (c.s.TncMode) {
             c.setTick(QStringLiteral("RadioClus"), true);
             setElement(c, 0, true);
         } else {
             c.setTick(QStringLiteral("TelnetClus"), true);
         }
         // The link indicator stands only on a TNC link.
         if (c.tncIndicator)
             c.tncIndicator->setVisible(c.s.TncMode);
     }, wBool<&S::TncMode>},
    WHOLE_ROW("TncPort", TncPort),
    WHOLE_ROW("TncBaud", TncBaud),
    {"TncParity", rText<&S::TncParity>, [](WC &c, const QString &k) {
         // Only the listed words are written. With any other value the key is left out, and the
         // next reading keeps the setting's starting value. The three rows below work the same
         // way.
         if (oneOf(c.s.TncParity, {"Even", "Odd", "Space", "Mark"})) c.putText(k, c.s.TncParity); }},
    {"TncDataBits", rText<&S::TncDataBits>, [](WC &c, const QString &k) {
         // "8" is not in the list, so that choice leaves no record.
         if (oneOf(c.s.TncDataBits, {"4", "5", "6", "7"})) c.putText(k, c.s.TncDataBits); }},
    {"TncStopBits", rText<&S::TncStopBits>, [](WC &c, const QString &k) {
         if (oneOf(c.s.TncStopBits, {"1.5", "2"})) c.putText(k, c.s.TncStopBits); }},
    {"TncFlowControl", rText<&S::TncFlowControl>, [](WC &c, const QString &k) {
         if (oneOf(c.s.TncFlowControl, {"Xon / Xoff", "None", "Both"})) c.putText(k, c.s.TncFlowControl); }},
    TEXT_ROW("TncKA", TncKA),
    {"TncKAtime", rNumberText<&S::TncKAtime>, wNumberText<&S::TncKAtime>},
    {"KaTime", nullptr, wWhole<&S::KeepAliveMinutes0>},
    TICK_ROW("AutoReconnect", "AutoReconnect"),
    {"LocalNetwork", [](RC &c, const QString &v) {
         // Starts the same element 0 as the "Tnc" row; either key is enough to start it and
         // neither stops it.
         c.s.LocalNetwork = flag(v);
         if (c.s.LocalNetwork)
             setElement(c, 0, true);
     }, wBool<&S::LocalNetwork>},
    {"NetworkPort", [](RC &c, const QString &v) {
         c.s.NetworkPort = whole(v);
         if (c.s.NetworkPort == 0)
             c.s.NetworkPort = 1;
     }, [](WC &c, const QString &k) {
         // Port 0 reads back as 1: write the port the reading will keep.
         c.put(k, VbRecords::whole(c.s.NetworkPort == 0 ? 1 : c.s.NetworkPort));
     }},
    WHOLE_ROW("NetworkBaud", NetworkBaud),
    TEXT_ROW("KavloNumberedAdd", VersionServerAddress),
    FLAG_ROW("TalkHide", TalkHide),
    WHOLE_ROW("TalkHeight", TalkHeight),
    WHOLE_ROW("Tnc Top", TncTop),
    WHOLE_ROW("Tnc Left", TncLeft),
    WHOLE_ROW("Tnc Height", TncHeight),
    WHOLE_ROW("Tnc Width", TncWidth),
    {"StartTab", rWhole<&S::StartTab>, [](WC &c, const QString &k) { c.put(k, VbRecords::whole(c.shownTab)); }},
    COLOUR_ROW("ColourForm", ColourForm),
    COLOUR_ROW("ColourRaw", ColourRaw),
    COLOUR_ROW("ColourRawText", ColourRawText),
    COLOUR_ROW("ColourDx", ColourDx),
    COLOUR_ROW("ColourWWV", ColourWWV),
    COLOUR_ROW("ColourLoginMsg", ColourLoginMsg),
    COLOUR_ROW("ColourWx", ColourWx),
    FLAG_ROW("ORLA", WxWebView),
    // One pair per user web page; the writer writes the whole group at "Web Page".
    {"Web Page", readWebPage, writeWebPages},
    {"Web Address", readWebAddress, nullptr},
    COLOUR_ROW("ColourMail", ColourMail),
    COLOUR_ROW("ColourTalk", ColourTalk),
    COLOUR_ROW("ColourAnn", ColourAnn),
    COLOUR_ROW("ColourLocals", ColourLocals),
    COLOUR_ROW("ColourBandPass", ColourBandPass),
    COLOUR_ROW("ColourBandReject", ColourBandReject),
    COLOUR_ROW("ColourSettings", ColourSettings),
    COLOUR_ROW("ColourNodeConn", NodeConnColour),
    COLOUR_ROW("ColourNodeTrying", NodeTryingColour),
    COLOUR_ROW("ColourNodeDisc", NodeDiscColour),
    COLOUR_ROW("ColourTalkTalkee", ColourTalkTalkee),
    COLOUR_ROW("ColourTalkMsg", ColourTalkMsg),
    COLOUR_ROW("ColourTalkUsers", ColourTalkUsers),
    COLOUR_ROW("ColourMissed1", ColourMissed1),
    COLOUR_ROW("ColourMissed2", ColourMissed2),
    WHOLE_ROW("Filter By", FilterBy),

    // ---- display, spots, services and node records
    {"Sys1", [](RC &c, const QString &v) { c.setTick(QStringLiteral("NagOk"), flag(v)); }, wBool<&S::MailNag>},
    {"Sys2", [](RC &c, const QString &v) {
         c.s.LocalUserSpot = flag(v);
         c.setTick(QStringLiteral("LocalUserSpot"), c.s.LocalUserSpot);
     }, wBool<&S::LocalUserSpot>},
    FLAG_ROW("ArNode", ArNode),
    {"Reject Invalid Country", rPresence<&S::RejectInvalidCountry>,
     [](WC &c, const QString &k) { if (c.s.RejectInvalidCountry) c.putText(k, QStringLiteral("TRUE")); }},
    FLAG_ROW("ArCty", ArCty),
    FLAG_ROW("ArIP", ArIP),
    FLAG_ROW("ArBearing", ArBearing),
    FLAG_ROW("ArKm", ArKm),
    FLAG_ROW("ArDistance", ArDistance),
    FLAG_ROW("ArWAZ", ArWAZ),
    FLAG_ROW("ArITU", ArITU),
    FLAG_ROW("ArOrigCty", ArOrigCty),
    FLAG_ROW("ArOrigState", ArOrigState),
    FLAG_ROW("ArDate", ArDate),
    FLAG_ROW("ArComments", ArComments),
    FLAG_ROW("ShowCountryName", ShowCountryName),
    FLAG_ROW("dxsState", DxsState),
    FLAG_ROW("dxsOrigWAZ", DxsOrigWAZ),
    FLAG_ROW("dxsOrigITU", DxsOrigITU),
    FLAG_ROW("DxGrid", ShowDxGrid),
    FLAG_ROW("SpotterGrid", ShowSpotterGrid),
    FLAG_ROW("ClassicDisplay", ClassicDisplay),
    {"ExtraWide", [](RC &c, const QString &v) {
         // The 88 holds only until a "Spot Width" record is read. That row stands further down, so
         // in a file written in table order the stored width has the last word.
         c.s.ExtraWide = flag(v);
         if (c.s.ExtraWide)
             c.s.SpotWidth = 88;
     }, wBool<&S::ExtraWide>},
    TICK_ROW("Sun", "SunCheck"),
    {"SoundOn", [](RC &c, const QString &v) {
         // Each of the lowest 18 bits switches on the sound option of the same number: 5 is bits 0
         // and 2, so options 0 and 2 come on. Clear bits do not switch an option off. Writing uses
         // SoundOnCount and not the options, so code that changes an option must keep the count in
         // step.
         c.s.SoundOnCount = whole(v);
         for (int i = 0; i < 18; ++i)
             if (c.s.SoundOnCount & (1 << i))
                 c.s.SoundOptions[size_t(i)] = true;
     }, wWhole<&S::SoundOnCount>},
    WHOLE_ROW("SoundTop", SoundTop),
    WHOLE_ROW("SoundLeft", SoundLeft),
    WHOLE_ROW("SoundHeight", SoundHeight),
    WHOLE_ROW("SoundWidth", SoundWidth),
    FLAG_ROW("Echo", LocalEcho),
    {"DxARPCoff", rFlag<&S::DxARPCoff>, wBoolIfOn<&S::DxARPCoff>},
    {"Dont Show Cluster Update", [](RC &c, const QString &) {
         // Having the key at all hides them; its value is not looked at. The setting and the menu
         // tick have opposite senses, so one goes on as the other goes off.
         c.s.HideMakerNodes = true;
         c.setTick(QStringLiteral("shownodes"), false);
     }, [](WC &c, const QString &k) { if (c.s.HideMakerNodes) c.putText(k, QStringLiteral("-1")); }},
    {"Display", rWhole<&S::RawDisplayMode>,
     [](WC &c, const QString &k) { c.putText(k, QString::number(c.s.RawDisplayMode)); }},
    // "SpotColor" + band 0..16; read through the family rule.
    {"SpotColor", nullptr, [](WC &c, const QString &) {
         // Makes the 17 records "SpotColor0" to "SpotColor16" itself and does not use the key it
         // is handed.
         for (int n = 0; n <= 16; ++n)
             c.put(QStringLiteral("SpotColor") + QString::number(n), VbRecords::whole(c.s.BandColour[size_t(n)]));
     }, true},
    WHOLE_ROW("Fonts", PaneFontFlags),
    FLAG_ROW("BlackFont", BlackFont),
    WHOLE_ROW("GetNr", GetNr),
    WHOLE_ROW("GetNrTnc", GetNrTnc),
    WHOLE_ROW("Missed", MissedOn),
    {"FixFilterErrors", [](RC &c, const QString &v) {
         // Switching this on forces AutoFilter on as well. The "AutoFilter" row stands earlier, so
         // in a file written in table order this overrides an "off" read there.
         const bool on = flag(v);
         c.setTick(QStringLiteral("CorrectErrors"), on);
         if (on)
             c.s.AutoFilter = true;
     }, [](WC &c, const QString &k) { c.put(k, boolWhole(c.tick(QStringLiteral("CorrectErrors")))); }},
    {"AlarmEmailDisabled", rFlag<&S::AlarmEmailDisabled>, wFlagWord<&S::AlarmEmailDisabled>},
    {"AlarmEmail", [](RC &c, const QString &v) { c.s.EmailSettings[0] = v; },
     [](WC &c, const QString &k) { c.putText(k, c.s.EmailSettings[0]); }},
    {"AlarmISP", [](RC &c, const QString &v) { c.s.EmailSettings[4] = v; },
     [](WC &c, const QString &k) { c.putText(k, c.s.EmailSettings[4]); }},
    {"ISPport", [](RC &c, const QString &v) { c.s.EmailSettings[2] = v; },
     [](WC &c, const QString &k) { c.putText(k, c.s.EmailSettings[2]); }},
    {"ISPpassword", [](RC &c, const QString &v) { readPassword(c, c.s.EmailSettings[3], v); },
     [](WC &c, const QString &k) { writePassword(c, k, c.s.EmailSettings[3]); }},
    {"IspEmail", [](RC &c, const QString &v) { c.s.EmailSettings[1] = v; },
     [](WC &c, const QString &k) { c.putText(k, c.s.EmailSettings[1]); }},
    {"SSL", rFlag<&S::SmtpUseSsl>, wFlagWord<&S::SmtpUseSsl>},
    FLAG_ROW("DontShowEmailForm", DontShowEmailForm),
    TEXT_ROW("UpgradeMsg", UpgradeMsg),
    TEXT_ROW("Dx Font", DxFontName),
    {"Dx Size", [](RC &c, const QString &v) { c.s.DxFontSize = number(v); },
     [](WC &c, const QString &k) { c.putText(k, spacedNumber(c.s.DxFontSize)); }},
    {"Dx Bold", [](RC &c, const QString &v) { c.s.DxFontBold = nonZero(v); }, wBool<&S::DxFontBold>},
    {"Dx Italic", [](RC &c, const QString &v) { c.s.DxFontItalic = nonZero(v); }, wBool<&S::DxFontItalic>},
    WHOLE_ROW("Character Width", CharacterWidth),
    WHOLE_ROW("Character Height", CharacterHeight),
    {"Spot Width", [](RC &c, const QString &v) {
         // Widths from 45 to 130 are kept and anything else becomes 79: 130 stays, while 131 and
         // 44 both turn into 79.
         c.s.SpotWidth = whole(v);
         if (c.s.SpotWidth >= 131 || c.s.SpotWidth < 45)
             c.s.SpotWidth = 79;
     }, [](WC &c, const QString &k) { c.putText(k, spacedNumber(c.s.SpotWidth)); }},
    {"Dx Title Visible", nullptr, [](WC &c, const QString &k) { c.put(k, boolWhole(c.dxTitleVisible)); }},
    {"Premium Service", rFlag<&S::PremiumService>, wBoolIfOn<&S::PremiumService>},
    {"Detailed Service", rFlag<&S::DetailedService>, wBoolIfOn<&S::DetailedService>},
    FLAG_ROW("QrzLookUp", QrzLookUp),
    TEXT_ROW("QrzName", QrzName),
    {"QrzPassword", [](RC &c, const QString &v) { readPassword(c, c.s.QrzPassword, v); },
     [](WC &c, const QString &k) { writePassword(c, k, c.s.QrzPassword); }},
    {"DontLookupDxCall", [](RC &c, const QString &) {
         // The setting says "do not look up" while the menu item says "look up", so the tick is
         // cleared when the key is present.
         c.s.DontLookupDxCall = true;
         c.setTick(QStringLiteral("LookupDxCall"), false);
     }, wBoolIfOn<&S::DontLookupDxCall>},
    {"Default Browser", rPresence<&S::DefaultBrowser>, wBoolIfOn<&S::DefaultBrowser>},
    {"ShLoTW", [](RC &c, const QString &) { c.s.ShowLotw = true; c.s.AutoLotw = true; },
     [](WC &c, const QString &k) {
         // The two keys are written together or not at all. Reading "ShLoTW" also turns AutoLotw
         // on, so "AutoLoTW" has to come after it to put back the real value; in the other order
         // an "off" would be lost.
         if (!c.s.ShowLotw)
             return;
         c.put(k, QStringLiteral("-1"));
         c.put(QStringLiteral("AutoLoTW"), VbRecords::flagWord(c.s.AutoLotw));
     }},
    // Written with "ShLoTW", right after it.
    {"AutoLoTW", rFlag<&S::AutoLotw>, nullptr},
    {"LoTWChecking", rPresence<&S::LotwCheckerOn>, wMinusOneIfOn<&S::LotwCheckerOn>},
    {"SheQSL", [](RC &c, const QString &) { c.s.ShowEqsl = true; c.s.AutoEqsl = true; },
     [](WC &c, const QString &k) {
         // The same pairing as for LoTW: "AutoeQSL" must follow "SheQSL", whose reader turns
         // AutoEqsl on.
         if (!c.s.ShowEqsl)
             return;
         c.put(k, QStringLiteral("-1"));
         c.put(QStringLiteral("AutoeQSL"), VbRecords::flagWord(c.s.AutoEqsl));
     }},
    // Written with "SheQSL", right after it.
    {"AutoeQSL", rFlag<&S::AutoEqsl>, nullptr},
    {"eQSLChecking", rPresence<&S::EqslCheckerOn>, wMinusOneIfOn<&S::EqslCheckerOn>},
    {"Reject Not LoTW/eQSL", [](RC &c, const QString &) { c.s.RejectNotQslMode = -1; },
     [](WC &c, const QString &k) { if (c.s.RejectNotQslMode != 0) c.put(k, QStringLiteral("-1")); }},
    FLAG_ROW("InternetCheckVersion", CheckViaInternet),
    WHOLE_ROW("WebTop", WebTop),
    WHOLE_ROW("WebLeft", WebLeft),
    WHOLE_ROW("WebWidth", WebWidth),
    WHOLE_ROW("WebHeight", WebHeight),
    WHOLE_ROW("WebSetupTop", WebSetupTop),
    WHOLE_ROW("WebSetupLeft", WebSetupLeft),
    WHOLE_ROW("WebSetupWidth", WebSetupWidth),
    WHOLE_ROW("WebSetupHeight", WebSetupHeight),
    WHOLE_ROW("SunTop", SunTop),
    WHOLE_ROW("SunHeight", SunHeight),
    WHOLE_ROW("SunLeft", SunLeft),
    WHOLE_ROW("SunWidth", SunWidth),
    FLAG_ROW("LogDxSpots", SaveSpotsToLog),
    WHOLE_ROW("ReloadHours", ReloadHours),
    WHOLE_ROW("KeepSpotsDays", KeepSpotsDays),
    FLAG_ROW("DeleteDxLogs", DeleteDxLogs),
    FLAG_ROW("LoadLogFileOnStartup", ReloadOnStart),
    {"Tab Correction", [](RC &c, const QString &v) { c.s.TabCorrection = float(number(v)); },
     [](WC &c, const QString &k) { c.put(k, VbRecords::decimal(c.s.TabCorrection)); }},
    {"DownloaderOk", [](RC &c, const QString &) { c.s.DownloaderOk = false; },
     [](WC &c, const QString &k) { if (!c.s.DownloaderOk) c.put(k, QStringLiteral("0")); }},
    {"DownloaderVisible", rPresence<&S::DownloaderVisible>, wMinusOneIfOn<&S::DownloaderVisible>},
    {"ProgramStartUps", rFlag<&S::ProgramStartUps>, wBoolIfOn<&S::ProgramStartUps>},
    {"ProgramStart", [](RC &c, const QString &v) {
         // Each record adds one entry, counted from 1 with entry 0 unused, so the first record
         // makes the list two entries long.
         ++c.s.ProgramStartCount;
         c.s.ProgramStart.resize(size_t(c.s.ProgramStartCount) + 1);
         c.s.ProgramStart[size_t(c.s.ProgramStartCount)] = v;
     }, [](WC &c, const QString &k) {
         // Empty entries are passed over, so those after them move up at the next reading. The
         // size test guards against a count that is larger than the list.
         for (int i = 1; i <= c.s.ProgramStartCount && size_t(i) < c.s.ProgramStart.size(); ++i)
             if (!c.s.ProgramStart[size_t(i)].isEmpty())
                 c.putText(k, c.s.ProgramStart[size_t(i)]);
     }},
    {"VQLog", rFlag<&S::VQLogEnabled>, wBoolIfOn<&S::VQLogEnabled>},
    {"Bob=Dx", rFlag<&S::BobToDx>, wBoolIfOn<&S::BobToDx>},
    // "Freq" + 00..29, the texts of the missed-spot edge boxes; read through
    // the family rule.
    {"Freq", nullptr, [](WC &c, const QString &) {
         // Writes what stands in the boxes now, under two-digit numbers: box 5 goes out as
         // "Freq05". A box that does not exist is written with its default, so the full set of
         // records is always present.
         const BandRowPages &rows = c.core.program().nodeFilters().bandRows();
         for (int n = 0; n < BandRows::Rows * 2; ++n) {
             const QLineEdit *box = rows.missedField(n);
             c.putText(QStringLiteral("Freq%1").arg(n, 2, 10, QLatin1Char('0')),
                       box ? box->text() : BandRows::missedDefault(n));
         }
     }, true},
    {"htmlFile", rText<&S::HtmlFile>, wTextIfSet<&S::HtmlFile>},
    {"GridFile", rText<&S::GridFile>, wTextIfSet<&S::GridFile>},
    {"K3 Port", [](RC &c, const QString &v) {
         // The text is kept just as read; K3Setup(1) is called only when its number is above 0 and
         // below 17.
         c.s.K3Port = v;
         const double port = Vb::Val(v);
         if (port > 0 && port < 17)
             c.core.program().localClients().K3Setup(1);
     }, [](WC &c, const QString &k) {
         // With the radio port off neither key is written, so the port text does not last past
         // this save.
         if (c.s.RadioPortEnabled == 0)
             return;
         c.putText(k, c.s.K3Port);
         if (c.s.K3ReadSpotFreq == 1)
             c.putText(QStringLiteral("K3 Read Spot Freq"), QStringLiteral("1"));
     }},
    // Written with "K3 Port", right after it.
    {"K3 Read Spot Freq", [](RC &c, const QString &) { c.s.K3ReadSpotFreq = 1; }, nullptr},
    {"Show Skimmer Dupes", rPresence<&S::ShowSkimmerDupes>,
     [](WC &c, const QString &k) { if (c.s.ShowSkimmerDupes) c.putText(k, QStringLiteral("True")); }},
    {"WwvSettings", [](RC &c, const QString &v) {
         // Bits 1 and 2 are acted on at once and the whole number is kept for writing, so a value
         // of 3 does both steps. A clear bit changes nothing.
         c.s.WwvSettings = whole(v);
         if (c.s.WwvSettings & 1)
             c.s.OptWWVSelected = 1;
         if (c.s.WwvSettings & 2)
             c.s.cmdRawplus13Caption = QStringLiteral("6");
     }, wWhole<&S::WwvSettings>},
    // The installation's access code; written only when it was changed.
    {"AccessCode", rText<&S::AccessCode>,
     [](WC &c, const QString &k) { if (c.s.AccessCode != QStringLiteral("Tarn")) c.putText(k, c.s.AccessCode); }},
    {"NodeOut", [](RC &c, const QString &v) { c.NodeOutText += v + VbRecords::kLineEnd; },
     [](WC &c, const QString &k) {
         // One "NodeOut" record per value. Reading goes the other way, joining all of them into
         // one text with a line end after each.
         for (const QString &rec : c.nodeOutValues)
             c.putText(k, rec);
     }},

    // ---- keys of older files: read, never written
    {"My Call One", readMyCall, nullptr},
    {"PrimaryNode", [](RC &c, const QString &v) { c.legacyNodeName = v; c.s.SlotNodeName1 = v; }, nullptr},
    {"SelectedNode", [](RC &c, const QString &v) { c.legacyNodeName = v; }, nullptr},
    {"SelectedNodesAddress", [](RC &c, const QString &v) { c.legacyHost = v; c.s.LegacyHost = v; }, nullptr},
    {"PrimaryAddress", [](RC &c, const QString &v) { c.legacyHost = v; c.s.LegacyHost = v; }, nullptr},
    {"NodesNumberedAdd", [](RC &c, const QString &v) { c.legacyNumericAddress = v; }, nullptr},
    {"PrimaryPort", [](RC &c, const QString &v) {
         c.legacyPort = v;
         c.s.SlotPort1 = v;
         // Depends on SlotAddress1 being filled by the time this record is read; an address
         // containing the domain gets port 23 whatever the record says.
         if (c.s.SlotAddress1.contains(kMakerNodeDomain, Qt::CaseInsensitive))
             c.s.SlotPort1 = QStringLiteral("23");
     }, nullptr},
    {"DxSourceToNetwork", [](RC &c, const QString &v) { if (flag(v)) c.s.LoggingProgramIndex = 0; }, nullptr},
    {"WwvWeb", nullptr, nullptr},
    {"FixOptions", nullptr, nullptr},
    {"AlarmEmailOn", rFlag<&S::AlarmEmailWanted>, nullptr},
    {"LotwYN", nullptr, nullptr},
    };
    // clang-format on
}

}

// Built at the first call and never changed afterwards, so pointers to its rows stay valid;
// findSettingsKey() relies on that.
const std::vector<SettingsKey> &settingsKeys()
{
    static const std::vector<SettingsKey> table = buildTable();
    return table;
}

const SettingsKey *findSettingsKey(const QString &key)
{
    // Built once, holding pointers into the table instead of copies. Keys must match in letter
    // case, and if two rows had the same key the later one would be found. Family rows are left
    // out, so a bare "SpotColor" or "Freq" is not found here and goes on to the family rule.
    static const QHash<QString, const SettingsKey *> index = [] {
        QHash<QString, const SettingsKey *> h;
        for (const SettingsKey &k : settingsKeys())
            if (!k.family)
                h.insert(QString::fromLatin1(k.key), &k);
        return h;
    }();
    return index.value(key, nullptr);
}

// Returns true when the key belongs to a numbered family, even if its value could not be placed,
// and false when the key is unknown. A number outside the family raises error 9.
bool readSettingsFamily(SettingsReadContext &ctx, const QString &key, const QString &value)
{
    if (key.left(9) == QStringLiteral("SpotColor")) {
        // The text after the nine letters is the index: "SpotColor12" sets BandColour[12].
        // Negative numbers, fractions and numbers past the end are refused before the value is
        // converted.
        const double n = Vb::Val(key.mid(9));
        if (n < 0 || n >= double(ctx.s.BandColour.size()) || n != std::floor(n))
            throw SettingsRecordError{9, QStringLiteral("Subscript out of range")};
        ctx.s.BandColour[size_t(n)] = whole(value);
        return true;
    }
    // At least two characters must follow "Freq", and the last two are the number: "Freq05" is box
    // 5, while "Freq5" is too short and counts as unknown.
    if (key.left(4) == QStringLiteral("Freq") && key.size() > 5) {
        const double n = Vb::Val(key.right(2));
        if (n < 0 || n >= BandRows::Rows * 2 || n != std::floor(n))
            throw SettingsRecordError{9, QStringLiteral("Subscript out of range")};
        // The box is the value: the missed-spot request and the page read it.
        if (QLineEdit *box = ctx.core.program().nodeFilters().bandRows().missedField(int(n)))
            box->setText(numberText(value));
        // Also reached when the box does not exist; the value is then dropped without an error.
        return true;
    }
    return false;
}

namespace {

// Offers the table through the interface the core works with. It has no data of its own, so one
// shared constant object is enough.
class SettingsKeyRows final : public SettingsKeyTable
{
public:
    void readRecord(SettingsReadContext &ctx, const QString &key, const QString &value) const override
    {
        // A known key with no reader ends here without effect and does not fall through to the
        // family rule. A key that neither the table nor the families know is passed over silently.
        if (const SettingsKey *k = findSettingsKey(key)) {
            if (k->read)
                k->read(ctx, value);
        } else {
            readSettingsFamily(ctx, key, value);
        }
    }

    void writeRecords(SettingsWriteContext &ctx) const override
    {
        // Rows without a writer are skipped. The others are handed their own key, but group and
        // family writers may add further keys, so one row can yield several records or none.
        for (const SettingsKey &k : settingsKeys())
            if (k.write)
                k.write(ctx, QString::fromLatin1(k.key));
    }
};

}

// The object lives until the process ends, so the program object can hand this reference to the
// core without owning it.
const SettingsKeyTable &settingsKeyTable()
{
    static const SettingsKeyRows rows;
    return rows;
}
