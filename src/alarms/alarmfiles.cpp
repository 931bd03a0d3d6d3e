/*
 * Keeps the alarm lists for calls, zones and states and the range bounds in four text files of the
 * program folder. Loading fills the match lists and the editor's state side by side, index for
 * index, and may rewrite a file in its normal form. Saving encodes the editor's ticks into the
 * flag string of the selected entry and writes just the file that entry belongs to. A flag string
 * is an optional Y or N for e-mail followed by digits, where 1 means ticked. Range bounds start
 * from defaults, and the file holds only the ones that differ.
 */
#include "alarms/alarmfiles.h"
#include "program/core.h"
#include "program/filehelpers.h"
#include "program/program.h"
#include "core/stringhelpers.h"
#include "core/stringlists.h"
#include "platform/textfile.h"
#include "platform/vbrecords.h"
#include "platform/vbruntime.h"

namespace {
const QString kCallFile = QStringLiteral("alarm.dat");
const QString kZoneFile = QStringLiteral("alarmZone.dat");
const QString kStateFile = QStringLiteral("alarmSt.dat");
const QString kFreqFile = QStringLiteral("freq.dat");
const QString kCrLf = QStringLiteral("\r\n");

// The runtime's numbers for a bad record: an index outside the table and a
// record that ends before its last field.
constexpr int kSubscriptOutOfRange = 9;
constexpr int kInputPastEnd = 62;
QString describe(int number)
{
    switch (number) {
    case kSubscriptOutOfRange: return QStringLiteral("Subscript out of range");
    case kInputPastEnd: return QStringLiteral("Input past end of file");
    default: return Vb::errorDescription(number);
    }
}

// The lines of a list file: blank lines collapsed, sorted by character
// codes. A last line without its line end is kept: dropping it would lose
// the entry for good, since the load rewrites the file.
QStringList listLines(QString text)
{
    // One pass is not enough: four line ends in a row become two, and only the second pass makes
    // them one.
    const QString twice = kCrLf + kCrLf;
    while (text.contains(twice))
        text.replace(twice, kCrLf);
    QStringList lines = text.split(kCrLf);
    // Text that ends in a line end splits into one empty string too many.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    // Sorting puts lines for the same call next to each other, which the duplicate test in
    // readCalls relies on.
    ShellSortVariant(lines);
    return lines;
}

QString quotedRecord(const QString &name, const QString &flags)
{
    return VbRecords::record({VbRecords::quoted(name), VbRecords::quoted(flags)});
}
}

AlarmFiles::AlarmFiles(Program &program, AlarmLists &lists, AlarmEditorState &state)
    : program_(program), lists_(lists), state_(state)
{
}

QString AlarmFiles::path(const QString &name) const
{
    return program_.folder().path(name);
}

// A failed write is logged under procName and reported as false; the lists in memory keep their
// new content either way.
bool AlarmFiles::writeText(const QString &name, const QString &text, const char *procName)
{
    int error = 0;
    if (TextFile::write(path(name), text, &error))
        return true;
    program_.core().LogError(QString::fromLatin1(procName), error, Vb::errorDescription(error), name);
    return false;
}

// While the main window starts, an older flag string without an e-mail
// prefix takes "Y" when the legacy e-mail switch is on.
bool AlarmFiles::legacyEmail(QString &flags) const
{
    if (flags.startsWith(u'Y'))
        return true;
    // For example "0101" becomes "Y0101", while "N0101" keeps its own choice.
    // Alarms::loadAlarmLists clears AlarmEmailWanted after the load, so the switch affects that
    // load alone.
    if (!flags.startsWith(u'N') && program_.core().FormLoading
        && program_.core().settings.AlarmEmailWanted)
        flags.prepend(u'Y');
    return false;
}

// Reads calls, then zones, then states. A bad call line stops the load before the other two, and
// alarm.dat is rewritten only when everything before it went through, so a file that could not be
// read in full is not replaced by a shortened one.
void AlarmFiles::ReadAlarm()
{
    bool failed = false;
    readCalls(failed);
    if (failed)
        return;
    // The editor starts on entry 0, so its ticks are shown from that entry's flags.
    ShowAlarmChecks(lists_.CallAlarmFlags.value(0));
    readZones();
    if (lists_.stateListsExist() && !readStates(failed))
        return;
    if (failed)
        return;
    // With no alarm.dat nothing is written; the placeholder entry has an empty pattern and empty
    // flags and would come out as a lone comma.
    if (TextFile::exists(path(kCallFile)))
        writeCallFile(false);
}

