#pragma once
#include "ui/controlarray.h"
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Web Setup for Wx Plus": the rows of the user's web pages and the fields of
// a new one. The rules are UserWebPages'.
class frmWebWx : public QWidget
{
    Q_OBJECT
public:
    explicit frmWebWx(QWidget *parent = nullptr);

    QGroupBox *fraDisplay = nullptr;   // "Web Page"
    QGroupBox *fraUpdate = nullptr;    // "Add Page"
    ControlArray<QLabel> lblName{QStringLiteral("lblName")};
    ControlArray<QLabel> lblAdd{QStringLiteral("lblAdd")};
    ControlArray<QPushButton> cmdDel{QStringLiteral("cmdDel")};
    ControlArray<QLineEdit> txtWebName{QStringLiteral("txtWebName")};
    ControlArray<QLineEdit> txtWebAddress{QStringLiteral("txtWebAddress")};
    QLineEdit *txtName = nullptr;
    QLineEdit *txtAddress = nullptr;
    ControlArray<QPushButton> cmdNodes{QStringLiteral("cmdNodes")}; // Add, Save, Exit

    // Loads row i (delete button and the two boxes) and shows it.
    void loadRow(int i);
    void Form_Resize();

Q_SIGNALS:
    void unloading();
    void cmdDelClicked(int Index);

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
};
