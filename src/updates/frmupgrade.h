#pragma once
#include "ui/controlarray.h"
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// "How to Update Program": the manual update instructions with the buttons
// "Read Me !", "Update" and "Later". The program update fills it and
// connects its buttons.
class frmUpgrade : public QWidget
{
    Q_OBJECT
public:
    explicit frmUpgrade(QWidget *parent = nullptr);

    QPlainTextEdit *Text1 = nullptr;
    ControlArray<QLabel> lblUpgrade{QStringLiteral("lblUpgrade")}; // 0, 1
    QPushButton *Command2 = nullptr;         // "Read Me !"
    QPushButton *cmdStartDownLoad = nullptr; // "Update"
    QPushButton *Command1 = nullptr;         // "Later"
};
