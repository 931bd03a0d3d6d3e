#pragma once
#include "ui/controlarray.h"
#include <QWidget>

class NodeDirectory;
class Program;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// The node list window "Select Telnet Cluster": pick a node from the node
// list or type one, check its address and port and apply it to the
// connection table; below, the node-list update area. It shows the state of
// NodeDirectory::view and forwards its events to NodeDirectory.
class FrmNode : public QWidget
{
    Q_OBJECT
public:
    FrmNode(Program &program, NodeDirectory &directory);
    ~FrmNode() override;

    QLabel *lblNode1 = nullptr, *lblNode2 = nullptr, *lblNode3 = nullptr;
    QComboBox *cboNode = nullptr;
    ControlArray<QLineEdit> txtNodeAddress{QStringLiteral("txtNodeAddress")};
    ControlArray<QLineEdit> txtNodePort{QStringLiteral("txtNodePort")};
    QPushButton *cmdNewNode = nullptr, *cmdDelete = nullptr, *cmdApply = nullptr, *cmdExit = nullptr;
    // The update area.
    QGroupBox *fraUpdate = nullptr;
    ControlArray<QLabel> lblCluster{QStringLiteral("lblCluster")};
    ControlArray<QLineEdit> txtCluster{QStringLiteral("txtCluster")};
    ControlArray<QPushButton> cmdNode{QStringLiteral("cmdNode")};
    QProgressBar *ProgressBar1 = nullptr;
    QCheckBox *Check1 = nullptr;

    // The window's load: fonts, the list rebuild, its place and height.
    void Form_Load();
    // Unloads the window (its height is remembered for the next load).
    void unload();
    void setHeightTwips(int twips);
    int heightTwips() const;

    // Shows the directory's view.
    void refresh();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    Program &program_;
    NodeDirectory &directory_;
    bool unloading_ = false;
};
