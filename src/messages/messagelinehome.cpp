#include "messages/messagelinehome.h"
#include "core/program.h"
#include "messages/chatgroups.h"
#include "messages/mailnotices.h"
#include "messages/nodemessages.h"
#include "messages/talk.h"

namespace MessageLines {

bool AnnounceLine(Program &, const QString &) { return false; }
bool WwvLine(Program &, const QString &) { return false; }
bool WxLine(Program &, const QString &) { return false; }
bool TalkLine(Program &p, const QString &line) { return p.nodeMessages().talk().TalkLine(line); }
bool WcyLine(Program &, const QString &) { return false; }
bool AnnounceListing(Program &, const QString &) { return false; }
bool WxListing(Program &, const QString &) { return false; }
bool Ar19Line(Program &, const QString &) { return false; }
bool HaveNewMail(Program &p, const QString &line) { return p.nodeMessages().newMail().HaveNewMail(line); }
bool SendMailBody(Program &, const QString &) { return false; }
bool NewMailNotice(Program &p, const QString &line) { return p.nodeMessages().newMail().NewMailNotice(line); }
bool TalkAborted(Program &p, const QString &line) { return p.nodeMessages().talk().TalkAborted(line); }
bool Sun(Program &, const QString &) { return false; }
bool TalkThruMode(Program &, const QString &) { return false; }
bool WwvListing(Program &, const QString &) { return false; }
bool GettingChat(Program &p, const QString &line) { return p.nodeMessages().chat().GettingChat(line); }
bool NotWxPage(Program &, const QString &) { return false; }

long SendMailSubject(Program &, const QString &) { return 0; }
long MailSent(Program &, const QString &) { return 0; }
void LinkLoginMsg(Program &, int) {}
QString MyJustify(const QString &text, int) { return text; }

}