void AlarmFiles::readCalls(bool &failed)
{
    // One placeholder entry keeps index 0 valid in all five lists when there is no file or it is
    // empty.
    lists_.CallAlarmPatterns = QStringList{QString()};
    lists_.CallAlarmFlags = QStringList{QString()};
    state_.CallOptionText = QStringList{QStringLiteral("Call")};
    state_.CallDuplicate = QList<bool>{false};
    state_.CallMarker = QList<bool>{false};
    QString text = GetBinaryData(program_, kCallFile);
    if (text.isEmpty())
        return;
    // Quotes go before the sort, since the file may hold quoted records from a save or bare ones
    // from a load; both forms of a call then sort together.
    text.remove(u'"');
    const QStringList lines = listLines(text);
    if (lines.isEmpty())
        return;
    const qsizetype n = lines.size();
    lists_.CallAlarmPatterns = QStringList(n);
    lists_.CallAlarmFlags = QStringList(n);
    state_.CallOptionText = QStringList(n);
    state_.CallDuplicate = QList<bool>(n, false);
    state_.CallMarker = QList<bool>(n, false);
    for (qsizetype i = 0; i < n; ++i) {
        const QStringList fields = lines[i].split(u',');
        // A line without a comma ends the read: entries before it stay, those after it remain
        // empty. Fields past the second are ignored.
        if (fields.size() < 2) {
            program_.core().LogError(QStringLiteral("ReadAlarm "), kSubscriptOutOfRange,
                                     describe(kSubscriptOutOfRange),
                                     QStringLiteral("line ") + QString::number(i + 1));
            failed = true;
            return;
        }
        QString flags = fields[1];
        state_.CallOptionText[i] = fields[0];
        lists_.CallAlarmPatterns[i] = fields[0];
        // Comparing with the previous entry is enough in a sorted list: of two K1ABC lines the
        // second is marked.
        state_.CallDuplicate[i] = i > 0 && fields[0] == lists_.CallAlarmPatterns[i - 1];
        // This call may put a Y in front of flags, so it has to come before flags is stored.
        state_.CallMarker[i] = legacyEmail(flags);
        lists_.CallAlarmFlags[i] = flags;
    }
}

void AlarmFiles::readZones()
{
    lists_.ZoneAlarmNames = QStringList(40);
    lists_.ZoneAlarmFlags = QStringList(40);
    state_.ZoneGreen.fill(false);
    state_.ZoneMarker.fill(false);
    const QString text = GetBinaryData(program_, kZoneFile);
    if (text.isEmpty())
        return;
    for (const QString &line : listLines(text)) {
        QStringList fields = line.split(u',');
        // Unlike a bad call line, a bad zone line is skipped without a log entry and the rest is
        // still read.
        if (fields.size() != 2)
            continue;
        for (QString &f : fields)
            f.remove(u'"');
        // Halves round to the even number: "2.5" is zone 2, and "0.5" becomes 0 and is dropped.
        // The range test comes before the conversion to an index.
        const double z = Vb::roundHalfEven(Vb::Val(fields[0]));
        if (z < 1 || z > 40)
            continue;
        const int k = int(z) - 1;
        QString flags = fields[1];
        state_.ZoneGreen[size_t(k)] = true;
        state_.ZoneMarker[size_t(k)] = legacyEmail(flags);
        // The name is rebuilt from the number, so "05" is kept as "5". A later line for the same
        // zone overwrites an earlier one.
        lists_.ZoneAlarmNames[k] = QString::number(k + 1);
        lists_.ZoneAlarmFlags[k] = flags;
    }
}

// Returns true only when the file was there, readable and complete. A missing file also gives
// false but leaves failed untouched.
bool AlarmFiles::readStates(bool &failed)
{
    const QString file = path(kStateFile);
    if (!TextFile::exists(file)) {
        lists_.StateAlarmFileEmpty = true;
        return false;
    }
    int error = 0;
    const QString text = TextFile::read(file, &error);
    if (error != 0) {
        program_.core().LogError(QStringLiteral("ReadAlarm "), error, Vb::errorDescription(error), kStateFile);
        failed = true;
        return false;
    }
    if (text.isEmpty())
        lists_.StateAlarmFileEmpty = true;
    const QStringList fields = VbRecords::readFields(text);
    // Fields come in pairs of name and flags. With five fields the loop takes two pairs and leaves
    // the last name for the odd-count test below.
    for (qsizetype r = 0; r + 1 < fields.size(); r += 2) {
        const QString name = QString(fields[r]).remove(u'"');
        const QString flagText = QString(fields[r + 1]).remove(u'"');
        // StateWaveCount is the last index, not the size, hence the <=. A name that matches no
        // state in the list is dropped here, and so also disappears from the file when it is
        // rewritten.
        for (int k = 0; k <= lists_.StateWaveCount && k < state_.StateOptionText.size(); ++k) {
            if (state_.StateOptionText[k] != name)
                continue;
            QString flags = flagText;
            state_.StateGreen[k] = true;
            state_.StateMarker[k] = legacyEmail(flags);
            lists_.StateAlarmNames[k] = name;
            lists_.StateAlarmFlags[k] = flags;
        }
    }
    if (fields.size() % 2 != 0) {
        // A name without its flag string: what was read stays, nothing is rewritten.
        program_.core().LogError(QStringLiteral("ReadAlarm "), kInputPastEnd,
                                 describe(kInputPastEnd), kStateFile);
        failed = true;
        return false;
    }
    if (!lists_.StateAlarmFileEmpty)
        writeStateFile();
    return true;
}

