#include "messages/messagelinehome.h"

namespace MessageLines {

bool AnnounceLine(Program &, const QString &) { return false; }
bool WwvLine(Program &, const QString &) { return false; }
bool WxLine(Program &, const QString &) { return false; }
bool TalkLine(Program &, const QString &) { return false; }
bool WcyLine(Program &, const QString &) { return false; }
bool AnnounceListing(Program &, const QString &) { return false; }
bool WxListing(Program &, const QString &) { return false; }
bool Ar19Line(Program &, const QString &) { return false; }
bool HaveNewMail(Program &, const QString &) { return false; }
bool SendMailBody(Program &, const QString &) { return false; }
bool NewMailNotice(Program &, const QString &) { return false; }
bool TalkAborted(Program &, const QString &) { return false; }
bool Sun(Program &, const QString &) { return false; }
bool TalkThruMode(Program &, const QString &) { return false; }
bool WwvListing(Program &, const QString &) { return false; }
bool GettingChat(Program &, const QString &) { return false; }
bool NotWxPage(Program &, const QString &) { return false; }

long SendMailSubject(Program &, const QString &) { return 0; }
long MailSent(Program &, const QString &) { return 0; }
void LinkLoginMsg(Program &, int) {}
QString MyJustify(const QString &text, int) { return text; }

}
