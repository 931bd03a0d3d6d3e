/*
 * Builds and owns the objects that deal with node messages and hands them out through the
 * accessors of the class. The constructor runs in stages: panes, announcements and weather come
 * first, then the members with initialisers in the class, and the propagation, talk, chat and
 * mail-notice objects last. The send buttons lead from here to the alarm editor, the spot log or
 * the spot window, which exists only while it is needed. The start-up fillers load the WWV ring
 * and the mail notice texts.
 */
#include "messages/nodemessages.h"
#include "program/filehelpers.h"
#include "core/stringhelpers.h"
#include "program/program.h"
#include "alarms/alarms.h"
#include "display/display.h"
#include "display/displaywindows.h"
#include "messages/announcements.h"
#include "messages/chatgroups.h"
#include "messages/frmdx.h"
#include "messages/mailnotices.h"
#include "messages/messagepanes.h"
#include "messages/sunreport.h"
#include "messages/talk.h"
#include "messages/weather.h"
#include "messages/wwvbulletins.h"
#include "messages/wwvhistory.h"
#include "nodelink/nodelink.h"
#include "ui/form1.h"
#include "platform/richtextpane.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QPushButton>

// The mail composer, mail reader and listings are built before this body runs. Their constructors
// therefore still find the pointers behind wwv(), sun(), talk(), chat() and newMail() null.
NodeMessages::NodeMessages(Program &program)
    : program_(program), panes_(std::make_unique<MessagePanes>(program)),
      announcements_(std::make_unique<Announcements>(program)),
      weather_(std::make_unique<Weather>(program))
{
    Form1 &f = program_.form1();
    // Buttons 3 and 5 get no handler here. The button is also the context object, so the
    // connection ends with it.
    for (int i : {0, 1, 2, 4, 6})
        if (QPushButton *b = f.cmdOpenSendFrm[i])
            QObject::connect(b, &QPushButton::clicked, b, [this, i] { cmdOpenSendFrm_Click(i); });
    wirePropagation();
    // Talk, chat groups and the new-mail notices.
    talk_ = std::make_unique<Talk>(program_);
    chat_ = std::make_unique<Chat>(program_);
    mailNotices_ = std::make_unique<NewMail>(program_);
}

NodeMessages::~NodeMessages()
{
    delete frmDx_.data();
}

FrmDx &NodeMessages::frmDx()
{
    // The QPointer turns null when the window is destroyed, so the next call builds a new one.
    if (!frmDx_)
        frmDx_ = new FrmDx(program_);
    return *frmDx_;
}

FrmDx *NodeMessages::frmDxIfLoaded() const { return frmDx_.data(); }

void NodeMessages::unloadFrmDx()
{
    if (FrmDx *w = frmDx_.data()) {
        // Forgotten before it is closed, so that frmDx() builds a new window even if the old
        // object still exists.
        frmDx_ = nullptr;
        w->close();
    }
}

void NodeMessages::cmdOpenSendFrm_Click(int Index)
{
    Form1 &f = program_.form1();
    if (f.txtCmdLine)
        f.txtCmdLine->setFocus();
    // The alarm editor and the spot log need no connection.
    if (Index == 4) {
        program_.alarms().AlarmSetup();
        return;
    }
    if (Index == 6) {
        program_.displayWindows().showFrmSpots();
        return;
    }
    if (Index < 0 || Index > 2)
        return;
    const NodeLink &nl = program_.nodeLink();
    const int slot = nl.CurrentSlot;
    // The sign is tested before the cast, since a negative slot would become a huge size_t.
    if (slot < 0 || size_t(slot) >= nl.Slots.size() || !nl.Slots[size_t(slot)].SlotConnected)
        return;
    // Each press starts a fresh window: what an open one held is dropped.
    unloadFrmDx();
    FrmDx &w = frmDx();
    w.showMode(Index == 0, slotNodeType(nl.QuerySlot) == u"QVZ");
    w.showWindow();
}

void NodeMessages::WaveQue(const QString &record) const
{
    program_.alarms().WaveQue(record);
}

QString NodeMessages::slotNodeType(int slot) const
{
    const NodeLink &nl = program_.nodeLink();
    return slot >= 0 && size_t(slot) < nl.Slots.size() ? nl.Slots[size_t(slot)].NodeType : QString();
}

void NodeMessages::readWwvHistory()
{
    // Emptied first, so a missing or empty file leaves no old rows behind.
    WwvRing.fill(QString());
    const QString text = GetBinaryData(program_, QStringLiteral("wwv.dat"));
    if (text.isEmpty())
        return;
    const QStringList lines = SplitFast(text, u"\r\n");
    // A file of 40 lines fills indexes 0 to 39; lines beyond the ring's size are ignored.
    for (int i = 0; i < WwvRingSize && i < lines.size(); ++i)
        WwvRing[size_t(i)] = lines.at(i).left(WwvHistoryRing::MaxRowLength);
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
        // Taken from the text itself so the two arrays cannot disagree: "You have mail from" gives
        // 18, and "Vous avez " gives 10 with its closing blank.
        MailNoticeLengths[i] = int(MailNotices[i].size());
    }
}
