#pragma once
#include "ui/controlarray.h"
#include <QDialog>

class MailReader;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class RichTextPane;

// The mail reader window "Mail Rx"; the rules are MailReader's.
class frmMailRx : public QDialog
{
    Q_OBJECT
public:
    explicit frmMailRx(MailReader &reader);

    QGroupBox *Frame1 = nullptr;
    // 0 To, 1 From, 2 Msg #, 3 Date, 4 Time, 5 Subject, 6 Bytes Rx, 7 Length
    ControlArray<QLineEdit> txtMailInfo{QStringLiteral("txtMailInfo")};
    ControlArray<QLabel> lblMailInfo{QStringLiteral("lblMailInfo")};
    RichTextPane *rtbMailRx = nullptr;
    QPlainTextEdit *txtmailrx = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    // 0 Forward, 1 Reply, 2 Delete, 3 Exit, 4 Print
    ControlArray<QPushButton> cmdMail{QStringLiteral("cmdMail")};

    // The body pane's mouse pointer: 0 default (no links), 1 arrow.
    int bodyPointer() const { return bodyPointer_; }
    void setBodyPointer(int pointer);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    MailReader &reader_;
    int bodyPointer_ = 0;
};

// The forward dialogue "Mail Forward", modal over the reader.
class frmForward : public QDialog
{
    Q_OBJECT
public:
    explicit frmForward(MailReader &reader);

    QLabel *lblForward = nullptr;
    QLineEdit *txtForward = nullptr;
    ControlArray<QPushButton> cmdForward{QStringLiteral("cmdForward")}; // 0 Cancel, 1 Send

private:
    MailReader &reader_;
};
