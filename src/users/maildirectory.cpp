/*
 * Cuts one line of a node's message listing into fields by column and supplies the header texts
 * that vary with the node type. DXN and CLX lines have fixed columns; lines of other types are
 * measured from the hyphen of their date. Columns are 1-based throughout, and a read beyond the
 * line's end gives empty text, so a short DXN or CLX line yields empty fields instead of a
 * failure.
 */
#include "users/maildirectory.h"
#include "platform/vbruntime.h"
#include <cmath>

namespace MailDirectory {

namespace {
// The text at 1-based column `column`, `width` characters long (shorter at
// the line's end, empty beyond it).
QString at(QStringView line, qsizetype column, qsizetype width)
{
    if (column < 1 || column > line.size() || width <= 0)
        return QString();
    // Column 2, width 5 of "abc" takes min(5, 3 - 2 + 1) = 2 characters: "bc".
    return line.mid(column - 1, qMin(width, line.size() - column + 1)).toString();
}
QString trimmedAt(QStringView line, qsizetype column, qsizetype width)
{
    return at(line, column, width).trimmed();
}
bool isOneOf(QStringView type, std::initializer_list<const char *> types)
{
    for (const char *t : types)
        if (type == QLatin1String(t))
            return true;
    return false;
}
}

QString headerText(QStringView nodeType)
{
    if (isOneOf(nodeType, {"QVZ", "DXN"}))
        return QStringLiteral("   Msg");
    if (nodeType == u"CLX")
        return QStringLiteral("Msg.");
    return QStringLiteral(" Msg");
}

// The types group differently here than in headerText: DXS goes with QVZ, and DXN has a text of
// its own. An unknown type gets the last text.
QString messageHeaderText(QStringView nodeType)
{
    if (isOneOf(nodeType, {"QVZ", "DXS"}))
        return QStringLiteral("Msg: ");
    if (nodeType == u"DXN")
        return QStringLiteral("To      :");
    if (nodeType == u"CLX")
        return QStringLiteral("Message:");
    return QStringLiteral("Msg #");
}

QString numberText(QStringView text)
{
    bool overflow = false;
    const double v = Vb::Val(text, &overflow);
    if (overflow || !std::isfinite(v))
        return QStringLiteral("0");
    // Below 9.0e15 a double holds each whole number exactly and the cast fits, so 12.0 prints as
    // "12" with no exponent. Other values get up to 15 significant digits.
    if (v == std::floor(v) && std::abs(v) < 9.0e15)
        return QString::number(qint64(v));
    return QString::number(v, 'g', 15);
}

Cut cutEntry(QStringView line, QStringView nodeType, QStringList &fields)
{
    // All fields start empty, so one that a type lacks, such as Size for DXN, reads as empty and
    // nothing remains from an earlier line. After NoAnchor or Fault some fields are already
    // filled, Number among them.
    fields = QStringList(FieldCount, QString());
    fields[Number] = numberText(at(line, 1, 6));

    if (nodeType == u"DXN") {
        fields[To] = trimmedAt(line, 10, 8);
        fields[From] = trimmedAt(line, 20, 7);
        fields[Date] = trimmedAt(line, 27, 7);
        fields[Subject] = trimmedAt(line, 34, 30);
        return Cut::Entry;
    }
    if (nodeType == u"CLX") {
        fields[Size] = numberText(at(line, 9, 6));
        fields[To] = trimmedAt(line, 15, 9);
        fields[From] = trimmedAt(line, 24, 9);
        fields[Date] = trimmedAt(line, 33, 7);
        fields[Time] = trimmedAt(line, 46, 5);
        fields[Subject] = trimmedAt(line, 51, 30);
        return Cut::Entry;
    }

    // Found from the date and time: day "-" month, a blank, HHMM and "Z".
    qsizetype d = 0;
    // A hyphen counts only with a "Z" nine places on, as in "05-Jan 1234Z"; others, for instance
    // in a call, are passed over. The search starts at column 22, so a found d is at least 22 and
    // 0 can stand for none.
    for (qsizetype i = line.indexOf(u'-', 21); i >= 0; i = line.indexOf(u'-', i + 1)) {
        const qsizetype z = i + 9; // 0-based column of d + 9
        if (z < line.size() && line[z] == u'Z') {
            d = i + 1;
            break;
        }
    }
    if (d == 0)
        return Cut::NoAnchor;
    const qsizetype blank = line.indexOf(u' ', 21);
    // b is the 1-based column of the first blank from column 22 on, or 0 when there is none, which
    // makes the narrow width negative and ends in Fault.
    const qsizetype b = blank < 0 ? 0 : blank + 1;
    const bool wide = isOneOf(nodeType, {"QVZ", "DXS"});

    fields[ReadFlag] = at(line, 6, 1);
    // With d = 41 a wide line has To in columns 14 to 28 (width 15), From in 29 to 38, the date in
    // 39 to 44, the time in 46 to 50 and the subject from 51. A narrow line's To runs from column
    // 13 up to the blank: b = 22 gives width 9.
    const qsizetype toWidth = wide ? d - 26 : b - 13;
    if (toWidth < 0)
        return Cut::Fault;
    fields[To] = wide ? trimmedAt(line, 14, toWidth) : trimmedAt(line, 13, toWidth);
    fields[From] = trimmedAt(line, d - 12, 10);
    fields[Date] = trimmedAt(line, d - 2, 6);
    fields[Time] = at(line, d + 5, 5);
    fields[Subject] = d + 10 <= line.size() ? line.mid(d + 9).toString().trimmed() : QString();
    fields[Size] = numberText(wide ? at(line, 9, 6) : at(line, 8, 6));
    return Cut::Entry;
}

}
