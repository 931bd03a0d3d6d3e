#include "messages/messagelinehome.h"
#include "core/program.h"
#include "messages/nodemessages.h"
#include "messages/sunreport.h"
#include "messages/wwvbulletins.h"
#include "messages/wwvhistory.h"

namespace MessageLines {

bool AnnounceLine(Program &, const QString &) { return false; }
bool WwvLine(Program &program, const QString &line) { return program.nodeMessages().wwv().WwvLine(line); }
bool WxLine(Program &, const QString &) { return false; }
bool TalkLine(Program &, const QString &) { return false; }
bool WcyLine(Program &program, const QString &line) { return program.nodeMessages().wwv().WcyLine(line); }
bool AnnounceListing(Program &, const QString &) { return false; }
bool WxListing(Program &, const QString &) { return false; }
bool Ar19Line(Program &, const QString &) { return false; }
bool HaveNewMail(Program &, const QString &) { return false; }
bool SendMailBody(Program &, const QString &) { return false; }
bool NewMailNotice(Program &, const QString &) { return false; }
bool TalkAborted(Program &, const QString &) { return false; }
bool Sun(Program &program, const QString &line) { return program.nodeMessages().sun().Sun(line); }
bool TalkThruMode(Program &, const QString &) { return false; }
bool WwvListing(Program &program, const QString &line)
{
    return program.nodeMessages().wwvHistory().WwvListing(line);
}
bool GettingChat(Program &, const QString &) { return false; }
bool NotWxPage(Program &, const QString &) { return false; }

long SendMailSubject(Program &, const QString &) { return 0; }
long MailSent(Program &, const QString &) { return 0; }
void LinkLoginMsg(Program &, int) {}
QString MyJustify(const QString &text, int) { return text; }

}
