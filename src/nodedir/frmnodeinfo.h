#pragma once
#include "ui/controlarray.h"
#include <QWidget>

class ConnectionTable;
class Program;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The connection table window "Node Connections". It shows the rows of
// ConnectionTable, one line of controls per row (element 0 of each control
// array is the hidden template), and forwards its events to the table's
// rules. Closing it saves the settings and only hides it.
class frmNodeInfo : public QWidget
{
    Q_OBJECT
public:
    explicit frmNodeInfo(Program &program, QWidget *parent = nullptr);
    ~frmNodeInfo() override;

    QFrame *Frame1 = nullptr; // the table frame
    ControlArray<QLabel> lblNr{QStringLiteral("lblNr")};
    ControlArray<QPushButton> cmdDel{QStringLiteral("cmdDel")};
    ControlArray<QCheckBox> chkAuto{QStringLiteral("chkAuto")};
    ControlArray<QPushButton> txtConn{QStringLiteral("txtConn")};
    ControlArray<QLineEdit> txtMyCall{QStringLiteral("txtMyCall")};
    ControlArray<QLineEdit> txtComments{QStringLiteral("txtComments")};
    ControlArray<QLineEdit> txtNode{QStringLiteral("txtNode")};
    ControlArray<QLabel> lblType{QStringLiteral("lblType")};
    ControlArray<QLineEdit> txtAddress{QStringLiteral("txtAddress")};
    ControlArray<QLabel> lblIP{QStringLiteral("lblIP")};
    ControlArray<QLineEdit> txtPort{QStringLiteral("txtPort")};
    ControlArray<QLabel> lblStatus{QStringLiteral("lblStatus")};
    ControlArray<QLabel> lblDisconnects{QStringLiteral("lblDisconnects")};
    ControlArray<QLabel> lblConnTime{QStringLiteral("lblConnTime")};
    QPushButton *Command1 = nullptr; // "On Top"
    QPushButton *Command2 = nullptr; // "Not On Top"
    QLabel *lblTableStatus = nullptr;

    void Command1_Click();
    void Command2_Click();
    // Shows the window and starts the connect-time refresh.
    void showTable();
    // The window's size and place into the FrmNodeInfo* settings (twips).
    void takePlacement();

    // Background colour of a control as a decimal RGB value (red in the low
    // byte), -1 when it has none of its own.
    static int backColour(const QWidget *w);

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The least width of the status column, in twips.
    static constexpr int kStatusRoom = 4500;
    int connTimeWidth() const;
    int statusLeft() const;
    void Form_Load();
    void Form_Resize();
    void ShowRowControls(int r);
    void syncRows();
    void refreshRow(int r);

    Program &program_;
    ConnectionTable &table_;
    int shownRows_ = 0;
};
