/*
 * Fetches one of four reference lists, judges the answer, writes it to the program folder and has
 * the reference data read it again. download() only starts the fetch; onFetched() does the rest
 * once the fetch reports, in the order check, write, re-read, signal. The tests and the file
 * format sit in RefListRules as plain functions, and the constants of each list come from one
 * table. ServerLotwCount and ServerEqslCount must be set before the answer arrives, because the
 * re-read passes them on.
 */
#include "updates/referencelists.h"
#include "program/core.h"
#include "program/program.h"
#include "platform/cp1252.h"
#include "platform/httpfetch.h"
#include "platform/textfile.h"
#include "platform/vbrecords.h"
#include "spots/referencedata.h"

const RefListEntry &refListEntry(RefList list)
{
    // The rows stand in the order of the RefList enumerators, since the enum value is the index.
    // Changing one order alone would pair a list with another list's path, start test and file.
    static const RefListEntry entries[4] = {
        {QStringLiteral("/lotw/lotw.txt"), QString(), QStringLiteral("lotw.txt"), 32 * 1024 * 1024},
        {QStringLiteral("/qslcard/DownloadedFiles/AGMemberList.txt"), QStringLiteral("List of AG"),
         QStringLiteral("eqsl.txt"), 16 * 1024 * 1024},
        {QStringLiteral("/cty/cty.dat"), QStringLiteral("Sov Mil"), QStringLiteral("cty.dat"),
         4 * 1024 * 1024},
        {QStringLiteral("/kavlo/state.txt"), QStringLiteral("28 FEB 2006"), QStringLiteral("state.dat"),
         1024 * 1024},
    };
    return entries[int(list)];
}

namespace RefListRules {

bool acceptable(RefList list, const QByteArray &body)
{
    const RefListEntry &entry = refListEntry(list);
    // A body of exactly maxBytes still passes: the state list may have 1048576 bytes, not 1048577.
    // Size and NUL bytes are tested before the cost of decoding.
    if (body.isEmpty() || body.size() > entry.maxBytes || body.contains('\0'))
        return false;
    const QString text = Cp1252::decode(body);
    if (!text.startsWith(entry.startTest))
        return false;
    // Leading blanks are trimmed so that a page with empty lines before its first tag is still
    // recognised.
    const QString start = text.left(256).trimmed();
    if (start.startsWith(QLatin1Char('<')))
        return false;
    // The member list is one call a line; a list of no line at all is no list.
    if (list == RefList::Lotw && !text.contains(QLatin1Char('\n')))
        return false;
    return true;
}

std::optional<QStringList> stateLines(const QString &text)
{
    QStringList pieces = text.split(QStringLiteral("\r\n"));
    if (pieces.size() == 1) {
        pieces = text.split(QLatin1Char('\n'));
        // A list of 66 lines, each ended by LF, splits into 67 pieces with an empty last one;
        // dropping it leaves the 66 lines.
        if (pieces.size() == 67)
            pieces.removeLast();
    }
    if (pieces.size() <= 11)
        return std::nullopt;
    return pieces;
}

QString fileText(RefList list, const QString &answer)
{
    if (list != RefList::State)
        return answer + VbRecords::kLineEnd;
    QString out;
    // A list that stateLines() refuses would give an empty text here, so onFetched() tests the
    // lines before it lets anything be written.
    for (const QString &line : stateLines(answer).value_or(QStringList()))
        out += VbRecords::quoted(line) + VbRecords::kLineEnd;
    return out;
}

} // namespace RefListRules

ReferenceListDownload::ReferenceListDownload(Program &program, QObject *parent)
    : QObject(parent), program_(program), fetch_(new HttpFetch(this))
{
}

ReferenceListDownload::~ReferenceListDownload() = default;

QUrl ReferenceListDownload::url(RefList list) const
{
    const QString hosts[4] = {LotwHost, EqslHost, CtyHost, StateHost};
    return QUrl(Scheme + QStringLiteral("://") + hosts[int(list)] + refListEntry(list).path);
}

bool ReferenceListDownload::busy() const { return fetch_->busy(); }

bool ReferenceListDownload::download(RefList list)
{
    // A refusal while busy emits no signal and leaves LastMessage alone, unlike the failed start
    // below.
    if (fetch_->busy())
        return false;
    // The handler of the previous download captured its own list. Left connected, it would run too
    // and treat this answer as that other list.
    fetch_->disconnect(this);
    fetch_->setTimeoutMs(TimeoutMs);
    fetch_->setMaxBytes(refListEntry(list).maxBytes);
    connect(fetch_, &HttpFetch::finished, this, [this, list](const HttpFetch::Result &r) {
        onFetched(list, r.ok, r.error, r.body);
    });
    // When the start fails, finished is emitted before this call returns, so listeners must be
    // ready before they call download().
    if (!fetch_->get(url(list))) {
        LastMessage = refListEntry(list).fileName + QStringLiteral(" not updated: the download of ")
                      + url(list).toString() + QStringLiteral(" did not start");
        program_.core().LogError(QStringLiteral("ReferenceListDownload"), 0, LastMessage);
        Q_EMIT finished(list, false, LastMessage);
        return false;
    }
    return true;
}

void ReferenceListDownload::onFetched(RefList list, bool fetchOk, const QString &error,
                                      const QByteArray &body)
{
    const RefListEntry &entry = refListEntry(list);
    auto fail = [&](const QString &why) {
        LastMessage = entry.fileName + QStringLiteral(" not updated: ") + why;
        program_.core().LogError(QStringLiteral("ReferenceListDownload"), 0, LastMessage);
        Q_EMIT finished(list, false, LastMessage);
    };
    if (!fetchOk)
        return fail(error.isEmpty() ? QStringLiteral("download failed") : error);
    if (!RefListRules::acceptable(list, body))
        return fail(QStringLiteral("the answer is not a list of this kind"));
    const QString answer = Cp1252::decode(body);
    if (list == RefList::State && !RefListRules::stateLines(answer))
        return fail(QStringLiteral("the state list is too short"));
    int err = 0;
    if (!TextFile::write(program_.folder().path(entry.fileName), RefListRules::fileText(list, answer), &err))
        return fail(QStringLiteral("the file could not be written (error %1)").arg(err));
    // The data is read again before the signal goes out, so a listener that looks at the counts
    // sees the new list.
    reRead(list);
    LastMessage = entry.fileName + QStringLiteral(" updated");
    Q_EMIT finished(list, true, LastMessage);
}

void ReferenceListDownload::reRead(RefList list)
{
    ReferenceData &data = program_.referenceData();
    switch (list) {
    case RefList::Lotw: data.members().ReadLotw(ServerLotwCount); break;
    case RefList::Eqsl: data.members().ReadeQSL(ServerEqslCount); break;
    case RefList::CtyDat: data.ReadWLCty(); break;
    case RefList::State: data.ReadState(); break;
    }
}
