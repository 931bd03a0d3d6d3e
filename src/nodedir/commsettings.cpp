/*
 * Turns what the port window holds into settings, open ports and a saved configuration. The rules
 * work on plain values: one keeps the option ticks consistent, the others turn box texts and
 * choices into port numbers, format texts and bit masks. Apply runs the steps in a fixed order,
 * from the logger server through the TNC or Telnet choice to the serial link, and writes the
 * configuration last. A refused custom port or a failed port set-up leaves early with done still
 * false, so the options and the save are not reached.
 */
#include "nodedir/commsettings.h"
#include "program/core.h"
#include "program/program.h"
#include "localclients/localclients.h"
#include "nodelink/nodelink.h"
#include "platform/commcontrol.h"
#include "platform/vbruntime.h"
#include "ui/form1.h"
#include "updates/updates.h"
#include <QLabel>
#include <QLineEdit>
#include <cmath>

namespace CommRules {

// Runs after the tick has changed, so `clicked` tells which box of an excluding pair is the newer
// one and wins. Clicking 7 on while 14 is on clears 14; clicking 14 on while 7 is on clears 7.
void chkLog_Click(LogBoxes &b, int clicked)
{
    auto &t = b.ticked;
    if (clicked == 19 && t[19]) {
        t[12] = false;
        b.box0Visible = false;
        t[1] = true;
    } else if (clicked == 12) {
        // Any change of box 12 clears 19, also when 12 was just unticked.
        t[19] = false;
    }
    // Checked whichever box changed, so unticking 1 while 12 or 19 is on puts its tick straight
    // back.
    if (t[19]) {
        t[1] = true;
    } else if (t[12]) {
        b.box0Visible = true;
        t[1] = true;
    } else {
        b.box0Visible = false;
    }
    if (clicked != 7) {
        if (t[14])
            t[7] = false;
    } else if (t[7]) {
        t[14] = false;
    }
    if (clicked != 0) {
        if (t[15])
            t[0] = false;
    } else if (t[0]) {
        t[15] = false;
    }
}

// The mask is inverted: a ticked option adds nothing. With only options 0 and 2 off the result is
// 1 + 4 = 5; with all 21 off it is 2097151, which fits an int.
int sendToLogMask(const Options &options)
{
    int mask = 0;
    for (int i = 0; i < kOptionCount; ++i)
        if (!options[size_t(i)])
            mask += 1 << i;
    return mask;
}

QString tncSettingsText(int baud, const QString &parity, const QString &dataBits, const QString &stopBits)
{
    return QString::number(baud) + u',' + parity.left(1) + u',' + dataBits + u',' + stopBits;
}

// The comparison is exact, so "Hardware", the text tncDefaults() stores, reaches the final 2, as
// does an empty or unknown text.
int handshakeOf(const QString &flowControl)
{
    if (flowControl == QLatin1String("None"))
        return 0;
    if (flowControl == QLatin1String("Xon / Xoff"))
        return 1;
    if (flowControl == QLatin1String("Both"))
        return 3;
    return 2;
}

std::optional<int> customLoggerPort(const QString &text)
{
    bool overflow = false;
    // Halves round to the even neighbour before the range is tested: 7300.5 gives 7300, while
    // 65535.5 becomes 65536 and is refused. The negated test also refuses a value that is not a
    // number, so the cast below stays in range.
    const double v = Vb::roundHalfEven(Vb::Val(text, &overflow));
    if (overflow || !(v >= 1 && v <= 65535))
        return std::nullopt;
    return int(v);
}

QString clampK3Port(const QString &text)
{
    const double v = Vb::Val(text);
    if (!(v >= 1))
        return QStringLiteral("1");
    if (v > 16)
        return QStringLiteral("16");
    return QString::number(int(v));
}
}

const QString CommSetup::kHelpHost = QStringLiteral("www.velmora.net");

CommSetup::CommSetup(Program &program) : program_(program) {}

// The message is shown for every error; the result only tells openPort whether to go on, which it
// does for a refused value alone.
bool CommSetup::report(int number, const QString &description)
{
    program_.prompter().ask(QStringLiteral("Please select another port or baud rate") + QStringLiteral("\r\n")
                                + QStringLiteral("or else select \"Exit\" to ignore changes"),
                            MsgButtons::OK, MsgIcon::Critical,
                            QStringLiteral("Error ") + QString::number(number) + u' ' + description);
    return number == CommControl::comInvalidPropertyValue;
}

// A true result does not prove that the port is open: a refused value is reported, yet `failed`
// stays as the caller set it and Apply carries on.
bool CommSetup::openPort(CommControl &port, int number, const QString &settings, int handshake, bool &failed)
{
    // Each action that the port refuses as a bad value (380) is reported and
    // the next one runs; any other failure ends the set-up.
    port.setPortOpen(false);
    // The braced list calls all three setters, in this order, before the first result is examined.
    // Errors are then reported in the same order.
    for (const ControlError &e : {port.setCommPort(number), port.setSettings(settings), port.setHandshaking(handshake)})
        if (e && !report(e.Number, e.Description)) {
            failed = true;
            return false;
        }
    if (const ControlError e = port.setPortOpen(true); e && !report(e.Number, e.Description)) {
        failed = true;
        return false;
    }
    return true;
}

void CommSetup::closeTncPort()
{
    program_.form1().MSComm1->setPortOpen(false);
}

