/*
 * Builds one line of controls per connection-table row and keeps both sides in step. User input
 * goes from a control's handler straight into ConnectionTable; the table answers through
 * rowChanged and rowsChanged, which lead to refreshRow and syncRows, and these write the row's
 * values back with the controls' signals blocked so that no change echoes. Controls for new rows
 * are created on demand by ShowRowControls, in rising order, and are kept from then on. Positions
 * and sizes are reckoned in twips and turned into pixels at the widget; Form_Resize stretches the
 * status column to the window's width.
 */
#include "nodedir/frmnodeinfo.h"
#include "platform/controlcolours.h"
#include "program/core.h"
#include "program/program.h"
#include "nodedir/connectiontable.h"
#include "ui/events.h"
#include "ui/plaintooltip.h"
#include "ui/twips.h"
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {
constexpr int kFrameTop = 120;
// Twips from one row's top to the next, counted from the hidden row 0: row 1 starts at 325, row 3
// at 975.
constexpr int kRowPitch = 325;

// Remembers the colour in the "backColour" property, so a refresh that changes nothing costs no
// restyling. A negative colour removes the control's own background.
void setBack(QWidget *w, int colour)
{
    // The isValid test matters for colour 0: a missing property also reads as 0, and black would
    // otherwise count as already set.
    if (w->property("backColour").toInt() == colour && w->property("backColour").isValid())
        return;
    if (colour < 0)
        ControlColours::clearBack(w);
    else
        ControlColours::setBack(w, ControlColours::fromValue(colour));
    w->setProperty("backColour", colour);
}

// Writes table text into a box without emitting textChanged, which would send it back to the table
// through setField. Equal text is left untouched because setText moves the cursor to the end,
// which would disturb someone typing.
void setTextQuietly(QLineEdit *box, const QString &text)
{
    if (box->text() == text)
        return;
    const QSignalBlocker quiet(box);
    box->setText(text);
}
}

// Reads back what setBack stored; a null widget or one that was never coloured gives -1.
int frmNodeInfo::backColour(const QWidget *w)
{
    const QVariant v = w ? w->property("backColour") : QVariant();
    return v.isValid() ? v.toInt() : -1;
}

