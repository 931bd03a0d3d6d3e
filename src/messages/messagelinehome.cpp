#include "messages/messagelinehome.h"
#include "core/program.h"
#include "messages/announcements.h"
#include "messages/messagepanes.h"
#include "messages/nodemessages.h"
#include "messages/weather.h"

namespace MessageLines {

bool AnnounceLine(Program &program, const QString &line)
{
    return program.nodeMessages().announcements().AnnounceLine(line);
}
bool WwvLine(Program &, const QString &) { return false; }
bool WxLine(Program &program, const QString &line) { return program.nodeMessages().weather().WxLine(line); }
bool TalkLine(Program &, const QString &) { return false; }
bool WcyLine(Program &, const QString &) { return false; }
bool AnnounceListing(Program &, const QString &) { return false; }
bool WxListing(Program &program, const QString &line)
{
    return program.nodeMessages().weather().GettingWx(line);
}
bool Ar19Line(Program &program, const QString &line)
{
    return program.nodeMessages().announcements().Ar19Line(line);
}
bool HaveNewMail(Program &, const QString &) { return false; }
bool SendMailBody(Program &, const QString &) { return false; }
bool NewMailNotice(Program &, const QString &) { return false; }
bool TalkAborted(Program &, const QString &) { return false; }
bool Sun(Program &, const QString &) { return false; }
bool TalkThruMode(Program &program, const QString &line)
{
    return program.nodeMessages().announcements().TalkThruMode(line);
}
bool WwvListing(Program &, const QString &) { return false; }
bool GettingChat(Program &, const QString &) { return false; }
bool NotWxPage(Program &program, const QString &line)
{
    return program.nodeMessages().weather().NotWxPage(line);
}

long SendMailSubject(Program &, const QString &) { return 0; }
long MailSent(Program &, const QString &) { return 0; }
void LinkLoginMsg(Program &program, int slot) { program.nodeMessages().panes().LinkLoginMsg(slot); }
QString MyJustify(const QString &text, int) { return text; }

}