// The load writes bare "pattern,flags" lines and the editor's save writes quoted records;
// readCalls takes both. The same switch picks the procedure name used in the log.
void AlarmFiles::writeCallFile(bool quoted)
{
    QString text;
    for (int i = 0; i <= lists_.CallAlarmCount(); ++i) {
        // An entry whose option text is empty is left out, and since the file is written whole, it
        // is gone from the next load.
        if (state_.CallOptionText.value(i).isEmpty())
            continue;
        const QString &pattern = lists_.CallAlarmPatterns[i];
        const QString flags = lists_.CallAlarmFlags.value(i);
        text += quoted ? quotedRecord(pattern, flags) : pattern + u',' + flags + kCrLf;
    }
    writeText(kCallFile, text, quoted ? "write alarm" : "ReadAlarm ");
}

void AlarmFiles::writeStateFile()
{
    QString text;
    for (int k = 0; k <= lists_.StateWaveCount && k < lists_.StateAlarmNames.size(); ++k) {
        // An empty name marks an unused state, so clearing a name is what removes its record from
        // the file.
        if (lists_.StateAlarmNames[k].isEmpty())
            continue;
        text += quotedRecord(lists_.StateAlarmNames[k], lists_.StateAlarmFlags.value(k));
    }
    writeText(kStateFile, text, "write alarm");
}

void AlarmFiles::writeZoneFile()
{
    QString text;
    for (int z = 0; z < 40 && z < lists_.ZoneAlarmNames.size(); ++z) {
        if (lists_.ZoneAlarmNames[z].isEmpty())
            continue;
        text += quotedRecord(lists_.ZoneAlarmNames[z], lists_.ZoneAlarmFlags.value(z));
    }
    writeText(kZoneFile, text, "write alarm");
}

// SelectedAlarmIndex points into whichever list is being edited: calls in call mode, states when
// SelectedStateIndex is not -1, otherwise zones. Each branch checks the index against its own list
// before storing the flags.
void AlarmFiles::WriteAlarm()
{
    AlarmEditorState &s = state_;
    const QString f = encodeAlarmFlags(s.SlotTicked, s.Pass, s.EmailBox, s.StateDeletePending);
    const int i = s.SelectedAlarmIndex;
    if (s.callMode()) {
        if (i >= 0 && i < lists_.CallAlarmFlags.size())
            lists_.CallAlarmFlags[i] = f;
        writeCallFile(true);
        return;
    }
    if (s.SelectedStateIndex != -1) {
        // Without state voice files there is no state list to change.
        if (!lists_.stateListsExist() || i < 0 || i >= lists_.StateAlarmFlags.size())
            return;
        lists_.StateAlarmFlags[i] = f;
        if (!s.StateDeletePending) {
            // A state that is not green has no alarm: its flags change in memory only, and no name
            // is set or file written.
            if (!s.StateGreen.value(i))
                return;
            lists_.StateAlarmNames[i] = s.StateOptionText.value(i);
        }
        // All markers are worked out again, since a marker needs both a name and a leading Y and a
        // deletion may have taken either away.
        for (int k = 0; k < lists_.StateAlarmFlags.size() && k < s.StateMarker.size(); ++k)
            s.StateMarker[k] = !lists_.StateAlarmNames[k].isEmpty() && lists_.StateAlarmFlags[k].startsWith(u'Y');
        writeStateFile();
        // The pending mark is cleared last because both the flag encoding and the name step above
        // depend on it.
        s.StateDeletePending = false;
        return;
    }
    if (i < 0 || i >= 40 || lists_.ZoneAlarmFlags.size() < 40)
        return;
    lists_.ZoneAlarmFlags[i] = f;
    // With a deletion pending the name stays as it was left, and an empty one drops the zone from
    // the file. Otherwise a green zone gets its number as name: index 13 becomes "14".
    if (!s.ZoneDeletePending) {
        if (!s.ZoneGreen[size_t(i)])
            return;
        lists_.ZoneAlarmNames[i] = QString::number(i + 1);
    }
    for (int z = 0; z < 40; ++z)
        s.ZoneMarker[size_t(z)] = !lists_.ZoneAlarmNames[z].isEmpty() && lists_.ZoneAlarmFlags[z].startsWith(u'Y');
    writeZoneFile();
    s.ZoneDeletePending = false;
}

