/*
 * Holds what is known about the node programs' texts as functions without state of their own. A
 * line goes through recogniseBanner and bannerNodeType to a three-letter type, and that type is
 * the key for prompts, commands and classes. Callers do the storing and sending. Where tests
 * follow one another the first match wins, so their order is part of the result.
 */
#include "nodelink/nodeprogram.h"
#include "platform/vbruntime.h"

namespace NodeProgram {

// Gives the positions of all matching prompts, in table order. AutoLogin compares them with
// PasswordAfterPrompt, so moving an entry in LoginPrompts means adjusting that constant.
std::vector<int> loginPromptsIn(QStringView line)
{
    std::vector<int> found;
    for (int i = 0; i < int(LoginPrompts.size()); ++i)
        if (line.contains(LoginPrompts[size_t(i)]))
            found.push_back(i);
    return found;
}

// A line with two names gets the upper one: "AR-Cluster" beside "DXSpider" gives ArCluster. The
// tests down to DXSpider heed letter case, the later ones don't.
Banner recogniseBanner(QStringView line)
{
    if (line.contains(u"Corvane"))
        return Banner::Corvane;
    if (line.contains(u"QVZ >"))
        return Banner::QvzPrompt;
    if (line.contains(u"AR-Cluster")) // "AR-Cluster Version 6" included
        return Banner::ArCluster;
    if (line.contains(u" arc >"))
        return Banner::ArcPrompt;
    if (line.contains(u"DXSpider"))
        return Banner::DxSpider;
    if (line.contains(u"DxNet.", Qt::CaseInsensitive))
        return Banner::DxNet;
    // The leading blank keeps a word that merely ends in CLX from matching.
    if (line.contains(u" CLX", Qt::CaseInsensitive))
        return Banner::Clx;
    if (line.contains(u"WinCluster", Qt::CaseInsensitive))
        return Banner::WinCluster;
    if (line.contains(u"TPZserver", Qt::CaseInsensitive))
        return Banner::Tpz;
    return Banner::None;
}

QString bannerNodeType(Banner banner)
{
    switch (banner) {
    case Banner::Corvane:
    case Banner::QvzPrompt: return QStringLiteral("QVZ");
    case Banner::ArCluster:
    case Banner::ArcPrompt: return QStringLiteral("ARC");
    case Banner::DxSpider: return QStringLiteral("DXS");
    case Banner::Clx: return QStringLiteral("CLX");
    case Banner::WinCluster: return QStringLiteral("WIN");
    case Banner::Tpz: return QStringLiteral("TPZ");
    // No type comes from these; the caller handles both cases itself and doesn't store the empty
    // string.
    case Banner::DxNet:
    case Banner::None: break;
    }
    return QString();
}

bool isSkimmerBanner(QStringView line)
{
    for (QStringView text : {QStringView(u"Skimmer Server"), QStringView(u" de Skimmer"),
                             QStringView(u"CWSkimmer"), QStringView(u"CW Skimmer")})
        if (line.contains(text, Qt::CaseInsensitive))
            return true;
    return false;
}

bool isRbnNodeCall(QStringView slotNodeCall)
{
    return slotNodeCall.contains(RbnNodeCall, Qt::CaseInsensitive);
}

// The last value is Qv11Wanted; DXS leaves it open because it depends on the version, see
// dxSpiderHistory. The blank before "dxspider >" is part of the prompt and counts in its length of
// 11.
std::optional<NodePromptSetting> nodePromptFor(QStringView nodeType)
{
    if (nodeType == u"QVZ")
        return NodePromptSetting{QStringLiteral("QVZ >"), QStringLiteral("sh/mydx"), true};
    if (nodeType == u"ARC")
        return NodePromptSetting{QStringLiteral("arc >"), QStringLiteral("sh/dx"), false};
    if (nodeType == u"DXS")
        return NodePromptSetting{QStringLiteral(" dxspider >"), QStringLiteral("sh/mydx"), std::nullopt};
    return std::nullopt;
}

// The answers are to be sent in list order. An empty list means that the line is no paging prompt
// for this type.
QStringList pagePromptAnswers(QStringView nodeType, QStringView line)
{
    if (nodeType == u"DXS" && line.startsWith(u"Press Enter to continue,"))
        return {QStringLiteral(" "), QStringLiteral("SET/PAGE 9999")};
    if (nodeType == u"DXN"
        && (line.startsWith(u"<CR> Continue, <A> Abort")
            || line.startsWith(u"<CR> Continuer, <A> Arreter >")))
        return {QStringLiteral(" "), QStringLiteral("SET/PAGE 0")};
    return {};
}

QStringList postLoginCommands(QStringView nodeType)
{
    if (nodeType == u"ARC")
        return {QStringLiteral("set/dx_arpc on")};
    if (nodeType == u"QVZ" || nodeType == u"DXS")
        return {QStringLiteral("set/kavlo")};
    if (nodeType == u"DXN")
        return {QStringLiteral("set/page 0")};
    return {};
}

// With chosen false the caller tries again on the next line; with chosen true and an empty history
// it keeps its command. "Running DXSpider V1.52 build 58.304" splits into five words, so n is 4;
// both numbers only equal their limits, and the result is "sh/dx".
HistoryChoice dxSpiderHistory(QStringView line)
{
    HistoryChoice choice;
    if (!line.contains(u"Build", Qt::CaseInsensitive)) {
        choice.chosen = true; // the command stays as it was
        return choice;
    }
    const QList<QStringView> words = line.split(u' ');
    const qsizetype n = words.size() - 1;
    if (n < 4) {
        choice.chosen = true;
        choice.history = QStringLiteral("sh/dx");
        return choice;
    }
    // Two blanks in a row make split() return an empty word, which can land in this place.
    if (words[2].isEmpty())
        return choice; // no version word: the next line tries again
    // Both numbers are compared in single precision, as the node states them.
    const float build = float(Vb::Val(words[n]));
    // mid(1) drops the letter before the number. The cast matters: 1.52f is slightly below the
    // double 1.52, so without it version 1.52 itself would count as newer.
    const float version = float(Vb::Val(words[2].mid(1)));
    choice.chosen = true;
    if (build > 58.304f || version > 1.52f) {
        choice.history = QStringLiteral("sh/mydx");
        choice.qv11 = true;
    } else {
        choice.history = QStringLiteral("sh/dx");
    }
    return choice;
}

QString keepAliveCommand(QStringView nodeType, bool rxMode)
{
    if (nodeType == u"QVZ")
        return rxMode ? QStringLiteral("echo %R") : QStringLiteral("echo %T");
    if (nodeType == u"DXS")
        return rxMode ? QStringLiteral("echo Rx") : QStringLiteral("echo Tx");
    if (nodeType == u"ARC")
        return rxMode ? QStringLiteral("KeepAlive Rx") : QStringLiteral("KeepAlive Tx");
    return QStringLiteral(" ");
}

// Rx mode with 10 minutes gives "KeepAlive Rx 10  V" and the program version, with two blanks
// before the V.
QString keepAliveAnnouncement(bool rxMode, int minutes, const QString &programVersion)
{
    return QStringLiteral("KeepAlive ") + (rxMode ? QStringLiteral("Rx ") : QStringLiteral("Tx "))
           + QString::number(minutes) + QStringLiteral("  V") + programVersion;
}

// No value means that nothing is asked. Types not named here, an empty one included, get the plain
// command without the call.
std::optional<SunRequest> sunRequest(QStringView nodeType, const QString &loginCall)
{
    if (nodeType == u"DXN")
        return std::nullopt;
    if (nodeType == u"QVZ" || nodeType == u"DXS")
        return SunRequest{QStringLiteral("sh/sun ") + loginCall, false};
    return SunRequest{QStringLiteral("sh/sun"), true};
}

// The two reply texts come first so that they outrank the type. ARC has no test of its own:
// without either text it gives None and waits for a later line. A skimmer spot outranks QVZ and
// TPZ, and the callsign error is reached only by types without a class above.
NodeClass classifyNode(QStringView line, QStringView nodeType, bool lastSpotFromSkimmer)
{
    if (line.contains(u"DX ArPc enabled"))
        return NodeClass::Ar17;
    if (line.contains(u"SET/DX_ARPC command error"))
        return NodeClass::NotAr17;
    if (nodeType == u"DXS")
        return NodeClass::DxSpider;
    if (nodeType == u"DXN")
        return NodeClass::DxNet;
    if (nodeType == u"CLX" || nodeType == u"WIN" || lastSpotFromSkimmer)
        return NodeClass::ClassicOther;
    if (nodeType == u"QVZ")
        return NodeClass::Corvane;
    if (nodeType == u"TPZ")
        return NodeClass::Tpz;
    if (line.contains(u"is not a valid callsign"))
        return NodeClass::InvalidCallsign;
    return NodeClass::None;
}

} // namespace NodeProgram
