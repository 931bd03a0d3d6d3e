#pragma once
#include "platform/commcontrol.h"
#include <QList>
#include <QString>
#include <QUrl>
#include <array>
#include <functional>
#include <optional>

class CommControl;
class Program;

// The rules of the communications window "Port Setup" without its widgets.
namespace CommRules {

inline constexpr int kOptionCount = 21;
using Options = std::array<bool, kOptionCount>;

// The option boxes chkLog(0..20): ticks and whether box 0 is shown.
struct LogBoxes
{
    Options ticked{};
    bool box0Visible = false;
};
// The rules that run after box `clicked` changed: 12 and 19 exclude each
// other, so do 7 and 14 and 0 and 15; 12 or 19 force 1 on; box 0 shows only
// with 12.
void chkLog_Click(LogBoxes &boxes, int clicked);

// "SendToLog": bit i set for every option that is off.
int sendToLogMask(const Options &options);

// The TNC serial settings text: speed, first letter of the parity, data
// bits, stop bits ("9600,N,8,1").
QString tncSettingsText(int baud, const QString &parity, const QString &dataBits, const QString &stopBits);
// Handshaking from the flow-control choice: "None" 0, "Xon / Xoff" 1,
// "Both" 3, anything else 2.
int handshakeOf(const QString &flowControl);

// The logger server's port from the custom-port box: the number at the start
// of the text, rounded. Nothing when it is not a port (1 to 65535).
std::optional<int> customLoggerPort(const QString &text);

// The radio port box on leaving it: below 1 gives 1, above 16 gives 16.
QString clampK3Port(const QString &text);

inline const QStringList &baudCaptions()
{
    static const QStringList captions{QStringLiteral("1200"),  QStringLiteral("2400"),  QStringLiteral("4800"),
                                      QStringLiteral("9600"),  QStringLiteral("19200"), QStringLiteral("38400"),
                                      QStringLiteral("57600"), QStringLiteral("115200")};
    return captions;
}
}

// What the window's boxes hold when Apply is pressed.
struct CommChoices
{
    bool customPort = false;       // "Use Custom Port" selected
    QString portText;              // txtPort
    bool logger = false;           // chkLogger
    bool dde = false;              // chkDDE
    bool tnc = false;              // "TNC" selected
    int tncPort = 0;               // caption of the chosen TNC port, 0 = none chosen
    int tncBaud = 0;               // caption of the chosen TNC speed, 0 = none chosen
    bool localNetwork = false;     // chkLocalNetwork
    int networkPort = 0;           // caption of the chosen link port, 0 = none
    int networkBaud = 0;           // caption of the chosen link speed, 0 = none
    CommRules::Options options{};  // chkLog(0..20)
};

// Apply and the small actions of the window, on the settings and the ports.
class CommSetup
{
public:
    explicit CommSetup(Program &program);

    struct Outcome
    {
        bool done = false;               // stored, saved; the window hides
        bool greyTncPorts = false;       // deselect and disable the TNC port options
        bool greyLinkPorts = false;      // ... the link's, and untick chkLocalNetwork
    };
    Outcome Apply(const CommChoices &choices);

    // "Telnet" chosen: the TNC port closes at once.
    void closeTncPort();
    // The serial poll (scheduler element 0) for the serial link's box.
    void localNetworkTicked(bool ticked);
    // "Default": the TNC format back to "8", "1", "Hardware", "N".
    void tncDefaults();
    // "Help": the help page on the program's web site.
    void Help();

    // ---- which device each port number opens: the program folder's
    // "comports.txt", one "N=PATH" line for each number that does not open
    // /dev/ttyS(N-1). The settings keep their numbers either way.
    static const QString ComPortsFile;
    // Read at start-up, before any port opens. A missing file maps nothing.
    void readComPorts();
    // The user chose a device for a port number: the map and its file change
    // at once; the number's default device takes its line out.
    bool chooseDevice(int port, const QString &path);
    struct DeviceChoice
    {
        QString path;
        QString caption; // the path, its description, or that it is missing
    };
    // What the device box offers for port n: the machine's devices, the
    // number's default device and the one it opens now (also when that one
    // is gone), each once. `current` is the index of the device n opens.
    QList<DeviceChoice> deviceChoices(int port, const QList<SerialDevice> &machine, int &current) const;
    // The machine's serial devices; tests list their own pseudo-terminals.
    std::function<QList<SerialDevice>()> listSerialDevices = &machineSerialDevices;
    QString WebPageUrl;
    static const QString kHelpHost;

private:
    // One message per error; false when Apply must end.
    bool report(int number, const QString &description);
    bool openPort(CommControl &port, int number, const QString &settings, int handshake, bool &failed);

    Program &program_;
};
