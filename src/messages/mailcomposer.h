#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringView>

class Program;
class VbTimer;
class frmMailTx;

// The mail composer and the node's interactive mail dialogue: the send
// command for the chosen kind of mail, then the subject and body prompts the
// node answers through the line chain, the body paced line by line by a
// timer (never a wait inside a line handler), the end command and the node's
// confirmation. Everything of one mail goes to the one slot the mail was
// started on.
class MailComposer : public QObject
{
    Q_OBJECT
public:
    explicit MailComposer(Program &program);
    ~MailComposer() override;

    static constexpr int MaxBodyLength = 20500; // after the reflow, CR LF counted as two
    static constexpr int ReflowWidth = 79;
    static constexpr int LinePauseMs = 500;    // per body line
    static constexpr int ArcLinePauseMs = 1500; // per body line on AR-Cluster nodes

    // A mail send dialogue is under way: set at the send command, cleared by
    // the node's confirmation, by a drop of the mail's link, and when the
    // node has said nothing the dialogue waits for within the time limit.
    bool MailSending = false;
    static constexpr int DialogueLimitMs = 120000;
    // The slot the dialogue runs on.
    int MailSlot = 0;

    // ---- the shared window: loaded at its first show, unloaded when closed.
    frmMailTx &window();
    bool windowLoaded() const { return window_ != nullptr; }
    // Loads (running Form_Load) when needed and shows it, not modal.
    void show();
    void unload();

    // ---- handlers of the window
    void Form_Load();
    void chkMail_Click(int Index);
    void cmdMail_Click(int Index);

    // ---- chain entries
    // 1 when the line was the node's subject prompt and was answered.
    long SendMailSubject(const QString &line);
    // True when the line was the body prompt: the body is on its way.
    bool SendMailBody(const QString &line);
    // 1 when the line is the node's confirmation.
    long MailSent(const QString &line);
    // Starts sending the body that the window holds, line by line.
    void SendText();
    // Body lines still waiting for their turn.
    bool bodySending() const { return !pendingLines_.isEmpty() || endPending_; }

    // ---- rules
    enum class Routine { SendSpecific, Send };
    struct Command
    {
        QString text;
        Routine routine;
    };
    static Command sendCommand(QStringView nodeType, const QString &to, const QString &subject,
                               bool isPrivate, bool returnReceipt, bool bulletin);
    // "Re: " and the subject without up to five leading "Re:" (any case).
    static QString replySubject(const QString &subject);
    static bool isSubjectPrompt(QStringView line);
    static bool isBodyPrompt(QStringView line);
    static bool isConfirmation(QStringView line);
    // The body as the lines that go to the node: an empty line is one blank;
    // a line the node would take as a command ("/..." ) gets a leading blank.
    static QStringList bodyLines(const QString &body);
    static QString endCommand(QStringView nodeType);
    // One line of text for the node: CR and LF removed, so it stays one line.
    static QString oneLine(const QString &text);
    // The window's body with its line ends as CR LF.
    static QString classicText(const QString &plain);

private:
    bool sendToMailSlot(const QString &text, Routine routine);
    // Ends the dialogue without the node's confirmation; nothing more goes out.
    void abandonDialogue();
    void linkDropped(int slot);
    void sendNextLine();
    QString nodeType(int slot) const;

    Program &program_;
    frmMailTx *window_ = nullptr;
    VbTimer *pace_ = nullptr;
    VbTimer *limit_ = nullptr; // restarted by every step of the dialogue
    QString mailSubject_, mailBody_;
    QStringList pendingLines_;
    bool endPending_ = false;
};
