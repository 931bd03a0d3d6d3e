#include "messages/nodemessages.h"
#include "core/filehelpers.h"
#include "core/stringhelpers.h"
#include "messages/chatgroups.h"
#include "messages/mailnotices.h"
#include "messages/talk.h"

NodeMessages::NodeMessages(Program &program)
    : program_(program),
      talk_(std::make_unique<Talk>(program)),
      chat_(std::make_unique<Chat>(program)),
      mailNotices_(std::make_unique<NewMail>(program))
{
}

NodeMessages::~NodeMessages() = default;

void NodeMessages::readWwvHistory()
{
    WwvRing.fill(QString());
    const QString text = GetBinaryData(program_, QStringLiteral("wwv.dat"));
    if (text.isEmpty())
        return;
    const QStringList lines = SplitFast(text, u"\r\n");
    for (int i = 0; i < WwvRingSize && i < lines.size(); ++i)
        WwvRing[size_t(i)] = lines.at(i);
}

void NodeMessages::StringConstants()
{
    static const char *const notices[6] = {"You have mail from",
                                           "New mail has arrived for you",
                                           "Vous avez recu un nouveau message",
                                           "New mail",
                                           "Vous avez ",
                                           "New messages for you:"};
    for (size_t i = 0; i < MailNotices.size(); ++i) {
        MailNotices[i] = QString::fromLatin1(notices[i]);
        MailNoticeLengths[i] = int(MailNotices[i].size());
    }
}
