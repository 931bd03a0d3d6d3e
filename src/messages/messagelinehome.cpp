/*
 * Passes each line to the message object that handles it and returns that object's answer
 * unchanged. The functions keep no state and look the object up through Program on every call, so
 * nothing here goes stale. Whether a line is claimed, and what happens to it, is decided entirely
 * in the object called; the order in which handlers are tried is the caller's concern.
 */
#include "messages/messagelinehome.h"
#include "program/program.h"
#include "messages/announcements.h"
#include "messages/chatgroups.h"
#include "messages/mailnotices.h"
#include "messages/messagepanes.h"
#include "messages/nodemessages.h"
#include "messages/sunreport.h"
#include "messages/talk.h"
#include "messages/textreflow.h"
#include "messages/weather.h"
#include "messages/wwvbulletins.h"
#include "messages/wwvhistory.h"

namespace MessageLines {

bool AnnounceLine(Program &program, const QString &line)
{
    return program.nodeMessages().announcements().AnnounceLine(line);
}
bool WwvLine(Program &program, const QString &line) { return program.nodeMessages().wwv().WwvLine(line); }
bool WxLine(Program &program, const QString &line) { return program.nodeMessages().weather().WxLine(line); }
bool TalkLine(Program &program, const QString &line) { return program.nodeMessages().talk().TalkLine(line); }
// WCY and WWV lines share one object.
bool WcyLine(Program &program, const QString &line) { return program.nodeMessages().wwv().WcyLine(line); }
// Goes to the listings object, whereas single announcements go to announcements().
bool AnnounceListing(Program &program, const QString &line)
{
    return program.nodeMessages().listings.GettingAnn(line);
}
bool WxListing(Program &program, const QString &line)
{
    return program.nodeMessages().weather().GettingWx(line);
}
bool Ar19Line(Program &program, const QString &line)
{
    return program.nodeMessages().announcements().Ar19Line(line);
}
bool HaveNewMail(Program &program, const QString &line)
{
    return program.nodeMessages().newMail().HaveNewMail(line);
}
bool SendMailBody(Program &program, const QString &line)
{
    return program.nodeMessages().mailComposer.SendMailBody(line);
}
bool NewMailNotice(Program &program, const QString &line)
{
    return program.nodeMessages().newMail().NewMailNotice(line);
}
bool TalkAborted(Program &program, const QString &line)
{
    return program.nodeMessages().talk().TalkAborted(line);
}
bool Sun(Program &program, const QString &line) { return program.nodeMessages().sun().Sun(line); }
// Handled by the announcements object, not by talk().
bool TalkThruMode(Program &program, const QString &line)
{
    return program.nodeMessages().announcements().TalkThruMode(line);
}
bool WwvListing(Program &program, const QString &line)
{
    return program.nodeMessages().wwvHistory().WwvListing(line);
}
bool GettingChat(Program &program, const QString &line)
{
    return program.nodeMessages().chat().GettingChat(line);
}
bool NotWxPage(Program &program, const QString &line)
{
    return program.nodeMessages().weather().NotWxPage(line);
}

// This and MailSent return the composer's long as it is, not narrowed to bool.
long SendMailSubject(Program &program, const QString &line)
{
    return program.nodeMessages().mailComposer.SendMailSubject(line);
}
long MailSent(Program &program, const QString &line)
{
    return program.nodeMessages().mailComposer.MailSent(line);
}
// MessagePanes::LinkLoginMsg calls back into MyJustify below to wrap the banner, so these two
// depend on each other through the panes.
void LinkLoginMsg(Program &program, int slot) { program.nodeMessages().panes().LinkLoginMsg(slot); }
// Needs no Program, as the result depends on the text and the width alone.
QString MyJustify(const QString &text, int width) { return TextReflow::MyJustify(text, width); }

}
