/*
 * Keeps three reject lists in memory and turns them into a text file and back. ReadReject splits
 * the text into lines and takes each line apart with two readField calls; rejectFileText builds
 * the same form, which WriteReject stores. AddEntry and DeleteEntry change only the lists, so
 * their changes reach the file when WriteReject is called.
 */
#include "spots/rejectlists.h"
#include "platform/textfile.h"
#include "core/callsign.h"
#include "spots/spottext.h"
#include <QStringView>

namespace {
// One field of a record: quoted up to the closing quote, else up to the
// next comma, trimmed. pos moves past the field and its comma.
QString readField(QStringView line, qsizetype &pos)
{
    while (pos < line.size() && line[pos] == u' ')
        ++pos;
    QString field;
    if (pos < line.size() && line[pos] == u'"') {
        // A quoted field keeps its commas and blanks: from "Comment","a, b" the second call gives
        // a, b. Without a closing quote the field runs to the end of the line.
        const qsizetype close = line.indexOf(u'"', pos + 1);
        const qsizetype end = close < 0 ? line.size() : close;
        field = line.mid(pos + 1, end - pos - 1).toString();
        pos = close < 0 ? line.size() : close + 1;
        // Anything between the closing quote and the next comma is skipped.
        const qsizetype comma = line.indexOf(u',', pos);
        pos = comma < 0 ? line.size() : comma + 1;
    } else {
        const qsizetype comma = line.indexOf(u',', pos);
        const qsizetype end = comma < 0 ? line.size() : comma;
        field = line.mid(pos, end - pos).trimmed().toString();
        pos = comma < 0 ? line.size() : comma + 1;
    }
    return field;
}
} // namespace

QStringList &RejectLists::list(int index)
{
    // An index other than Spotters or Comments means the DX calls.
    return index == Spotters ? RejectSpotters : index == Comments ? RejectComments : RejectDxCalls;
}

const QStringList &RejectLists::list(int index) const
{
    return index == Spotters ? RejectSpotters : index == Comments ? RejectComments : RejectDxCalls;
}

bool RejectLists::acceptableEntry(const QString &entry)
{
    return !entry.trimmed().isEmpty() && !entry.contains(u'"') && !entry.contains(u'\r')
           && !entry.contains(u'\n');
}

bool RejectLists::ReadReject(const QString &path, QString *lastRecord)
{
    // Emptied before the read, so a missing file or a read error leaves no old entries behind.
    RejectDxCalls.clear();
    RejectSpotters.clear();
    RejectComments.clear();
    int error = 0;
    const QString text = TextFile::read(path, &error);
    if (error == TextFile::FileNotFound)
        return true;
    if (error != TextFile::NoError) {
        if (lastRecord)
            lastRecord->clear();
        return false;
    }
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        qsizetype pos = 0;
        const QString kind = readField(line, pos);
        const QString entry = readField(line, pos);
        // Set before the record is judged, so it may name a record that is then dropped.
        if (lastRecord)
            *lastRecord = kind + u' ' + entry;
        if (entry.trimmed().isEmpty())
            continue;
        QStringList *target = nullptr;
        if (kind == u"Dx")
            target = &RejectDxCalls;
        else if (kind == u"Call")
            target = &RejectSpotters;
        else if (kind == u"Comment")
            target = &RejectComments;
        // An unknown kind leaves target null and the record is dropped; a repeated entry keeps its
        // first place.
        if (target && !target->contains(entry, Qt::CaseSensitive))
            target->append(entry);
    }
    return true;
}

QString RejectLists::rejectFileText() const
{
    QString out;
    const auto put = [&out](const char16_t *kind, const QStringList &items) {
        for (const QString &item : items) {
            // The lists are public and can be filled without AddEntry; an entry with a quote or
            // line end would break its record, so it is left out.
            if (!acceptableEntry(item))
                continue;
            out += u'"';
            out += QStringView(kind);
            out += u"\",\"";
            out += item;
            out += u"\"\r\n";
        }
    };
    put(u"Dx", RejectDxCalls);
    put(u"Call", RejectSpotters);
    put(u"Comment", RejectComments);
    return out;
}

bool RejectLists::WriteReject(const QString &path, int *error) const
{
    return TextFile::write(path, rejectFileText(), error);
}

RejectLists::AddResult RejectLists::AddEntry(int index, const QString &text)
{
    QString entry = text.trimmed();
    if (entry.isEmpty())
        return Empty;
    if (!acceptableEntry(entry))
        return Refused;
    entry = entry.toUpper();
    if (index == Spotters || index == DxCalls)
        entry = CleanCall(entry, true);
    // Cleaning can leave nothing of a call, hence a second test for empty.
    if (entry.isEmpty())
        return Empty;
    QStringList &l = list(index);
    // Compared in its final form, so the comment word "test" counts as a repeat of "TEST".
    if (l.contains(entry, Qt::CaseSensitive))
        return AlreadyListed;
    l.append(entry);
    return Added;
}

bool RejectLists::DeleteEntry(int index, int position)
{
    QStringList &l = list(index);
    if (position < 0 || position >= l.size())
        return false;
    l.removeAt(position);
    return true;
}
