#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

// The user's switches at the node: which commands ask for them and which
// tell them, in each node program's dialect. Pure rules; the module that
// sends them and ticks the boxes is NodeSettings.
namespace SettingSwitches {

inline constexpr int BoxCount = 20;  // chkSettings(0..19)
inline constexpr int ModeCount = 7;  // ChkMode(0..6)
using Boxes = std::array<bool, BoxCount>;
using Modes = std::array<bool, ModeCount>;

// The dialect a node-type code speaks here.
enum class Dialect { Corvane, Spider, Clx, Skimmer, Other };
Dialect dialectOf(const QString &nodeType);

// The commands of an Ask button (0 to 4), in sending order. Empty when the
// button asks nothing of that node program. Button 3 on DX Spider gives
// "stat/user" and "sh/filter": the presets between them are the module's.
QStringList askCommands(int Index, const QString &nodeType, const QString &loginCall);

// The DX spots switch (box 0) as the Tell button sends it first.
QString dxSpotsCommand(const QString &nodeType, bool ticked);

// One command per box the dialect knows, in sending order, for the state
// of the boxes (the body of SendSettings, before the re-ask). With known
// given, a box whose state is not known (the node's report left it out) is
// not told: the node keeps what it has.
QStringList tellCommands(const QString &nodeType, const Boxes &boxes, const Boxes *known = nullptr);

// The commands that ask back after a Tell (empty: no re-ask).
QStringList reaskCommands(const QString &nodeType);

// The spot-mode commands of the Tell button of "Modes Accepted"; only a
// Corvane node knows them. Names without an entry are skipped.
QStringList spotModeCommands(const QString &nodeType, const Modes &modes, const QStringList &names);

// The boxes a user's tick of `box` unticks: on DX Spider the four spot-line
// formats state, grid, CQ and ITU exclude each other.
QList<int> exclusiveWith(const QString &nodeType, int box, bool ticked);

}
