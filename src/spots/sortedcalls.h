#pragma once
#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

// A large sorted list of calls held in one block of characters with the end
// of each call beside it: a member list of a few hundred thousand calls
// costs a few bytes per call instead of a string object each. Ordered and
// compared by code unit, as QStringView compares.
class SortedCalls
{
public:
    // Takes list[from..] as it stands; the caller has put it in order.
    void assign(const QStringList &list, qsizetype from);
    void clear();

    qsizetype size() const { return qsizetype(ends_.size()); }
    QStringView at(qsizetype i) const;
    // Bisection; allocates nothing.
    bool contains(QStringView call) const;
    // The calls as a list, after `first` (the list's slot 0).
    QStringList toList(const QString &first) const;

private:
    QString chars_;
    std::vector<quint32> ends_;
};
