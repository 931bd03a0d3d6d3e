#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

// The rows of the connection table (frmNodeInfo) without their widgets: one
// configured node per row, numbered from 1. The window, when it exists, shows
// and edits these rows; the settings file saves them as "NodeOut" records.
struct NodeRow
{
    int chkAuto = 0;     // auto-connect box: 1 = connect at start-up
    QString txtMyCall;   // login call
    QString txtComments; // comment
    QString txtNode;     // node name; empty (or "Node" in older files) marks a fresh row
    QString txtAddress;  // host name or address
    QString lblIP;       // last IP address the row connected to
    QString txtPort;     // TCP port as typed
    // Keep-alive of this row's link. Held per row: a slot looks its settings
    // up through its row (SlotRow), since slots are given in connect order.
    bool KeepAliveRxMode = true;
    int KeepAliveMinutes = 3;

    // Marked as a duplicate login call (not saved): call field red, connect
    // button and auto-connect box hidden. The row's live link state is the
    // node link's (RowLink).
    bool duplicateCall = false;

    // Neither empty nor a fresh row: saved as a node record.
    bool isConfigured() const;
};

// The host of the maker's own node, the built-in entry of the node list and
// of the default node record.
inline const QString kMakerNodeHost = QStringLiteral("dxc.velmora.net");
// The domain that marks an address as one of the maker's nodes.
inline const QString kMakerNodeDomain = QStringLiteral("velmora.net");

class NodeRows : public QObject
{
    Q_OBJECT
public:
    // A record that could not be read whole: its number (1 = first record),
    // the run-time error number of the failed step and what was wrong.
    struct LoadProblem
    {
        int record;
        int number; // 9 a missing field, 13 a value that is no number
        QString what;
    };

    // Rows 1..count(); row(0) is not a row.
    int count() const { return int(rows_.size()) - 1; }
    NodeRow &row(int r) { return rows_.at(size_t(r)); }
    const NodeRow &row(int r) const { return rows_.at(size_t(r)); }
    // Makes sure rows 1..n exist (fresh rows are added).
    void ensureRows(int n);
    void clear() { rows_.assign(1, NodeRow{}); }

    // LoadNodeCfg: rebuilds the table from "NodeOut" record values, each
    // followed by CR LF. Auto-connect records come first, then ordinary ones;
    // records with any other field 1 (or none that is a number) are skipped.
    // ownCall fills the login calls given as a suffix. A record with missing
    // fields, or keep-alive minutes that are no number, still loads, those
    // fields keeping the row's defaults; each such record is reported.
    std::vector<LoadProblem> LoadNodeCfg(const QString &records, const QString &ownCall);

    // The values of the "NodeOut" records, in row order, numbered from 1.
    QStringList nodeOutValues() const;

    // The login call a record's field 2 stands for.
    static QString loginCallFromField(const QString &field, const QString &ownCall);
    // Field 2 as written: the login call from its last "-", "-0" without one.
    static QString loginCallSuffix(const QString &loginCall);

    // "^" separates the record's fields, and line ends and double quotes
    // would break the record itself: a box that takes a row field refuses
    // these characters, and the writer drops any that got in.
    static bool isRefusedInField(QChar c);
    static QString storableField(const QString &text);

Q_SIGNALS:
    // Rows were added or records loaded (the connection table checks the
    // calls and shows the rows); also after a failed load. A load tells once,
    // at its end.
    void changed();

private:
    std::vector<NodeRow> rows_{NodeRow{}};
    // True while a load rebuilds the rows: its own additions stay quiet.
    bool loading_ = false;
};
