#include "spots/lotwlist.h"
#include "program/core.h"
#include "program/program.h"
#include "platform/textfile.h"
#include "ui/form1.h"
#include <QAction>
#include <algorithm>

const QString LotwList::ConvertedHeader =
    QStringLiteral("LoTW users, converted from the comma-separated list");

namespace {
const QString CrLf = QStringLiteral("\r\n");

// Sorts slots 1.. in ascending code-unit order and drops empty and repeated
// entries; slot 0 is left where it is.
void sortCalls(QStringList &list)
{
    if (list.size() < 2)
        return;
    std::sort(list.begin() + 1, list.end());
    qsizetype firstKept = 1;
    while (firstKept < list.size() && list.at(firstKept).isEmpty())
        ++firstKept;
    list.erase(list.begin() + 1, list.begin() + firstKept);
    list.erase(std::unique(list.begin() + 1, list.end()), list.end());
}
}

LotwList::LotwList(Program &program) : program_(program) {}

// The menu items "Show LoTW" and "Show eQSL" carry the sizes of their lists.
void LotwList::setLotwCaption()
{
    if (QAction *item = program_.form1().showlotw)
        item->setText(QStringLiteral("Show LoTW ( ") + QString::number(LotwListSize_)
                      + QStringLiteral(" users)"));
}

void LotwList::setEqslCaption()
{
    if (QAction *item = program_.form1().showeqsl)
        item->setText(QStringLiteral("Show eQSL ( ") + QString::number(EqslCount_)
                      + QStringLiteral(" users)"));
}

void LotwList::ReadLotw(int ServerLotwCount)
{
    const QString path = program_.folder().path(QStringLiteral("lotw.txt"));
    if (!TextFile::exists(path))
        return;
    int err = 0;
    const QString text = TextFile::read(path, &err);
    if (err != TextFile::NoError) {
        program_.core().LogError(QStringLiteral("ReadLotw"), err,
                                 QStringLiteral("Path/File access error"), path);
        setLotwCaption();
        return;
    }
    if (text.isEmpty())
        return;

    const QStringList lines = text.split(CrLf);
    if (lines.size() == 1) {
        // The comma-separated export: rewritten in the text form and read
        // again from there, so the list is sorted and counted at once.
        if (convertLotwCsv(text)) {
            const QString converted = TextFile::read(path, &err);
            if (err == TextFile::NoError)
                readLotwText(converted.split(CrLf), ServerLotwCount);
        }
        return;
    }
    readLotwText(lines, ServerLotwCount);
}

bool LotwList::readLotwText(const QStringList &lines, int ServerLotwCount)
{
    if (lines.size() < MinTextLines)
        return false;

    QStringList calls;
    calls.reserve(lines.size() * ColumnsPerLine + 1);
    calls.append(QString()); // slot 0 stays empty
    int notes = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (line.startsWith(QLatin1String("&&")))
            break;
        if (line.startsWith(QLatin1Char('&')))
            continue;
        for (int col = 0; col < ColumnsPerLine; ++col) {
            QString entry = QStringView(line).mid(col * ColumnWidth, ColumnWidth).trimmed().toString();
            const qsizetype paren = entry.indexOf(QLatin1Char('('));
            if (paren >= 0) {
                if (!entry.contains(QLatin1String("+)"))) {
                    ++notes;
                    continue;
                }
                entry.truncate(paren);
            }
            if (!entry.isEmpty())
                calls.append(entry);
        }
    }

    // The search bisects, so the list is put in order whatever the file's.
    std::sort(calls.begin() + 1, calls.end());
    LotwCalls_.assign(calls, 1);
    LotwCount_ = int(LotwCalls_.size());
    LotwListSize_ = LotwCount_ + notes;
    setLotwCaption();
    LotwListStamp_ = ServerLotwCount;
    return true;
}

bool LotwList::convertLotwCsv(const QString &text)
{
    const QStringList pieces = text.split(QLatin1Char('\n'));
    if (pieces.size() < MinCsvLines)
        return false;
    QStringList out;
    out.reserve(pieces.size() + 1);
    out.append(ConvertedHeader);
    // One line per piece but the last (the empty one after the final LF).
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i) {
        const QString &piece = pieces.at(i);
        const qsizetype comma = piece.indexOf(QLatin1Char(','));
        out.append(comma < 0 ? piece : piece.left(comma));
    }
    const QString path = program_.folder().path(QStringLiteral("lotw.txt"));
    int err = 0;
    if (!TextFile::write(path, out.join(CrLf) + CrLf, &err)) {
        program_.core().LogError(QStringLiteral("ReadLotw"), err,
                                 QStringLiteral("Path/File access error"), path);
        return false;
    }
    return true;
}

void LotwList::ReadeQSL(int ServerEqslCount)
{
    const QString path = program_.folder().path(QStringLiteral("eqsl.txt"));
    int err = 0;
    QString text = TextFile::read(path, &err);
    if (err != TextFile::NoError && err != TextFile::FileNotFound) {
        program_.core().LogError(QStringLiteral("ReadeQSL"), err,
                                 QStringLiteral("Path/File access error"), path);
        setEqslCaption();
        return;
    }
    if (text.isEmpty())
        return;

    // Built aside: a file that is not a member list leaves the list in use.
    QStringList lines = std::move(text).toUpper().split(CrLf);
    const QString first = lines.at(0);
    if (!first.contains(QLatin1String(" AG ")))
        return;

    if (first.contains(QLatin1String(" KAVLO SORTED "))) {
        const qsizetype blank = first.indexOf(QLatin1Char(' '), 1);
        const int count = first.mid(1, blank < 0 ? -1 : blank - 1).toInt();
        while (lines.size() > 1 && lines.last().isEmpty())
            lines.removeLast(); // the piece after the final line end
        if (!std::is_sorted(lines.cbegin() + 1, lines.cend()))
            sortCalls(lines); // edited by hand: put back in order, not rewritten
        EqslHeader_ = lines.at(0);
        EqslCalls_.assign(lines, 1);
        EqslCount_ = count;
        setEqslCaption();
        return;
    }
    if (!first.contains(QLatin1String("LIST OF AG MEMBERS AS OF ")))
        return;

    // As downloaded: counted before cleaning, then sorted without blanks and
    // repeats, and stored with the marker line so later loads need no sort.
    const int count = int(lines.size() - 1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QString &l = lines[i];
        qsizetype lead = 0;
        while (lead < l.size() && l.at(lead) == QLatin1Char(' '))
            ++lead;
        if (lead)
            l.remove(0, lead);
    }
    sortCalls(lines);
    lines[0] = QStringLiteral(" ") + QString::number(count) + QStringLiteral(" KAVLO SORTED ") + first;

    if (!TextFile::write(path, lines.join(CrLf) + CrLf, &err))
        program_.core().LogError(QStringLiteral("ReadeQSL"), err,
                                 QStringLiteral("Path/File access error"), path);
    EqslHeader_ = lines.at(0);
    EqslCalls_.assign(lines, 1);
    EqslCount_ = count;
    EqslListStamp_ = ServerEqslCount;
    setEqslCaption();
}

int LotwList::FindLotw(QStringView call, bool ShowLotw, bool ShowEqsl)
{
    SpotLotwUser_ = false;
    SpotEqslUser_ = false;
    int result = 0;
    if (ShowLotw && LotwCount_ != 0 && LotwCalls_.contains(call)) {
        SpotLotwUser_ = true;
        result = 1;
    }
    if (ShowEqsl && EqslCount_ != 0 && EqslCalls_.contains(call)) {
        SpotEqslUser_ = true;
        result += 2;
    }
    return result;
}
