#pragma once
#include <QString>
#include <QStringList>
#include <QStringView>

// Reading the node's mail directory: which line opens a listing on each node
// program and how one listing line is cut into the eight fields of a
// directory entry (0 Number, 1 To, 2 From, 3 Date, 4 Time, 5 Subject,
// 6 ReadFlag, 7 Size). Widget-free; NodeUsers keeps the table and the list.
namespace MailDirectory {

enum Field { Number, To, From, Date, Time, Subject, ReadFlag, Size, FieldCount };

// The start of the header line of a directory listing on this node program.
QString headerText(QStringView nodeType);
// The start of the first line of a message read on this node program.
QString messageHeaderText(QStringView nodeType);

// The numeric value of a text written back as its shortest decimal text.
QString numberText(QStringView text);

enum class Cut {
    Entry,    // the fields are filled
    NoAnchor, // a date-anchored line without its date and time
    Fault,    // the layout does not fit the line (a field would have a negative width)
};
// Cuts one listing line by the layout of the node program. `fields` gets
// FieldCount texts; on anything but Entry only what was cut before the
// problem is filled.
Cut cutEntry(QStringView line, QStringView nodeType, QStringList &fields);

}
