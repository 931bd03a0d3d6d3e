#pragma once
#include "ui/controlarray.h"
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>

class Program;
class QPushButton;
class VbTimer;

// The request buttons of the announcement tab (announcement listings, WWV or
// WCY bulletins, sun data) and the reader of the announcement listing the
// node sends back: its header per node program, each entry converted into
// the announcement layout, collected in the listing buffer and drawn at the
// node's prompt. The DX Spider listing line reader serves the weather
// listing as well.
class ListingRequests : public QObject
{
    Q_OBJECT
public:
    explicit ListingRequests(Program &program);

    static constexpr int BufferTop = 100;

    // An announcement listing was asked for and has not ended: live
    // announcements are left to this reader meanwhile. It ends at the
    // node's prompt, and also when the link of the asked node drops or the
    // node sends nothing of the listing within the time limit.
    bool AnnListRequested = false;
    int AnnListSlot = 0;
    static constexpr int AnnListLimitMs = 60000;
    // The listing's header has been seen (DX Spider: the request was sent).
    bool AnnListing = false;
    // Listing lines, filled from position 100 downwards.
    std::array<QString, BufferTop + 1> AnnBuffer;
    bool DxnAnnPending = false;
    QString DxnAnnFirstLine;

    // The buttons "cmdGet(0..5)" of the announcement tab.
    ControlArray<QPushButton> cmdGet{QStringLiteral("cmdGet")};
    void cmdGet_Click(int Index);
    // The command of a button for a node program; empty for the sun button.
    static QString getCommand(int Index, QStringView nodeType, bool wcy);

    // Line handler of the chain: true when the line is claimed.
    bool GettingAnn(const QString &line);
    // Whether the live announcement reader leaves lines to this one. A DX
    // Spider listing line never looks like a live announcement, so during
    // its listing the live ones are read as they come.
    bool liveAnnouncementsWait() const;
    // A live announcement's shown line, while a DX Spider listing fills the
    // emptied pane: kept (true) and shown after the listing.
    bool holdLive(const QString &shown);
    static constexpr int HeldLiveLimit = 100;
    // How long a DX Spider listing is awaited after a prompt that came
    // first, and how long the node may pause between its lines.
    static constexpr int SpiderLateWaitMs = 10000;
    static constexpr int SpiderLateQuietMs = 2000;
    // One DX Spider listing line (announcement or weather): true when handled.
    bool SpiderAnnWx(const QString &line);
    // Draws the buffer into the announcement pane, positions 1 to 100.
    void RedisplayAnnounce();

private:
    void announce(const QString &line);
    bool rejected(const QString &to, const QString &from, const QString &text);
    void clearPane();
    void findHtml();
    void clearBuffer() { AnnBuffer.fill(QString()); }
    void store(const QString &line);
    void otherEntry(const QString &line);
    void dxnEntry(const QString &joined);
    // The WWV text pane shown, its two browser buttons hidden.
    void resetWebView();
    void requestAnnList(int slot);
    // The live announcements kept while the listing came, after it.
    void showHeldLive();
    // The request given up: what the listing brought so far is drawn.
    void abandonAnnList();
    void linkDropped(int slot);
    bool wcy() const;
    QString currentType() const;
    // DX Spider's listing: the node runs it in a subprocess and may send its
    // prompt before the lines; such a listing ends when the node goes quiet.
    bool spiderListingLine(const QString &line);
    QStringList heldLive_;
    void endListing();
    int spiderLinesTaken_ = 0;
    bool spiderPromptFirst_ = false;
    VbTimer *spiderLateEnd_ = nullptr;

    Program &program_;
    bool overflowLogged_ = false;
    VbTimer *annListLimit_ = nullptr; // restarted by every line of the listing
};
