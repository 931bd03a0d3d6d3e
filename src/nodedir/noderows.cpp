/*
 * Converts between the rows of the connection table and the "^"-separated records of the settings
 * file. LoadNodeCfg rebuilds the rows from records, and nodeOutValues writes the configured rows
 * in the same field order. Both leave element 0 of rows_ unused, so row numbers are also vector
 * indexes. The changed signal tells listeners about added rows, and loading_ holds it back until a
 * load is complete.
 */
#include "nodedir/noderows.h"
#include "platform/vbrecords.h"
#include "platform/vbruntime.h"
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

bool NodeRow::isConfigured() const
{
    return !txtNode.isEmpty() && txtNode != QStringLiteral("Node");
}

// Only adds rows and never removes one. Adding can move the vector, so references to rows from
// before the call may no longer be valid.
void NodeRows::ensureRows(int n)
{
    if (count() >= n)
        return;
    while (count() < n)
        rows_.push_back(NodeRow{});
    if (!loading_)
        Q_EMIT changed();
}

QString NodeRows::loginCallFromField(const QString &field, const QString &ownCall)
{
    // With the own call "KAVLO", both "" and "-0" give "KAVLO", "-7" gives "KAVLO-7", and a text
    // without a leading dash is taken as the whole call.
    if (field.isEmpty() || field == QStringLiteral("-0"))
        return ownCall;
    if (field.startsWith(u'-'))
        return ownCall + field;
    return field;
}

// Turns "KAVLO-7" into "-7" and "KAVLO" into "-0". The part before the dash is not kept:
// loginCallFromField puts the own call there on loading.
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
// A whole number as the record writes it; nothing for a field that is no
// number or does not fit.
std::optional<int> wholeNumber(const QString &field)
{
    const auto v = VbRecords::strictNumber(field);
    if (!v)
        return std::nullopt;
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    const double r = Vb::roundHalfEven(*v);
    // The range is tested before the cast, because converting a double that does not fit an int is
    // undefined.
    if (r < std::numeric_limits<int>::min() || r > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(r);
}
}

std::vector<NodeRows::LoadProblem> NodeRows::LoadNodeCfg(const QString &records, const QString &ownCall)
{
    std::vector<LoadProblem> problems;
    // Empty input leaves the present rows as they are and sends no signal.
    if (records.isEmpty())
        return problems;
    loading_ = true;
    QStringList lines = records.split(VbRecords::kLineEnd);
    // The line end after the last record yields an empty piece, which would otherwise count as a
    // damaged record.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    clear();
    // One row for each record is enough, since a record is placed in at most one pass. Skipped
    // records leave fresh rows at the end.
    ensureRows(int(lines.size()));

    std::vector<QStringList> fields;
    std::vector<std::optional<int>> autoBox;
    fields.reserve(size_t(lines.size()));
    for (int k = 0; k < int(lines.size()); ++k) {
        fields.push_back(lines.at(k).split(u'^'));
        autoBox.push_back(wholeNumber(fields.back().value(1)));
        if (!autoBox.back())
            problems.push_back({k + 1, 13, QStringLiteral("auto-connect value is no number, not loaded")});
    }
    // Each record is placed on its own: a short or damaged one fills what it
    // has and leaves the rest of its row at the defaults, and the records
    // after it load as usual. A record whose auto-connect value is no number
    // is in neither pass, like one with any value other than 0 or 1.
    int r = 0;
    // Auto-connect values 0, 1, 0, 1 put records 2 and 4 into rows 1 and 2, then records 1 and 3
    // into rows 3 and 4.
    for (int pass : {1, 0}) {
        for (size_t k = 0; k < fields.size(); ++k) {
            // An empty optional differs from both pass values, so such a record is skipped here
            // without a test of its own.
            if (autoBox[k] != pass)
                continue;
            const QStringList &f = fields[k];
            NodeRow &row = rows_.at(size_t(++r));
            row.chkAuto = pass;
            row.txtMyCall = loginCallFromField(f.value(2), ownCall);
            row.txtComments = f.value(3);
            row.txtNode = f.value(4);
            row.txtAddress = f.value(5);
            row.lblIP = f.value(6);
            row.txtPort = f.value(7);
            // Anything but the exact text "False" switches this on; a missing field keeps the
            // row's default.
            if (f.size() > 8)
                row.KeepAliveRxMode = f.at(8) != QStringLiteral("False");
            if (const auto minutes = wholeNumber(f.value(9)))
                row.KeepAliveMinutes = *minutes;
            if (f.size() < 10)
                problems.push_back({int(k) + 1, 9, QStringLiteral("%1 fields of 10").arg(f.size())});
            else if (!wholeNumber(f.at(9)))
                problems.push_back({int(k) + 1, 13, QStringLiteral("keep-alive minutes are no number")});
        }
    }
    // Cleared before the signal, so rows that a listener adds in response are announced as usual.
    loading_ = false;
    Q_EMIT changed();
    return problems;
}

QStringList NodeRows::nodeOutValues() const
{
    QStringList out;
    int n = 0;
    for (int r = 1; r <= count(); ++r) {
        const NodeRow &row = rows_.at(size_t(r));
        if (!row.isConfigured())
            continue;
        // The order must match the indexes LoadNodeCfg reads. Numbers run over the saved rows
        // only: with row 2 fresh, rows 1 and 3 become records 1 and 2.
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
        // Each field is cleaned before the join, so the only "^" characters left are the nine
        // separators.
        for (const QString &f : fields)
            clean << storableField(f);
        out << clean.join(u'^');
    }
    return out;
}
