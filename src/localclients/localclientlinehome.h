#pragma once
#include <QString>

class Program;

// What the node link hands to the local clients.
namespace LocalClientLines {
// A node's runaway notice (switches the serial spot forwarding off).
void CheckRunaway(Program &program, const QString &line);
// A node line for the logger server and the serial copy.
void SendLocal(Program &program, const QString &line);
// A line of the local serial input that must not reach the node.
bool IsQuitCommand(Program &program, const QString &line);
}
