#pragma once
#include "ui/controlarray.h"
#include <QWidget>

class Program;
class QAction;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class TncScript;

// The TNC window: the node call and the connect-script grid with its
// buttons. It shows and edits the grid of TncScript, which holds the rules.
class FrmTnc : public QWidget
{
    Q_OBJECT
public:
    explicit FrmTnc(Program &program);
    ~FrmTnc() override;

    QLabel *Label2 = nullptr, *lblConnect = nullptr, *Label1 = nullptr, *lblTO = nullptr;
    QLineEdit *txtCluster = nullptr;
    ControlArray<QLineEdit> txtCmd{QStringLiteral("txtCmd")};
    ControlArray<QLineEdit> txtScript{QStringLiteral("txtScript")};
    ControlArray<QLineEdit> txtTimeOut{QStringLiteral("txtTimeOut")};
    ControlArray<QPushButton> cmdMode{QStringLiteral("cmdMode")};
    QPushButton *Command1 = nullptr;
    QMenuBar *menuBar = nullptr;
    QAction *HelpTNC = nullptr;

    // Event handlers.
    void Form_Load();
    void Form_Resize();
    void Form_Unload();
    void cmdMode_Click(int Index);
    void txtTimeOut_KeyPress(int Index, int KeyAscii);

    // Shows the script's grid in the boxes.
    void refresh();

    // Twips of this window's screen.
    int toPixels(int twips) const;
    int toTwips(int pixels) const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void loadRow(int i);
    void unloadRow(int i);

    Program &program_;
    // The script outlives its window (it deletes it last).
    TncScript &script_;
};
