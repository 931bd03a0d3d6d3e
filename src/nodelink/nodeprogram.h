#pragma once
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <optional>
#include <vector>

// The dialects of the node programs as far as the login needs them: the login
// prompts, how a banner names its node program, the paging prompts, what each
// program is sent after login, the spot-history choice of DX Spider, the
// keep-alive commands and the sun-times request. Pure functions and tables.
namespace NodeProgram {

// The login-call prompts, tested in this order, case-sensitive, anywhere in
// the line. Index 3 is also answered with the node password.
inline constexpr std::array<QStringView, 8> LoginPrompts{
    u"Please enter your call:",
    u"login:",
    u"Your callsign:",
    u"Callsign : ",
    u"Please enter your callsign:",
    u"Please enter your callsign at the login prompt.",
    u"Cluster: ",
    u" >",
};
inline constexpr int PasswordAfterPrompt = 3;
// Indexes of every login prompt the line contains, in table order.
std::vector<int> loginPromptsIn(QStringView line);

// The call sign of the Reverse Beacon Network's telnet server, as its prompt
// names it.
inline constexpr QStringView RbnNodeCall = u"RELAY";

// The banner tests, tried in this order; the first that holds applies.
enum class Banner {
    None,
    Corvane,   // "Corvane"           -> "QVZ", SetNodePrompt
    QvzPrompt, // "QVZ >"             -> "QVZ", SetNodePrompt
    ArCluster, // "AR-Cluster"        -> "ARC", SetNodePrompt
    ArcPrompt, // " arc >"            -> "ARC", SetNodePrompt
    DxSpider,  // "DXSpider"          -> "DXS", DxsSetup, SetNodePrompt
    DxNet,     // "DxNet." any case   -> node call from the banner, SetupDxNet
    Clx,       // " CLX" any case     -> "CLX", SetupClx
    WinCluster,// "WinCluster" any    -> "WIN", SetupWinCluster
    Tpz,       // "TPZserver" any     -> "TPZ", SetupTpz
};
Banner recogniseBanner(QStringView line);
// The node-type code a banner test sets; empty for DxNet, whose profile sets it.
QString bannerNodeType(Banner banner);
// A skimmer server names itself so (any case); tested only on an untyped slot.
bool isSkimmerBanner(QStringView line);
// The node call learned so far is the Reverse Beacon Network's server.
bool isRbnNodeCall(QStringView slotNodeCall);

// The prompt, history command and QV11 wish that SetNodePrompt stores for the
// node programs it knows ("QVZ", "ARC", "DXS").
struct NodePromptSetting
{
    QString prompt;
    QString history;
    std::optional<bool> qv11; // unset: left as it is
};
std::optional<NodePromptSetting> nodePromptFor(QStringView nodeType);

// The answers to a paging prompt of the node program, in order; empty when
// the line is none.
QStringList pagePromptAnswers(QStringView nodeType, QStringView line);

// The commands sent (as written) at the first prompt of a login.
QStringList postLoginCommands(QStringView nodeType);

// The spot-history choice on a DX Spider line that names its build: whether
// a choice was made, and which.
struct HistoryChoice
{
    bool chosen = false; // false: the line gives no answer (try the next one)
    QString history;     // "sh/dx" or "sh/mydx"; empty: leave the command as it is
    bool qv11 = false;   // the QV11 record is wanted as well
};
HistoryChoice dxSpiderHistory(QStringView line);

// The keep-alive command of a node program; "KA" (element 0) in Tx mode
// rotates "echo %T" over the connected slots instead.
QString keepAliveCommand(QStringView nodeType, bool rxMode);
inline constexpr QStringView RoundRobinCommand = u"echo %T";
// The line an AR17-capable node is told at login.
QString keepAliveAnnouncement(bool rxMode, int minutes, const QString &programVersion);

// The sun-times request: nothing for DxNet; "sh/sun " and the login call as
// written for Corvane and DX Spider; "sh/sun" upper-cased for the rest.
struct SunRequest
{
    QString text;
    bool upperCase = false;
};
std::optional<SunRequest> sunRequest(QStringView nodeType, const QString &loginCall);

// How a line classifies the node of a connection (first case that holds).
enum class NodeClass {
    None,           // nothing known yet
    Ar17,           // "DX ArPc enabled"
    NotAr17,        // "SET/DX_ARPC command error"
    DxSpider,
    DxNet,
    ClassicOther,   // CLX, WinCluster, or the last spot came from a skimmer
    Corvane,
    Tpz,
    InvalidCallsign // the node refused the login call
};
NodeClass classifyNode(QStringView line, QStringView nodeType, bool lastSpotFromSkimmer);

} // namespace NodeProgram
