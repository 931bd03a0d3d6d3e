/*
 * Keeps the node list, its file and the state of the selection window, and carries chosen nodes
 * into the connection table. Handlers read what the window put into view, change view or list, and
 * mostly end in refresh(), whose signal makes the window redraw. A row number in view.rows is also
 * the entry number in list, so rows are rebuilt whenever the list is loaded. NodeListSelected
 * names the entry that address and port edits go to. Loading resets the list to its built-in entry
 * before merging the file, and deletion runs through the apply handler by way of
 * NodeListDeletePending.
 */
#include "nodedir/nodedirectory.h"
#include "core/callsign.h"
#include "program/core.h"
#include "program/filehelpers.h"
#include "program/program.h"
#include "nodedir/connectiontable.h"
#include "nodedir/frmnode.h"
#include "nodedir/nodelistdownload.h"
#include "nodedir/noderows.h"
#include "nodelink/nodelink.h"
#include "platform/cp1252.h"
#include "platform/textfile.h"
#include "platform/vbruntime.h"
#include "ui/events.h"
#include "ui/form1.h"
#include <QAction>

namespace {
const QString kFourFieldFile = QStringLiteral("\\dxclusters.dat");
const QString kThreeFieldFile = QStringLiteral("\\cluster.dat");
}

// Starts with the built-in entry alone; the file's nodes arrive with the first loadNodeList.
NodeDirectory::NodeDirectory(Program &program)
    : program_(program), download_(std::make_unique<NodeListDownload>(program, *this))
{
    DefaultNodeHost = kMakerNodeHost;
    list.reset(DefaultNodeHost);
    view.rows = list.rowTexts();

    if (QAction *item = program_.form1().shownodes)
        Events::onMenuClick(item, [this] { shownodes_Click(); });
}

NodeDirectory::~NodeDirectory()
{
    if (QAction *item = program_.form1().shownodes)
        item->disconnect(this);
    // The window holds a reference to this object, so it must go first. The QPointer reads null if
    // the window is already gone, and deleting null does nothing.
    delete frmNode_.data();
}

// Strips leading slashes of either kind, so "\dxclusters.dat" becomes "dxclusters.dat" and is
// looked up inside the program folder instead of at a drive's root.
QString NodeDirectory::listPath(const QString &name) const
{
    QString rel = name;
    while (rel.startsWith(QLatin1Char('\\')) || rel.startsWith(QLatin1Char('/')))
        rel.remove(0, 1);
    return program_.folder().path(rel);
}

// ---- the list and its file

void NodeDirectory::GetQvClusters()
{
    NodeListBuilding = true;
    list.reset(DefaultNodeHost);
    view.rows = list.rowTexts();
    // The old row number may mean another entry after the reset, so the choice is dropped.
    view.listIndex = -1;
    NodeListBuilding = false;
    refresh();
}

void NodeDirectory::ReadNodeData()
{
    NewReadNodeData();
}

// Merges the list file into the list and writes the result back to the same file in the same
// format. It adds to whatever the list holds, hence GetQvClusters comes first.
void NodeDirectory::NewReadNodeData()
{
    NodeListFile = kFourFieldFile;
    NodeListFourFields = true;
    QString text = GetBinaryData(program_, listPath(NodeListFile));
    // An empty result from the four-field file selects the three-field one. NodeListFile and
    // NodeListFourFields change together, because removeFromFile later relies on both to read and
    // write the right format.
    if (text.isEmpty()) {
        NodeListFourFields = false;
        NodeListFile = kThreeFieldFile;
        text = GetBinaryData(program_, listPath(NodeListFile));
    }
    const NodeList::MergeResult merged = list.merge(text, NodeListFourFields);
    // Every entry's row, those whose entry a later line changed included.
    view.rows = list.rowTexts();
    // Returning before the write leaves the file on disk as it was when its version can't be read.
    if (merged == NodeList::MergeResult::BadVersion) {
        program_.core().LogError(QStringLiteral("NewReadNodeData"), 13,
                                 QStringLiteral("Type mismatch"));
        refresh();
        return;
    }
    int error = 0;
    // If the write fails, the merged list still stands in memory and is shown, but the displayed
    // version is not updated.
    if (!TextFile::write(listPath(NodeListFile), list.fileText(NodeListFourFields), &error)) {
        program_.core().LogError(QStringLiteral("NewReadNodeData"), error, Vb::errorDescription(error));
        refresh();
        return;
    }
    view.txtCluster0 = QString::number(list.NodeListVersion);
    refresh();
}

