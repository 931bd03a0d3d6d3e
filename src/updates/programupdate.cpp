#include "updates/programupdate.h"
#include "core/core.h"
#include "core/program.h"
#include "platform/httpfetch.h"
#include "platform/textfile.h"
#include "platform/vbruntime.h"
#include <QCryptographicHash>
#include <cctype>

ProgramUpdate::ProgramUpdate(Program &program, QObject *parent)
    : QObject(parent), program_(program), fetch_(new HttpFetch(this))
{
}

ProgramUpdate::~ProgramUpdate() = default;

QString ProgramUpdate::packagePath(const QString &programVersion)
{
    return Vb::Val(programVersion) > 3.0 ? QStringLiteral("/kavlo/Ver3/kavloV3.zip")
                                         : QStringLiteral("/kavlo/kavlonew.zip");
}

QString ProgramUpdate::packageFileName(const QString &programVersion)
{
    const QString path = packagePath(programVersion);
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QUrl ProgramUpdate::packageUrl(const QString &programVersion) const
{
    return QUrl(Scheme + QStringLiteral("://") + UpdateSiteHost + packagePath(programVersion));
}

bool ProgramUpdate::isSha256Hex(const QByteArray &hex)
{
    if (hex.size() != 64)
        return false;
    for (char c : hex)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

ProgramUpdate::Verdict ProgramUpdate::verify(const QByteArray &package, const Expected &expected)
{
    Verdict v;
    if (package.isEmpty()) {
        v.message = QStringLiteral("The downloaded package is empty.");
        return v;
    }
    if (expected.size >= 0 && package.size() != expected.size) {
        v.message = QStringLiteral("The downloaded package has %1 bytes, %2 were announced.")
                        .arg(package.size())
                        .arg(expected.size);
        return v;
    }
    if (isSha256Hex(expected.sha256Hex)) {
        const QByteArray got = QCryptographicHash::hash(package, QCryptographicHash::Sha256).toHex();
        if (got != expected.sha256Hex.toLower()) {
            v.message = QStringLiteral("The downloaded package does not match its published checksum.");
            return v;
        }
        v.checksumVerified = true;
        v.ok = true;
        v.message = QStringLiteral("The package matches its published checksum.");
        return v;
    }
    v.ok = true;
    v.message = QStringLiteral("No checksum was published for this package: it could not be verified. "
                               "Check it before you install it.");
    return v;
}

bool ProgramUpdate::busy() const { return fetch_->busy(); }

bool ProgramUpdate::download(const QString &programVersion)
{
    return download(programVersion, Expected());
}

bool ProgramUpdate::download(const QString &programVersion, const Expected &expected)
{
    if (fetch_->busy())
        return false;
    fetch_->disconnect(this);
    fetch_->setTimeoutMs(TimeoutMs);
    fetch_->setMaxBytes(kMaxPackageBytes);
    const QString fileName = packageFileName(programVersion);
    connect(fetch_, &HttpFetch::finished, this, [this, fileName, expected](const HttpFetch::Result &r) {
        auto end = [&](bool ok, const QString &message) {
            LastMessage = message;
            if (!ok)
                program_.core().LogError(QStringLiteral("ProgramUpdate"), 0, message);
            Q_EMIT finished(ok, message);
        };
        if (!r.ok)
            return end(false, QStringLiteral("The update package could not be downloaded: ") + r.error);
        const Verdict v = verify(r.body, expected);
        if (!v.ok)
            return end(false, v.message + QStringLiteral(" It was not saved."));
        const QString target = program_.folder().path(fileName);
        int err = 0;
        if (!TextFile::writeBytes(target, r.body, &err))
            return end(false, QStringLiteral("The update package could not be saved (error %1).").arg(err));
        end(true, v.message + QStringLiteral("\r\nThe new version was saved as ") + target
                      + QStringLiteral(".\r\nClose this program and install it from there."));
    });
    if (!fetch_->get(packageUrl(programVersion))) {
        LastMessage = QStringLiteral("The update package could not be downloaded.");
        Q_EMIT finished(false, LastMessage);
        return false;
    }
    return true;
}
