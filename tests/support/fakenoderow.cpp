/*
 * Fills one connection row with loopback address, port, call and node name; ensureRows(r) must run
 * before row(r) so that the row exists.
 */
#include "support/fakenoderow.h"
#include "nodedir/noderows.h"
#include "support/fakenode.h"

void pointRowAtPort(NodeRows &rows, int r, quint16 port, const QString &call)
{
    rows.ensureRows(r);
    NodeRow &row = rows.row(r);
    row.txtAddress = QStringLiteral("127.0.0.1");
    row.txtPort = QString::number(port);
    row.txtMyCall = call;
    row.txtNode = QStringLiteral("TESTNODE");
}

void pointRowAtFakeNode(NodeRows &rows, int r, const FakeNode &node, const QString &call)
{
    pointRowAtPort(rows, r, node.port(), call);
}
