#pragma once
#include <QString>
#include <QStringList>
#include <QStringView>

// Sorted string lists: the calls of the reject, LoTW, eQSL and alarm lists.
// A list is a QStringList used from index 1 to n (its upper bound); index 0
// holds an empty text and takes no part. Entries are unique and ascending by
// character codes (case-sensitive). An empty QStringList counts as a list of
// upper bound 0.

// The outcome of a look-up. After a miss, MatchIndex is where the word has to
// be inserted to keep the order (n + 1 after every entry); after a hit it is
// the word's position.
struct WordMatch
{
    int position = 0; // 1..n, or 0 when not found
    bool MatchFound = false;
    int MatchIndex = 1;
};

// The list's upper bound n (0 for an empty list or one holding only index 0).
inline int upperBound(const QStringList &Arr)
{
    return Arr.isEmpty() ? 0 : int(Arr.size() - 1);
}

// Bisection search among indexes 1..n; an empty word is never found.
WordMatch FindMatchWord(const QStringList &Arr, QStringView Word);
// Inserts Item at its sorted place unless present (MatchFound then tells
// that it was there). An empty Item goes to position 1, once.
WordMatch AddItemToArray(QStringList &Arr, const QString &Item);
// Removes Item when present; the result's MatchFound tells whether it was.
WordMatch RemoveItemFromArray(QStringList &Arr, QStringView Item);

// Drops empty entries and entries equal to the one just before them (the
// first is compared with the empty text); the kept ones move down from index
// 0. True when anything was dropped; otherwise the array is untouched.
bool RemoveDupes(QStringList &Arr);

// Index (1..n) of the line whose first blank-separated word is Call, in lines
// sorted by that word; 0 when none. Empty lines are skipped. MaxRounds is the
// callers' bisection budget; the search always finishes, whatever its size.
int FindCall(const QStringList &Lines, QStringView Call, int MaxRounds = 20);

// Sorts ascending by character codes; returns at once when already sorted
// (the usual case for the stored lists). Always true.
bool ShellSortVariant(QStringList &Arr);
// Sorts Arr(0..Upper) (Upper -1: to the last entry), ascending or descending.
void QuickSortStrings(QStringList &Arr, bool Ascending, int Upper = -1);
void QuickSortAsc(QStringList &Arr, int Lo, int Hi);
void QuickSortDesc(QStringList &Arr, int Lo, int Hi);
