#pragma once
#include <QString>
#include <array>

class Program;

// Mail notices and directory requests: the node's new-mail notices mark the
// Mail tab and raise the mail sound; the Mail tab's buttons ask for the
// directory and a click on a directory row asks for that message.
class NewMail
{
public:
    explicit NewMail(Program &program);

    static constexpr int kMailTab = 10;
    // The header DX Spider leaves out of its directory listing.
    static QString spiderDirectoryHeader();

    // Line handlers of the chain: true when the line is claimed.
    bool HaveNewMail(const QString &line);
    bool NewMailNotice(const QString &line);

    void cmdDir_Click(int Index);
    void lstDir_Click();
    // The "Mail" button cmdButton(3): to the Mail tab, the marks go.
    void MailButton_Click();

private:
    void markMail(const QString &caption);
    Program &program_;
};
