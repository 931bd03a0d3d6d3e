#pragma once
#include "nodedir/commsettings.h"
#include "platform/commcontrol.h"
#include <QWidget>
#include <array>

class Program;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The communications window "Port Setup": the node link kind and the TNC's
// serial port and format, the logger server's port, the DDE and serial
// links to logging programs, the data options and the radio port. It shows
// the settings and raises its events; the rules are CommRules' and
// CommSetup's. Its close box only hides it.
class frmComm : public QWidget
{
    Q_OBJECT
public:
    explicit frmComm(Program &program, QWidget *parent = nullptr);
    ~frmComm() override;

    QGroupBox *Frame2 = nullptr;
    std::array<QRadioButton *, 2> optOutgoing{};
    std::array<QGroupBox *, 2> fraCommSetup{};
    std::array<QGroupBox *, 2> Frame3{};
    std::array<QGroupBox *, 2> Frame4{};
    std::array<QRadioButton *, 32> optCommPort{};
    std::array<QRadioButton *, 16> optBaud{};
    std::array<QComboBox *, 4> cboTNC{};
    std::array<QLabel *, 4> lblTnc{};
    QPushButton *cmdTNC = nullptr;
    QLabel *lblWarning = nullptr;
    QGroupBox *fraLocal = nullptr;
    QGroupBox *Frame1 = nullptr;
    QCheckBox *chkDDE = nullptr;
    std::array<QGroupBox *, 2> fraProtocol{};
    QCheckBox *chkLogger = nullptr;
    std::array<QRadioButton *, 2> Option1{};
    QLineEdit *txtPort = nullptr;
    QCheckBox *chkLocalNetwork = nullptr;
    QCheckBox *chkecho = nullptr;
    QGroupBox *fraLog = nullptr;
    std::array<QCheckBox *, 21> chkLog{};
    QLabel *lblData0 = nullptr; // lblData(0)
    QGroupBox *Frame5 = nullptr;
    QCheckBox *Check1 = nullptr;
    QLineEdit *txtK3port = nullptr;
    QLabel *lblTalk = nullptr;
    std::array<QPushButton *, 3> cmdComm{};
    // The device each chosen port number opens: TNC (0), RS-232 link (1)
    // and radio (2), chosen among the machine's serial devices.
    QGroupBox *fraDevices = nullptr;
    std::array<QLabel *, 3> lblDevice{};
    std::array<QComboBox *, 3> cboDevice{};

    // The menu entry "Ports/Logging Program": fills the boxes from the
    // settings and shows the window, locking the node link part while the
    // current connection is up.
    void Communications_Click();

    void chkLog_Click(int Index);
    void cmdComm_Click(int Index);
    void optOutgoing_Click(int Index);
    void optCommPort_Click(int Index);
    void chkLocalNetwork_Click();
    void chkecho_Click();
    void cboTNC_Click(int Index);
    void cmdTNC_Click();
    void Check1_Click();
    void txtK3port_Change();
    void txtK3port_LostFocus();
    // A device chosen for the port number of group Index.
    void cboDevice_Click(int Index);
    // The port number group Index has chosen now (0: none).
    int devicePort(int Index) const;

    // The caption of the chosen option of a group, as a number (0: none).
    static int chosenCaption(const QRadioButton *const *first, int count);
    // A control's own Enabled switch (not its parents').
    static bool ownEnabled(const QWidget *w);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void Form_Load();
    void setTick(QCheckBox *box, bool on);
    static void deselect(QRadioButton *option);
    void selectCaption(int first, int count, int value, bool ports);
    // Lists the machine's devices afresh (devices come and go).
    void listDevices();
    // Each device box shows the choices for its group's port number.
    void showDevices();

    Program &program_;
    CommSetup &setup_;
    bool rulesBusy_ = false;
    bool k3Busy_ = false;
    QList<SerialDevice> devices_;
};
