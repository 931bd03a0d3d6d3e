#pragma once
#include "platform/controlerror.h"
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

// DDE does not exist here. These two classes keep its contract inside the
// program: a DdeServer stands for another program that offers a DDE topic
// ("application|topic") and takes items poked into it; a DdeTextBox is the
// text box whose link properties make it the client end of a conversation.
//
// Nothing leaves the process: a link only finds a server that was created in
// it (tests create one to play the logging program). Without one, opening a
// link fails as it does when the other program is not running.

class DdeServer
{
public:
    // Offers "application|topic" until destroyed.
    DdeServer(const QString &application, const QString &topic);
    ~DdeServer();
    DdeServer(const DdeServer &) = delete;
    DdeServer &operator=(const DdeServer &) = delete;

    QString application() const { return application_; }
    QString topic() const { return topic_; }

    struct Poke
    {
        QString item;
        QString text;
    };
    // Every poke taken, in order.
    const QList<Poke> &pokes() const { return pokes_; }
    void clearPokes() { pokes_.clear(); }
    // While set, pokes are refused (a busy or failing program).
    bool refusePokes = false;

    // The server offering this link topic ("application|topic", letter case
    // ignored as DDE does), or none.
    static DdeServer *find(const QString &linkTopic);

private:
    friend class DdeTextBox;
    bool take(const QString &item, const QString &text);

    QString application_;
    QString topic_;
    QList<Poke> pokes_;
};

// A text box with DDE link properties. Its Change event follows each change
// of its text (setting the same text again raises nothing).
class DdeTextBox : public QObject
{
    Q_OBJECT
public:
    enum LinkModeValue { vbLinkNone = 0, vbLinkAutomatic = 1, vbLinkManual = 2, vbLinkNotify = 3 };
    enum ErrorNumber {
        NoForeignApplication = 282, // no program answered the DDE initiate
        ForeignApplicationRefused = 285,
        LinkNotOpen = 294, // the link mode is none
        InvalidLinkMode = 380,
    };

    explicit DdeTextBox(QObject *parent = nullptr);

    QString Text() const { return text_; }
    void setText(const QString &text);

    QString LinkTopic() const { return linkTopic_; }
    void setLinkTopic(const QString &topic) { linkTopic_ = topic; }
    QString LinkItem() const { return linkItem_; }
    void setLinkItem(const QString &item) { linkItem_ = item; }
    int LinkMode() const { return linkMode_; }
    // Opening a link (any mode but none) needs a server for LinkTopic: 282
    // without one. Mode none closes the link.
    ControlError setLinkMode(int mode);
    // Sends the box's text as the new value of LinkItem: 294 without an open
    // link, 282 when the server has gone, 285 when it refuses.
    ControlError LinkPoke();

Q_SIGNALS:
    void Change();

private:
    QString text_;
    QString linkTopic_;
    QString linkItem_;
    int linkMode_ = vbLinkNone;
};