// The order counts: Frame1 must exist before ShowRowControls(0), which parents controls to it and
// measures its font. The closing syncRows picks up rows the table held before the signals were
// connected.
frmNodeInfo::frmNodeInfo(Program &program, QWidget *parent)
    : QWidget(parent, Qt::Window), program_(program), table_(program.connectionTable())
{
    setObjectName(QStringLiteral("frmNodeInfo"));
    setWindowTitle(QStringLiteral("Node Connections"));
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));

    Command1 = new QPushButton(QStringLiteral("On Top"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("Not On Top"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    lblTableStatus = new QLabel(this);
    lblTableStatus->setObjectName(QStringLiteral("lblTableStatus"));
    Events::onButtonClick(Command1, [this] { Command1_Click(); });
    Events::onButtonClick(Command2, [this] { Command2_Click(); });

    // The hidden templates, element 0.
    ShowRowControls(0);

    connect(&table_, &ConnectionTable::rowChanged, this, &frmNodeInfo::refreshRow);
    connect(&table_, &ConnectionTable::rowsChanged, this, &frmNodeInfo::syncRows);
    Form_Load();
    syncRows();
}

frmNodeInfo::~frmNodeInfo() = default;

void frmNodeInfo::Form_Load()
{
    const Settings &s = program_.core().settings;
    const int w = Twips::toPixelsX(this, s.FrmNodeInfoWidth);
    const int h = Twips::toPixelsY(this, s.FrmNodeInfoHeight);
    // The status column keeps room for its texts in this platform's fonts,
    // whatever width the design or the stored placement gives the window.
    const int least = Twips::toPixelsX(this, statusLeft() + kStatusRoom + 160);
    // With the narrowest time column the least width is 11475 + 4500 + 160 = 16135 twips, so a
    // smaller stored width is widened to that. A stored height of zero or less falls back to 3975.
    resize(std::max(least, w > 0 ? w : Twips::toPixelsX(this, 12375)), h > 0 ? h : Twips::toPixelsY(this, 3975));
    move(Twips::toPixelsX(this, s.FrmNodeInfoLeft), Twips::toPixelsY(this, s.FrmNodeInfoTop));
}

// A minimised or maximised window leaves the settings as they are, so they keep the last normal
// placement.
void frmNodeInfo::takePlacement()
{
    Settings &s = program_.core().settings;
    if (isMinimized() || isMaximized())
        return;
    // Position comes from the outer frame and size from the inner area, matching what move() and
    // resize() expect in Form_Load; mixing them would shift or grow the window by its borders at
    // each start.
    const QRect g = frameGeometry();
    // Adding 0.5 before the cut to int rounds to the nearest twip: 3974.6 is stored as 3975.
    s.FrmNodeInfoHeight = int(Twips::fromPixelsY(this, height()) + 0.5);
    s.FrmNodeInfoWidth = int(Twips::fromPixelsX(this, width()) + 0.5);
    s.FrmNodeInfoTop = int(Twips::fromPixelsY(this, g.y()) + 0.5);
    s.FrmNodeInfoLeft = int(Twips::fromPixelsX(this, g.x()) + 0.5);
}

// The connect time's cell holds a day count and the time in this
// platform's font; the status follows it.
int frmNodeInfo::connTimeWidth() const
{
    const QFontMetrics fm(Frame1->font());
    // The cut to int drops the fraction, so 1 is added to keep the text from being clipped: 1100.4
    // gives 1101.
    const int text = int(Twips::fromPixelsX(this, fm.horizontalAdvance(QStringLiteral("00 d 00:00:00 ")))) + 1;
    return std::max(1095, text);
}

// The time cell's left edge, its width and a gap of 60: 10320 + 1095 + 60 = 11475 at the least.
int frmNodeInfo::statusLeft() const { return 10320 + connTimeWidth() + 60; }

// Creates, places and wires the controls of row r, to be called once per row. Row 0 gets the same
// controls but stays hidden and has no handlers.
void frmNodeInfo::ShowRowControls(int r)
{
    const int top = r * kRowPitch;
    auto place = [&](QWidget *w, int left, int width, int height) {
        Twips::place(w, left, top, width, height);
        // A child added to a window already on screen stays hidden until it is shown explicitly,
        // so new rows need this call.
        w->setVisible(r > 0);
    };
    auto label = [&](ControlArray<QLabel> &arr, int left, int width, int height, const QString &tip) {
        QLabel *l = arr.load(r, new QLabel(Frame1));
        l->setTextFormat(Qt::PlainText); // status texts carry the node's call
        if (!tip.isEmpty())
            l->setToolTip(tip);
        place(l, left, width, height);
        return l;
    };
    auto field = [&](ControlArray<QLineEdit> &arr, int left, int width, const QString &hint,
                     const QString &tip) {
        QLineEdit *e = arr.load(r, new QLineEdit(Frame1));
        e->setPlaceholderText(hint);
        if (!tip.isEmpty())
            e->setToolTip(tip);
        place(e, left, width, 285);
        return e;
    };
    using CT = ConnectionTable;
    QLabel *nr = label(lblNr, 120, 255, 255, QString());
    nr->setText(r == 0 ? QStringLiteral("#") : QString::number(r));
    QPushButton *del = cmdDel.load(r, new QPushButton(QStringLiteral("X"), Frame1));
    del->setToolTip(QStringLiteral("Delete this outgoing connection."));
    place(del, 360, 255, 225);
    QCheckBox *box = chkAuto.load(r, new QCheckBox(Frame1));
    box->setToolTip(QStringLiteral("Auto Reconnect if Disconnected"));
    place(box, 695, 135, 255);
    QPushButton *conn = txtConn.load(r, new QPushButton(QStringLiteral("Conn"), Frame1));
    place(conn, 900, 735, 255);
    QLineEdit *call = field(txtMyCall, 1680, 1335, CT::kTemplateMyCall,
                            QStringLiteral("My Call for this connection.  ALL calls must have unique SSIDs."));
    QLineEdit *comments = field(txtComments, 3000, 1095, CT::kTemplateComments,
                                QStringLiteral("Use any comments you want."));
    QLineEdit *node = field(txtNode, 4080, 1215, CT::kTemplateNode, QStringLiteral("Node's Call"));
    label(lblType, 8160, 495, 255, QStringLiteral("Type of Node.  Cannot be edited."))
        ->setText(CT::kTemplateType);
    QLineEdit *address = field(txtAddress, 5280, 2175, CT::kTemplateAddress, QStringLiteral("Required.  "));
    label(lblIP, 8640, 1335, 255, QStringLiteral("Ip used for connection."));
    QLineEdit *port = field(txtPort, 7440, 615, CT::kTemplatePort, QStringLiteral("Port."));
    // A row added later takes the width Form_Resize last gave element 0; the template itself
    // starts with kStatusRoom.
    const int statusWidth = r > 0 && lblStatus[0] ? int(Twips::fromPixelsX(this, lblStatus[0]->width()))
                                                  : kStatusRoom;
    label(lblStatus, statusLeft(), statusWidth, 285, QString())->setText(CT::kTemplateStatus);
    label(lblDisconnects, 9960, 375, 255, QStringLiteral("Number of unforced disconnects."))
        ->setText(CT::kTemplateDisconnects);
    label(lblConnTime, 10320, connTimeWidth(), 255, QString())->setText(CT::kTemplateConnTime);
    for (QLineEdit *e : {call, comments, node, address, port})
        e->installEventFilter(this);
    // The template stops here, so nothing it does can reach table row 0.
    if (r == 0)
        return;

    // Fields that make up a node record refuse the record's separators.
    Events::onButtonClick(del, [this, r] { table_.cmdDel_Click(r); });
    // The handlers hold r by value, which ties each control to its row number for as long as it
    // exists.
    Events::onButtonClick(conn, [this, r] { table_.connClicked(r); });
    Events::onCheckClick(box, [this, r, box] { table_.setAuto(r, box->isChecked() ? 1 : 0); });
    using F = ConnectionTable::Field;
    // Each edit is cleaned, shown in its cleaned form and then stored. Since the box is corrected
    // before setField, a refreshRow set off by the store finds equal text and leaves the cursor
    // alone.
    auto bind = [this, r](QLineEdit *e, F f) {
        Events::onTextChange(e, [this, r, e, f] {
            QString t = NodeRows::storableField(e->text());
            if (f == F::Node) {
                QString upper = t;
                // Running every character through the key rule also covers pasted text, which
                // arrives without key presses.
                for (QChar &c : upper)
                    c = ConnectionTable::txtNode_KeyPress(c);
                t = upper;
            }
            if (t != e->text()) {
                const int pos = e->cursorPosition();
                setTextQuietly(e, t);
                // setText has put the cursor at the end, so the old position is restored, limited
                // to the new length: position 8 in a text cut to 7 characters becomes 7.
                e->setCursorPosition(std::min(pos, int(t.size())));
            }
            table_.setField(r, f, t);
        });
    };
    bind(call, F::MyCall);
    bind(comments, F::Comments);
    bind(node, F::Node);
    bind(address, F::Address);
    bind(port, F::Port);
}

// Builds the rows still lacking controls, then refreshes them all: with shownRows_ at 3 and
// highestRow() at 5, rows 4 and 5 are created.
void frmNodeInfo::syncRows()
{
    const int n = table_.highestRow();
    while (shownRows_ < n)
        ShowRowControls(++shownRows_);
    for (int r = 1; r <= n; ++r)
        refreshRow(r);
    lblTableStatus->setText(table_.TableStatus);
    // Gives the new rows' status labels the width that fits the present window.
    Form_Resize();
}

void frmNodeInfo::refreshRow(int r)
{
    // A row may be reported before syncRows has built its controls; such a call is dropped, and
    // syncRows fills the row when it creates it.
    if (r < 1 || r > shownRows_ || r > table_.highestRow())
        return;
    const NodeRow &row = table_.row(r);
    setTextQuietly(txtMyCall[r], row.txtMyCall);
    setTextQuietly(txtComments[r], row.txtComments);
    setTextQuietly(txtNode[r], row.txtNode);
    setTextQuietly(txtAddress[r], row.txtAddress);
    setTextQuietly(txtPort[r], row.txtPort);
    {
        // Keeps the box from emitting while its state is taken from the row, so the value is not
        // handed back through setAuto.
        const QSignalBlocker quiet(chkAuto[r]);
        chkAuto[r]->setChecked(row.chkAuto == 1);
    }
    // The link's captions; a fresh or emptied row shows the design texts
    // as hints until the link writes its own.
    const RowLink &rl = table_.link(r);
    auto caption = [](QLabel *l, const QString &text, const QString &hint) {
        l->setText(text.isEmpty() ? hint : text);
        l->setEnabled(!text.isEmpty());
    };
    txtConn[r]->setText(rl.txtConn);
    caption(lblType[r], rl.lblType, ConnectionTable::kTemplateType);
    caption(lblIP[r], row.lblIP, ConnectionTable::kTemplateIP);
    caption(lblStatus[r], rl.lblStatus, ConnectionTable::kTemplateStatus);
    // A status longer than its column reads whole under the pointer.
    lblStatus[r]->setToolTip(plainToolTip(rl.lblStatus));
    caption(lblDisconnects[r], rl.lblDisconnects, ConnectionTable::kTemplateDisconnects);
    caption(lblConnTime[r], rl.lblConnTime, ConnectionTable::kTemplateConnTime);
    setBack(lblType[r], rl.lblTypeColour);
    setBack(lblStatus[r], rl.lblStatusColour);
    setBack(lblIP[r], rl.lblIPColour);
    setBack(lblDisconnects[r], rl.lblDisconnectsColour);
    setBack(lblConnTime[r], rl.lblConnTimeColour);
    setBack(txtNode[r], rl.txtNodeColour);
    // A duplicate own call turns the field red and hides the connect button and the auto-reconnect
    // box, so the row offers no way to connect until the table clears the flag.
    setBack(txtMyCall[r], row.duplicateCall ? ConnectionTable::kRed : ConnectionTable::kWhite);
    txtConn[r]->setVisible(!row.duplicateCall);
    chkAuto[r]->setVisible(!row.duplicateCall);
}

// Lays out the window from its current size. At 16135 twips the frame gets 16035 and the status
// column 16035 - 11475 - 60 = 4500, which is exactly kStatusRoom; changing a margin here means
// changing the 160 in Form_Load too. The zero limits keep a tiny window from producing negative
// sizes.
void frmNodeInfo::Form_Resize()
{
    const double w = Twips::fromPixelsX(this, width());
    const double h = Twips::fromPixelsY(this, height());
    const double frameWidth = std::max(0.0, w - 100);
    Twips::place(Frame1, 0, kFrameTop + 285, frameWidth, std::max(0.0, h - 440 - 285));
    const double statusWidth = std::max(0.0, frameWidth - statusLeft() - 60);
    // Element 0 is resized along with the rows, because ShowRowControls reads its width for the
    // next new row.
    for (int r : lblStatus.indexes()) {
        QLabel *l = lblStatus[r];
        l->resize(Twips::toPixelsX(this, statusWidth), l->height());
    }
    Twips::place(Command1, 120, 60, 1000, 285);
    Twips::place(Command2, 1200, 60, 1200, 285);
    Twips::place(lblTableStatus, 2520, 60, std::max(0.0, w - 2620), 285);
    table_.tmrNode(1).setEnabled(true);
}

void frmNodeInfo::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmNodeInfo::showTable()
{
    show();
    // Brings the window forward when it was already open behind others, where show() alone changes
    // nothing.
    raise();
    table_.tmrNode(1).setEnabled(true);
}

void frmNodeInfo::closeEvent(QCloseEvent *event)
{
    // Form_Unload: the rows stay loaded; the close only hides the window.
    takePlacement();
    // Must follow takePlacement, or the file would be written with the previous placement.
    program_.core().WriteCfg();
    hide();
    // Ignoring the event stops Qt from closing the widget, so its rows and signal connections live
    // on for the next showTable.
    event->ignore();
}

// Tells the table when a node field loses focus, finding the row by comparing the watched object
// with each txtNode box. The event is passed on in every case, so the box still handles its own
// focus change.
bool frmNodeInfo::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut)
        for (int r : txtNode.indexes())
            if (r > 0 && txtNode[r] == watched)
                table_.txtNode_LostFocus(r);
    return QWidget::eventFilter(watched, event);
}

// Changing a window flag makes Qt hide the window, so visibility is read beforehand and a visible
// window is shown again; a hidden one stays hidden.
void frmNodeInfo::Command1_Click()
{
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (shown)
        show();
}

// Needs the same reading of visibility before the flag change as Command1_Click.
void frmNodeInfo::Command2_Click()
{
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    if (shown)
        show();
}
