#pragma once
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

class Program;
class frmChat;

// One line of a chat group's history listing ("sh/chat"), cut at its fixed
// places.
struct ChatListingLine
{
    QString dateKey; // the characters before the first "2" from position 4
    QString sender;
    QString group;
    QString shown; // time, the 14-character sender column, the text
};
// Nothing when the line lacks the separators.
std::optional<ChatListingLine> parseChatListingLine(QStringView line);
// The shown form of a live line: "hh:mm", a blank, the sender and ":" in a
// 12-character column, then the text with its leading blank.
QString chatLiveShown(const QString &hhmm, const QString &sender, QStringView textAfterColon);

// Chat groups of DX Spider nodes: the joined groups from the user-status
// report, the live lines and the history listing of the selected group, and
// the chat window frmChat (one shared window, loaded at its first use).
class Chat
{
public:
    explicit Chat(Program &program);
    ~Chat();

    QStringList ChatGroups{QString()};
    int ChatGroupCount = 0;
    QString SelectedChatGroup;
    bool ChatListing = false;
    QString LastChatDate;
    bool ChatGroupsShown = false;

    // Reads the group list of the "Chat Group:" report text.
    void ChatGroup(const QString &text);
    // What the status report handler does with the collected text: the list
    // read and the window's options rebuilt while it is shown.
    void statusReport(const QString &text);
    // Line handler of the chain: true when the line is claimed.
    bool GettingChat(const QString &line);

    frmChat &window();
    bool windowLoaded() const { return window_ != nullptr; }
    // Opens (or brings up) the shared window.
    void showWindow();
    // The "Chat" button: opens the window, or closes it when it is up.
    void toggleWindow();
    void unloadWindow();

private:
    Program &program_;
    frmChat *window_ = nullptr;
};
