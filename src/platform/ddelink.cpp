/*
 * Plays both ends of a DDE conversation in memory. Each DdeServer stands in one process-wide list
 * from construction to destruction, and a DdeTextBox finds its partner there by link topic, when
 * the link opens and again at each poke. The box keeps no pointer to a server, so the two may be
 * destroyed in either order.
 */
#include "platform/ddelink.h"

namespace {
QList<DdeServer *> &servers()
{
    static QList<DdeServer *> list;
    return list;
}

ControlError make(int number, const char *text)
{
    return {number, QString::fromLatin1(text)};
}
}

DdeServer::DdeServer(const QString &application, const QString &topic)
    : application_(application), topic_(topic)
{
    servers().append(this);
}

DdeServer::~DdeServer()
{
    servers().removeOne(this);
}

DdeServer *DdeServer::find(const QString &linkTopic)
{
    // Split at the first bar: "A|B|C" gives application "A" and topic "B|C".
    const qsizetype bar = linkTopic.indexOf(u'|');
    if (bar < 0)
        return nullptr;
    const QString app = linkTopic.left(bar);
    const QString topic = linkTopic.mid(bar + 1);
    for (DdeServer *s : std::as_const(servers()))
        if (s->application_.compare(app, Qt::CaseInsensitive) == 0
            && s->topic_.compare(topic, Qt::CaseInsensitive) == 0)
            return s;
    return nullptr;
}

bool DdeServer::take(const QString &item, const QString &text)
{
    if (refusePokes)
        return false;
    pokes_.append({item, text});
    return true;
}

DdeTextBox::DdeTextBox(QObject *parent) : QObject(parent) {}

void DdeTextBox::setText(const QString &text)
{
    if (text == text_)
        return;
    // Stored before the signal, so a Change handler that reads Text() sees the new text.
    text_ = text;
    Q_EMIT Change();
}

ControlError DdeTextBox::setLinkMode(int mode)
{
    if (mode < vbLinkNone || mode > vbLinkNotify)
        return make(InvalidLinkMode, "Invalid property value");
    if (mode == vbLinkNone) {
        linkMode_ = vbLinkNone;
        return {};
    }
    // A failed open also closes the link that was open before.
    if (!DdeServer::find(linkTopic_)) {
        linkMode_ = vbLinkNone;
        return make(NoForeignApplication, "No foreign application responded to a DDE initiate");
    }
    linkMode_ = mode;
    return {};
}

ControlError DdeTextBox::LinkPoke()
{
    if (linkMode_ == vbLinkNone)
        return make(LinkNotOpen, "Can't poke DDE data: no link is open");
    // A missing server leaves linkMode_ as it was, so a later poke can work once the topic is
    // offered again.
    DdeServer *server = DdeServer::find(linkTopic_);
    if (!server)
        return make(NoForeignApplication, "No foreign application responded to a DDE initiate");
    if (!server->take(linkItem_, text_))
        return make(ForeignApplicationRefused, "Foreign application won't perform DDE method or operation");
    return {};
}
