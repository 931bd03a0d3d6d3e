#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

class Program;
class frmForward;
class frmMailRx;

// The mail reader "Mail Rx" and its forward dialogue: the shared window the
// mail-read parser fills, the link clicks of its body, printing, and the
// reply, delete and forward buttons. Delete and forward go to the connection
// the message was read from.
class MailReader : public QObject
{
    Q_OBJECT
public:
    explicit MailReader(Program &program);
    ~MailReader() override;

    // One web link of the body: its address, its 0-based line in the body
    // pane and the 0-based column just after its last character.
    struct Link
    {
        QString Url;
        int Line = 0;
        int EndPos = 0;
    };
    // The body's links in the order found (the parser fills them).
    std::vector<Link> MailLinks;
    // The body text of the message shown, as collected.
    QString MailRxBody;
    // The slot the shown message came from (0 while none).
    int MailRxSlot = 0;

    // ---- the shared window: loaded when the first message is shown,
    // unloaded by "Exit" and "Delete" (and by closing it).
    frmMailRx &window();
    bool windowLoaded() const { return window_ != nullptr; }
    void show();
    void unload();

    // ---- what the mail-read parser calls
    // A new message: the window shown with header fields 0 to, 1 from,
    // 2 number, 3 date, 4 time, 5 subject; the body, its links and the
    // byte count emptied; the size (field 7; the progress bar shows when
    // it is not 0). The message belongs to the current slot.
    void beginMessage(const QStringList &header, int size);
    // One body line: into the pane and MailRxBody; field 6 and the
    // progress bar follow the characters received.
    void appendBodyLine(const QString &line);
    // Records a link of the body; the pane's pointer becomes the arrow.
    void addLink(const QString &url, int line, int endPos);
    // No links: the table emptied, the default pointer.
    void clearLinks();

    // ---- handlers
    void Form_Load();
    void Form_Resize();
    void cmdMail_Click(int Index);
    void rtbMailRx_Click();
    // The print dialogue, then the document on the chosen printer; a
    // printer that cannot start is reported.
    void PrintMail();
    void frmForward_Load(frmForward &dialog);
    void cmdForward_Click(int Index);

    // The printed document, line by line (fixed font, labels right-aligned
    // to 17 characters).
    QStringList printDocument() const;

    // Commands (a message number is digits only; anything else gives none).
    static QString deleteCommand(const QString &nodeType, const QString &number);
    static QString forwardCommand(const QString &nodeType, const QString &number, const QString &call);

private:
    int targetSlot() const;
    QString nodeType(int slot) const;

    Program &program_;
    frmMailRx *window_ = nullptr;
    frmForward *forward_ = nullptr;
};
