#pragma once
class Program;
namespace Spots {
// Fetches the spots missed while the link was down (the history command of
// the current slot). Until the spot pipeline exists it does nothing.
void GetEm(Program &program);
// The spot parsed last came from a skimmer (its spotter call ends "#").
bool LastSpotFromSkimmer(Program &program);
}
