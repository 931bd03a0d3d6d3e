// The serial port map "comports.txt", read as start-up reads it, then the
// device box's choices for each number it names. No port is opened: a
// fuzzed path may name any device of the machine.
#include "harness.h"
#include "program/program.h"
#include "nodedir/commsettings.h"
#include "platform/commcontrol.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzHarness::readFile(CommSetup::ComPortsFile, data, size, [](Program &p) {
        CommPortMap::reset();
        p.commSetup().readComPorts();
        const QList<SerialDevice> machine{{QStringLiteral("/dev/ttyS0"), QString()},
                                          {QStringLiteral("/dev/ttyUSB0"), QStringLiteral("FT232R USB UART")}};
        for (const QString &line : CommPortMap::text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
            const int port = line.section(QLatin1Char('='), 0, 0).toInt();
            int current = -1;
            p.commSetup().deviceChoices(port, machine, current);
            CommPortMap::devicePath(port);
        }
    });
    return 0;
}
