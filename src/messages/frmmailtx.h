#pragma once
#include "ui/controlarray.h"
#include <QDialog>

class MailComposer;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The mail composer window "Mail Tx". It holds the controls; the rules are
// MailComposer's.
class frmMailTx : public QDialog
{
    Q_OBJECT
public:
    explicit frmMailTx(MailComposer &composer);

    ControlArray<QLineEdit> txtMailInfo{QStringLiteral("txtMailInfo")}; // 0 To, 1 From, 2 Length, 5 Subject
    ControlArray<QLabel> lblMailInfo{QStringLiteral("lblMailInfo")};
    QPlainTextEdit *txtMail = nullptr;
    ControlArray<QCheckBox> chkMail{QStringLiteral("chkMail")};     // 0 Private, 1 Return Receipt, 2 Bulletin
    ControlArray<QPushButton> cmdMail{QStringLiteral("cmdMail")};   // 0 Format, 2 Send, 3 Cancel

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    MailComposer &composer_;
};