// Sets each bound twice, as text for the editor and as a number for matching, so the two agree
// before any file is read.
void AlarmFiles::CopyFreqTable()
{
    for (int i = AlarmSlots::FirstBox; i <= AlarmSlots::LastBox; ++i) {
        const int bound = AlarmSlots::defaultBound(i);
        state_.RangeText[size_t(i)] = QString::number(bound);
        lists_.AlarmFreqTable[size_t(i)] = Vb::CLng(Vb::roundHalfEven(bound));
    }
}

void AlarmFiles::ReadFreqs()
{
    // Defaults must come first: the file lists only changed bounds, and any box it does not
    // mention keeps the value set here.
    CopyFreqTable();
    const QString file = path(kFreqFile);
    if (!TextFile::exists(file))
        return;
    int error = 0;
    const QString text = TextFile::read(file, &error);
    if (error != 0) {
        // Denied or unreadable: the default bounds stay in effect.
        program_.core().LogError(QStringLiteral("ReadFreqs"), error, Vb::errorDescription(error), kFreqFile);
        return;
    }
    const QStringList fields = VbRecords::readFields(text);
    auto fail = [&](int number) {
        program_.prompter().ask(QLatin1Char(' ') + QString::number(number) + QLatin1Char(' ')
                                    + describe(number),
                                MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("ReadFreqs"));
        program_.core().LogError(QStringLiteral("ReadFreqs"), number, describe(number));
    };
    // Records take effect one by one, so an error leaves the earlier ones applied and the
    // remaining boxes at their defaults.
    for (qsizetype r = 0; r < fields.size(); r += 2) {
        if (r + 1 >= fields.size()) {
            const int number = kInputPastEnd;
            program_.prompter().ask(QStringLiteral("Error ") + QString::number(number), MsgButtons::OK,
                                    MsgIcon::Critical, QStringLiteral("ReadFreqs"));
            return;
        }
        const double index = Vb::roundHalfEven(Vb::Val(fields[r]));
        // Tested while still a double, so a negative or huge index never reaches the conversion to
        // size_t.
        if (index < AlarmSlots::FirstBox || index > AlarmSlots::LastBox) {
            fail(kSubscriptOutOfRange);
            return;
        }
        bool overflow = false;
        // A value such as 3000000000 does not fit in 32 bits; it is reported and ends the read.
        const std::int32_t value = Vb::CLng(Vb::Val(fields[r + 1]), &overflow);
        if (overflow) {
            fail(int(Vb::Overflow));
            return;
        }
        lists_.AlarmFreqTable[size_t(index)] = value;
        state_.RangeText[size_t(index)] = normalisedRangeText(fields[r + 1]);
    }
}

void AlarmFiles::WriteFreqs()
{
    QString text;
    for (int i = AlarmSlots::FirstBox; i <= AlarmSlots::LastBox; ++i) {
        const double value = Vb::Val(state_.RangeText[size_t(i)]);
        // When every bound equals its default the text is empty, and reading that file back gives
        // the defaults again.
        if (value != AlarmSlots::defaultBound(i))
            text += VbRecords::record({VbRecords::whole(i), VbRecords::numberText(value)});
    }
    int error = 0;
    if (!TextFile::write(path(kFreqFile), text, &error))
        program_.prompter().ask(QStringLiteral("WriteFreqs ") + QString::number(error) + QLatin1Char(' ')
                                    + Vb::errorDescription(error),
                                MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("WriteFreqs"));
}

QString AlarmFiles::normalisedRangeText(const QString &text)
{
    // Limits the value to 0 through the largest 32-bit whole number before rounding: "-5" gives 0
    // and "3000000000" is cut to 2147483647.
    double value = Vb::Val(text);
    if (value > 2147483647.0)
        value = 2147483647.0;
    if (value < 0)
        value = 0;
    return VbRecords::numberText(RoundTo(value, 1));
}

void AlarmFiles::ShowAlarmChecks(const QString &f)
{
    // Pass comes from the last character, whatever the length or prefix of the string.
    state_.Pass = f.endsWith(u'1');
    qsizetype first = 0;
    // A prefix shifts the slots by one: in "Y10" slot 0 reads the 1 and slot 1 the 0. Without a
    // prefix the slots start at the first character and EmailBox keeps its previous value.
    if (f.startsWith(u'Y')) {
        state_.EmailBox = true;
        first = 1;
    } else if (f.startsWith(u'N')) {
        state_.EmailBox = false;
        first = 1;
    }
    for (int j = 0; j < AlarmSlots::SlotCount; ++j) {
        const qsizetype at = first + j;
        // Slots beyond the end of a short or empty string are unticked.
        state_.SlotTicked[size_t(j)] = at < f.size() && f[at] == u'1';
    }
}
