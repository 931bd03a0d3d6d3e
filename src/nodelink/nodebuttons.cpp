/*
 * Handles the node buttons and opens the connection windows. A click runs through optNode_Click,
 * which starts a connect if the slot is down, repaints the button left behind, moves QuerySlot
 * and, for a checked button, ShownSlot, then refreshes the login text and the button row.
 * LoginModule and SetPrimary select a slot by the same route, so the shared slot numbers and the
 * colours change together. Positions and widths are reckoned in twips and turned into pixels at
 * the widget.
 */
#include "program/core.h"
#include "platform/controlcolours.h"
#include "program/program.h"
#include "messages/messagelinehome.h"
#include "nodedir/frmnode.h"
#include "nodedir/frmnodeinfo.h"
#include "nodedir/nodedirectory.h"
#include "nodelink/loginmodule.h"
#include "nodelink/nodelink.h"
#include "nodesettings/settingslinehome.h"
#include "platform/vbtimer.h"
#include "platform/winsockcontrol.h"
#include "ui/captionfit.h"
#include "ui/form1.h"
#include "ui/mainshell.h"
#include "ui/twips.h"
#include <QAction>
#include <QRadioButton>
#include <QTabWidget>

namespace {
constexpr int kShownColour = 16776960; // cyan: the shown slot, link up
constexpr int kFirstButtonLeft = 2040;
constexpr int kButtonGap = 30;

}

void NodeLink::setButtonColour(int s, int colour)
{
    if (QRadioButton *b = optNode(s)) {
        // The number is kept beside the painted colour so that LoginModule's nodeButtonColour can
        // read it back.
        b->setProperty("BackColor", colour);
        ControlColours::setBack(b, ControlColours::fromValue(colour));
    }
}

// Works on plain numbers, without widgets. Widths 900, 1200 and 600 give lefts 2040, 2970 (2040 +
// 900 + 30) and 4200 (2970 + 1200 + 30); the last width moves nothing, and no widths give no
// lefts.
std::vector<int> NodeLink::nodeButtonLefts(const std::vector<int> &widths)
{
    std::vector<int> lefts;
    int left = kFirstButtonLeft;
    for (size_t i = 0; i < widths.size(); ++i) {
        if (i > 0)
            left += widths[i - 1] + kButtonGap;
        lefts.push_back(left);
    }
    return lefts;
}

void NodeLink::layoutNodeButtons()
{
    std::vector<int> widths;
    std::vector<QRadioButton *> buttons;
    // A slot without a button is skipped, so its neighbours close up. Both lists grow together,
    // which keeps lefts[i] matched to buttons[i] below.
    for (int i = 1; i <= optNodeUBound(); ++i)
        if (QRadioButton *b = optNode(i)) {
            const QVariant w = b->property("WidthTwips");
            if (w.isValid()) {
                b->resize(Twips::toPixelsX(b, w.toInt()), b->sizeHint().height());
                // The character count's width can be less than the node's
                // call needs in this font beside the option's circle.
                CaptionFit::widen(b);
            } else {
                b->adjustSize();
            }
            // Measured from the button after sizing, because widen may have made it broader than
            // the "WidthTwips" value.
            widths.push_back(int(Twips::fromPixelsX(b, b->width())));
            buttons.push_back(b);
        }
    const std::vector<int> lefts = nodeButtonLefts(widths);
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->move(Twips::toPixelsX(buttons[i], lefts[i]), buttons[i]->y());
}

void NodeLink::applyProfile(int s)
{
    // "CLX", "RBN" and an unknown node keep the profile in force.
    SettingsLines::applyProfile(program_, slot(s).NodeType, s, false);
}

