#pragma once
#include <QString>

class FakeNode;
class NodeRows;

// Points connection-table row r (created when missing) at a fake node on
// 127.0.0.1, logging in with this call.
void pointRowAtFakeNode(NodeRows &rows, int r, const FakeNode &node, const QString &call = QStringLiteral("W1AW-2"));
// The same for any port on 127.0.0.1.
void pointRowAtPort(NodeRows &rows, int r, quint16 port, const QString &call = QStringLiteral("W1AW-2"));
