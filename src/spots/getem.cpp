/*
 * GetEm has no effect here, and LastSpotFromSkimmer answers false.
 */
#include "spots/getem.h"
namespace Spots {
void GetEm(Program &) {}
bool LastSpotFromSkimmer(Program &) { return false; }
}
