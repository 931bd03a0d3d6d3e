#include "messages/nodemessages.h"
#include "core/filehelpers.h"
#include "core/stringhelpers.h"
#include "messages/sunreport.h"
#include "messages/wwvbulletins.h"
#include "messages/wwvhistory.h"

NodeMessages::NodeMessages(Program &program) : program_(program)
{
    wirePropagation();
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
        WwvRing[size_t(i)] = lines.at(i).left(WwvHistoryRing::MaxRowLength);
}

void NodeMessages::StringConstants() {}