// Works on a fresh copy read from disk, so address or port edits that exist just in the in-memory
// list don't slip into the file with the deletion.
void NodeDirectory::removeFromFile(const QString &call)
{
    if (call.trimmed().isEmpty() || NodeListFile.isEmpty())
        return;
    const QString path = listPath(NodeListFile);
    NodeList onDisk;
    onDisk.reset(DefaultNodeHost);
    // Nothing is written unless the file merged fully, since a partial list would replace the
    // whole file.
    if (onDisk.merge(GetBinaryData(program_, path), NodeListFourFields) != NodeList::MergeResult::Done)
        return;
    // Starts at 1 to pass over the built-in entry and runs to the end, so duplicates of the call
    // are cleared too. Emptying the call marks an entry as deleted without moving the others.
    for (int i = 1; i < onDisk.NodeListCount; ++i)
        if (onDisk.entry(i).NodeListCall == call)
            onDisk.entry(i).NodeListCall.clear();
    int error = 0;
    if (!TextFile::write(path, onDisk.fileText(NodeListFourFields), &error))
        program_.core().LogError(QStringLiteral("cmdDelete_Click"), error, Vb::errorDescription(error));
}

// ---- settings the window keeps

bool NodeDirectory::DontShowClusterUpdate() const
{
    return program_.core().settings.HideMakerNodes;
}

void NodeDirectory::setDontShowClusterUpdate(bool on)
{
    program_.core().settings.HideMakerNodes = on;
}

// ---- the window's rules

void NodeDirectory::cboNode_Click()
{
    const int i = view.listIndex;
    if (i < 0 || i >= list.NodeListCount)
        return;
    NodeListSelected = i;
    view.text = view.rows.value(i);
    view.address = list.entry(i).NodeListAddress;
    view.port = list.entry(i).NodeListPort;
    view.fieldsVisible = true;
    view.applyVisible = view.deleteVisible = true;
    view.addVisible = false;
    refresh();
}

void NodeDirectory::txtNodeAddress_Change()
{
    if (!view.text.isEmpty() && NodeListSelected >= 0 && NodeListSelected <= list.NodeListCount)
        list.entry(NodeListSelected).NodeListAddress = view.address;
}

void NodeDirectory::txtNodePort_Change()
{
    if (!view.text.isEmpty() && NodeListSelected >= 0 && NodeListSelected <= list.NodeListCount)
        list.entry(NodeListSelected).NodeListPort = view.port;
}

void NodeDirectory::cmdNewNode_Click()
{
    view.addVisible = false;
    if (view.text.trimmed().isEmpty()) {
        refresh();
        return;
    }
    // A row picked from the list was already loaded by cboNode_Click, so typed text alone needs
    // the lookup.
    if (view.listIndex < 0) {
        view.text = view.text.toUpper();
        int found = -1;
        // Compares the upper-cased text with the whole row text, from row 1 on; the second bound
        // protects rows.at() should the rows be fewer than the entries.
        for (int i = 1; i < list.NodeListCount && i < view.rows.size(); ++i)
            if (view.rows.at(i) == view.text) {
                found = i;
                break;
            }
        if (found > 0) {
            NodeListSelected = found;
            view.address = list.entry(found).NodeListAddress;
            view.port = list.entry(found).NodeListPort;
        } else if (list.NodeListCount < NodeList::kMaxEntries) {
            // The count is read before grow(), so it names the place just past the last existing
            // entry.
            NodeListSelected = list.NodeListCount;
            list.grow();
        }
        view.fieldsVisible = true;
    }
    view.applyVisible = view.deleteVisible = true;
    refresh();
}

// Either finishes a pending deletion or copies the view into a connection-table row, reusing the
// first unconfigured one. With three rows of which row 2 is free, R is 2; with all three
// configured, row 4 is loaded.
void NodeDirectory::cmdApply_Click()
{
    ConnectionTable &table = program_.connectionTable();
    NodeRows &rows = table.rows();
    // A deletion changes the list only: it leaves the connection table alone.
    if (NodeListDeletePending) {
        if (NodeListSelected >= 0 && NodeListSelected <= list.NodeListCount)
            list.entry(NodeListSelected).NodeListCall.clear();
        // Cleared at once, so the next call applies a node again.
        NodeListDeletePending = false;
        return;
    }

    int R = 0;
    for (int r = 1; r <= rows.count(); ++r)
        if (!rows.row(r).isConfigured()) {
            R = r;
            break;
        }
    if (R == 0) {
        R = rows.count() + 1;
        // The table is full: no row beyond those that can connect (the
        // table says so in its status line).
        if (!table.LoadNodeRows(R))
            return;
    }
    if (view.text.isEmpty())
        return;

    QString s = view.text;
    // One pass merely halves a run of blanks, so it repeats: four become two, then one.
    while (s.contains(QStringLiteral("  ")))
        s.replace(QStringLiteral("  "), QStringLiteral(" "));
    const qsizetype blank = s.indexOf(QLatin1Char(' '));
    // The node's call is the text up to the first blank: "NODE-1 Town" gives "NODE-1".
    const QString N = blank < 0 ? s : s.left(blank);

    NodeRow &row = rows.row(R);
    row.txtNode = N;
    row.txtAddress = view.address;
    row.txtPort = view.port;

    const QString O = program_.nodeLink().ownCall();
    const qsizetype dash = O.indexOf(QLatin1Char('-'));
    // k is the number after the dash in the own call, or 0 without a dash. Row 1 uses the own call
    // unchanged and later rows count on from it, which keeps the calls distinct: with a suffix of
    // 2, row 2 gets -3 and row 3 gets -4.
    const int k = dash < 0 ? 0 : Vb::Fix32(Vb::Val(QStringView(O).mid(dash + 1)));
    row.txtMyCall = R == 1 ? O : CleanCall(O, false) + QLatin1Char('-') + QString::number(R - 1 + k);

    const bool typeCleared = blank < 0;
    // A single word clears the row's old type text; with a blank in the text, the type stays as it
    // was.
    if (typeCleared)
        table.link(R).lblType.clear();

    // Comes last, so the table sees the row with all its fields filled in.
    table.rowApplied(R);
}

