#pragma once
#include "platform/commcontrol.h"
#include "platform/vbtimer.h"
#include <QByteArray>
#include <QObject>
#include <QString>
#include <deque>
#include <functional>

class Program;
struct Settings;

// The serial side of the packet-radio link: the TNC port MSComm1, the TNC
// path of the send layer with its command-mode escapes, the 250-ms poll that
// hands received bytes to the line intake, the link messages of the TNC and
// the radio node, the link indicator lblTnc(0) and the teardown of the link.
//
// The link runs on a connection slot of its own, given to it at its first use
// and kept for the run, with no connection-table row (so no telnet reconnect
// ever starts on it). Every TNC operation makes that slot the current one
// before it works, so the link is marked up, completes its login, gets its
// keep-alive and is torn down like a telnet slot; slot 0, which is never a
// link, is not used.
//
// Output goes through a paced queue: in command mode the TNC wants a quarter
// second between the escape and the rest and between single characters; the
// queue writes each piece when its pause has passed, driven by a timer, so the
// window keeps serving events while a paced text goes out.
class TncLink : public QObject
{
    Q_OBJECT
public:
    static constexpr int PaceMs = 250;

    // Indicator colours (24-bit, red in the low byte).
    static constexpr int ColourRed = 255;
    static constexpr int ColourGreen = 65280;
    static constexpr int ColourBlue = 16711680;

    explicit TncLink(Program &program);
    ~TncLink() override;

    CommControl MSComm1;

    // A text that began with "!" or "ESC" has been sent: the node behind the
    // TNC is commanded with an escape, texts go out a character at a time.
    bool TncEscapeMode = false;
    bool TncEscapeIsBang = false;

    bool TncMode() const;

    // Opens the TNC port unless it is open; 0 or the error number (reported
    // in a box and the error log).
    int OpenComm1();
    // The TNC path of the send layer. In packet-radio mode the send layer
    // ends here whatever the result: false means nothing (or only a control
    // byte) went out and no socket is to be tried.
    bool TncSend(const QString &text);
    // One pass of the serial poll.
    void ReadTNC();
    // Ends the radio link; nothing outside TNC mode.
    void DisconnectTNC();

    // Line handlers of the dispatcher's chain (true claims the line).
    bool TncLinkState(const QString &line);
    bool TncConnected(const QString &line);
    bool CountTncRetry(const QString &line);

    // The menu entry "Cluster (TNC)".
    void RadioClus_Click();

    // What a received line means to the link, by the rules of the three
    // handlers above (TNC mode assumed).
    enum class LinkMessage { None, LinkDown, Connected, Retry };
    static LinkMessage classifyLine(const QString &line, bool escapeMode);

    // The handshake a handshaking name selects, and the serial settings text.
    static int handshakeFor(const QString &flowControl);
    static QString settingsText(const Settings &s);
    // The control byte a "^X" text stands for, or -1 when it stands for none.
    static int controlByteFor(const QString &text);
    // The monitor echo of a sent text, the node password masked.
    static QString echoText(const QString &text, const QString &password);

    // The link indicator lblTnc(0).
    void setIndicator(int colour);
    int indicatorColour() const { return indicatorColour_; }
    // The colour of an established link: blue in escape mode, else green.
    void indicateConnected() { setIndicator(TncEscapeMode ? ColourBlue : ColourGreen); }

    // Paced output still waiting to go to the port.
    bool outputPending() const { return !queue_.empty(); }
    // Closes the port at shut-down; paced output still waiting is dropped.
    void closePort();

    // The node link's monitor and send for the current slot.
    void updateText2(const QString &text);
    bool Send(const QString &text);
    // The current slot's node call (in packet-radio mode, the link's own).
    void setSlotNodeCall(const QString &call);
    bool CurrentSlotConnected() const;
    // The link's slot (given at the first use) made the current slot.
    void makeTncSlotCurrent();
    int tncSlot() const { return tncSlot_; }
    // Slot s is the radio link's (in packet-radio mode).
    bool isTncSlot(int s) const { return s > 0 && s == tncSlot_ && TncMode(); }
    // Connects the script's link-up with the node link and the menu entry.
    void plugIn();

private:
    // A slot of its own in the node link, without a connection-table row;
    // 0 when none is free.
    int allocateSlot();
    QString slotNodeCall() const;
    struct Piece
    {
        QByteArray bytes;
        int pauseAfterMs = 0;
        int textId = 0; // pieces of one text; a write error drops the rest of it
    };
    void enqueue(QByteArray bytes, int pauseAfterMs, int textId);
    void pump();
    void onPace();

    Program &program_;
    std::deque<Piece> queue_;
    VbTimer pace_;
    bool pausing_ = false;
    int nextTextId_ = 0;
    int failedTextId_ = -1;
    int indicatorColour_ = 0;
    int tncSlot_ = 0;
};
