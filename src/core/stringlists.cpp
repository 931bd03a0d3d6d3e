/*
 * Searches sorted string lists by bisection and keeps them sorted while entries come and go.
 * Adding and removing non-empty items both rely on FindMatchWord, whose result gives the place to
 * insert or delete, so the list must already be ascending from index 1. FindCall bisects on the
 * first word of each line instead. The sort functions do not set index 0 apart: it moves with the
 * rest when the range includes it.
 */
#include "core/stringlists.h"
#include <algorithm>
#include <functional>

namespace {
// The line's key: its text up to the first blank.
QStringView lineKey(const QString &line)
{
    // A line without a blank is its own key. The result views into line, so line must outlive it.
    const qsizetype blank = line.indexOf(QLatin1Char(' '));
    return blank < 0 ? QStringView(line) : QStringView(line).first(blank);
}

void sortRange(QStringList &Arr, int Lo, int Hi, bool ascending)
{
    // Hi is inclusive, hence the + 1 below. An empty list makes Hi -1 and returns early.
    Lo = std::max(Lo, 0);
    Hi = std::min(Hi, int(Arr.size()) - 1);
    if (Lo >= Hi)
        return;
    // Moves swap the texts' references; no text is copied.
    if (ascending)
        std::sort(Arr.begin() + Lo, Arr.begin() + Hi + 1);
    else
        std::sort(Arr.begin() + Lo, Arr.begin() + Hi + 1, std::greater<QString>());
}
} // namespace

WordMatch FindMatchWord(const QStringList &Arr, QStringView Word)
{
    WordMatch m;
    const int n = upperBound(Arr);
    // The default MatchIndex of 1 is already the right insertion place for a list that holds only
    // index 0.
    if (Word.isEmpty() || n == 0)
        return m;
    const auto first = Arr.cbegin() + 1;
    const auto last = Arr.cbegin() + n + 1;
    // Finds the first entry not below Word: in "", "A", "C" the word "B" gives 2, its insertion
    // place, and "D" gives 3, which is n + 1.
    const auto it = std::lower_bound(first, last, Word,
                                     [](const QString &e, QStringView w) { return QStringView(e) < w; });
    const int at = int(it - Arr.cbegin());
    m.MatchIndex = at;
    if (it != last && QStringView(*it) == Word) {
        m.MatchFound = true;
        m.position = at;
    }
    return m;
}

WordMatch AddItemToArray(QStringList &Arr, const QString &Item)
{
    if (Arr.isEmpty())
        Arr.append(QString());
    if (Item.isEmpty()) {
        WordMatch m;
        // FindMatchWord never finds an empty word, so it is checked here; an empty text sorts
        // before all others, which makes position 1 its place.
        if (Arr.size() > 1 && Arr.at(1).isEmpty()) {
            m.MatchFound = true;
            m.position = 1;
        } else {
            Arr.insert(1, Item);
        }
        return m;
    }
    const WordMatch m = FindMatchWord(Arr, Item);
    if (!m.MatchFound)
        Arr.insert(m.MatchIndex, Item);
    // The result dates from before the insertion: for a new item position stays 0 and MatchIndex
    // tells where it went.
    return m;
}

WordMatch RemoveItemFromArray(QStringList &Arr, QStringView Item)
{
    const WordMatch m = FindMatchWord(Arr, Item);
    if (m.MatchFound)
        Arr.removeAt(m.position);
    return m;
}

bool RemoveDupes(QStringList &Arr)
{
    qsizetype kept = 0;
    bool dropped = false;
    for (qsizetype i = 0; i < Arr.size(); ++i) {
        // Moves write only to slots already compared, so the previous slot still holds its
        // original text here. "", "A", "A", "B" becomes "A", "B", now starting at index 0.
        const bool equalsPrevious = i == 0 ? Arr.at(i).isEmpty() : Arr.at(i) == Arr.at(i - 1);
        if (Arr.at(i).isEmpty() || equalsPrevious) {
            dropped = true;
            continue;
        }
        if (kept != i)
            Arr[kept] = Arr.at(i); // shares the text; the original slot is rewritten later or cut
        ++kept;
    }
    if (!dropped)
        return false;
    Arr.resize(kept);
    return true;
}

int FindCall(const QStringList &Lines, QStringView Call, int /*MaxRounds*/)
{
    int hi = upperBound(Lines);
    // A file that ends in a line break leaves empty lines at the end, which
    // would break the order the bisection relies on.
    while (hi >= 1 && Lines.at(hi).isEmpty())
        --hi;
    if (hi < 1 || Call.isEmpty())
        return 0;
    const auto first = Lines.cbegin() + 1;
    const auto last = Lines.cbegin() + hi + 1;
    auto it = std::lower_bound(first, last, Call,
                               [](const QString &line, QStringView c) { return lineKey(line) < c; });
    // Lines with the same key sort together; take the first non-empty one.
    for (; it != last && lineKey(*it) == Call; ++it)
        if (!it->isEmpty())
            return int(it - Lines.cbegin());
    return 0;
}

bool ShellSortVariant(QStringList &Arr)
{
    // Const iterators keep a sorted list that shares its data from being detached and copied.
    if (std::is_sorted(Arr.cbegin(), Arr.cend()))
        return true;
    std::sort(Arr.begin(), Arr.end());
    return true;
}

void QuickSortStrings(QStringList &Arr, bool Ascending, int Upper)
{
    const int hi = Upper < 0 ? int(Arr.size()) - 1 : Upper;
    sortRange(Arr, 0, hi, Ascending);
}

void QuickSortAsc(QStringList &Arr, int Lo, int Hi)
{
    sortRange(Arr, Lo, Hi, true);
}

void QuickSortDesc(QStringList &Arr, int Lo, int Hi)
{
    sortRange(Arr, Lo, Hi, false);
}