// Needs a row chosen from the list; typed text alone deletes nothing.
void NodeDirectory::cmdDelete_Click()
{
    if (view.listIndex < 0 || view.listIndex >= list.NodeListCount)
        return;
    const MsgAnswer a = program_.prompter().ask(
        QStringLiteral("Permanently  Delete ") + view.text + QLatin1Char('?'), MsgButtons::OKCancel,
        MsgIcon::Exclamation, QStringLiteral("Delete Node from File"));
    if (a != MsgAnswer::OK)
        return;
    // Copied before the entry is cleared, because removeFromFile finds the node by this call.
    const QString call = list.entry(view.listIndex).NodeListCall;
    list.entry(view.listIndex).NodeListCall.clear();
    // Sends cmdApply_Click down its deletion branch, so no connection row is filled.
    NodeListDeletePending = true;
    cmdApply_Click();
    // The question promises the node leaves the file as well; the built-in
    // entry comes back at every load whatever the file holds.
    if (view.listIndex > 0)
        removeFromFile(call);
    unloadFrmNode();
}

void NodeDirectory::cmdExit_Click()
{
    unloadFrmNode();
}

void NodeDirectory::Check1_Click()
{
    setDontShowClusterUpdate(view.check1);
    // The menu says "show" while the setting says "hide", so the tick is the setting's opposite.
    program_.core().setMenuTick(QStringLiteral("shownodes"), !DontShowClusterUpdate());
    program_.core().DelayedWriteCfg();
}

void NodeDirectory::shownodes_Click()
{
    Core &core = program_.core();
    const bool ticked = core.menuTick(QStringLiteral("shownodes"));
    const bool before = view.check1;
    view.check1 = ticked;
    core.setMenuTick(QStringLiteral("shownodes"), !ticked);
    setDontShowClusterUpdate(view.check1);
    // Check1_Click, which also schedules the settings write, runs when the box really changed: a
    // ticked menu with the box clear sets the box, unticks the menu and lands here.
    if (view.check1 != before)
        Check1_Click();
    refresh();
}

void NodeDirectory::Form_Load()
{
    // Rereads the list from its file, dropping address and port edits left in memory from an
    // earlier showing. The flag keeps a load from starting inside another.
    if (!NodeListBuilding)
        loadNodeList();
    view.listIndex = -1;
    view.text.clear();
    view.address.clear();
    view.port.clear();
    view.fieldsVisible = false;
    view.addVisible = true;
    view.deleteVisible = view.applyVisible = false;
    view.updateOkVisible = false;
    view.progressVisible = false;
    view.txtCluster0 = QString::number(list.NodeListVersion);
    view.check1 = false;
    refresh();
}

void NodeDirectory::Form_Unload(int heightTwips, bool minimised)
{
    // A minimised window's height is not worth restoring, so the earlier value stays.
    if (!minimised)
        NodeListFormHeight = heightTwips;
}

void NodeDirectory::Form_GotFocus()
{
    program_.nodeLink().showNodeInfo(-1, -1);
}

// ---- the window

FrmNode *NodeDirectory::frmNode() const
{
    return frmNode_.data();
}

FrmNode &NodeDirectory::loadFrmNode()
{
    if (!frmNode_) {
        // The pointer is set before Form_Load runs, so code reached during the load finds this
        // window and doesn't create a second one.
        frmNode_ = new FrmNode(program_, *this);
        frmNode_->Form_Load();
    }
    return *frmNode_;
}

void NodeDirectory::unloadFrmNode()
{
    if (FrmNode *w = frmNode_.data()) {
        // Cleared before unload(), so a nested call finds no window and returns; the next
        // loadFrmNode creates a new one.
        frmNode_ = nullptr;
        w->unload();
    }
}

void NodeDirectory::showFrmNode()
{
    FrmNode &w = loadFrmNode();
    // With no height remembered the window opens at 2445 twips; this comes after loading, so it
    // overrides the height set there.
    if (NodeListFormHeight == 0)
        w.setHeightTwips(2445);
    w.show();
}