void NodeLink::optNode_Click(int Index)
{
    // Slot 0 has no selectable button; this also keeps slot() from throwing on an index out of
    // range.
    if (Index < 1 || Index >= int(Slots.size()))
        return;
    if (ownCall().isEmpty()) {
        // Both flags are set before the dialog opens, so they already hold while it is up. The
        // rest of the click still runs once the call returns.
        ConnectAfterSettings = true;
        program_.core().userInfo().ConnectAfterSettings = true;
            program_.core().showIdentityDialog();
    }
    NodeSlot &ns = slot(Index);
    if (!ns.SlotConnected) {
        if (WinsockControl *sock = WinsockOut(Index)) {
            // Closing first drops an attempt still under way, so the new connect starts from a
            // closed socket.
            sock->Close();
            connectSocket(Index);
        }
    }
    // Comes before the new colour is set: when the same button is clicked twice, it gets its plain
    // colour here and the shown colour again below.
    if (LastNodeButton > 0 && optNode(LastNodeButton))
        setButtonColour(LastNodeButton, slot(LastNodeButton).SlotConnected ? NodeConnColour() : NodeDiscColour());
    QuerySlot = Index;
    QRadioButton *b = optNode(Index);
    if (b && b->isChecked()) {
        setButtonColour(Index, ns.SlotConnected ? kShownColour : NodeTryingColour());
        {
            // Keeps this change of the check state from reaching handlers as if the user had made
            // it.
            const QSignalBlocker quiet(b);
            b->setChecked(false);
        }
        ShownSlot = Index;
        applyProfile(Index);
    }
    if (QTabWidget *tabs = program_.form1().SSTab1; tabs && tabs->currentIndex() == 7)
        program_.loginModule().setLoginPaneText(MessageLines::MyJustify(ns.SlotLoginText, 82));
    // Set only now, since the repaint above needed the previous button's number.
    LastNodeButton = Index;
    MessageLines::LinkLoginMsg(program_, QuerySlot);
    program_.mainShell().ResizeLocalUsers();
    layoutNodeButtons();
}

void NodeLink::optNode_MouseDown(int, int Button)
{
    // 2 is the right mouse button, in the classic numbering and in Qt's alike.
    if (Button != 2)
        return;
    const Settings &set = program_.core().settings;
    showNodeInfo(set.FrmNodeInfoLeft, set.FrmNodeInfoTop);
    tmrNode1_->setEnabled(true);
}

void NodeLink::OutgoingConnections_Click()
{
    showNodeInfo(-1, -1);
    tmrNode1_->setEnabled(true);
}

void NodeLink::SetPrimary()
{
    // Acts only while no slot is shown, so a node already chosen is not replaced. The size test
    // must precede slot(1), which throws when that slot doesn't exist.
    if (ShownSlot == 0 && Slots.size() > 1 && slot(1).SlotConnected)
        optNode_Click(1);
}

void NodeLink::TelnetClus_Click()
{
    // A CurrentSlot of 0 counts as down, even if other slots are connected.
    const bool up = CurrentSlot > 0 && CurrentSlot < int(Slots.size()) && slot(CurrentSlot).SlotConnected;
    if (!up) {
        program_.core().AutoReconnectSuspended = true;
        if (QAction *a = program_.form1().AutoReconnect)
            a->setEnabled(false);
    }
    NodeDirectory &nodes = program_.nodeDirectory();
    nodes.GetQvClusters();
    nodes.ReadNodeData();
    nodes.showFrmNode();
    showNodeInfo(-1, -1);
    // Both windows open together: the connection table must not land over
    // the node list's node box, so it moves below that window.
    if (const FrmNode *list = nodes.frmNode()) {
        frmNodeInfo &table = program_.nodeInfoWindow();
        const QRect listFrame = list->frameGeometry();
        // Moves the table straight down until its frame starts one pixel below the list. With the
        // list's bottom at 499 and the table's top at 100 it moves by 400, to 500; its x stays.
        if (table.frameGeometry().intersects(listFrame))
            table.move(table.x(), table.y() + listFrame.bottom() + 1 - table.frameGeometry().top());
    }
}

void NodeLink::showNodeInfo(int left, int top)
{
    // The connection table, on top; at its stored place when given.
    frmNodeInfo &w = program_.nodeInfoWindow();
    // Both values must be zero or more; one negative value leaves the window where it is. The move
    // precedes showTable so that the window appears at its place.
    if (left >= 0 && top >= 0)
        w.move(Twips::toPixelsX(&w, left), Twips::toPixelsY(&w, top));
    w.showTable();
}
