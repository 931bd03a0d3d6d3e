#pragma once
#include "nodedir/nodelist.h"
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class FrmNode;
class NodeListDownload;
class Program;

// The node directory: the node list with its file, the node list window's
// rules (frmNode, "Select Telnet Cluster") and the node-list download. The
// window only shows `view` and forwards its events to the handlers here.
class NodeDirectory : public QObject
{
    Q_OBJECT
public:
    explicit NodeDirectory(Program &program);
    ~NodeDirectory() override;

    // ---- the list and its file
    NodeList list;
    // The file of the last load, relative to the program folder:
    // "\dxclusters.dat" or "\cluster.dat".
    QString NodeListFile;
    bool NodeListFourFields = false;
    bool NodeListBuilding = false;
    // The built-in entry's host (the maker's node).
    QString DefaultNodeHost;

    // A load of the node list is GetQvClusters followed by ReadNodeData.
    void GetQvClusters();
    void ReadNodeData();
    void NewReadNodeData();
    // Both in a row: what start-up and the menus run.
    void loadNodeList()
    {
        GetQvClusters();
        ReadNodeData();
    }
    // Where a node-list file lives.
    QString listPath(const QString &name) const;

    // ---- the node list window's state, as the window shows it
    struct View
    {
        QStringList rows;      // cboNode's list: one row per entry
        int listIndex = -1;    // the chosen row, -1 while the text was typed
        QString text;          // cboNode's text
        QString address, port; // txtNodeAddress(0), txtNodePort(0)
        bool fieldsVisible = false; // lblNode2, txtNodeAddress, lblNode3, txtNodePort
        bool addVisible = true, deleteVisible = false, applyVisible = false;
        bool check1 = false;
        QString caption = QStringLiteral("Select Telnet Cluster");
        QString txtCluster0, txtCluster1; // installed and newer list version
        bool updateOkVisible = false;     // lblCluster(2)
        bool progressVisible = false;     // ProgressBar1
        int progress = 0;
        bool updateEnabled = true;        // cmdNode(0) while no download runs
    };
    View view;
    int NodeListSelected = 0;
    bool NodeListDeletePending = false;
    int NodeListFormHeight = 0; // twips; 0 = none remembered
    // The node-list address the version server sent ("" when none).
    QString NodeListUrl;

    // "Dont Show Cluster Update": do not announce a newer node list.
    bool DontShowClusterUpdate() const;
    void setDontShowClusterUpdate(bool on);

    // Event handlers of the window (the window sets `view` first).
    void cboNode_Click();
    void txtNodeAddress_Change();
    void txtNodePort_Change();
    void cmdNewNode_Click();
    void cmdApply_Click();
    void cmdDelete_Click();
    void cmdExit_Click();
    void Check1_Click();
    void Form_Load();
    void Form_Unload(int heightTwips, bool minimised);
    void Form_GotFocus();
    // The main window's "Show Node Updates".
    void shownodes_Click();

    // ---- the window
    FrmNode *frmNode() const;
    FrmNode &loadFrmNode();
    void unloadFrmNode();
    // The menu "Node (Telnet)": load and show the window.
    void showFrmNode();

    NodeListDownload &download() { return *download_; }

    // The view changed: the window shows it again.
    void refresh() { Q_EMIT viewChanged(); }

Q_SIGNALS:
    void viewChanged();

private:
    // The deleted call leaves the list file too.
    void removeFromFile(const QString &call);

    Program &program_;
    QPointer<FrmNode> frmNode_;
    std::unique_ptr<NodeListDownload> download_;
};
