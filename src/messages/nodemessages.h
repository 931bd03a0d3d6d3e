#pragma once
#include <QPointer>
#include <QString>
#include <array>
#include <memory>
// The mail composer and reader and the announcement listings are members.
#include "messages/listingrequests.h"
#include "messages/mailcomposer.h"
#include "messages/mailreader.h"

class Program;
class Announcements;
class FrmDx;
class MessagePanes;
class Weather;
class SunTimes;
class WwvBulletins;
class WwvHistoryRing;
class Talk;
class Chat;
class NewMail;

// Node messages: the message panes, announcements, weather, WWV/WCY and the
// sun report, talk, chat groups and mail.
class NodeMessages
{
public:
    explicit NodeMessages(Program &program);
    ~NodeMessages();

    static constexpr int WwvRingSize = 101;
    // The WWV history, lines of "wwv.dat" from index 0 (0..100).
    std::array<QString, WwvRingSize> WwvRing;
    int WwvRingIndex = 0;

    // Start-up: "wwv.dat" into WwvRing, the first 101 lines; the rest empty.
    void readWwvHistory();
    // Fills the new-mail notice texts and their lengths.
    void StringConstants();
    // The node program ("DXS", "ARC" ...) of a connection slot; empty for a
    // slot that does not exist.
    QString slotNodeType(int slot) const;

    // ---- message panes, announcements, weather and the spot window
    MessagePanes &panes() { return *panes_; }
    Announcements &announcements() { return *announcements_; }
    Weather &weather() { return *weather_; }
    // The spot and announcement window: loaded at its first use.
    FrmDx &frmDx();
    FrmDx *frmDxIfLoaded() const;
    void unloadFrmDx();
    // The send buttons: 0 a spot, 1 and 2 an announcement.
    void cmdOpenSendFrm_Click(int Index);
    // Where the spot window was last (twips; top 0: not placed yet), and
    // whether it reads the radio's frequency.
    int DxFormLeft = 0, DxFormTop = 0;
    int K3Read = 0;
    // Lines taken from the listing under way (one listing runs at a time).
    int ListingLineCount = 0;
    // A sound request for the alarms' sound queue.
    void WaveQue(const QString &record) const;
    // The announcement listing under way (the live readers stand aside).
    bool annListing() const { return listings.AnnListing; }
    bool annListRequested() const { return listings.AnnListRequested; }
    bool liveAnnouncementsWait() const { return listings.liveAnnouncementsWait(); }

    // ---- propagation: WWV/WCY bulletins, the WWV history and listings, the
    // sun report and count-down
    WwvBulletins &wwv() { return *wwv_; }
    WwvHistoryRing &wwvHistory() { return *wwvHistory_; }
    SunTimes &sun() { return *sun_; }

    // ---- talk, chat groups and mail notices
    Talk &talk() { return *talk_; }
    Chat &chat() { return *chat_; }
    NewMail &newMail() { return *mailNotices_; }
    // The notices a line must begin with to announce new mail.
    std::array<QString, 6> MailNotices;
    std::array<int, 6> MailNoticeLengths{};

private:
    void wirePropagation();
    Program &program_;
    std::unique_ptr<MessagePanes> panes_;
    std::unique_ptr<Announcements> announcements_;
    std::unique_ptr<Weather> weather_;
    QPointer<FrmDx> frmDx_;
    std::unique_ptr<WwvBulletins> wwv_;
    std::unique_ptr<WwvHistoryRing> wwvHistory_;
    std::unique_ptr<SunTimes> sun_;
    std::unique_ptr<Talk> talk_;
    std::unique_ptr<Chat> chat_;
    std::unique_ptr<NewMail> mailNotices_;

public:
    // ---- mail composer and reader, announcement listings (after the
    // members above, which they are built with and wired to)
    MailComposer mailComposer{program_};
    MailReader mailReader{program_};
    ListingRequests listings{program_};
};
