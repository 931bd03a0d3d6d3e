#include "users/rcvdprompt.h"

bool RcvdPrompt(QStringView line, PromptSlot &slot)
{
    if (slot.NodeType == u"RBN") {
        slot.SlotLoggedIn = true;
        return true;
    }
    if (slot.NodePromptLen <= 0)
        return false;
    // The last NodePromptLen characters, or the whole line when it is shorter.
    const QStringView tail = line.size() > slot.NodePromptLen ? line.right(slot.NodePromptLen) : line;
    if (tail == slot.NodePromptText)
        return true;
    const QString &t = slot.NodeType;
    if (t == u"DXN")
        return line.endsWith(u"=>") || line.endsWith(u" >")
               || line.right(6).compare(u"DXNET>", Qt::CaseInsensitive) == 0;
    if (t == u"TPZ")
        return line.contains(u"DCS>") || line.contains(u"ZZ9TPZ") || line.contains(u"User Count:");
    if (t == u"DXS" || t == u"SKM")
        return line.contains(u" >");
    return false;
}
