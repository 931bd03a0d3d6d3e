/*
 * Keeps the map from port numbers to device paths in step with its text file and builds the list
 * from which the user picks a device. The map itself lives in CommPortMap, shared by all three
 * methods: it is loaded from the file, changed by a choice and written back whole.
 */
#include "program/core.h"
#include "program/program.h"
#include "nodedir/commsettings.h"
#include "platform/commcontrol.h"
#include "platform/textfile.h"
#include <QFileInfo>

const QString CommSetup::ComPortsFile = QStringLiteral("comports.txt");

void CommSetup::readComPorts()
{
    const QString path = program_.folder().path(ComPortsFile);
    if (!TextFile::exists(path))
        return;
    int err = 0;
    const QString text = TextFile::read(path, &err);
    if (err != TextFile::NoError) {
        // The ports keep their default devices; the file stays as it is.
        program_.core().LogError(QStringLiteral("readComPorts"), err,
                                 QStringLiteral("Path/File access error"), path);
        return;
    }
    // All passed-over lines share one log entry that carries their count.
    if (const int bad = CommPortMap::load(text))
        program_.core().LogError(QStringLiteral("readComPorts"), 13, QStringLiteral("Type mismatch"),
                                 QStringLiteral("%1: %2 line(s) that are no \"N=PATH\" passed over")
                                     .arg(path)
                                     .arg(bad));
}

// The map changes before the file is written, so after a failed write the result is false but the
// choice still holds in memory. A port below 1 or an empty path changes nothing.
bool CommSetup::chooseDevice(int port, const QString &path)
{
    if (port < 1 || path.isEmpty())
        return false;
    if (path == CommPortMap::defaultPath(port))
        CommPortMap::clearDevicePath(port);
    else
        CommPortMap::setDevicePath(port, path);
    const QString file = program_.folder().path(ComPortsFile);
    int err = 0;
    if (!TextFile::write(file, CommPortMap::text(), &err)) {
        program_.core().LogError(QStringLiteral("chooseDevice"), err,
                                 QStringLiteral("Path/File access error"), file);
        return false;
    }
    return true;
}

QList<CommSetup::DeviceChoice> CommSetup::deviceChoices(int port, const QList<SerialDevice> &machine,
                                                        int &current) const
{
    QList<DeviceChoice> out;
    current = -1;
    if (port < 1)
        return out;
    // The first entry for a path wins. The machine's devices go in first, so their descriptions
    // are kept when the default or current device repeats one. Paths are compared as text.
    auto add = [&out](const QString &path, const QString &description) {
        for (const DeviceChoice &c : out)
            if (c.path == path)
                return;
        QString caption = path;
        if (!description.isEmpty())
            caption += QStringLiteral("  (") + description + u')';
        else if (!QFileInfo::exists(path))
            caption += QStringLiteral("  (not present)");
        out.append({path, caption});
    };
    for (const SerialDevice &d : machine)
        add(d.path, d.description);
    add(CommPortMap::defaultPath(port), QString());
    const QString now = CommPortMap::devicePath(port);
    add(now, QString());
    // The current path was just added or already listed, so an index is always found. If the
    // machine lists only /dev/ttyUSB0 and port 1 is mapped to an absent /dev/ttyUSB1, the list is
    // ttyUSB0, ttyS0, ttyUSB1 and `current` is 2.
    for (qsizetype i = 0; i < out.size(); ++i)
        if (out.at(i).path == now)
            current = int(i);
    return out;
}
