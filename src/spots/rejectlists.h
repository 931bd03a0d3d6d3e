#pragma once
#include <QString>
#include <QStringList>

// The user's three reject lists (DX calls with "*" wild cards, spotter calls,
// comment words) and their file "reject.dat": one record per line, the kind
// ("Dx", "Call" or "Comment") and the entry, each in double quotes, separated
// by a comma. The lists here are what the reject window's boxes hold.
class RejectLists
{
public:
    // Index of a list as the reject window numbers its boxes.
    enum ListIndex { Spotters = 0, Comments = 1, DxCalls = 2 };

    QStringList RejectDxCalls;
    QStringList RejectSpotters;
    QStringList RejectComments;
    int RejectDxCallCount() const { return int(RejectDxCalls.size()); }
    int RejectSpotterCount() const { return int(RejectSpotters.size()); }
    int RejectCommentCount() const { return int(RejectComments.size()); }

    QStringList &list(int index);
    const QStringList &list(int index) const;

    // Empties the lists and loads the file; a missing file leaves them empty.
    // On a damaged file the entries read so far stay and false comes back with
    // the kind and entry of the last record read in *lastRecord.
    bool ReadReject(const QString &path, QString *lastRecord = nullptr);
    // Replaces the file: all "Dx" records, then "Call", then "Comment".
    bool WriteReject(const QString &path, int *error = nullptr) const;
    // The file's text as WriteReject writes it.
    QString rejectFileText() const;

    enum AddResult { Added, Empty, AlreadyListed, Refused };
    // The reject window's Add on list index: trimmed, upper-cased, calls
    // cleaned of SSID, brackets and "+" (suffixes kept). An entry holding a
    // double quote is refused: it cannot be written into the file intact.
    AddResult AddEntry(int index, const QString &text);
    // Delete of the item at position (0-based); false when there is none.
    bool DeleteEntry(int index, int position);

    // True when an entry may be stored: not empty and without a double quote
    // or a line end.
    static bool acceptableEntry(const QString &entry);
};
