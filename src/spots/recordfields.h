#pragma once
#include <QStringView>
#include <QVarLengthArray>

// The "^"-separated fields of a node's spot record, as views into the line:
// nothing is copied on the way.
using RecordFields = QVarLengthArray<QStringView, 32>;

// Splits line at every "^" into fields (emptied first).
inline void splitRecord(QStringView line, RecordFields &fields)
{
    fields.clear();
    qsizetype from = 0;
    for (;;) {
        const qsizetype caret = line.indexOf(u'^', from);
        if (caret < 0) {
            fields.append(line.mid(from));
            return;
        }
        fields.append(line.mid(from, caret - from));
        from = caret + 1;
    }
}

// A node that does not escape a "^" typed into a spot's comment sends a
// record with `extra` fields more than its form: the comment at index
// `comment` and the extra fields after it are one text again (the views lie
// side by side in the line, so the joined view spans them with their carets),
// and the fields after it move back to their places.
inline void joinComment(RecordFields &fields, qsizetype comment, qsizetype extra)
{
    const QStringView first = fields[comment];
    const QStringView last = fields[comment + extra];
    fields[comment] = QStringView(first.data(), last.data() + last.size());
    fields.erase(fields.begin() + comment + 1, fields.begin() + comment + 1 + extra);
}
