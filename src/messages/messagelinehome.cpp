#include "messages/messagelinehome.h"
#include "core/program.h"
#include "messages/nodemessages.h"
#include "messages/textreflow.h"

namespace MessageLines {

bool AnnounceLine(Program &, const QString &) { return false; }
bool WwvLine(Program &, const QString &) { return false; }
bool WxLine(Program &, const QString &) { return false; }
bool TalkLine(Program &, const QString &) { return false; }
bool WcyLine(Program &, const QString &) { return false; }
bool AnnounceListing(Program &program, const QString &line)
{
    return program.nodeMessages().listings.GettingAnn(line);
}
bool WxListing(Program &, const QString &) { return false; }
bool Ar19Line(Program &, const QString &) { return false; }
bool HaveNewMail(Program &, const QString &) { return false; }
bool SendMailBody(Program &program, const QString &line)
{
    return program.nodeMessages().mailComposer.SendMailBody(line);
}
bool NewMailNotice(Program &, const QString &) { return false; }
bool TalkAborted(Program &, const QString &) { return false; }
bool Sun(Program &, const QString &) { return false; }
bool TalkThruMode(Program &, const QString &) { return false; }
bool WwvListing(Program &, const QString &) { return false; }
bool GettingChat(Program &, const QString &) { return false; }
bool NotWxPage(Program &, const QString &) { return false; }

long SendMailSubject(Program &program, const QString &line)
{
    return program.nodeMessages().mailComposer.SendMailSubject(line);
}
long MailSent(Program &program, const QString &line)
{
    return program.nodeMessages().mailComposer.MailSent(line);
}
void LinkLoginMsg(Program &, int) {}
QString MyJustify(const QString &text, int width) { return TextReflow::MyJustify(text, width); }

}
