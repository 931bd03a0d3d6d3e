#pragma once
#include <QDialog>

class Program;
class QCheckBox;
class QPlainTextEdit;
class QPushButton;

// The notice window: refusals, invalid input, hints and alarm e-mail results.
// Users set MsgIsNotice (or EmailSendActive), the caption and the text, and
// show it; it is loaded at first use (Program::frmMsg) and unloaded by OK or
// by closing, so the next notice starts from the design state.
class FrmMsg : public QDialog
{
    Q_OBJECT
public:
    explicit FrmMsg(Program &program);

    // Design caption; some users replace it.
    static QString designCaption() { return QStringLiteral("Error Message"); }

    QPlainTextEdit *txtError = nullptr;
    QCheckBox *chkEmail = nullptr;   // "Don't show this form again."
    QPushButton *Command1 = nullptr; // "OK"

    void Form_Load();
    void Form_Resize();
    void chkEmail_Click();
    void Command1_Click();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    Program &program_;
};
