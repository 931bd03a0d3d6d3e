#include "nodedir/connectiontable.h"
#include "program/core.h"
#include "program/program.h"
#include "nodedir/frmnodeinfo.h"
#include "nodelink/nodelink.h"
#include <utility>

const QString ConnectionTable::kTemplateMyCall = QStringLiteral("Mycall-0");
const QString ConnectionTable::kTemplateComments = QStringLiteral("Comments");
const QString ConnectionTable::kTemplateNode = QStringLiteral("Node call.");
const QString ConnectionTable::kTemplateAddress = QStringLiteral("Node Address.");
const QString ConnectionTable::kTemplatePort = QStringLiteral("Port");
const QString ConnectionTable::kTemplateType = QStringLiteral("Type");
const QString ConnectionTable::kTemplateIP = QStringLiteral("IP Number");
const QString ConnectionTable::kTemplateDisconnects = QStringLiteral("0");
const QString ConnectionTable::kTemplateConnTime = QStringLiteral("connect time");
const QString ConnectionTable::kTemplateStatus = QStringLiteral("Status of link.");

ConnectionTable::ConnectionTable(Program &program)
    : program_(program), rows_(program.nodeRows())
{
    for (size_t i = 0; i < tmrNode_.size(); ++i) {
        tmrNode_[i] = std::make_unique<VbTimer>(this);
        connect(tmrNode_[i].get(), &VbTimer::Timer, this, [this, i] { tmrNode_Timer(int(i)); });
    }
    tmrNode(0).setInterval(500);
    tmrNode(1).setInterval(1000);
    connect(&rows_, &NodeRows::changed, this, &ConnectionTable::afterLoad);
}

ConnectionTable::~ConnectionTable() = default;

int ConnectionTable::colourValue(const QString &text)
{
    bool ok = false;
    const long long v = text.trimmed().toLongLong(&ok);
    return ok && v >= 0 && v <= 0xFFFFFF ? int(v) : -1;
}

RowLink &ConnectionTable::link(int r) { return program_.nodeLink().rowLink(r); }

void ConnectionTable::connClicked(int r) { program_.nodeLink().txtConn_Click(r); }

bool ConnectionTable::LoadNodeRows(int n)
{
    if (n > kMaxRows) {
        TableStatus = QStringLiteral("The table is full: at most %1 connections can be set up.")
                          .arg(kMaxRows);
        Q_EMIT rowsChanged();
        return false;
    }
    if (n <= highestRow())
        return true;
    rows_.ensureRows(n);
    return true;
}

void ConnectionTable::afterLoad()
{
    // Filling the call fields counts as changing them for the marks. The
    // save does not follow a load: what was read is what the file holds, and
    // a reading must not rewrite the file (as the reader drops the deferred
    // save its own steps set off).
    CheckMyCall();
    Q_EMIT rowsChanged();
}

void ConnectionTable::rowApplied(int r)
{
    tmrNode(0).restart();
    CheckMyCall();
    refreshRow(r);
}

bool ConnectionTable::CheckMyCall()
{
    const int n = highestRow();
    for (int r = 1; r <= n; ++r)
        rows_.row(r).duplicateCall = false;
    bool result = true;
    // Row 0 is the template row: its call field holds no text, so a row
    // without a login call is marked as its repeat and cannot connect.
    auto call = [this](int r) { return r == 0 ? QString() : rows_.row(r).txtMyCall; };
    for (int i = 0; i <= n; ++i) {
        const QString a = call(i);
        if (a == QStringLiteral("CALL-0"))
            continue;
        for (int j = i + 1; j <= n; ++j) {
            NodeRow &rj = rows_.row(j);
            if (rj.duplicateCall || a != rj.txtMyCall)
                continue;
            rj.duplicateCall = true;
            rj.chkAuto = 0;
            result = false;
        }
    }
    for (int r = 1; r <= n; ++r)
        Q_EMIT rowChanged(r);
    return result;
}

void ConnectionTable::setField(int r, Field field, const QString &text)
{
    if (r < 1 || r > highestRow())
        return;
    NodeRow &row = rows_.row(r);
    switch (field) {
    case Field::MyCall:
        if (row.txtMyCall == text)
            return;
        row.txtMyCall = text;
        txtMyCall_Change(r);
        return;
    case Field::Comments: row.txtComments = text; break;
    case Field::Node: row.txtNode = text; break;
    case Field::Address: row.txtAddress = text; break;
    case Field::Port: row.txtPort = text; break;
    }
    Q_EMIT rowChanged(r);
}

void ConnectionTable::setAuto(int r, int value)
{
    if (r < 1 || r > highestRow())
        return;
    rows_.row(r).chkAuto = value;
    Q_EMIT rowChanged(r);
}

void ConnectionTable::txtMyCall_Change(int)
{
    tmrNode(0).restart();
    CheckMyCall();
}

void ConnectionTable::cmdDel_Click(int r)
{
    if (r < 1 || r > highestRow())
        return;
    // The row number, auto box, call and connect button stay; so does an
    // open connection and the row's slot. With no node name the row is not
    // saved any more.
    NodeRow &row = rows_.row(r);
    row.txtComments.clear();
    row.txtNode.clear();
    row.txtAddress.clear();
    row.txtPort.clear();
    row.lblIP.clear();
    RowLink &rl = link(r);
    rl.lblType.clear();
    rl.lblStatus.clear();
    rl.lblDisconnects.clear();
    rl.lblConnTime.clear();
    Q_EMIT rowChanged(r);
}

QChar ConnectionTable::txtNode_KeyPress(QChar key)
{
    const ushort u = key.unicode();
    return u >= 'a' && u <= 'z' ? QChar(u - 'a' + 'A') : key;
}

void ConnectionTable::txtNode_LostFocus(int r)
{
    if (r < 1 || r > highestRow())
        return;
    QString &node = rows_.row(r).txtNode;
    if (node.endsWith(QStringLiteral("-#"))) {
        node.chop(2);
        Q_EMIT rowChanged(r);
    }
}

void ConnectionTable::tmrNode_Timer(int element)
{
    if (element == 0) {
        tmrNode(0).setEnabled(false);
        program_.core().WriteCfg();
        return;
    }
    if (element == 1) {
        program_.nodeLink().ConnectTime();
        // The clock runs while the window shows, not while it is hidden or
        // minimised.
        const bool showing = program_.nodeInfoWindowLoaded() && program_.nodeInfoWindow().isVisible()
                             && !program_.nodeInfoWindow().isMinimized();
        if (!showing)
            tmrNode(1).setEnabled(false);
    }
}
