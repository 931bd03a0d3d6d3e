#pragma once
#include "nodedir/noderows.h"
#include "nodelink/rowlink.h"
#include "platform/vbtimer.h"
#include <QObject>
#include <QString>
#include <array>
#include <memory>

class Program;

// The rules of the connection table "Node Connections" without its widgets:
// row creation, the duplicate-call marks, the editing rules of the fields,
// deleting a row, and the table's two timers (the save 500 ms after a call
// change, the connect-time refresh). The window frmNodeInfo shows the rows
// and forwards its events here; the node link writes a row's live state and
// calls refreshRow().
class ConnectionTable : public QObject
{
    Q_OBJECT
public:
    // Rows that can exist and be connected: the per-slot controls and arrays
    // of the node link are made for 50.
    static constexpr int kMaxRows = 50;

    // The texts a fresh row's fields show until they are filled, and the
    // captions of its labels before the node link writes them. They are
    // shown as hints only: a field that shows one holds no text, so an
    // unfilled row is never saved as a node record.
    static const QString kTemplateMyCall;    // "Mycall-0"
    static const QString kTemplateComments;  // "Comments"
    static const QString kTemplateNode;      // "Node call."
    static const QString kTemplateAddress;   // "Node Address."
    static const QString kTemplatePort;      // "Port"
    static const QString kTemplateType;      // "Type"
    static const QString kTemplateIP;        // "IP Number"
    static const QString kTemplateDisconnects; // "0"
    static const QString kTemplateConnTime;  // "connect time"
    static const QString kTemplateStatus;    // "Status of link."

    static constexpr int kWhite = 16777215;
    static constexpr int kRed = 255;

    explicit ConnectionTable(Program &program);
    ~ConnectionTable() override;

    NodeRows &rows() { return rows_; }
    const NodeRows &rows() const { return rows_; }
    NodeRow &row(int r) { return rows_.row(r); }
    // The highest row number (the upper index of lblNr).
    int highestRow() const { return rows_.count(); }

    // Makes sure row n exists. Refused past kMaxRows with a status text in
    // TableStatus (false); rows are created in ascending order.
    bool LoadNodeRows(int n);
    // The table's own status line ("" when there is nothing to say).
    QString TableStatus;

    // Checks every row's login call against the rows above it and marks the
    // repeats; false when a new mark was set.
    bool CheckMyCall();

    // Field edits, by the user or by code; each runs the field's handler.
    enum class Field { MyCall, Comments, Node, Address, Port };
    void setField(int r, Field field, const QString &text);
    void setAuto(int r, int value);

    // Event handlers.
    void txtMyCall_Change(int r);
    void cmdDel_Click(int r);
    static QChar txtNode_KeyPress(QChar key);
    void txtNode_LostFocus(int r);
    void tmrNode_Timer(int element);
    VbTimer &tmrNode(int element) { return *tmrNode_.at(size_t(element)); }

    // The connect button of a row: the node link starts the connection.
    void connClicked(int r);

    // What the node link keeps and shows of a row (status, captions,
    // colours).
    RowLink &link(int r);

    // A row's live state changed (status, captions, colours, marks).
    void refreshRow(int r) { Q_EMIT rowChanged(r); }
    // Row r was given a node from the node list: a login call set by code
    // counts as a call change (the save follows 500 ms later and the
    // duplicate marks are checked again), and the row shows it.
    void rowApplied(int r);

    // A decimal colour value held as text ("65280"); -1 when it is none.
    static int colourValue(const QString &text);

Q_SIGNALS:
    void rowChanged(int r);
    // Rows were added or the whole table was (re)loaded.
    void rowsChanged();

private:
    void afterLoad();

    Program &program_;
    NodeRows &rows_;
    std::array<std::unique_ptr<VbTimer>, 2> tmrNode_;
};
