#pragma once
#include "display/displayformat.h"
#include <QDialog>
#include <array>

class Program;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "DX Spots": the display-format window. Its rules are DisplayFormatForm's;
// this window shows that state and hands the user's actions to it. Apply
// also tells the node, re-lays the columns, saves and shows the notice.
class frmAR17 : public QDialog
{
    Q_OBJECT
public:
    explicit frmAR17(Program &program, QWidget *parent = nullptr);
    ~frmAR17() override;

    void Form_Load();
    void chkAR17_Click(int Index);
    void optFormat_Click(int Index);
    void cmdAR17_Click(int Index);
    void txtSpotWidth_LostFocus();
    void ClearAr17Labels();
    // The node's capability line lblAR17(0) and the captions of column boxes
    // 8 and 13; an empty text leaves that one as it is.
    void showNodeCapability(const QString &label0, const QString &box8, const QString &box13);

    DisplayFormatForm &form() { return form_; }

    QGroupBox *Frame1 = nullptr;
    std::array<QCheckBox *, DisplayFormatForm::BoxCount> chkAR17{};
    std::array<QLabel *, DisplayFormatForm::MarkCount> lblAvailable{};
    std::array<QRadioButton *, 2> optFormat{};
    QLineEdit *txtSpotWidth = nullptr;
    QLabel *Label1 = nullptr;
    std::array<QLabel *, 2> lblAR17{};
    std::array<QPushButton *, 3> cmdAR17{};

    // Set when Cancel or Exit has discarded the window.
    bool discarded() const { return discarded_; }

protected:
    // From the title bar the window only hides itself.
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void build();
    void showState();

    Program &program_;
    DisplayFormatForm form_;
    bool showing_ = false;
    bool discarded_ = false;
};
