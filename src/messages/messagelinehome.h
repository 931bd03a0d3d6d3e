#pragma once
#include <QString>

class Program;

// Bulletins, talk, chat and mail lines.
// Entry points the node link's line chain calls. Until this subsystem is
// built each one claims nothing and does nothing.
namespace MessageLines {
bool AnnounceLine(Program &program, const QString &line);
bool WwvLine(Program &program, const QString &line);
bool WxLine(Program &program, const QString &line);
bool TalkLine(Program &program, const QString &line);
bool WcyLine(Program &program, const QString &line);
bool AnnounceListing(Program &program, const QString &line);
bool WxListing(Program &program, const QString &line);
bool Ar19Line(Program &program, const QString &line);
bool HaveNewMail(Program &program, const QString &line);
bool SendMailBody(Program &program, const QString &line);
bool NewMailNotice(Program &program, const QString &line);
bool TalkAborted(Program &program, const QString &line);
bool Sun(Program &program, const QString &line);
bool TalkThruMode(Program &program, const QString &line);
bool WwvListing(Program &program, const QString &line);
bool GettingChat(Program &program, const QString &line);
bool NotWxPage(Program &program, const QString &line);
// The mail sender's prompts: 1 when the line was used.
long SendMailSubject(Program &program, const QString &line);
long MailSent(Program &program, const QString &line);
// Shows a slot's collected banner in the login-message pane.
void LinkLoginMsg(Program &program, int slot);
// Reflows a multi-line text to a width, breaking lines at blanks.
QString MyJustify(const QString &text, int width);
}
