#pragma once
#include <QDialog>
#include <array>

class Program;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

// "Reject Announces/Dx Spots": edits the three reject lists, switches them on
// and off and holds the invalid-country option. The rules live in Spots.
class frmReject : public QDialog
{
    Q_OBJECT
public:
    explicit frmReject(Program &program, QWidget *parent = nullptr);

    void Form_Load();
    void apply_Click(int Index);
    void cboReject_GotFocus(int Index);
    void chkRej_Click();
    void chkInvalid_Click();

    std::array<QLabel *, 3> Label1{};
    std::array<QComboBox *, 3> cboReject{};
    std::array<QPushButton *, 3> apply{};
    QCheckBox *chkRej = nullptr;
    QCheckBox *chkInvalid = nullptr;
    int RejectListIndex = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillBoxes();
    bool selectedItem(int index, int *position) const;
    Program &program_;
};
