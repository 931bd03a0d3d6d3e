#pragma once
#include "ui/controlarray.h"
#include <QWidget>

class Program;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class VbTimer;

// The window in which the user enters a DX spot or an announcement and
// sends it to the node. Its caption tells the two modes apart: "DX Spot"
// (the design) or "Announcement".
class FrmDx : public QWidget
{
    Q_OBJECT
public:
    explicit FrmDx(Program &program);
    ~FrmDx() override;

    QLineEdit *txtDXSpot = nullptr;
    QLineEdit *txtDxFreq = nullptr;
    QPlainTextEdit *RichTextBox1 = nullptr; // the spot comment
    QLineEdit *txtDxComments = nullptr;
    QCheckBox *chkDXTest = nullptr;
    ControlArray<QRadioButton> optAnn{QStringLiteral("optAnn")};
    QCheckBox *chkK3read = nullptr;
    VbTimer *tmrRadio = nullptr;
    QLabel *lblSpots = nullptr;
    // The fields' labels above them: the call, the frequency, the comment
    // and the note box.
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr;
    QPushButton *cmdSendSpot = nullptr;
    QPushButton *cmdCancelSpot = nullptr;

    bool announcementMode() const;
    // Validates the spot fields and sends the spot; true when it was sent.
    bool SendDxSpot();
    // The command a spot becomes (empty when the fields are not valid).
    static QString spotCommand(const QString &call, const QString &freq, const QString &comment,
                               bool testSpot);

    void Form_Load();
    void Form_Unload();
    void cmdSendSpot_Click();
    void cmdCancelSpot_Click();
    void chkK3read_Click();
    void tmrRadio_Timer();
    void RichTextBox1_Change();
    // Key handlers; true when the key was used.
    bool RichTextBox1_KeyPress(int KeyAscii);
    bool txtDXSpot_KeyPress(int KeyAscii);
    bool txtDxFreq_KeyPress(int KeyAscii);
    bool txtDxComments_KeyPress(int KeyAscii);

    // Shows the window at its place (the send buttons).
    void showWindow();
    // The send buttons' per-mode dress: a DX spot (the test-spot box only
    // for a Corvane node) or an announcement, with the mode's controls, the
    // call box's width, the tops of the buttons and of the length notice and
    // the window's height (1710 twips outside, or what its controls need in
    // the default font where that is more).
    void showMode(bool spot, bool corvane);
    static constexpr int ModeHeight = 1710, ButtonsTop = 720, NoticeTop = 1080;

    static constexpr int CommentWarnLength = 31;
    static constexpr int WarnColour = 0xFFFF; // yellow

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void storePosition();
    void emptyBoxes();
    void resetBack(QWidget *w);
    // The row of fields left to right from the shown ones' widths, and the
    // window around its shown controls.
    void arrangeFields();

    Program &program_;
    bool unloaded_ = false;
};