// Acts on the poll at once but leaves the stored LocalNetwork to Apply. Unticking stops the poll
// only outside TNC mode, because the TNC needs it too.
void CommSetup::localNetworkTicked(bool ticked)
{
    VbTimer &poll = program_.core().scheduler().TimeCounter(0);
    if (ticked)
        poll.setEnabled(true);
    else if (!program_.core().settings.TncMode)
        poll.setEnabled(false);
}

// Changes only the settings in memory; the port takes the new format when Apply next opens it.
void CommSetup::tncDefaults()
{
    Settings &s = program_.core().settings;
    s.TncDataBits = QStringLiteral("8");
    s.TncStopBits = QStringLiteral("1");
    s.TncFlowControl = QStringLiteral("Hardware");
    s.TncParity = QStringLiteral("N");
}

void CommSetup::Help()
{
    WebPageUrl = QStringLiteral("https://") + kHelpHost + QStringLiteral("/kavlo/logging.htm");
    program_.updates().ShowWebPage(WebPageUrl);
}

CommSetup::Outcome CommSetup::Apply(const CommChoices &c)
{
    Outcome out;
    Core &core = program_.core();
    Settings &s = core.settings;
    Form1 &form = program_.form1();
    LocalClients &local = program_.localClients();

    // 1. The logger server's port; a custom text that is no port is refused
    // before anything changes.
    int loggerPort = 7300;
    // Without a custom port 7300 is stored, even when the logger server is off.
    if (c.customPort) {
        const auto p = CommRules::customLoggerPort(c.portText);
        if (!p) {
            program_.prompter().ask(QStringLiteral("The custom port must be a number from 1 to 65535."),
                                    MsgButtons::OK, MsgIcon::Critical, QStringLiteral("Port Setup"));
            return out;
        }
        loggerPort = *p;
    }
    s.LoggerPort = loggerPort;

    // 2. The logger server.
    if (c.logger) {
        s.LoggerEnabled = true;
        local.EnableLogger(s.LoggerPort);
    } else {
        s.LoggerEnabled = false;
        local.CloseWinsocksIn();
        if (QLabel *l = form.lblTech[3])
            l->hide();
    }

    // 3. The DDE link.
    s.VQLogEnabled = c.dde;
    if (s.VQLogEnabled)
        local.VQLogSetup();

    // The box is looked up by its object name, and nothing happens when the form has none. Each
    // mode shows its own stored number, GetNr for Telnet and GetNrTnc for TNC.
    auto showGetNr = [&](int value) {
        if (auto *box = form.findChild<QLineEdit *>(QStringLiteral("txtGetNr(0)")))
            box->setText(QString::number(value));
    };
    VbTimer &poll = core.scheduler().TimeCounter(0);
    if (!c.tnc) {
        // 4. Telnet.
        closeTncPort();
        if (QLabel *l = form.lblTnc[0])
            l->hide();
        s.TncMode = false;
        core.setMenuTick(QStringLiteral("TelnetClus"), true);
        core.setMenuTick(QStringLiteral("RadioClus"), false);
        showGetNr(s.GetNr);
        if (!s.LocalNetwork)
            poll.setEnabled(false);
    } else {
        // 5. TNC.
        s.TncMode = true;
        core.setMenuTick(QStringLiteral("TelnetClus"), false);
        core.setMenuTick(QStringLiteral("RadioClus"), true);
        showGetNr(s.GetNrTnc);
        NodeLink &link = program_.nodeLink();
        if (link.Slots.size() > 1)
            link.slot(1).SlotNodeCall = s.TncClusterCall;
        link.TncKeepAliveRx = s.TncKA == QLatin1String("Rx");
        poll.setEnabled(true);
        if (QLabel *l = form.lblTnc[0])
            l->show();
        if (c.tncPort != 0)
            s.TncPort = c.tncPort;
        if (c.tncBaud != 0)
            s.TncBaud = c.tncBaud;
        const QString text = CommRules::tncSettingsText(c.tncBaud, s.TncParity, s.TncDataBits, s.TncStopBits);
        bool failed = false;
        openPort(*form.MSComm1, c.tncPort, text, CommRules::handshakeOf(s.TncFlowControl), failed);
        // The changes made up to here stay in the settings, but the serial link and the options
        // are not touched and nothing is written by this call.
        if (failed) {
            out.greyTncPorts = true;
            return out;
        }
    }

    // 6., 7. The serial link to a logging program.
    CommControl &link = *form.MSComm2;
    // Switching the link off closes its port at once; the stored port and speed stay for the next
    // time.
    if (!c.localNetwork) {
        s.LocalNetwork = false;
        link.setPortOpen(false);
    } else {
        s.LocalNetwork = true;
        if (c.networkPort != 0)
            s.NetworkPort = c.networkPort;
        if (c.networkBaud != 0)
            s.NetworkBaud = c.networkBaud;
        // With no choice in a group the stored value is used.
        const QString text = QString::number(s.NetworkBaud) + QStringLiteral(",N,8,1");
        bool failed = false;
        openPort(link, s.NetworkPort, text, CommControl::comNone, failed);
        if (failed) {
            out.greyLinkPorts = true;
            return out;
        }
    }
    // The serial poll runs while the TNC or the serial link is on. Step 4
    // decided on the link switch as it stood before this Apply, so a link
    // switched on here would otherwise open its port and never be read.
    poll.setEnabled(s.TncMode || s.LocalNetwork);

    // 8. The options and their stored form.
    s.CommOptions = c.options;
    s.LoggingProgramIndex = CommRules::sendToLogMask(c.options);

    // 9. Saved at once.
    core.WriteCfg();
    out.done = true;
    return out;
}
