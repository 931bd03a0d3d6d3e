#include "nodedir/noderows.h"
#include "platform/vbrecords.h"
#include "platform/vbruntime.h"
#include <cmath>
#include <limits>
#include <utility>

bool NodeRow::isConfigured() const
{
    return !txtNode.isEmpty() && txtNode != QStringLiteral("Node");
}

void NodeRows::ensureRows(int n)
{
    if (count() >= n)
        return;
    while (count() < n)
        rows_.push_back(NodeRow{});
    if (changed)
        changed();
}

QString NodeRows::loginCallFromField(const QString &field, const QString &ownCall)
{
    if (field.isEmpty() || field == QStringLiteral("-0"))
        return ownCall;
    if (field.startsWith(u'-'))
        return ownCall + field;
    return field;
}

QString NodeRows::loginCallSuffix(const QString &loginCall)
{
    const qsizetype dash = loginCall.lastIndexOf(u'-');
    return dash < 0 ? QStringLiteral("-0") : loginCall.mid(dash);
}

bool NodeRows::isRefusedInField(QChar c)
{
    return c == u'^' || c == u'\r' || c == u'\n' || c == u'"';
}

QString NodeRows::storableField(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (!isRefusedInField(c))
            out += c;
    return out;
}

namespace {
int strictWhole(const QString &field)
{
    const auto v = VbRecords::strictNumber(field);
    if (!v)
        throw NodeRows::LoadError{13, QStringLiteral("Type mismatch")};
    const double r = Vb::roundHalfEven(*v);
    if (r < std::numeric_limits<int>::min() || r > std::numeric_limits<int>::max())
        throw NodeRows::LoadError{6, QStringLiteral("Overflow")};
    return int(r);
}
}

void NodeRows::LoadNodeCfg(const QString &records, const QString &ownCall)
{
    if (records.isEmpty())
        return;
    // The rows filled before a failure stay, and are shown.
    struct Notify
    {
        NodeRows &rows;
        ~Notify()
        {
            if (rows.changed)
                rows.changed();
        }
    } notify{*this};
    const auto quiet = std::exchange(changed, nullptr);
    struct Restore
    {
        NodeRows &rows;
        std::function<void()> saved;
        ~Restore() { rows.changed = std::move(saved); }
    } restore{*this, quiet};
    QStringList lines = records.split(VbRecords::kLineEnd);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    clear();
    ensureRows(int(lines.size()));
    int r = 0;
    for (int pass : {1, 0}) {
        for (const QString &line : lines) {
            const QStringList f = line.split(u'^');
            if (f.size() < 10)
                throw LoadError{9, QStringLiteral("Subscript out of range")};
            const int autoBox = strictWhole(f.at(1));
            if (autoBox != pass)
                continue;
            NodeRow &row = rows_.at(size_t(++r));
            row.chkAuto = autoBox;
            row.txtMyCall = loginCallFromField(f.at(2), ownCall);
            row.txtComments = f.at(3);
            row.txtNode = f.at(4);
            row.txtAddress = f.at(5);
            row.lblIP = f.at(6);
            row.txtPort = f.at(7);
            row.KeepAliveRxMode = f.at(8) != QStringLiteral("False");
            row.KeepAliveMinutes = strictWhole(f.at(9));
        }
    }
}

QStringList NodeRows::nodeOutValues() const
{
    QStringList out;
    int n = 0;
    for (int r = 1; r <= count(); ++r) {
        const NodeRow &row = rows_.at(size_t(r));
        if (!row.isConfigured())
            continue;
        const QStringList fields{QString::number(++n),
                                 row.chkAuto == 1 ? QStringLiteral("1") : QStringLiteral("0"),
                                 loginCallSuffix(row.txtMyCall),
                                 row.txtComments,
                                 row.txtNode,
                                 row.txtAddress,
                                 row.lblIP,
                                 row.txtPort,
                                 row.KeepAliveRxMode ? QStringLiteral("True")
                                                     : QStringLiteral("False"),
                                 QString::number(row.KeepAliveMinutes)};
        QStringList clean;
        for (const QString &f : fields)
            clean << storableField(f);
        out << clean.join(u'^');
    }
    return out;
}
