#pragma once
#include "ui/controlarray.h"
#include <QDialog>

class Program;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// "Color and Font Selection": the colours of the panes, each band's spot
// text colour, the DX font and the panes that share it, and the tab
// correction. Modeless; every choice shows on the main window at once.
class FrmColour : public QDialog
{
public:
    explicit FrmColour(Program &program);

    QGroupBox *fraColour = nullptr, *fraFont = nullptr, *fraFont2 = nullptr, *Frame1 = nullptr;
    ControlArray<QRadioButton> optColour{QStringLiteral("optColour")};
    ControlArray<QPushButton> cmdColour{QStringLiteral("cmdColour")};
    ControlArray<QLabel> lblFont{QStringLiteral("lblFont")};
    ControlArray<QCheckBox> chkFont{QStringLiteral("chkFont")};
    ControlArray<QPushButton> cmdScroll{QStringLiteral("cmdScroll")};
    QLabel *Label1 = nullptr, *lblTabCorrection = nullptr;
    QCheckBox *chkBlackFont = nullptr;

    QString ColourElementName;
    int ElementColour = 0;
    int PickedColour = 0;

    void optColour_Click(int Index);
    void cmdColour_Click(int Index);
    void chkFont_MouseUp(int Index);
    void chkBlackFont_MouseUp();
    void cmdScroll_Click(int Index);

    int GetElementColour() const;
    void SetElementColour(int colour);

private:
    void buildControls();
    void Form_Load();
    void showFont();
    void setPending(bool pending);
    int storedElementColour() const;
    Program &program_;
};
