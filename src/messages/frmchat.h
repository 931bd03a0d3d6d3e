#pragma once
#include "ui/controlarray.h"
#include <QWidget>

class Program;
class Chat;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class RichTextPane;

// The chat window "Chat": one option per joined group, the pane of the
// selected group, the message box and the "Add" and "Delete" frames.
class frmChat : public QWidget
{
    Q_OBJECT
public:
    frmChat(Program &program, Chat &chat);

    ControlArray<QRadioButton> optChat{QStringLiteral("optChat")};
    RichTextPane *rtbChat = nullptr;
    QLineEdit *txtChat = nullptr;
    ControlArray<QGroupBox> fraChat{QStringLiteral("fraChat")};
    ControlArray<QLineEdit> Text1{QStringLiteral("Text1")};
    ControlArray<QPushButton> Command1{QStringLiteral("Command1")};

    void Form_Load();
    void Form_Resize();
    void LoadGroups();
    void LayoutChatGroups();
    void AddDeleteGroup(int Index);
    void JoinChatGroup();
    void optChat_Click(int Index);
    void Command1_Click(int Index);
    void Text1_KeyPress(int Index, int KeyAscii);
    void txtChat_KeyPress(int KeyAscii);

    // Appends CR LF and a line to the pane in a colour.
    void appendChatLine(const QString &line, int colour);
    // Marks an unselected group's option (red text) or clears it.
    void markUnread(int Index, bool unread);
    int paneTop() const { return paneTop_; }
    // The width of one Fixedsys character, in twips.
    double FixedsysCharWidth() const;
    // Layout cursor of the option flow, in twips.
    double cursorX = 0, cursorY = 120;

    static constexpr int kPaneLimit = 20000;
    static constexpr int kPaneKeepFrom = 5000;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadOption(int Index);
    void setOptionSelected(int Index, bool selected);
    void storePlacement();
    int windowWidthTwips() const;
    int windowHeightTwips() const;
    void placePane();
    void placeFrames();
    double leastWidthTwips() const;
    double messageLeft_ = 2400; // twips
    Program &program_;
    Chat &chat_;
    bool loading_ = false;
    int paneTop_ = 550, paneLeft_ = 120, paneWidth_ = 4600, paneHeight_ = 2500;
};
