#pragma once
#include "ui/controlarray.h"
#include <QDialog>

class Program;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Internet Callsign Lookup": the call-book choices. The password box never
// shows its text.
class frmQrz : public QDialog
{
    Q_OBJECT
public:
    explicit frmQrz(Program &program);

    ControlArray<QRadioButton> optWho{QStringLiteral("optWho")};         // 0 HamCall, 1 QRZ
    ControlArray<QRadioButton> optService{QStringLiteral("optService")}; // 0 Premium, 1 Standard, 2 Detailed
    ControlArray<QLineEdit> txtQrz{QStringLiteral("txtQrz")};             // 0 user name, 1 password
    ControlArray<QCheckBox> chkCallLookup{QStringLiteral("chkCallLookup")}; // 0 Enabled, 1 Default browser
    ControlArray<QPushButton> cmdQRZ{QStringLiteral("cmdQRZ")};           // 0 Save, 1 Help, 2 Exit
    QGroupBox *fraQRZ = nullptr, *fraService = nullptr, *fraSelection = nullptr;

    void Form_Load();
    void optWho_Click(int Index);
    void optService_Click(int Index);
    void cmdQRZ_Click(int Index);

private:
    Program &program_;
};
