#pragma once
#include "support/fakenode.h"
#include "support/testprogram.h"
#include <QString>

// Logs connection row 1 (call W1AW-2) in on `node`, which greets as a node
// of that program ("DXS", "ARC", "QVZ", "CLX", "DXN", "WIN") called GB7DJK
// greets, and returns once the login is complete and its own last command
// has reached the node. A link already up on slot 1 is closed first, so one
// test can meet several programs. Fails the test (fatally) otherwise.
void logInAs(TestProgram &tp, FakeNode &node, const QString &nodeType);
