#pragma once
#include <QDialog>
#include <array>

class Program;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Dx Spot Log File ": how much spot text the DX pane keeps and the daily
// spot log (keep it, replay it at start-up, delete old files, replay now,
// stop a replay). Every change takes effect at once; the number rules are
// in SpotMemoryRules.
class frmSpots : public QDialog
{
    Q_OBJECT
public:
    explicit frmSpots(Program &program, QWidget *parent = nullptr);
    ~frmSpots() override;

    void Form_Load();
    void chkShowSpotNrs_Click();
    void chkSpots_Click(int Index);
    void cmdMemory_Click(int Index);
    void cmdSpots_Click(int Index);
    void Text1_LostFocus(int Index);
    void txtMemory_LostFocus(int Index);
    // The running reload's count of shown spots.
    void setReloadCount(int count);

    QGroupBox *Frame8 = nullptr;
    std::array<QLineEdit *, 2> txtMemory{};
    std::array<QLabel *, 6> Label1{};
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QCheckBox *chkShowSpotNrs = nullptr;
    std::array<QPushButton *, 2> cmdMemory{};
    QGroupBox *fraSpots = nullptr;
    std::array<QCheckBox *, 3> chkSpots{};
    std::array<QLineEdit *, 2> Text1{};
    QLineEdit *txtReloadNr = nullptr;
    std::array<QPushButton *, 4> cmdSpots{};

private:
    void build();
    void reloadNow();

    Program &program_;
};
