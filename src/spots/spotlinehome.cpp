#include "spots/spotlinehome.h"

namespace Spots {

bool dx(Program &, const QString &) { return false; }
bool ar17(Program &, const QString &) { return false; }
bool ShDxReplyLine(Program &, const QString &) { return false; }

void ParseQv11Spot(Program &, const QString &) {}
void QV11_SpotsOthers(Program &, const QString &) {}

}
