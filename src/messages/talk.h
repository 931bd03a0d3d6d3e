#pragma once
#include <QObject>
#include <QString>
#include <QStringView>
#include <optional>

class Program;
class QLineEdit;
class RichTextPane;

// The fields of a talk line addressed to the own call ("OWN de SENDER: text").
struct TalkParse
{
    QString sender; // as the line gives it (an SSID stays)
    QString text;   // after the colon and its blank
    bool isInfo = false; // the node's own note ("<info> ...")
};
// Nothing when the line is no talk line to `own`. A line whose colon stands
// inside the " de " separator has no sender field and is no talk line.
std::optional<TalkParse> parseTalkLine(QStringView line, QStringView own);
// A node text sent as one command: line breaks become blanks, so typed text
// can never start a second command line.
QString oneCommandLine(QString text);
// Keeps a message pane bounded: when its text and the text to be added pass
// `limit` characters, the oldest lines go, through the first line end at or
// after character `keepFrom` (the whole text when there is none).
void trimPaneHead(RichTextPane &pane, int adding, int limit, int keepFrom);

// Talk: the talk pane, the row of partner boxes and the user's messages to
// every partner at once.
class Talk : public QObject
{
    Q_OBJECT
public:
    explicit Talk(Program &program);

    long TalkeeCount = 0; // index of the last partner box (the empty entry box)
    QString LastTalkCall;
    QString TalkFrom;
    int TalkColour = 255;
    QString LastTalkLine;
    QString TalkDate;
    QString TalkDateShown;

    // The pane keeps at most this many characters; a longer one loses its
    // oldest lines up to the first line end at or after kPaneKeepFrom.
    static constexpr int kPaneLimit = 20000;
    static constexpr int kPaneKeepFrom = 5000;
    // The message box's design hint, and the head that marks it.
    static QString hintText();

    // Line handlers of the chain: true when the line is claimed.
    bool TalkLine(const QString &line);
    bool TalkAborted(const QString &line);

    void updatetxtTalk(const QString &text);
    void LoadNewTalkee(const QString &call);
    void SendMsg();

    // Events. txtComments_KeyPress returns true when the key is consumed.
    bool txtComments_KeyPress(int KeyAscii);
    void txtTalkee_KeyPress(int Index, int KeyAscii);
    void txtTalkee_LostFocus(int Index);
    void cmdTalk_Click(int Index);
    void TalkOnTop_Click();

    QLineEdit *box(int i) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchBox(int i);
    int talkeeColour() const;
    void focusComments();
    Program &program_;
};
