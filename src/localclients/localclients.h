#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class Program;
class QTimer;
class WinsockControl;
class WinsockListener;
class DdeTextBox;
struct CurrentSpot;

// Local clients: the logger server that logging programs connect to as if it
// were a node, the feed of node output and spots to them, the serial copy of
// node lines, the DDE link to the logging program and the radio read-out.
class LocalClients : public QObject
{
    Q_OBJECT
public:
    explicit LocalClients(Program &program);
    ~LocalClients() override;

    // ---- logger server (loggerserver.cpp) -------------------------------

    // One client element of the socket array WinsockIn (element 0 is the
    // listener). Elements, once loaded, are reused for later connections.
    struct LoggerClient
    {
        WinsockControl *socket = nullptr;
        QString LoggerClientBuffer; // input not yet ended by a line end
        int LoggerClientMode = 0;   // 0 plain; +1 raw, +2 ^DX, +4 ^SPOTTER, +8 ^DX+FREQ
        QChar lastBreak;            // the line end that ended the last line
        // The greeting runs on its own timer, one line per step; the feed
        // reaches the client only once it is greeted.
        QTimer *greetTimer = nullptr;
        int greetStep = 0;
        QStringList greeting;
        bool greeted = false;
        // Arrivals of this client's data, less one per minute: a client
        // that floods locks out itself, not the others.
        int LoggerArrivalCount = 0;
        // The client's first line is still to come: it may answer the
        // greeting's "login:".
        bool firstLine = true;
    };
    // Indexed by element; entry 0 stands for the listener and is never used.
    std::vector<LoggerClient> Clients;
    // The highest loaded client element (0 when there is none).
    int highestClient() const { return int(Clients.size()) - 1; }
    WinsockListener &listener() { return *listener_; }
    // Client element Index, or null when it is not loaded.
    WinsockControl *WinsockIn(int Index) const;
    // Back to the table start-up makes: no client elements.
    void resetClientTable();

    int AnyLoggerClientMode = 0;
    bool SelectionSubscribers = false;
    // Arrivals of one client beyond this count are dropped until its count
    // has decayed by one per minute.
    static constexpr int kArrivalLimit = 40;
    // A client line without a line end is cut at this length; what follows
    // is dropped until the line ends.
    static constexpr int kMaxClientLine = 1024;
    // Connection requests beyond this many connected clients are refused.
    static constexpr int kMaxClients = 100;
    // A client with more output than this waiting for it (it has stopped
    // reading) is dropped, so that it holds neither memory nor the others.
    static constexpr qint64 kMaxClientBacklog = 1024 * 1024;
    // The pause of each greeting step (ms, before the timer scale).
    static constexpr int kGreetingPauseMs = 250;
    // True for a connected client that has had its whole greeting.
    bool fedClient(int Index) const;

    // Listens on the port (loopback unless "LoggerOnLan" is set) unless it
    // already listens there; shows "Listening on Port N" in lblTech(3), red
    // for five seconds. A failing listen is logged, the label kept.
    void EnableLogger(int port);
    // Closes the listener and unloads every client element.
    void CloseWinsocksIn();
    int LoggersConnected() const;
    bool loggerListening() const;
    int loggerPort() const;

    // Socket events.
    void WinsockIn_ConnectionRequest(int Index, qintptr requestID);
    void WinsockIn_DataArrival(int Index, qint64 bytesTotal);
    void WinsockIn_Close(int Index);
    void WinsockIn_Error(int Index, int Number, const QString &Description);
    void WinsockInClose(int Index);

    // The quit filter ("Ignore BYE from logging program").
    bool IsQuitCommand(const QString &line) const;
    // Scheduler element 15: one minute's decay of the arrival count.
    void DecreaseLoggerInputCount();
    // Scheduler element 5: the logger label back to black.
    void ResetLoggerStatusColour();

    // Is this first line of a client its answer to the greeting's
    // "login:" (one call sign, as tlf and xdx send it)? The program takes it
    // itself: a node would read it as a command.
    static bool isLoginAnswer(const QString &line);
    // The greeting's lines, the login call and node name filled in.
    static QStringList greetingLines(const QString &loginCall, const QString &nodeName);
    // "Logging Programs x  1" after a connect (sign blank), "x 1" after a close.
    static QString clientsLabel(int count, bool signBlank);

    // ---- feed to local clients (loggerfeed.cpp) -------------------------

    // Used from index 1; LoggerQueueCount lines wait.
    QStringList LoggerQueue;
    int LoggerQueueCount = 0;
    // The queue holds every line; only when it passes this many characters
    // (its drain could not run while a flood came in) are the plain clients
    // (all equally behind) dropped, never lines taken from the middle of
    // their feed.
    static constexpr qint64 kLoggerQueueCharLimit = 8 * 1024 * 1024;
    // With the restricted speed the queue goes out one line per tick while
    // at most this many lines wait (three seconds of that pace); a tick
    // that finds more sends the excess as well. The pace thus holds for a
    // feed within it, and a burst reaches a client that reads with a lag
    // of seconds, instead of a lag that grows without end.
    static constexpr int kPacedBacklog = 50;
    // What one tick sends beyond the pace, at most (characters).
    static constexpr qint64 kCatchUpCharsPerTick = kMaxClientBacklog / 2;
    qint64 loggerQueueChars() const { return loggerQueueChars_; }

    void SendLocalDxSpot(const QString &line);
    void SendLocal(const QString &line);
    void SendLogger(const QString &line);
    void RunLoggerQueue();
    void SendSelectionToLoggers(const QString &dxCall, const QString &spotter, const QString &frequency);
    void EchoToLoggers(const QString &text);

    // The 21-field record of a spot (without its line end).
    static QString Qv11Record(const CurrentSpot &spot);
    // "-#: " becomes ":   " unless the skimmer mark is kept.
    static void applySkimmerMark(QString &line, bool keepMark);

    // ---- serial copy, DDE link and radio (locallinks.cpp) ---------------

    void SendRS232(const QString &line);
    // Every node line: a message-loop notice switches the serial copy off.
    void CheckRunaway(const QString &line);

    // The hidden text box whose text is poked into the logging program.
    DdeTextBox &txtVQLog() { return *txtVQLog_; }
    bool VQLogLinkActive = false;
    void VQLogSetup();
    void txtVQLog_Change();
    // The display's writer of the box.
    void setTxtVQLog(const QString &text);

    void K3Setup(int mode);
    // One poll of the radio (the spot entry window's 250-ms timer): a new
    // answer goes into the open spot window's frequency box.
    void ReadRadio();
    // The radio's last answer; emptied so that the next one is taken again.
    QString RadioLastReply;
    // The box text for a radio "IF" answer: " 14025.62".
    static QString radioFrequencyText(const QString &reply);

private:
    int loadClient();
    void clientLine(int Index, const QString &line);
    void recomputeModes();
    void setTechLabel(int index, const QString &text);
    void send(int Index, const QString &line);
    void greetStep(int Index);
    // Drops a client and says why in the error log.
    void dropClient(int Index, const QString &why);

    Program &program_;
    WinsockListener *listener_ = nullptr;
    std::unique_ptr<DdeTextBox> txtVQLog_;
    bool k3Busy_ = false;
    qint64 loggerQueueChars_ = 0;
};
