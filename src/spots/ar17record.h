#pragma once
#include "spots/currentspot.h"
#include <QStringView>

// The AR17 spot record of AR-Cluster nodes that accepted "set/dx_arpc on":
// 19 "^"-separated fields starting "AR17^", carrying the DX country, both
// zones of the DX station and the spotter's country and state.
namespace Ar17Record {

enum class Result { NotAr17, Failed, Parsed };

// Parses one record into spot (reset first). A record with more fields has
// carets in its comment, which keeps them; one with fewer is Failed and
// leaves spot as it was.
Result parse(QStringView line, CurrentSpot &spot);

} // namespace Ar17Record
