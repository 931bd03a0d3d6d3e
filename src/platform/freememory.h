#pragma once

// Hands the memory the allocator holds free back to the system. Start-up
// reads lists of a few hundred thousand calls through large temporary
// texts; once they are gone, the freed pages would otherwise stay with the
// process for the whole run.
namespace FreeMemory {
void giveBack();
}
